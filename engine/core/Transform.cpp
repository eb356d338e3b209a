/*
 * Keeps local poses as the source of truth and derives world poses lazily. A setter stores local
 * values and calls MarkDirty, which takes a new epoch and marks the subtree stale, telling
 * listeners; the next world read runs RefreshWorld, which pulls the parent chain up to date first.
 * World setters convert into the parent's space and then store local values. SetParent also keeps
 * the parent links, the scene's root list and scene ownership in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Copies the local pose alone: the copy starts without parent, children or listener bits, and with
// a stale world pose, so whoever clones a tree must link it afterwards.
Transform::Transform(const Transform& o)
    : Component(o),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

Transform::~Transform() = default;

namespace {
// One table for all transforms, indexed by the bit numbers used in listenerMask.
Transform::ChangeListener gChangeListeners[32] = {};
}

void Transform::SetChangeListener(int bit, ChangeListener listener) {
    if (bit >= 0 && bit < 32) gChangeListeners[bit] = listener;
}

namespace {
// One counter for the whole process: a re-parented transform gets a new epoch larger than
// any version below its old or new parents, so worldVersion never repeats a value.
uint64_t gChangeEpoch = 1;
}  // namespace

// The newest change on the path to the root decides: own version 5 under a parent at 9 gives 9.
// Moving an ancestor therefore needs no version written to its descendants.
uint64_t Transform::worldVersion() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::MarkDirty() {
    version_ = ++gChangeEpoch;
    worldDirty_ = false;  // so that this transform is marked and told even when stale
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    worldDirty_ = true;
    hasChanged = true;
    // Each pass handles the lowest set bit and then clears it: mask 5 (binary 101) calls listeners
    // 0 and 2. A bit without a listener is skipped.
    for (uint32_t m = listenerMask; m; m &= m - 1) {
        if (ChangeListener l = gChangeListeners[__builtin_ctz(m)]) l(this);
    }
    // Each child costs a cache miss when a whole character moves: ask for all of them
    // before reading the first, so the misses overlap instead of queueing.
    for (Transform* c : children_) __builtin_prefetch(&c->worldDirty_);
    for (Transform* c : children_)
        if (!c->worldDirty_) c->MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Kept at unit length, because world rotations are products of these and their conjugate is
    // used as the inverse.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::RefreshWorld() const {
    // T * R * S written out: the rotation's columns scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    // Scaling the columns applies the scale before the rotation, along the object's own axes.
    const glm::vec3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
    if (parent_) {
        // Both matrices are affine: the upper 3x3 and the translation suffice.
        const Matrix4x4& p = parent_->localToWorldMatrix();
        const glm::mat3 pr(p);
        const glm::vec3 pt(p[3]);
        world_[0] = Vector4(pr * c0, 0);
        world_[1] = Vector4(pr * c1, 0);
        world_[2] = Vector4(pr * c2, 0);
        world_[3] = Vector4(pr * localPosition_ + pt, 1);
        // The parent's matrix read above has already refreshed its rotation and scale flag, so
        // both fields can be read directly here.
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // An exact comparison: a scale of even 1.001 here or above sends InverseTransformPoint
        // down the full inverse path.
        worldUnscaled_ = parent_->worldUnscaled_ && localScale_ == Vector3(1);
    } else {
        world_[0] = Vector4(c0, 0);
        world_[1] = Vector4(c1, 0);
        world_[2] = Vector4(c2, 0);
        world_[3] = Vector4(localPosition_, 1);
        worldRotation_ = localRotation_;
        worldUnscaled_ = localScale_ == Vector3(1);
    }
    worldDirty_ = false;
    return world_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

// Multiplies the scales component by component up to the root: 2 under a parent of 3 gives 6.
// Rotations between the levels are left out, so this is approximate when a rotated child sits
// under uneven scale.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotations are unit quaternions: the conjugate is the inverse.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->rotation()) * q : q);
}

// Writes both values before a single MarkDirty, so the subtree is marked and the epoch advanced
// once. The conversions use just the parent's pose, so the order of the two does not matter.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::conjugate(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The world matrix is affine: inverting its 3x3 part is enough, and without scale that
    // part is the world rotation, whose conjugate is its inverse.
    const Matrix4x4& m = localToWorldMatrix();
    // The flag and the rotation are current only because the matrix was fetched first.
    if (worldUnscaled_) return glm::conjugate(worldRotation_) * (p - Vector3(m[3]));
    return glm::inverse(glm::mat3(m)) * (p - Vector3(m[3]));
}
// Undoes rotation only, so the length of d is kept; InverseTransformVector undoes scale as well.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::conjugate(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(localToWorldMatrix() * Vector4(v, 0));
}
// The 0 in the fourth component drops the translation, so only rotation and scale are undone.
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0));
}

// In Self space d is turned by the rotation but not scaled: moving by 1 covers one world unit even
// at scale 2, if the parent chain can be inverted.
void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's. The
// world case goes through SetRotation to bring the result back into the parent's space.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quat::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quat::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it is.
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < (int)children_.size() ? children_[i] : nullptr;
}

// Roots have no parent list, so their order comes from the scene's root list.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& v = parent_->children_;
        return (int)(std::find(v.begin(), v.end(), this) - v.begin());
    }
    auto& roots = gameObject()->scene()->roots();
    return (int)(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

// The index counts positions after this transform has been taken out: in A, B, C, moving A to 1
// gives B, A, C. Out-of-range values are clamped, which SetAsLastSibling uses with its huge index.
// Roots are left alone, and no pose changes, so nothing is marked.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, (int)v.size());
    v.insert(v.begin() + index, this);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::RemoveChild(Transform* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    Vector3 wp;
    Quaternion wr;
    Vector3 ws;
    // Read the world pose before unlinking, while the old parent chain still defines it.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_)
        parent_->RemoveChild(this);
    else
        go->scene()->RemoveRoot(go);
    parent_ = newParent;
    Scene* target = newParent ? newParent->gameObject()->scene() : go->scene();
    if (target != go->scene()) {
        // Move the whole subtree to the parent's scene.
        std::vector<GameObject*> tree;
        // Gather the whole tree before moving anything, so that the walk does not depend on
        // objects in the middle of a transfer.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            tree.push_back(t->gameObject());
            for (Transform* c : t->children_) stack.push_back(c);
        }
        // Release hands over the owning pointer and Adopt takes it, so each object has an owner
        // throughout the move.
        for (GameObject* g : tree) target->Adopt(g->scene()->Release(g));
    }
    if (newParent)
        newParent->children_.push_back(this);
    else
        go->scene()->AddRoot(go);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            Vector3 ps = parent_->lossyScale();
            // Divides out the parent's scale: a world scale of 6 under 3 becomes 2. An axis where
            // the parent's scale is 0 gets 0 instead of a division by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                  ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the world pose was kept, since the cached values and versions were derived
    // through the old parent.
    MarkDirty();
    // The new ancestors may be active where the old ones were not, or the reverse.
    go->UpdateActiveInHierarchy();
}

// Takes one name per level and follows the first child that matches, without going back to try a
// later child of the same name. An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "a//b" and "/a/b" both act like "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, which would upset a loop running over that list
    // itself.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}
