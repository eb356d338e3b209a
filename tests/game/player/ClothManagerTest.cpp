// Outfit slots: one piece per slot, bare parts, the helmet and hat memory, random outfits.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/player/ClothManager.h"

namespace {
// Dresses a character whose slots are lists of plain objects and checks which of them are active.
// The setters show one piece or the bare body part, helmets remember the hat worn before, and a
// random outfit is drawn when the game starts. Shown reduces a list to a single number for the
// checks. Only the random test runs frames; the others call the setters directly.
struct Character {
    Runtime rt;
    GameObject* root;
    ClothManager* cm;
    std::vector<Ref<GameObject>> Pieces(const char* slot, int n) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject* g =
                GameObject::Create(std::string(slot) + std::to_string(i), root->transform());
            // Pieces start hidden, so whatever Shown finds later was switched on by the manager or
            // by the test.
            g->SetActive(false);
            out.push_back(g);
        }
        return out;
    }
    Ref<GameObject> Bare(const char* name) { return GameObject::Create(name, root->transform()); }
    // Static because it is called while rt is being initialised. The seed makes each random outfit
    // repeatable.
    static RuntimeOptions Seeded(uint64_t seed) {
        RuntimeOptions o;
        o.seed = seed;
        return o;
    }
    explicit Character(bool random = false, uint64_t seed = 1) : rt(Seeded(seed)) {
        root = GameObject::Create("Character");
        cm = root->AddComponent<ClothManager>();
        cm->Head = Pieces("Head", 3);
        cm->Jackets = Pieces("Jacket", 3);
        cm->Pants = Pieces("Pant", 2);
        cm->Shoes = Pieces("Shoe", 2);
        // Five entries cover both kinds that share this list: the tests use 1 as a helmet, and 3
        // and 4 as hats.
        cm->HatsHelmet = Pieces("HatHelmet", 5);
        cm->Mask = Pieces("Mask", 1);
        cm->Bags = Pieces("Bag", 3);
        cm->M_Head = Bare("M_Head");
        cm->M_Body = Bare("M_Body");
        cm->M_Lags = Bare("M_Lags");
        cm->M_Foot = Bare("M_Foot");
        cm->RandomCloth = random;
    }
    // Returns the index of the single active piece, -1 for none and -2 for several, so comparing
    // with an index also catches a piece left on by mistake. Destroyed entries are skipped.
    static int Shown(const std::vector<Ref<GameObject>>& list) {
        int shown = -1, count = 0;
        for (int k = 0; k < (int)list.size(); ++k)
            if (list[k] && list[k]->activeSelf()) shown = k, ++count;
        return count > 1 ? -2 : shown;
    }
};
}  // namespace

TEST(ClothManagerTest, SettersShowOnePieceOrTheBarePart) {
    Character c;
    c.cm->SetJackets(1);
    EXPECT_EQ(Character::Shown(c.cm->Jackets), 1);
    EXPECT_FALSE(c.cm->M_Body->activeSelf());
    // -1 takes the piece off and must bring the bare body back.
    c.cm->SetJackets(-1);
    EXPECT_EQ(Character::Shown(c.cm->Jackets), -1);
    EXPECT_TRUE(c.cm->M_Body->activeSelf());
    c.cm->SetPants(7);  // not in the list: none
    EXPECT_TRUE(c.cm->M_Lags->activeSelf());
    c.cm->SetShoes(0);
    EXPECT_FALSE(c.cm->M_Foot->activeSelf());
    // Head[0] is never switched: 0 leaves the bare head.
    c.cm->Head[0]->SetActive(true);
    c.cm->SetHead(0);
    EXPECT_TRUE(c.cm->M_Head->activeSelf());
    EXPECT_TRUE(c.cm->Head[0]->activeSelf());
    c.cm->SetHead(2);
    EXPECT_FALSE(c.cm->M_Head->activeSelf());
    EXPECT_TRUE(c.cm->Head[2]->activeSelf());
    c.cm->SetMask(-1);
    EXPECT_EQ(Character::Shown(c.cm->Mask), -1);
    c.cm->SetBag(0);
    EXPECT_EQ(c.cm->Bag, 0);
    EXPECT_EQ(Character::Shown(c.cm->Bags), 0);
}

TEST(ClothManagerTest, ABrokenHelmetShowsTheHatWornBefore) {
    Character c;
    c.cm->RemoveHelmet();  // no hat ever worn: the first hat
    EXPECT_EQ(Character::Shown(c.cm->HatsHelmet), 3);
    // Wearing hat 4 and then helmet 1 stores 4 in OldHair. Removing the helmet shows 4 again,
    // while HELMET keeps its 1.
    c.cm->SetHatsHelment(4);
    c.cm->SetHatsHelment(1);
    EXPECT_EQ(c.cm->HELMET, 1);
    EXPECT_EQ(c.cm->OldHair, 4);
    c.cm->RemoveHelmet();
    EXPECT_EQ(Character::Shown(c.cm->HatsHelmet), 4);
    EXPECT_EQ(c.cm->HELMET, 1);
}

TEST(ClothManagerTest, RandomOutfitKeepsOnlyWornPieces) {
    // Twenty fixed seeds try many different draws, and a failing one can be run again.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Character c(true, seed);
        c.rt.RunFrame();  // starts: Bag reset, random outfit
        c.rt.RunFrame();  // destroys take effect at the end of the frame
        EXPECT_GE(c.cm->Bag, 0);
        // Some hat or helmet is shown for each of these seeds; this slot is not left bare.
        EXPECT_EQ(Character::Shown(c.cm->HatsHelmet) >= 0, true);
        for (auto* list : {&c.cm->Head, &c.cm->Jackets, &c.cm->Pants, &c.cm->Shoes,
                           &c.cm->HatsHelmet, &c.cm->Bags}) {
            // A reference to a destroyed object tests false, so this counts the pieces that
            // survived the clean-up.
            int alive = 0;
            for (auto& g : *list)
                if (g) {
                    ++alive;
                    EXPECT_TRUE(g->activeInHierarchy());
                }
            // Zero is allowed too, since a slot may end up bare.
            EXPECT_LE(alive, 1);
        }
        // Index 0 of the covering lists is never drawn.
        EXPECT_FALSE(c.cm->Jackets[0]);
        EXPECT_TRUE(c.cm->Mask[0]);  // masks are not drawn and not destroyed
    }
}
