/*
 * Owns a scene's objects in an unordered array and keeps a separate ordered list of its roots,
 * which Find searches by path. Each object stores its array slot, so Release needs no search.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    obj->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    size_t slot = obj->sceneSlot_;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    // The last object fills the gap: releasing A from [A, B, C] leaves [C, B], and C's stored slot
    // becomes 0.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    obj->scene_ = nullptr;
    return out;
}

void Scene::AddRoot(GameObject* obj) {
    roots_.push_back(obj);
}

void Scene::RemoveRoot(GameObject* obj) {
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    if (it != roots_.end()) roots_.erase(it);
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    std::string_view first = nameOrPath;
    std::string_view rest;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        first = nameOrPath.substr(0, slash);
        rest = nameOrPath.substr(slash + 1);
        if (first.empty()) {  // "/root/child": from the roots only
            return Find(rest);
        }
        for (GameObject* r : roots_) {
            if (r->name != first) continue;
            Transform* t = r->transform()->Find(rest);
            // An inactive match doesn't end the search, as another root of the same name may hold
            // an active one.
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    return FindActive([first](const GameObject* g) { return g->name == first; });
}
