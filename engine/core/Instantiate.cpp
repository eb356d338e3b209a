/*
 * Builds new object trees, either by copying a live tree or by calling a Template's recipe, and
 * poses the result when a position and rotation are given. Both routes run between
 * BeginConstruction and EndConstruction. During a copy, thread-local state links the Instantiator
 * to code outside it: RemapRef reads gRemap to redirect handles, and Object's copy constructor
 * takes gPendingId as its own id. Corresponding finds a component's counterpart in a copy purely
 * by position.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace detail {
thread_local bool gRemapActive = false;
thread_local const std::unordered_map<uint32_t, ObjectId>* gRemap = nullptr;
// Set just before a component is cloned; Object(CopyTag) consumes and clears it, so one
// reservation goes to one object.
thread_local ObjectId gPendingId{};

Object* ResolveRef(ObjectId id) {
    if (!id) return nullptr;
    return Runtime::current().registry().Resolve(id);
}

ObjectId RemapRef(ObjectId id) {
    // Outside the component pass gRemap is null and handles come back unchanged.
    if (!gRemap || !id) return id;
    // Only live handles into the source tree move; the index alone would match a
    // stale handle whose slot was reused.
    if (!Runtime::current().registry().Resolve(id)) return id;
    auto it = gRemap->find(id.index);
    return it == gRemap->end() ? id : it->second;
}
}  // namespace detail

// Copies trees in three passes: objects with their transforms, reserved handles for
// every other component, then the component copies with handle remapping on.
class Instantiator {
  public:
    GameObject* Run(const GameObject* original, Transform* parent) {
        Runtime& rt = Runtime::current();
        rt.BeginConstruction();
        GameObject* root = CopyObjects(original, parent);
        root->name = original->name + "(Clone)";
        for (auto& [src, dst] : pairs_) {
            for (size_t i = 1; i < src->components_.size(); ++i) {
                const Component* c = src->components_[i].get();
                if (GameObject::IsDestroyed(c)) continue;
                // Reserving every handle before any clone lets a component refer to one that is
                // cloned later. Until its object is constructed, the handle resolves to null.
                ObjectId reserved = rt.registry().Reserve();
                remap_[c->id().index] = reserved;
                pending_.push_back({c, dst, reserved});
            }
        }
        detail::gRemap = &remap_;
        detail::gRemapActive = true;
        for (auto& p : pending_) {
            detail::gPendingId = p.reserved;
            std::unique_ptr<Component> copy = p.source->CloneComponent();
            // Cleared even if the copy constructor already took it, so nothing constructed during
            // Attach can claim this handle.
            detail::gPendingId = {};
            p.target->Attach(std::move(copy));
        }
        // remap_ dies with this Instantiator, so the thread-local pointer to it must be dropped
        // before returning.
        detail::gRemapActive = false;
        detail::gRemap = nullptr;
        rt.EndConstruction();
        return root;
    }

  private:
    // Works depth first, recording each parent before its children and passing the new transform
    // down as the parent, so the copy mirrors the source hierarchy.
    GameObject* CopyObjects(const GameObject* src, Transform* parent) {
        auto t = std::unique_ptr<Transform>(
            static_cast<Transform*>(src->transform()->CloneComponent().release()));
        GameObject* dst = GameObject::CreateImpl(src->name, parent, std::move(t));
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->activeSelf_ = src->activeSelf_;
        // Object and transform have separate ids; both are mapped so that Refs to either one are
        // redirected.
        remap_[src->id().index] = dst->id();
        remap_[src->transform()->id().index] = dst->transform()->id();
        pairs_.push_back({src, dst});
        for (Transform* c : src->transform()->children())
            CopyObjects(c->gameObject(), dst->transform());
        return dst;
    }

    struct Pending {
        const Component* source;
        GameObject* target;
        ObjectId reserved;
    };
    std::vector<std::pair<const GameObject*, GameObject*>> pairs_;
    std::vector<Pending> pending_;
    std::unordered_map<uint32_t, ObjectId> remap_;
};

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    Instantiator inst;
    return inst.Run(original, parent);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    GameObject* g = Instantiate(original, parent);
    // Applied after the copy has ended its construction phase, replacing the pose cloned from the
    // original.
    if (g) g->transform()->SetPositionAndRotation(position, rotation);
    return g;
}

// A live object takes precedence over a recipe. With neither, including when the live object has
// since been destroyed, the result is null.
GameObject* Template::Make(Transform* parent) const {
    if (live_) return ::Instantiate(live_.get(), parent);
    if (!recipe_) return nullptr;
    Runtime& rt = Runtime::current();
    rt.BeginConstruction();
    GameObject* g = (*recipe_)(parent);
    // Covers recipes that did not attach their result to the parent they were given.
    if (g && parent && g->transform()->parent() != parent) g->transform()->SetParent(parent, false);
    rt.EndConstruction();
    return g;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    return t.Make(parent);
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* g = t.Make(parent);
    if (g) g->transform()->SetPositionAndRotation(position, rotation);
    return g;
}

namespace instdetail {
// Climbs from c to root noting sibling indices, then replays them in reverse from copyRoot. For
// the second child of root's first child, path holds 1, 0 and is replayed as 0, 1. Both trees must
// therefore have the same child and component order.
Component* Corresponding(const GameObject* root, const Component* c, GameObject* copyRoot) {
    if (!root || !c || !copyRoot) return nullptr;
    // Path of child indices from root to c's object.
    std::vector<int> path;
    for (const Transform* t = c->gameObject()->transform(); t != root->transform();
         t = t->parent()) {
        // Running out of parents means c is not inside root's tree.
        if (!t) return nullptr;
        path.push_back(t->GetSiblingIndex());
    }
    Transform* cur = copyRoot->transform();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        cur = cur->GetChild(*it);
        if (!cur) return nullptr;
    }
    const auto& srcComps = c->gameObject()->components();
    const auto& dstComps = cur->gameObject()->components();
    for (size_t i = 0; i < srcComps.size() && i < dstComps.size(); ++i)
        if (srcComps[i].get() == c) return dstComps[i].get();
    return nullptr;
}
}  // namespace instdetail
