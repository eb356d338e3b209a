// Finding objects and components: by name, path, tag, type and child search.
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {
// Looks up objects and components in a small fixed tree and checks which searches pass over
// inactive objects. The tree is Root > Canvas > List > Sample, where Sample is inactive and holds
// a Marker with value 3, and List carries a tag. Tests switch objects on and off or add more, then
// repeat the same lookup to see the answer change.
class Marker : public Behaviour {
    ZF_COMPONENT(Marker)
  public:
    int value = 0;
};

struct LookupTest : ::testing::Test {
    // Members are initialised in the order they are declared, so the runtime exists before the
    // objects below, and each parent before its child.
    Runtime rt;
    GameObject* root = GameObject::Create("Root");
    GameObject* canvas = GameObject::Create("Canvas", root->transform());
    GameObject* list = GameObject::Create("List", canvas->transform());
    GameObject* sample = GameObject::Create("Sample", list->transform());
    void SetUp() override {
        sample->SetActive(false);
        sample->AddComponent<Marker>()->value = 3;
        list->tag = "GameController";
    }
};
}  // namespace

TEST_F(LookupTest, FindByNameSeesActiveObjectsOnly) {
    EXPECT_EQ(GameObject::Find("List"), list);
    EXPECT_EQ(GameObject::Find("Sample"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Canvas/List"), list);
    // The full path does not help: an inactive object at its end is still not found.
    EXPECT_EQ(GameObject::Find("Root/Canvas/Sample"), nullptr);
}

// A root of the name or tag comes before any deeper object that has it; below the roots the
// first in depth-first order wins, and an inactive branch is never entered.
TEST_F(LookupTest, RootsComeFirstThenDepthFirstOrder) {
    // Created before the root of the same name, so the root's win below can't come from creation
    // order.
    GameObject* deep = GameObject::Create("Player", list->transform());
    deep->tag = "Player";
    GameObject* later = GameObject::Create("Player");
    later->tag = "Player";
    EXPECT_EQ(GameObject::Find("Player"), later);
    EXPECT_EQ(GameObject::FindWithTag("Player"), later);
    later->SetActive(false);
    EXPECT_EQ(GameObject::Find("Player"), deep);
    EXPECT_EQ(GameObject::FindWithTag("Player"), deep);
    // Active itself, but under the inactive Sample, which is enough to hide it from both searches.
    GameObject* underSample = GameObject::Create("Hidden", sample->transform());
    underSample->tag = "Hidden";
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Hidden"), nullptr);
}

TEST_F(LookupTest, TransformPathIncludesInactiveChildren) {
    // The path starts at the children of this transform, so Root is not part of it; an empty path
    // gives the transform itself.
    EXPECT_EQ(root->transform()->Find("Canvas/List/Sample"), sample->transform());
    EXPECT_EQ(root->transform()->Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(root->transform()->Find(""), root->transform());
}

TEST_F(LookupTest, TagLookupSkipsInactive) {
    EXPECT_EQ(GameObject::FindWithTag("GameController"), list);
    list->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("GameController"), nullptr);
}

TEST_F(LookupTest, ChildSearchSkipsInactiveUnlessAsked) {
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    // The argument true lets the search include inactive objects, which is the only way to reach
    // Sample here.
    Marker* m = root->GetComponentInChildren<Marker>(true);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->value, 3);
    sample->SetActive(true);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    // The upward search begins with the object itself: the Marker sits on Sample, not on a parent.
    EXPECT_EQ(sample->GetComponentInParent<Marker>(), m);
}

TEST_F(LookupTest, SingleInstanceByType) {
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
    GameObject::Create("Other")->AddComponent<Marker>()->value = 9;
    // Of the two markers only the one with 9 is on an active object, so the plain search has one
    // possible answer; with true both are counted.
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 9);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}
