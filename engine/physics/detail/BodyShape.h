#pragma once
// The compound shape of a rigid body (inside the physics service only). It keeps each child's
// bounds, so moving children (the bones of an animated rig, every step) re-bounds the compound
// once, when its bounds are next read, from the kept bounds instead of asking every child's
// shape again. The result is the same, bit for bit, as btCompoundShape's own.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <vector>

class BodyShape : public btCompoundShape {
  public:
    BodyShape() : btCompoundShape(false) {}
    void AddChild(const btTransform& local, btCollisionShape* shape);
    // The last child takes the freed index, as in btCompoundShape.
    void RemoveChild(int index);
    void MoveChild(int index, const btTransform& local);
    void recalculateLocalAabb() override;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;

  private:
    struct ChildBounds {
        btVector3 min, max;
    };
    ChildBounds BoundsOf(int index) const;
    // Brings the compound's bounds up to date after moves.
    void Rebound() const;
    std::vector<ChildBounds> childBounds_;  // parallel to the children
    mutable bool stale_ = false;            // children moved since the bounds were computed
};
