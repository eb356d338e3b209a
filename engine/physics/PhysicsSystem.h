#pragma once
// PhysicsSystem: the Bullet world of one Runtime. It mirrors enabled colliders and
// rigid bodies, steps the world once per fixed step, writes dynamic bodies back to their
// transforms and then sends trigger and contact callbacks.
//
// Sync: transform changes (move, turn, scale, re-parent) reach the system through the
// Transform change listener, and collider field writes through the fields themselves; both
// queue the collider and are applied lazily, before the next query or step, so colliders that
// did not change cost nothing. Rigidbody fields are compared at each step.
//
// Events: after a step, pairs that began touching get Enter, pairs still touching get Stay
// (unless both sides sleep), pairs that stopped get Exit. Each side's callback goes to every
// component of its collider's object and, when different, of its rigid body's object.
// Events are buffered: an event whose collider was destroyed meanwhile is dropped.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"

class Collider;
class Rigidbody;
class Transform;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btTransform;

class PhysicsSystem : public EngineSystem {
  public:
    // userIndex of the Bullet body behind a Rigidbody (its user pointer is the Rigidbody).
    static constexpr int kBodyTag = 7;
    // The Transform listener bit physics uses.
    static constexpr int kTransformListenerBit = 0;

    // Adds the system to rt (once; later calls return the same one) and takes in the
    // colliders and bodies already in its scenes.
    static PhysicsSystem* Install(Runtime& rt);
    // The current Runtime's system, or nullptr when none is installed.
    static PhysicsSystem* Get();

    PhysicsSystem();
    ~PhysicsSystem() override;

    void PhysicsStep(float fixedDt) override;

    // This run's settings behind Physics::gravity and Physics::queriesHitTriggers.
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g) { gravity_ = g; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Applies pending transform moves and collider changes to the world (queries call it).
    void SyncTransforms() {
        if (!dirtyBodies_.empty() || !dirtyColliders_.empty()) ApplyPending();
    }
    // The Bullet world, for tools and benchmarks; call SyncTransforms before using it.
    btDiscreteDynamicsWorld* dynamicsWorld() const { return world_.get(); }
    // Terrain colliders in the world (the sphere cast sweeps them itself).
    const std::vector<Collider*>& terrains() const { return terrains_; }
    // The collider behind a Bullet object and, for a body's compound, the child index.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // How far a ray from origin can meet anything in the world (bounds an infinite ray).
    float ReachFrom(const Vector3& origin) const;
    // Number of colliders and bodies in the world.
    int colliderCount() const { return int(colliders_.size()); }
    int bodyCount() const { return int(bodies_.size()); }

    // Wall time spent since the last reset, for benchmarks: whole PhysicsSteps, the library's
    // own world step and the game's trigger and contact callbacks inside them, and syncs that
    // queries ran between steps.
    struct StepTimes {
        double stepSeconds = 0, libraryStepSeconds = 0, callbackSeconds = 0, querySyncSeconds = 0;
        int steps = 0;
    };
    const StepTimes& stepTimes() const { return stepTimes_; }
    void ResetStepTimes() { stepTimes_ = {}; }

    // --- used by Collider and Rigidbody ---
    enum : uint8_t { kPose = 1, kShape = 2, kAttach = 4 };
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Enqueue(Collider* c, uint8_t bits);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Enqueue(Rigidbody* rb, uint8_t bits);
    // Drops a collider or body that is being destroyed from the queue.
    void Dequeue(const Collider* c);
    void Dequeue(const Rigidbody* rb);
    // World bounds of a collider in the world; false when it isn't.
    bool BoundsOf(const Collider* c, Bounds& out) const;
    // World frame of a collider's shape (position of the shape centre and rotation).
    static void ColliderFrame(const Collider* c, Vector3& position, Quaternion& rotation);
    // Applies a body's fields (mass, kinematic, gravity, drag, constraints) now.
    void ApplyBodySettings(Rigidbody* rb);

  private:
    static void OnTransformChanged(Transform* t);
    void ApplyPending();
    void SyncCollider(Collider* c, uint8_t bits);
    void Place(Collider* c, Rigidbody* target);
    void RemoveFromWorld(Collider* c);
    void BuildBody(Rigidbody* rb);
    void DestroyBody(Rigidbody* rb);
    void TeleportBody(Rigidbody* rb);
    void UpdateMass(Rigidbody* rb);
    void UpdatePose(Collider* c);
    void MarkBoundsStale(Rigidbody* rb);
    void RefreshStaleBounds();
    Rigidbody* FindBody(const Collider* c) const;
    void WakeAround(const btCollisionObject* o);
    void ApplyBodyFields();
    void ApplyMoves();
    void WriteBack();
    void CollectPairs();
    void DispatchEvents();
    btTransform ChildLocal(const Collider* c, const Rigidbody* rb);
    // The body frame ChildLocal last read, valid within one ApplyPending.
    const Rigidbody* frameBody_ = nullptr;
    Vector3 framePosition_{0};
    Quaternion frameInverse_{1, 0, 0, 0};

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_;  // as set; applied to the world at the next step
    bool queriesHitTriggers_ = true;
    Vector3 appliedGravity_{0};
    float appliedFixedDt_ = 0.02f;
    bool suppressListener_ = false;
    bool inStep_ = false;
    StepTimes stepTimes_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> terrains_;
    // Queued in the order of their changes (a destroyed one leaves a null behind).
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Rigidbody*> staleBounds_;  // bodies moved by the sync, bounds not yet refreshed

    // Touching pairs of the last step, in the dispatcher's order.
    struct Contact {
        Vector3 point, normal;  // normal from b toward a
        float separation;
    };
    struct Pair {
        ObjectId a, b;  // colliders
        bool trigger;
        bool awake;
        bool duplicate = false;
        int firstContact, contactCount;
        Vector3 velocityA, velocityB;
    };
    std::vector<Pair> pairs_, previousPairs_;
    std::vector<Contact> contacts_;
    std::vector<std::pair<uint64_t, int>> pairKeys_, previousPairKeys_;  // sorted after collection
    static bool HasKey(const std::vector<std::pair<uint64_t, int>>& keys, uint64_t key);
    std::vector<ObjectId> targets_;
    void Send(const Pair& p, int kind);
    void SendSide(Collider* self, Collider* other, const Pair& p, bool selfIsA, int kind);
};
