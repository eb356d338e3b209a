#pragma once
// LODRunner: on "GameController", it spreads the distance tests of the world's detail over
// frames: each frame it tests one LOD1 (of those active when it started) and one registered
// TriggetItem, in turn. With n LOD1 each is tested every n-th frame. Destroyed entries keep
// their turn and are skipped in it; an empty list skips its test.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LOD1;
class TriggetItem;

class LODRunner : public Behaviour {
    ZF_COMPONENT(LODRunner)
  public:
    LODRunner() = default;
    std::vector<Ref<LOD1>> lods;         // every active LOD1 in the scene when it started
    std::vector<Ref<TriggetItem>> trig;  // items in the order they registered
    int i = 0;                           // next index into lods
    int j = 0;                           // next index into trig

    void Start() override;
    void Update() override;
    // Appends item to trig; it is tested from then on, in its turn.
    void addTriggerItem(TriggetItem* item);
};
