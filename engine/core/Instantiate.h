#pragma once
// Copies of templates and live object trees.
//
// A Template is either a live object (often an inactive one kept in the scene, like
// UI row templates) or a recipe function that builds the tree. Instantiate of a live
// tree copies every object and component; Refs inside the tree that point into the
// tree are redirected to the copies, Refs to the outside are kept.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Template {
  public:
    using Recipe = std::function<GameObject*(Transform* parent)>;
    Template() = default;
    Template(GameObject* live) : live_(live) {}
    Template(std::nullptr_t) {}
    explicit Template(Recipe recipe) : recipe_(std::make_shared<Recipe>(std::move(recipe))) {}
    bool isSet() const { return live_ || recipe_; }
    explicit operator bool() const { return isSet(); }
    GameObject* live() const { return live_.get(); }
    // Builds one copy under parent (nullptr: a root of the active scene).
    GameObject* Make(Transform* parent) const;

  private:
    Ref<GameObject> live_;
    std::shared_ptr<Recipe> recipe_;
};

// Copy of a live tree under parent (or as a root); keeps the original's local pose.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copy placed at a world position and rotation.
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copy of the component's object; returns the copy's component at the same place.
template <class T>
T* InstantiateComponent(const T* original, Transform* parent = nullptr);

// Deferred destroy at the end of the frame (after delay seconds of game time).
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(Component* c, float delay = 0.f);
// Immediate destroy: only for tools and teardown, never from inside callbacks of the object.
void DestroyImmediate(GameObject* obj);

namespace instdetail {
// Index path of c within the tree rooted at root, then back to the copy.
Component* Corresponding(const GameObject* root, const Component* c, GameObject* copyRoot);
}  // namespace instdetail

template <class T>
T* InstantiateComponent(const T* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return static_cast<T*>(instdetail::Corresponding(original->gameObject(), original, copy));
}
