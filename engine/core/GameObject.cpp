/*
 * Builds objects into the scene tree and keeps their effective active state right. An object is
 * active in the hierarchy when its own flag is set, it is not being destroyed and its parent is
 * active; UpdateActiveInHierarchy works this out from the top down and tells the runtime which
 * components to activate or deactivate. Callbacks may change the tree or the component list during
 * those walks, which shapes the loops. Creation and look-ups need a current Runtime, and so does
 * destruction.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
    // Take the raw pointer before the move below empties t.
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform last.
    Runtime& rt = Runtime::current();
    while (!components_.empty()) {
        // The runtime must drop its entry while the component still exists.
        rt.UnregisterCallbacks(components_.back().get());
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> t) {
    Runtime& rt = Runtime::current();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(t)));
    GameObject* raw = obj.get();
    // A child joins its parent's scene, which need not be the active one.
    Scene* scene = parent ? parent->gameObject()->scene() : &rt.activeScene();
    scene->Adopt(std::move(obj));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        scene->AddRoot(raw);
    }
    // Told last, when scene and parent links are in place.
    rt.NoteCreated(raw);
    return raw;
}

bool GameObject::IsDestroyed(const Component* c) {
    return (c->flags_ & Component::kDestroyed) != 0;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // On an inactive object the component waits until UpdateActiveInHierarchy activates the whole
    // list.
    if (activeInHierarchy_) Runtime::current().ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent this flag changes but the effective state stays false, so no
    // callbacks run.
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    Runtime& rt = Runtime::current();
    if (rt.IsUnderConstruction(this)) return;
    Transform* p = transform_->parent();
    // For example, a child with its own flag set under a parent just switched off gets true &&
    // true && false, so it goes inactive but keeps its flag and returns with the parent.
    bool want = activeSelf_ && !destroying_ && (!p || p->gameObject()->activeInHierarchy_);
    if (want == activeInHierarchy_) {
        // Children may still differ (a re-parent under an active object).
        for (size_t i = 0; i < transform_->children_.size(); ++i)
            transform_->children_[i]->gameObject()->UpdateActiveInHierarchy();
        return;
    }
    // Stored before the callbacks, so they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = want;
    if (want) {
        // Indexed, with the size read again each time, because a callback may add components and
        // reallocate the list. The walk stops if one deactivates the object.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
            rt.ActivateComponent(components_[i].get());
    } else {
        for (size_t i = 0; i < components_.size(); ++i)
            rt.DeactivateComponent(components_[i].get());
        rt.KillSequencesOf(id());
    }
    // A copy, since callbacks below may re-parent or add children and invalidate iterators.
    auto children = transform_->children_;
    for (Transform* c : children) c->gameObject()->UpdateActiveInHierarchy();
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (IsDestroyed(c) || !c->isActiveAndEnabled()) continue;
        // No short circuit: later components get the message even after one has handled it.
        handled |= c->HandleMessage(message, arg);
    }
    return handled;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Runtime& rt = Runtime::current();
    if (GameObject* g = rt.activeScene().Find(nameOrPath)) return g;
    return rt.persistentScene().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Runtime& rt = Runtime::current();
    auto tagged = [tag](const GameObject* g) { return g->tag == tag; };
    if (GameObject* g = rt.activeScene().FindActive(tagged)) return g;
    return rt.persistentScene().FindActive(tagged);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    Runtime& rt = Runtime::current();
    // Inactive objects are skipped; matches from the active scene come before those from the
    // persistent one.
    auto visit = [&](GameObject* g) {
        if (g->activeInHierarchy() && g->tag == tag) out.push_back(g);
    };
    rt.activeScene().ForEach(visit);
    rt.persistentScene().ForEach(visit);
    return out;
}
