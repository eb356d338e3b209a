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

    // Active object by name, or by "a/b/c" path from a root; nullptr when absent.
    GameObject* Find(std::string_view nameOrPath) const;
    // Depth-first walk over every object (inactive included) in root and child order.
    template <class F>
    void ForEach(F&& f) const;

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
}  // namespace scenedetail

template <class F>
void Scene::ForEach(F&& f) const {
    for (GameObject* r : roots_) scenedetail::Walk(r, f);
}
