#pragma once
// Base of everything a Ref can point at (game objects and components), and the
// registry of live objects that makes Refs checked handles.
#include <cstdint>
#include <string>
#include <vector>

// An index into the registry plus the generation of that slot when the handle was made.
struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Instance id that stays unique for the whole run.
    int64_t GetInstanceID() const { return (int64_t(id_.generation) << 32) | id_.index; }

  protected:
    // Copies made by Instantiate are registered fresh; only subclasses' data is copied.
    struct CopyTag {};
    explicit Object(CopyTag);

  private:
    friend class ObjectRegistry;
    ObjectId id_;
};

// Slot table of live objects. A destroyed object's slot bumps its generation, so
// every old handle reads null. One per run; reached through the Runtime.
class ObjectRegistry {
  public:
    ObjectRegistry();
    ObjectId Register(Object* obj);
    void Unregister(Object* obj);
    // A slot reserved for an object that does not exist yet (Instantiate's remap).
    ObjectId Reserve();
    void Fill(ObjectId id, Object* obj);
    Object* Resolve(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return live_; }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};
