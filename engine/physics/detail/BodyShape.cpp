/*
 * Caches one box per child so that the compound's bounds can be recomputed without asking the
 * child shapes. Moving a child only marks the bounds stale, and the next getAabb or AddChild
 * recomputes them once for all moves; removing a child recomputes at once.
 */
#include "engine/physics/detail/BodyShape.h"

BodyShape::ChildBounds BodyShape::BoundsOf(int index) const {
    ChildBounds b;
    getChildShape(index)->getAabb(getChildTransform(index), b.min, b.max);
    return b;
}

void BodyShape::Rebound() const {
    if (stale_) const_cast<BodyShape*>(this)->recalculateLocalAabb();
}

void BodyShape::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    Rebound();
    btCompoundShape::getAabb(t, aabbMin, aabbMax);
}

void BodyShape::AddChild(const btTransform& local, btCollisionShape* shape) {
    Rebound();  // adding grows the current bounds
    addChildShape(local, shape);
    childBounds_.push_back(BoundsOf(getNumChildShapes() - 1));
}

void BodyShape::RemoveChild(int index) {
    removeChildShapeByIndex(index);
    // Mirrors Bullet's swap with the last child: removing index 0 from A, B, C leaves C, B in both
    // lists.
    childBounds_[size_t(index)] = childBounds_.back();
    childBounds_.pop_back();
    recalculateLocalAabb();
}

void BodyShape::MoveChild(int index, const btTransform& local) {
    // Passing false skips Bullet's own recalculation on each move.
    updateChildTransform(index, local, false);
    childBounds_[size_t(index)] = BoundsOf(index);
    stale_ = true;
}

void BodyShape::recalculateLocalAabb() {
    stale_ = false;
    // The kept boxes are usable only with one per child; otherwise the base class asks the shapes.
    if (int(childBounds_.size()) != getNumChildShapes()) {
        btCompoundShape::recalculateLocalAabb();
        return;
    }
    // The same comparisons in the same order as btCompoundShape::recalculateLocalAabb.
    m_localAabbMin = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    m_localAabbMax = btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (const ChildBounds& b : childBounds_) {
        for (int i = 0; i < 3; ++i) {
            if (m_localAabbMin[i] > b.min[i]) m_localAabbMin[i] = b.min[i];
            if (m_localAabbMax[i] < b.max[i]) m_localAabbMax[i] = b.max[i];
        }
    }
}
