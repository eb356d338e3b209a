#pragma once
// Ref<T>: a weak, checked handle to a game object or component. It reads as null
// once its target is destroyed (the registry slot's generation moved on).
#include <type_traits>

#include "engine/core/Object.h"

namespace detail {
Object* ResolveRef(ObjectId id);
// During Instantiate, handles copied from the source tree are redirected to the copies.
ObjectId RemapRef(ObjectId id);
extern thread_local bool gRemapActive;
}  // namespace detail

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    Ref(const Ref& o) : id_(detail::gRemapActive ? detail::RemapRef(o.id_) : o.id_) {}
    Ref& operator=(const Ref& o) = default;
    Ref& operator=(T* p) { return *this = Ref(p); }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    T* get() const { return static_cast<T*>(detail::ResolveRef(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};
