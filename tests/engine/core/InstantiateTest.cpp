// Copies of live trees and recipes: references inside the tree follow the copy.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"

namespace {
// Checks what Instantiate does with references and with the timing of Awake, for copies of live
// objects and for Template recipes. Linker carries single references, a list of them and the child
// count seen in Awake. The tests compare these fields in the result with the objects they should
// point to.
class Linker : public Behaviour {
    ZF_COMPONENT(Linker)
  public:
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Linker> sibling;
    std::vector<Ref<Transform>> list;
    // -1 means Awake has not run, which keeps that apart from a real count of 0.
    int awakeChildren = -1;
    void Awake() override { awakeChildren = transform()->childCount(); }
};

struct InstantiateTest : ::testing::Test {
    Runtime rt;
};
}  // namespace

TEST_F(InstantiateTest, RefsIntoTheTreeAreRemappedAndOthersKept) {
    GameObject* world = GameObject::Create("World");
    GameObject* tmpl = GameObject::Create("Bot");
    GameObject* gun = GameObject::Create("Gun", tmpl->transform());
    auto* a = tmpl->AddComponent<Linker>();
    auto* b = gun->AddComponent<Linker>();
    a->inside = gun;
    a->outside = world;
    a->sibling = b;
    // The list mixes a target inside the tree with one outside, so each element has to be decided
    // by itself: the first moves to the copied gun, the second stays on World.
    a->list = {gun->transform(), world->transform()};
    tmpl->SetActive(false);

    GameObject* copy = Instantiate(tmpl, Vector3(5, 0, 0), Quat::identity);
    EXPECT_FALSE(copy->activeSelf());  // an inactive template gives inactive copies
    auto* ca = copy->GetComponent<Linker>();
    GameObject* cgun = copy->transform()->Find("Gun")->gameObject();
    EXPECT_EQ(ca->inside.get(), cgun);
    EXPECT_EQ(ca->outside.get(), world);
    EXPECT_EQ(ca->sibling.get(), cgun->GetComponent<Linker>());
    EXPECT_EQ(ca->list[0].get(), cgun->transform());
    EXPECT_EQ(ca->list[1].get(), world->transform());
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
    // The template is untouched.
    EXPECT_EQ(a->inside.get(), gun);
}

TEST_F(InstantiateTest, AwakeOfACopySeesTheWholeTree) {
    GameObject* tmpl = GameObject::Create("T");
    GameObject::Create("c1", tmpl->transform());
    GameObject::Create("c2", tmpl->transform());
    // Linker is added after both children because Awake runs inside AddComponent on an active
    // object; the template and its copy both count 2.
    tmpl->AddComponent<Linker>();
    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeChildren, 2);
}

TEST_F(InstantiateTest, RecipeTemplatesBuildUnderTheParent) {
    Template recipe([](Transform* parent) {
        GameObject* g = GameObject::Create("Made", parent);
        g->AddComponent<Linker>();
        GameObject::Create("part", g->transform());
        return g;
    });
    GameObject* group = GameObject::Create("Group");
    GameObject* a = Instantiate(recipe, group->transform());
    GameObject* b = Instantiate(recipe, group->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(group->transform()->childCount(), 2);
    // The recipe adds Linker before it creates "part", yet Awake counts 1 child. Awake is
    // therefore held until the recipe has built its whole tree.
    EXPECT_EQ(a->GetComponent<Linker>()->awakeChildren, 1);
}
