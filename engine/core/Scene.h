#pragma once
// Scene: owns its game objects. Roots keep their order; every other object hangs
// below a root. The runtime keeps the active scene plus the "DontDestroyOnLoad" scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Active object by name (see FindActive for which one comes first), or by "a/b/c" path
    // from a root; nullptr when absent.
    GameObject* Find(std::string_view nameOrPath) const;
    // Depth-first walk over every object (inactive included) in root and child order.
    template <class F>
    void ForEach(F&& f) const;
    // The first active object for which pred(object) is true: an active root first (most
    // objects looked up by name or tag are roots: the player, the controller), else the
    // first in depth-first order. The walk skips inactive objects with everything under
    // them and stops at the first match.
    template <class P>
    GameObject* FindActive(P&& pred) const;

  private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

#include "engine/core/GameObject.h"

namespace scenedetail {
template <class F>
void Walk(GameObject* g, F&& f) {
    f(g);
    for (Transform* c : g->transform()->children()) Walk(c->gameObject(), f);
}

template <class P>
GameObject* FindActive(GameObject* g, P& pred) {
    if (!g->activeSelf()) return nullptr;
    if (pred(g)) return g;
    for (Transform* c : g->transform()->children())
        if (GameObject* found = FindActive(c->gameObject(), pred)) return found;
    return nullptr;
}
}  // namespace scenedetail

template <class F>
void Scene::ForEach(F&& f) const {
    for (GameObject* r : roots_) scenedetail::Walk(r, f);
}

template <class P>
GameObject* Scene::FindActive(P&& pred) const {
    for (GameObject* r : roots_)
        if (r->activeSelf() && pred(r)) return r;
    for (GameObject* r : roots_)
        if (GameObject* found = scenedetail::FindActive(r, pred)) return found;
    return nullptr;
}
