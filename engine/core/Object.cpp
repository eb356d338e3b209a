#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Runtime.h"

Object::Object() {
    id_ = Runtime::current().registry().Register(this);
}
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

ObjectRegistry::ObjectRegistry() {
    slots_.resize(1);
}

// Generations come from one process-wide counter, so a handle made under one run
// never matches a slot of another run (tests create many runs in one process).
static std::atomic<uint32_t> gNextGeneration{1};
static uint32_t NextGeneration() {
    uint32_t g = gNextGeneration.fetch_add(1, std::memory_order_relaxed);
    return g == 0 ? gNextGeneration.fetch_add(1, std::memory_order_relaxed) : g;
}

ObjectId ObjectRegistry::Reserve() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = (uint32_t)slots_.size();
        slots_.push_back({nullptr, NextGeneration()});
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
    s.generation = NextGeneration();
    free_.push_back(id.index);
    --live_;
    obj->id_ = {};
}
