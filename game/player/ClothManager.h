#pragma once
// ClothManager: dresses a humanoid by switching its outfit pieces (children of the model,
// all switched off in the content) one per slot, and the bare body parts they cover.
// Every setter takes a list index; -1 or any index not in the list means none.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Button;

class ClothManager : public Behaviour {
    ZF_COMPONENT(ClothManager)
  public:
    ClothManager() = default;
    std::vector<Ref<GameObject>> Bags;
    std::vector<Ref<GameObject>> Jackets, Pants, Shoes, Head;
    // Helmets at 0..2, hats from 3 on.
    std::vector<Ref<GameObject>> HatsHelmet;
    std::vector<Ref<GameObject>> Mask;
    Ref<GameObject> M_Head, M_Body, M_Lags, M_Foot;
    Ref<Button> BagButton;
    bool RandomCloth = false;
    int Bag = -1;
    int OldHair = 3;
    int HELMET = -1;

    void Start() override;

    void SetHead(int i);
    void SetJackets(int i);
    void SetPants(int i);
    void SetShoes(int i);
    void SetHatsHelment(int i);
    void SetMask(int i);
    void SetBag(int i);
    // Shows the remembered hat in place of the helmet.
    void RemoveHelmet();
    // A random outfit; pieces not worn are destroyed (bots).
    void RandCloth();
};
