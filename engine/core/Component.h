#pragma once
// Component: data and behaviour attached to a GameObject. Behaviour adds `enabled`.
//
// Lifecycle, as the Runtime drives it:
//   Awake      once, when the component exists on an object active in the hierarchy
//              (at creation, or at the first activation of its object);
//   OnEnable   after Awake and at each later enable/activation;
//   Start      once, before the component's first Update, in the Start phase of the
//              frame (a component created during Update starts the next frame);
//   FixedUpdate / Update / LateUpdate / OnGUI every fixed step / frame while enabled
//              and active;
//   OnDisable  at disable/deactivation and before destruction;
//   OnDestroy  once, when the object or the component is destroyed.
// Over a tree, activation runs parent before children (pre-order).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

// Argument of a message sent by name (animation events carry one).
struct MessageArg {
    float floatValue = 0.f;
    int intValue = 0;
    std::string stringValue;
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Behaviours: enabled flag; plain components are always enabled.
    virtual bool isBehaviour() const { return false; }
    bool isActiveAndEnabled() const;

    // Timed sequences owned by this component. The first step runs at once.
    // They end with the object (destroyed or deactivated) or by StopAllSequences;
    // disabling the component does not stop them.
    SequenceHandle StartSequence(Sequence seq);
    void StopSequence(SequenceHandle h);
    void StopAllSequences();

    // Named message (animation events, SendMessage). Return true when handled.
    virtual bool HandleMessage(std::string_view /*name*/, const MessageArg& /*arg*/) {
        return false;
    }

    // Copy for Instantiate; every concrete component declares it with ZF_COMPONENT.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual const char* typeName() const = 0;

    // Callbacks. The defaults mark the callback unused so the runtime stops calling it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { flags_ |= kNoFixedUpdate; }
    virtual void Update() { flags_ |= kNoUpdate; }
    virtual void LateUpdate() { flags_ |= kNoLateUpdate; }
    virtual void OnGUI() { flags_ |= kNoGUI; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}

    bool started() const { return (flags_ & kStarted) != 0; }

  protected:
    // Copies keep the subclass fields; owner, lifecycle flags and list slots start fresh.
    Component(const Component&) : Object(CopyTag{}) {}

  private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    enum : uint32_t {
        kAwoken = 1,
        kEnabledCalled = 2,
        kStarted = 4,
        kNoUpdate = 8,
        kNoFixedUpdate = 16,
        kNoLateUpdate = 32,
        kNoGUI = 64,
        kDestroyed = 128,
        kPendingStart = 256,
    };
    GameObject* gameObject_ = nullptr;
    uint32_t flags_ = 0;
    // Slots in the runtime's callback lists (-1 when absent).
    int listSlot_[4] = {-1, -1, -1, -1};
};

class Behaviour : public Component {
  public:
    Behaviour() = default;
    bool isBehaviour() const override { return true; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);

  protected:
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

  private:
    bool enabled_ = true;
};

// Declares the copy and type name of a concrete component class.
#define ZF_COMPONENT(Class)                                      \
  public:                                                        \
    std::unique_ptr<Component> CloneComponent() const override { \
        return std::unique_ptr<Component>(new Class(*this));     \
    }                                                            \
    const char* typeName() const override {                      \
        return #Class;                                           \
    }                                                            \
                                                                 \
  private:
