// Checked handles: a Ref to a destroyed object reads null, also once its registry slot
// holds a new object.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {
class Probe : public Behaviour {
    ZF_COMPONENT(Probe)
};
}  // namespace

TEST(RefTest, StaleHandleStaysNullAfterTheSlotIsReused) {
    Runtime rt;
    struct Case {
        const char* name;
        bool deferred;  // Destroy (end of frame) or DestroyImmediate
    };
    for (const Case& c : {Case{"deferred", true}, Case{"immediate", false}}) {
        SCOPED_TRACE(c.name);
        GameObject* old = GameObject::Create("Old");
        Ref<GameObject> objectRef = old;
        Ref<Probe> componentRef = old->AddComponent<Probe>();
        const ObjectId oldId = objectRef.id();
        if (c.deferred) {
            Destroy(old);
            EXPECT_TRUE(objectRef) << "a deferred destroy keeps the object until the frame ends";
            rt.RunFrame();
        } else {
            DestroyImmediate(old);
        }
        EXPECT_FALSE(objectRef);
        EXPECT_FALSE(componentRef);

        // New objects, transforms and components take the freed slots; the old handles
        // must not see whichever of them lands in the old object's slot.
        bool reused = false;
        for (int i = 0; i < 8 && !reused; ++i) {
            GameObject* fresh = GameObject::Create("Fresh");
            const Object* parts[] = {fresh, fresh->transform(), fresh->AddComponent<Probe>()};
            for (const Object* o : parts) reused = reused || o->id().index == oldId.index;
        }
        ASSERT_TRUE(reused) << "the registry should hand the freed slot out again";
        EXPECT_EQ(objectRef.get(), nullptr);
        EXPECT_EQ(componentRef.get(), nullptr);
        EXPECT_TRUE(objectRef == nullptr);
    }
}
