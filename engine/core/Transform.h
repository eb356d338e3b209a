#pragma once
// Transform: local position, rotation and scale under a parent; world values derived.
// Children keep their order; Find walks a "a/b/c" path and includes inactive children.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

enum class Space { World, Self };

class Transform : public Component {
    ZF_COMPONENT(Transform)
  public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const { return Vector3(localToWorldMatrix()[3]); }
    Quaternion rotation() const {
        localToWorldMatrix();
        return worldRotation_;
    }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
    // World scale ignoring rotation skew.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    // Turns the transform so that forward points along f (world).
    void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, Vec3::up)); }

    const Matrix4x4& localToWorldMatrix() const { return worldDirty_ ? RefreshWorld() : world_; }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Re-parents; with worldPositionStays the world pose is kept. A null parent makes a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return (int)children_.size(); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    // Path look-up below this transform, "a/b/c"; includes inactive objects.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Set when the world pose changes; systems clear it when they have synced (by reading
    // the world pose: a transform whose world pose was not read since its last change is
    // not marked again).
    bool hasChanged = false;
    // Grows on every change of this transform's world pose (self or an ancestor); equal
    // values mean an unchanged pose. Walks to the root.
    uint64_t worldVersion() const;
    // Systems that mirror transforms (physics) set a bit here to hear of world changes.
    uint32_t listenerMask = 0;
    // Called with each transform whose listenerMask has `bit` set when its world pose
    // changes (its own change or an ancestor's) for the first time since the pose was last
    // read: a listener reads the pose when it syncs. One listener per bit; nullptr removes it.
    using ChangeListener = void (*)(Transform*);
    static void SetChangeListener(int bit, ChangeListener listener);

  protected:
    Transform(const Transform& o);

  private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    // This transform changed: a new version, then the world marks below.
    void MarkDirty();
    // The world pose of this subtree is stale. Stops at a transform already stale: its
    // subtree was marked, and its listeners told, when it went stale, and reading any pose
    // below it would have refreshed it.
    void MarkWorldDirty();
    void RemoveChild(Transform* c);
    // Recomputes the stale world pose from the parent's (refreshing the parent first).
    const Matrix4x4& RefreshWorld() const;

    // What marking a subtree stale reads and writes sits together after hasChanged and
    // listenerMask (the walk over a moving character's tree is bound by memory, not work).
    mutable bool worldDirty_ = true;
    // No scale on this transform or above it (set with world_): the world 3x3 is a pure
    // rotation, so turning world points and rotations into local ones needs no inverse.
    mutable bool worldUnscaled_ = true;
    std::vector<Transform*> children_;
    Transform* parent_ = nullptr;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    mutable Matrix4x4 world_{1};
    // World rotation, refreshed with world_ (walking to the root on every read was the
    // main cost of posing rigs).
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    // The change epoch of this transform's own last change (see worldVersion).
    uint64_t version_ = 1;
};
