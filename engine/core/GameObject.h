#pragma once
// GameObject: a named node of the scene tree with a tag, a layer (0-31), an active
// flag and an ordered list of components; its first component is its Transform.
// Objects are owned by their Scene; everyone else holds Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Scene;
class Transform;

class GameObject : public Object {
  public:
    // Creates an active root object in the active scene (Transform), or a child of parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same with a transform subtype (RectTransform for UI objects).
    template <class TransformType>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateImpl(std::move(name), parent, std::make_unique<TransformType>());
    }
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component (Awake/OnEnable run now when the object is active).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsDestroyed(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !IsDestroyed(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in child order; active objects only
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls HandleMessage(name) on every enabled component of this object.
    bool SendMessage(std::string_view message, const MessageArg& arg = {});

    // Look-ups over the loaded scenes (active objects; a '/' path walks children). Find and
    // FindWithTag take an active root of that name or tag first, else the first object in
    // depth-first order, and stop there.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    bool isDestroying() const { return destroying_; }

  private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend class Behaviour;
    friend class Component;
    friend class Instantiator;
    GameObject(std::string name, std::unique_ptr<Transform> t);
    static GameObject* CreateImpl(std::string name, Transform* parent,
                                  std::unique_ptr<Transform> t);
    static bool IsDestroyed(const Component* c);
    // Component classes go through the kept answers of ComponentCast; other types (handler
    // interfaces) through dynamic_cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return ComponentCast<T>(c);
        else
            return dynamic_cast<T*>(c);
    }
    void Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy for this subtree and runs enable/disable callbacks.
    void UpdateActiveInHierarchy();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneSlot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool constructing_ = false;
};

#include "engine/core/Transform.h"

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children()) {
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_->children()) {
        auto sub = c->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
