#pragma once
// Collider: the shape of an object for queries, contacts and triggers. Concrete shapes are
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and TerrainCollider.
//
// A collider is in the physics world while it is enabled and its object is active. It
// belongs to the Rigidbody on its object or on the nearest parent (moving with it), or
// else it is static. Transform moves, re-parenting and field writes are picked up lazily:
// moves and re-parenting before the next query or step; shape fields (center, size,
// radius, ...) and isTrigger written directly at the next step (static colliders without
// a trigger flag: within 4 steps), or before the next query when changed through the
// setters. Queries read isTrigger itself, so they see a write at once.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

class Rigidbody;
class PhysicsSystem;
class btCollisionObject;
struct ColliderShape;

// The fields a collider's shape is built from: one run of at most 32 bytes inside the
// collider, compared byte for byte at each step to notice writes.
struct ShapeFields {
    const void* data;
    int size;
};

class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    // (The isTrigger field is declared at the end of the class.)
    // Sets isTrigger; the world sees it before the next query.
    void SetTrigger(bool trigger);

    // World axis-aligned bounds of the shape (an empty box at the object when out of the world).
    Bounds bounds() const;
    // The Rigidbody on this object or the nearest parent that has one; nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // The point of the shape nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider(const Collider& o);
    // Tells the world to rebuild the shape before the next query (setters call it).
    void MarkShapeChanged();
    // Offset of the shape's frame in the object's local space (scaled with the object).
    virtual Vector3 localCenter() const { return Vec3::zero; }
    // The fields the shape is built from (their order in the class makes them one run).
    virtual ShapeFields shapeFields() const = 0;
    // The run of fields from `first` to `last`, both included.
    template <class A, class B>
    static ShapeFields FieldRun(const A& first, const B& last) {
        auto* a = reinterpret_cast<const char*>(&first);
        return {a, int(reinterpret_cast<const char*>(&last) + sizeof(B) - a)};
    }
    // Builds the shape for the object's world scale; false (with a log line) when it can't.
    virtual bool BuildShape(const Vector3& scale, ColliderShape& out) const = 0;
    // Closest point to `local` in the shape's frame (world-sized, unrotated); false when the
    // shape has no exact answer (ClosestPoint then clamps to the bounds).
    virtual bool LocalClosestPoint(const Vector3& /*local*/, const Vector3& /*scale*/,
                                   Vector3& /*out*/) const {
        return false;
    }
    // Terrains never move with a body and are swept by the physics system itself.
    virtual bool isTerrain() const { return false; }

  private:
    friend class PhysicsSystem;
    friend class PhysicsQuery;
    // Whether the shape fields differ from the ones the shape was built from.
    bool FieldsChanged() const {
        auto* live = static_cast<const unsigned char*>(watched_.data);
        int n = watched_.size, i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, live + i, 8);
            std::memcpy(&b, appliedFields_ + i, 8);
            if (a != b) return true;
        }
        for (; i < n; ++i)
            if (live[i] != appliedFields_[i]) return true;
        return false;
    }
    // World state, kept by the PhysicsSystem.
    PhysicsSystem* system_ = nullptr;
    std::unique_ptr<ColliderShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
    Rigidbody* body_ = nullptr;                  // the body whose compound holds the shape
    int childIndex_ = -1;
    int slot_ = -1;  // place in the system's collider list
    bool queued_ = false;
    uint8_t dirty_ = 0;
    Vector3 appliedScale_{1};
    Transform* appliedParent_ = nullptr;

  public:
    // Reports overlaps through OnTriggerEnter/Stay/Exit and never pushes anything. Queries
    // see a write at once, the step as the top of this file says. Declared last with the state
    // below, so the step's check of every collider reads one stretch of memory.
    bool isTrigger = false;

  private:
    bool appliedTrigger_ = false;
    ShapeFields watched_{nullptr, 0};
    alignas(8) unsigned char appliedFields_[32] = {};
};
