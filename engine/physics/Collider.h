#pragma once
// Collider: the shape of an object for queries, contacts and triggers. Concrete shapes are
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and TerrainCollider.
//
// A collider is in the physics world while it is enabled and its object is active. It
// belongs to the Rigidbody on its object or on the nearest parent (moving with it), or
// else it is static. Transform moves, re-parenting and field writes are picked up lazily,
// before the next query or step: the shape fields (center, size, radius, ...) and isTrigger
// are ColliderFields, whose assignment marks the collider changed.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ColliderField.h"
#include "engine/render/Mesh.h"

class Rigidbody;
class PhysicsSystem;
class btCollisionObject;
struct ColliderShape;

class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    // Reports overlaps through OnTriggerEnter/Stay/Exit and never pushes anything.
    ColliderField<bool> isTrigger{this, false};
    // Sets isTrigger (the same as assigning it).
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
    // Tells the world to rebuild the shape before the next query or step (field writes and
    // setters call it).
    void MarkShapeChanged();
    // Offset of the shape's frame in the object's local space (scaled with the object).
    virtual Vector3 localCenter() const { return Vec3::zero; }
    // Builds the shape for the object's world scale; false (with a log line) when it can't.
    virtual bool BuildShape(const Vector3& scale, ColliderShape& out) const = 0;
    // Gives a built shape a new world scale in place; false when it must be built again.
    virtual bool RescaleShape(const Vector3& /*scale*/, ColliderShape& /*shape*/) const {
        return false;
    }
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
    friend class ColliderFieldBase;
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
    bool appliedTrigger_ = false;
};
