#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

Object::Object() { id_ = Runtime::current().registry().Register(this); }
namespace detail {
extern thread_local ObjectId gPendingId;
}

Object::Object(CopyTag) {
    ObjectRegistry& reg = Runtime::current().registry();
    if (detail::gPendingId) {
        // Instantiate reserved this handle so that Refs could be remapped to it.
        ObjectId id = detail::gPendingId;
        detail::gPendingId = {};
        reg.Fill(id, this);
    } else {
        id_ = reg.Register(this);
    }
}
Object::~Object() {
    if (Runtime::hasCurrent()) Runtime::current().registry().Unregister(this);
}

ObjectRegistry::ObjectRegistry() { slots_.resize(1); }

ObjectId ObjectRegistry::Reserve() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = (uint32_t)slots_.size();
        slots_.push_back({});
    }
    return {index, slots_[index].generation};
}

void ObjectRegistry::Fill(ObjectId id, Object* obj) {
    slots_[id.index].object = obj;
    obj->id_ = id;
    ++live_;
}

ObjectId ObjectRegistry::Register(Object* obj) {
    ObjectId id = Reserve();
    Fill(id, obj);
    return id;
}

void ObjectRegistry::Unregister(Object* obj) {
    ObjectId id = obj->id_;
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation || s.object != obj) return;
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
    --live_;
    obj->id_ = {};
}
