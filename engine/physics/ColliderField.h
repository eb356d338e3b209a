#pragma once
// Collider fields that tell their collider when they are assigned: a direct write such as
// `box->size = {2, 1, 2}` reaches the world before the next query or step, and the world never
// compares fields to find writes. Assigning the value a field already has changes nothing.
#include <memory>
#include <utility>

class Collider;

class ColliderFieldBase {
  protected:
    explicit ColliderFieldBase(Collider* owner) : owner_(owner) {}
    // Tells the owner its shape must be rebuilt (Collider.cpp).
    void Changed() const;

  private:
    Collider* owner_;
};

// A plain value (Vector3, float, int, bool) read like the value itself.
template <class T>
class ColliderField : ColliderFieldBase {
  public:
    ColliderField(Collider* owner, T value) : ColliderFieldBase(owner), value_(value) {}
    // A copied collider binds its copy of the field to itself.
    ColliderField(Collider* owner, const ColliderField& o)
        : ColliderFieldBase(owner), value_(o.value_) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
    ColliderField& operator=(const T& value) {
        if (value == value_) return *this;
        value_ = value;
        Changed();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_;
};

// A shared pointer (mesh, terrain data) read like the pointer itself.
template <class T>
class ColliderPointerField : ColliderFieldBase {
  public:
    explicit ColliderPointerField(Collider* owner) : ColliderFieldBase(owner) {}
    ColliderPointerField(Collider* owner, const ColliderPointerField& o)
        : ColliderFieldBase(owner), value_(o.value_) {}
    ColliderPointerField(const ColliderPointerField&) = delete;
    ColliderPointerField& operator=(const ColliderPointerField& o) { return *this = o.value_; }
    ColliderPointerField& operator=(std::shared_ptr<T> value) {
        if (value == value_) return *this;
        value_ = std::move(value);
        Changed();
        return *this;
    }
    operator const std::shared_ptr<T>&() const { return value_; }
    T* get() const { return value_.get(); }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }
    explicit operator bool() const { return bool(value_); }

  private:
    std::shared_ptr<T> value_;
};
