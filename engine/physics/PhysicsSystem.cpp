/*
 * Runs a Bullet world and keeps it matched to the engine's Transforms, Colliders and Rigidbodies.
 * Registration and Transform changes set dirty bits and fill two queues, which ApplyPending
 * drains, bodies first so that colliders can find them. A solid collider under a body becomes a
 * child of that body's compound; triggers and bodiless colliders get their own collision object.
 * PhysicsStep pushes settings, poses and moves into Bullet, steps it, writes poses back, then
 * compares touching pairs with the previous step's to send callbacks. Fields named applied hold
 * what Bullet was last given, so changes are found by comparison.
 */
#include "engine/physics/PhysicsSystem.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/ComponentCast.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyShape.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ColliderShape.h"

namespace {
// Broadphase groups. Static things never pair with static things (nor kinematic bodies
// with static colliders: neither moves the other and no contact is reported), triggers pair
// with whatever moves.
enum : int {
    kGroupStatic = 1 << 0,
    kGroupStaticTrigger = 1 << 1,
    kGroupDynamic = 1 << 2,
    kGroupKinematic = 1 << 3,
    kGroupBodyTrigger = 1 << 4,
};
// Bullet pairs two objects when each one's group is in the other's mask, so the masks must stay
// symmetric. Static against kinematic: the static mask is 4 | 16 = 20, and 20 & 8 is 0, so no pair
// is made.
int MaskFor(int group) {
    switch (group) {
        case kGroupStatic:
            return kGroupDynamic | kGroupBodyTrigger;
        case kGroupStaticTrigger:
            return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
        case kGroupDynamic:
            return kGroupStatic | kGroupStaticTrigger | kGroupDynamic | kGroupKinematic |
                   kGroupBodyTrigger;
        case kGroupKinematic:
            return kGroupStaticTrigger | kGroupDynamic | kGroupBodyTrigger;
        // Body triggers accept any group; the other object's mask decides, and each case above
        // includes kGroupBodyTrigger.
        default:
            return ~0;
    }
}
constexpr int kBodyTag = PhysicsSystem::kBodyTag;

enum EventKind { kEnter, kStay, kExit };

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Puts the smaller index in the high half, so the key is the same whichever collider Bullet lists
// first: indices (7, 3) and (3, 7) both give 3 << 32 | 7.
uint64_t PairKey(ObjectId a, ObjectId b) {
    uint32_t x = a.index, y = b.index;
    if (x > y) std::swap(x, y);
    return (uint64_t(x) << 32) | y;
}

// Gives null when the id no longer resolves or names an object of another type, so callers must
// test the result.
template <class T>
T* Resolve(ObjectId id) {
    return dynamic_cast<T*>(Runtime::current().registry().Resolve(id));
}
}  // namespace

// ---------------------------------------------------------------- setup

PhysicsSystem* PhysicsSystem::Install(Runtime& rt) {
    // A second call returns the system already there, so nothing is adopted twice.
    if (auto* s = rt.GetSystem<PhysicsSystem>()) return s;
    auto* s = rt.AddSystem(std::make_unique<PhysicsSystem>());
    Transform::SetChangeListener(kTransformListenerBit, &PhysicsSystem::OnTransformChanged);
    // Components enabled before the system existed have not been registered with it, so they are
    // picked up here. Inactive or disabled ones are skipped.
    auto adopt = [&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        for (auto& c : g->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* col = ComponentCast<Collider>(c.get()))
                s->Register(col);
            else if (auto* rb = ComponentCast<Rigidbody>(c.get()))
                s->Register(rb);
        }
    };
    rt.activeScene().ForEach(adopt);
    rt.persistentScene().ForEach(adopt);
    return s;
}

namespace {
// The last look-up, so queries skip the system table (cleared when that system goes).
thread_local Runtime* tCachedRuntime = nullptr;
// Thread-local like the runtime pointer beside it; the two are valid only as a pair, so they are
// set and cleared together.
thread_local PhysicsSystem* tCachedSystem = nullptr;
}  // namespace

PhysicsSystem* PhysicsSystem::Get() {
    if (!Runtime::hasCurrent()) return nullptr;
    Runtime* rt = &Runtime::current();
    // A null system is looked up again on each call, so one installed after an earlier failed
    // look-up is still found.
    if (rt != tCachedRuntime || !tCachedSystem) {
        tCachedRuntime = rt;
        tCachedSystem = rt->GetSystem<PhysicsSystem>();
    }
    return tCachedSystem;
}

// The world keeps raw pointers to the dispatcher, broadphase, solver and configuration, so these
// are built first and must outlive it.
PhysicsSystem::PhysicsSystem() : gravity_(Physics::DefaultGravity) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // Only moving things need their bounds refreshed each step.
    world_->setForceUpdateAllAabbs(false);
    appliedGravity_ = gravity_;
    world_->setGravity(ToBt(appliedGravity_));
}

PhysicsSystem::~PhysicsSystem() {
    // Without this, Get on this thread could return a destroyed system.
    if (tCachedSystem == this) tCachedRuntime = nullptr, tCachedSystem = nullptr;
    // Colliders and bodies normally leave at OnDisable; detach whatever is left.
    for (Collider* c : dirtyColliders_)
        if (c) c->queued_ = false;
    for (Rigidbody* rb : dirtyBodies_)
        if (rb) rb->queued_ = false;
    // Works on copies because Unregister reorders and shrinks the member lists. Colliders go
    // before bodies: by the time DestroyBody runs, its child and trigger lists are empty and it
    // queues nothing.
    for (Collider* c : std::vector<Collider*>(colliders_)) Unregister(c), c->system_ = nullptr;
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) Unregister(rb), rb->system_ = nullptr;
}

// ---------------------------------------------------------------- registration

void PhysicsSystem::OnTransformChanged(Transform* t) {
    GameObject* g = t->gameObject();
    if (!g) return;
    for (auto& comp : g->components()) {
        if (auto* col = ComponentCast<Collider>(comp.get())) {
            // Unregistered components have slot_ -1 and are ignored. While suppressListener_ is
            // set the change comes from WriteBack, and queuing it would feed Bullet's own result
            // back as a teleport.
            if (col->system_ && col->slot_ >= 0 && !col->system_->suppressListener_)
                col->system_->Enqueue(col, kPose);
        } else if (auto* rb = ComponentCast<Rigidbody>(comp.get())) {
            if (rb->system_ && rb->slot_ >= 0 && !rb->system_->suppressListener_)
                rb->system_->Enqueue(rb, kPose);
        }
    }
}

// Touches no Bullet state: the shape is built and placed when the queue is next drained. slot_ is
// the collider's index in colliders_, and -1 means unregistered.
void PhysicsSystem::Register(Collider* c) {
    if (c->slot_ >= 0) return;
    c->system_ = this;
    c->slot_ = int(colliders_.size());
    colliders_.push_back(c);
    // Opts this Transform in to change notices; the bit must match the one passed to
    // SetChangeListener.
    c->transform()->listenerMask |= 1u << kTransformListenerBit;
    Enqueue(c, kAttach | kShape);
}

// Removes in constant time by moving the last collider into the freed slot. With four colliders,
// removing slot 1 puts the one from slot 3 there and sets its slot_ to 1.
void PhysicsSystem::Unregister(Collider* c) {
    if (c->slot_ < 0) return;
    RemoveFromWorld(c);
    // Released only after RemoveFromWorld, since the world object or compound still points at the
    // shape until then.
    c->shape_.reset();
    Collider* last = colliders_.back();
    colliders_[size_t(c->slot_)] = last;
    last->slot_ = c->slot_;
    colliders_.pop_back();
    // Must come after last->slot_ is written: when c is itself the last entry, that line sets c's
    // own slot back to a valid index.
    c->slot_ = -1;
}

// Bits from several changes add up on the collider while it sits in the queue once, so a collider
// moved ten times before a sync is handled once.
void PhysicsSystem::Enqueue(Collider* c, uint8_t bits) {
    c->dirty_ |= bits;
    if (c->queued_) return;
    c->queued_ = true;
    dirtyColliders_.push_back(c);
}

// Blanks the entry rather than erasing it, so the indices of a loop over the queue stay right;
// ApplyPending and the destructor skip nulls.
void PhysicsSystem::Dequeue(const Collider* c) {
    std::replace(dirtyColliders_.begin(), dirtyColliders_.end(), const_cast<Collider*>(c),
                 static_cast<Collider*>(nullptr));
}

void PhysicsSystem::Dequeue(const Rigidbody* rb) {
    std::replace(dirtyBodies_.begin(), dirtyBodies_.end(), const_cast<Rigidbody*>(rb),
                 static_cast<Rigidbody*>(nullptr));
}

void PhysicsSystem::Register(Rigidbody* rb) {
    // The same slot scheme as for colliders. The Bullet body itself is made by BuildBody at the
    // next sync.
    if (rb->slot_ >= 0) return;
    rb->system_ = this;
    rb->slot_ = int(bodies_.size());
    bodies_.push_back(rb);
    rb->transform()->listenerMask |= 1u << kTransformListenerBit;
    Enqueue(rb, kAttach);
}

void PhysicsSystem::Unregister(Rigidbody* rb) {
    if (rb->slot_ < 0) return;
    // Must run while rb is still intact: it hands the body's colliders back to the queue so they
    // can find another place.
    DestroyBody(rb);
    Rigidbody* last = bodies_.back();
    bodies_[size_t(rb->slot_)] = last;
    last->slot_ = rb->slot_;
    bodies_.pop_back();
    rb->slot_ = -1;
}

void PhysicsSystem::Enqueue(Rigidbody* rb, uint8_t bits) {
    rb->dirty_ |= bits;
    if (rb->queued_) return;
    rb->queued_ = true;
    dirtyBodies_.push_back(rb);
}

// ---------------------------------------------------------------- sync

void PhysicsSystem::ApplyPending() {
    auto start = std::chrono::steady_clock::now();
    frameBody_ = nullptr;  // transforms may have moved since the last sync
    // Bodies come before colliders because FindBody accepts only a body already built, and because
    // BuildBody and DestroyBody queue colliders that the second loop then handles. Indexing,
    // unlike iterators, survives a queue that grows during the loop.
    for (size_t i = 0; i < dirtyBodies_.size(); ++i) {
        Rigidbody* rb = dirtyBodies_[i];
        if (!rb) continue;
        // Cleared before the work so that a change made during it can queue the component again.
        rb->queued_ = false;
        uint8_t bits = std::exchange(rb->dirty_, 0);
        // Unregistered while still waiting in the queue.
        if (rb->slot_ < 0) continue;
        // A new body reads its pose from the Transform as it is built, so a pending kPose needs no
        // separate teleport.
        if (!rb->body_)
            BuildBody(rb);
        else if (bits & kPose)
            TeleportBody(rb);
    }
    dirtyBodies_.clear();
    for (size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i];
        if (!c) continue;
        // As with bodies, the flag and bits are taken first, so an Enqueue during SyncCollider
        // appends a new entry that this loop still reaches.
        c->queued_ = false;
        uint8_t bits = std::exchange(c->dirty_, 0);
        if (c->slot_ >= 0) SyncCollider(c, bits);
    }
    dirtyColliders_.clear();
    // A body is re-bounded once, after all its moved parts.
    RefreshStaleBounds();
    // A sync inside a step already counts towards stepSeconds.
    if (!inStep_) stepTimes_.querySyncSeconds += Seconds(start);
}

// Walks from the collider's own object to the root and returns the nearest registered body that
// has been built. Terrain never joins a body.
Rigidbody* PhysicsSystem::FindBody(const Collider* c) const {
    if (c->isTerrain()) return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            if (rb->slot_ >= 0 && rb->body_) return rb;
    }
    return nullptr;
}

void PhysicsSystem::SyncCollider(Collider* c, uint8_t bits) {
    // Placed means it has its own collision object or is a child in a body's compound. A collider
    // whose shape failed to build is neither.
    bool placed = c->object_ || c->childIndex_ >= 0;
    Transform* parent = c->transform()->parent();
    Rigidbody* target = c->body_;
    // The walk up the hierarchy is skipped when nothing suggests a new owner; otherwise the body
    // from the last placement still holds.
    if (!placed || (bits & kAttach) || parent != c->appliedParent_) target = FindBody(c);
    // Terrain is built at unit scale whatever its Transform says, so scaling it causes no rebuild.
    Vector3 scale = c->isTerrain() ? Vec3::one : c->transform()->lossyScale();
    bool rebuild = !c->shape_ || (bits & kShape) || scale != c->appliedScale_;
    // A static collider that only changed scale (the zone's wall) is rescaled where it lies.
    if (rebuild && c->shape_ && !(bits & kShape) && c->object_ && !c->body_ && !target &&
        c->isTrigger == c->appliedTrigger_ && parent == c->appliedParent_ &&
        c->RescaleShape(scale, *c->shape_)) {
        // Recorded so that the next sync sees no difference in scale and does not rebuild. The
        // rescaled shape keeps its object, so just its pose and bounds follow.
        c->appliedScale_ = scale;
        UpdatePose(c);
        return;
    }
    // Same shape, same owner and same trigger state: at most the pose has changed, and the
    // collider stays where it is in the world.
    if (!rebuild && placed && target == c->body_ && c->isTrigger == c->appliedTrigger_) {
        if (bits & kPose) UpdatePose(c);
        return;
    }
    // Any other change takes the collider out and places it afresh. This comes before the shape is
    // replaced because the world still refers to the old one.
    RemoveFromWorld(c);
    if (rebuild) {
        auto shape = std::make_unique<ColliderShape>();
        c->appliedScale_ = scale;
        c->shape_.reset();
        if (!c->BuildShape(scale, *shape) || !shape->shape) return;  // stays out of the world
        // ColliderOf reads this pointer to get from a collision object back to its collider.
        shape->shape->setUserPointer(c);
        c->shape_ = std::move(shape);
    }
    // Remembered so that a later change of parent triggers a new search for the owning body.
    c->appliedParent_ = parent;
    Place(c, target);
}

// Gives the world pose at which the shape's centre belongs. For terrain that is the middle of the
// height box, unrotated: origin (0, 0, 0), size 100 by 60 and heights 2 to 10 give (50, 6, 30).
void PhysicsSystem::ColliderFrame(const Collider* c, Vector3& position, Quaternion& rotation) {
    if (c->isTerrain() && c->shape_ && c->shape_->terrain) {
        const HeightfieldData& d = *c->shape_->terrain;
        position = d.origin + Vector3(d.size.x * 0.5f,
                                      0.5f * (c->shape_->terrainMin + c->shape_->terrainMax),
                                      d.size.z * 0.5f);
        rotation = Quat::identity;
        return;
    }
    Transform* t = c->transform();
    position = t->TransformPoint(c->localCenter());
    rotation = t->rotation();
}

// Expresses the collider's world pose in the body's frame. With an unrotated body at (10, 0, 0), a
// collider at (12, 1, 0) gets the local offset (2, 1, 0).
btTransform PhysicsSystem::ChildLocal(const Collider* c, const Rigidbody* rb) {
    Vector3 p;
    Quaternion q;
    ColliderFrame(c, p, q);
    // A rig's parts follow one another in the queue: its body's frame is read once for them.
    if (rb != frameBody_) {
        // The cached frame is valid only while Transforms stand still, which is why ApplyPending
        // drops it at the start of each sync.
        frameBody_ = rb;
        Transform* bt = rb->transform();
        framePosition_ = bt->position();
        frameInverse_ = glm::inverse(bt->rotation());
    }
    return ToBt(frameInverse_ * (p - framePosition_), glm::normalize(frameInverse_ * q));
}

// Needs c->shape_ built and c out of the world. A solid collider with a body joins its compound;
// otherwise it gets a collision object of its own.
void PhysicsSystem::Place(Collider* c, Rigidbody* target) {
    // The state used for placing is kept because isTrigger may change later, and removal must undo
    // what was really done.
    c->appliedTrigger_ = c->isTrigger;
    btCollisionShape* shape = c->shape_->shape.get();
    if (target && !c->isTrigger) {
        target->compound_->AddChild(ChildLocal(c, target), shape);
        c->body_ = target;
        // children_ must keep the same order as the compound's children, since childIndex_ is used
        // to look up both.
        c->childIndex_ = int(target->children_.size());
        target->children_.push_back(c);
        // The inertia depends on the child shapes, and the body's bounds have grown, so both are
        // refreshed before the body is woken.
        UpdateMass(target);
        world_->updateSingleAabb(target->body_.get());
        target->body_->activate(true);
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(shape);
    Vector3 p;
    Quaternion q;
    ColliderFrame(c, p, q);
    obj->setWorldTransform(ToBt(p, q));
    // No contact response makes Bullet record the overlap without pushing either side.
    int flags = c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group;
    if (target) {
        // A trigger riding on a body: it follows the body's pose after each step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = kGroupBodyTrigger;
        c->body_ = target;
        // WriteBack goes through this list to move the triggers along with the body.
        target->triggers_.push_back(c);
        // Copies the body's sleep state, so a trigger on a resting body does not keep its pairs
        // counted as awake.
        obj->setActivationState(
            target->body_->getActivationState() == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        group = c->isTrigger ? kGroupStaticTrigger : kGroupStatic;
        // A static object left active would make CollectPairs mark its pairs awake, and a body at
        // rest on it would get stay events without end.
        obj->setActivationState(ISLAND_SLEEPING);
    }
    obj->setCollisionFlags(flags);
    world_->addCollisionObject(obj.get(), group, MaskFor(group));
    c->object_ = std::move(obj);
    if (c->isTerrain()) terrains_.push_back(c);
    // A trigger holds nothing up and pushes nothing: resting bodies near it sleep on.
    if (!c->isTrigger) WakeAround(c->object_.get());
}

// Undoes Place for either kind of placement and leaves the collider with no body and no child
// index. It does nothing to the world for a collider that was never placed.
void PhysicsSystem::RemoveFromWorld(Collider* c) {
    if (c->object_) {
        if (c->body_) {
            auto& v = c->body_->triggers_;
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
        }
        if (c->isTerrain())
            terrains_.erase(std::remove(terrains_.begin(), terrains_.end(), c), terrains_.end());
        // Done while the object still exists, because its bounds tell which sleeping bodies may
        // have lost their support.
        if (!c->appliedTrigger_) WakeAround(c->object_.get());
        world_->removeCollisionObject(c->object_.get());
        c->object_.reset();
    } else if (c->body_ && c->childIndex_ >= 0) {
        Rigidbody* rb = c->body_;
        int i = c->childIndex_;
        rb->compound_->RemoveChild(i);
        // The last child moved into the freed place; so does its collider.
        rb->children_[size_t(i)] = rb->children_.back();
        rb->children_[size_t(i)]->childIndex_ = i;
        rb->children_.pop_back();
        UpdateMass(rb);
        world_->updateSingleAabb(rb->body_.get());
        // The body has lost a shape and may no longer be held up, so it must not sleep on.
        rb->body_->activate(true);
    }
    c->body_ = nullptr;
    c->childIndex_ = -1;
}

void PhysicsSystem::UpdatePose(Collider* c) {
    if (c->object_) {
        // Terrain takes its place from the heightfield data, not from its Transform, so a moved
        // Transform changes nothing.
        if (c->isTerrain()) return;
        Vector3 p;
        Quaternion q;
        ColliderFrame(c, p, q);
        c->object_->setWorldTransform(ToBt(p, q));
        world_->updateSingleAabb(c->object_.get());
        if (!c->body_ && !c->appliedTrigger_) WakeAround(c->object_.get());
    } else if (c->body_ && c->childIndex_ >= 0 && c->gameObject() != c->body_->gameObject()) {
        // Reached for parts on objects below the body. A collider on the body's own object moves
        // with the body, so its pose within the compound is left alone.
        c->body_->compound_->MoveChild(c->childIndex_, ChildLocal(c, c->body_));
        MarkBoundsStale(c->body_);
    }
}

void PhysicsSystem::WakeAround(const btCollisionObject* o) {
    // Sleeping bodies near a static thing that moved or left must notice.
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // The tag separates rigid bodies from plain collision objects, whose user pointers and
            // states mean something else here.
            if (other != self && other->getUserIndex() == kBodyTag &&
                other->getActivationState() == ISLAND_SLEEPING)
                other->activate(true);
            return true;
        }
    } waker;
    waker.self = o;
    btVector3 mn, mx;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), mn, mx);
    // Five centimetres of margin also catches bodies that rest with a small gap between the two
    // surfaces.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(mn - pad, mx + pad, waker);
}

// ---------------------------------------------------------------- bodies

void PhysicsSystem::BuildBody(Rigidbody* rb) {
    rb->compound_ = std::make_unique<BodyShape>();
    // The null argument is the motion state: poses are instead pushed by TeleportBody and
    // ApplyMoves and read back by WriteBack. The mass starts at 0 and is set by ApplyBodySettings.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, rb->compound_.get(),
                                                  btVector3(0, 0, 0));
    Transform* t = rb->transform();
    info.m_startWorldTransform = ToBt(t->position(), t->rotation());
    // Well below Bullet's defaults of 0.8 and 1.0, so slowly moving bodies are simulated for
    // longer before they may sleep.
    info.m_linearSleepingThreshold = 0.15f;
    info.m_angularSleepingThreshold = 0.15f;
    rb->body_ = std::make_unique<btRigidBody>(info);
    rb->body_->setUserPointer(rb);
    rb->body_->setUserIndex(kBodyTag);
    // Values chosen to differ from the component's, so that ApplyBodySettings below sends the
    // settings to the new body.
    rb->appliedMass_ = -1.f;
    rb->appliedKinematic_ = !rb->isKinematic;  // forces the first set-up below
    rb->appliedConstraints_ = -1;
    rb->appliedDrag_ = rb->appliedAngularDrag_ = -1.f;
    ApplyBodySettings(rb);
    // Colliders below that belong to this body now move into it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->slot_ >= 0) Enqueue(c, kAttach);
}

void PhysicsSystem::DestroyBody(Rigidbody* rb) {
    // Done before the early return so that staleBounds_ can never keep a pointer to a body
    // component that is going away.
    if (rb->boundsStale_) {
        rb->boundsStale_ = false;
        staleBounds_.erase(std::remove(staleBounds_.begin(), staleBounds_.end(), rb),
                           staleBounds_.end());
    }
    if (!rb->body_) return;
    // Its colliders become static (or join a body further up) at the next sync.
    for (Collider* c : std::vector<Collider*>(rb->children_)) {
        // Removal edits children_ and triggers_ as it goes, which is why both loops run over
        // copies.
        RemoveFromWorld(c);
        Enqueue(c, kAttach);
    }
    for (Collider* c : std::vector<Collider*>(rb->triggers_)) {
        RemoveFromWorld(c);
        Enqueue(c, kAttach);
    }
    WakeAround(rb->body_.get());
    world_->removeRigidBody(rb->body_.get());
    // The body goes before the compound it points to.
    rb->body_.reset();
    rb->compound_.reset();
    rb->children_.clear();
    rb->triggers_.clear();
}

void PhysicsSystem::UpdateMass(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    // A kinematic body must keep its zero mass in Bullet; its real mass waits in appliedMass_
    // until it turns dynamic.
    if (!body || rb->appliedKinematic_) return;
    float mass = rb->appliedMass_;
    // A unit cube has m / 6 about each axis, so mass 3 gives 0.5. This stands in when the body has
    // no solid collider, where a zero inertia would leave it unable to turn.
    btVector3 inertia(mass * 0.1667f, mass * 0.1667f, mass * 0.1667f);  // a unit cube's
    if (rb->compound_->getNumChildShapes() > 0) rb->compound_->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    // Carries the new local inertia over to the world-space tensor the solver uses, which
    // setMassProps does not do.
    body->updateInertiaTensor();
}

void PhysicsSystem::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    if (!body) return;
    float mass = rb->mass;
    // Written as a negated test so that NaN is caught along with zero and negative mass. The
    // substitute is stored in appliedMass_, so later calls do not repeat the warning.
    if (!(mass > 0.f)) {
        if (rb->appliedMass_ != 1e-4f)
            Debug::LogWarning("Rigidbody on '" + rb->name() +
                              "': mass must be positive; using 0.0001");
        mass = 1e-4f;
    }
    bool kinematic = rb->isKinematic;
    if (kinematic != rb->appliedKinematic_) {
        bool inWorld = body->isInWorld();
        // The broadphase group and mask are fixed when a body is added, so switching kind means
        // taking it out and adding it again.
        if (inWorld) world_->removeRigidBody(body);
        rb->appliedKinematic_ = kinematic;
        int flags = body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // A kinematic body's velocity is Bullet's estimate from its moves: never carried over.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Must be set before UpdateMass, which reads the mass from this field.
        rb->appliedMass_ = mass;
        if (kinematic) {
            // Zero mass marks a body static; the flags set after make it kinematic only.
            body->setMassProps(0.f, btVector3(0, 0, 0));
            body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            body->setCollisionFlags(flags);
            UpdateMass(rb);
        }
        // Starts both poses equal, so Bullet does not read an old difference between them as
        // motion.
        body->setInterpolationWorldTransform(body->getWorldTransform());
        int group = kinematic ? kGroupKinematic : kGroupDynamic;
        world_->addRigidBody(body, group, MaskFor(group));
        // Forcing is needed because a plain activate does not wake kinematic or static objects.
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0.f);
        rb->appliedGravity_ = !rb->useGravity;  // re-applied below: adding resets gravity
    }
    if (mass != rb->appliedMass_) {
        rb->appliedMass_ = mass;
        UpdateMass(rb);  // kinematic bodies keep no mass in Bullet
    }
    if (rb->useGravity != rb->appliedGravity_) {
        rb->appliedGravity_ = rb->useGravity;
        int f = body->getFlags();
        // The flag stops the world from overwriting this body's gravity when it is added or when
        // the world's gravity changes.
        body->setFlags(rb->useGravity ? (f & ~BT_DISABLE_WORLD_GRAVITY)
                                      : (f | BT_DISABLE_WORLD_GRAVITY));
        body->setGravity(rb->useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    }
    if (rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_) {
        rb->appliedDrag_ = rb->drag;
        rb->appliedAngularDrag_ = rb->angularDrag;
        // Bullet scales velocity by (1 - d)^dt; this makes it 1 / (1 + drag * dt) per step.
        float dt = appliedFixedDt_;
        // With drag 2 and dt 0.02 this gives 1 - 1.04^-50, about 0.859. Bullet then scales
        // velocity by 0.141^0.02 = 0.9615 per step, which is 1 / 1.04. Zero, negative and NaN drag
        // give no damping.
        auto damping = [dt](float drag) {
            if (!(drag > 0.f)) return 0.f;
            return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
        };
        body->setDamping(damping(rb->drag), damping(rb->angularDrag));
    }
    if (rb->constraints != rb->appliedConstraints_) {
        rb->appliedConstraints_ = rb->constraints;
        int k = rb->constraints;
        using namespace RigidbodyConstraints;
        // A factor of 0 cancels forces and impulses along that world axis, and 1 leaves them as
        // they are.
        body->setLinearFactor(btVector3((k & FreezePositionX) ? 0.f : 1.f,
                                        (k & FreezePositionY) ? 0.f : 1.f,
                                        (k & FreezePositionZ) ? 0.f : 1.f));
        body->setAngularFactor(btVector3((k & FreezeRotationX) ? 0.f : 1.f,
                                         (k & FreezeRotationY) ? 0.f : 1.f,
                                         (k & FreezeRotationZ) ? 0.f : 1.f));
    }
}

void PhysicsSystem::TeleportBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_.get();
    Transform* t = rb->transform();
    btTransform pose = ToBt(t->position(), t->rotation());
    body->setWorldTransform(pose);
    // Setting the interpolation pose too makes this a jump: a kinematic body gains no velocity
    // from the distance. The body's own velocity is left as it was.
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
    MarkBoundsStale(rb);
}

void PhysicsSystem::MarkBoundsStale(Rigidbody* rb) {
    // Several moved parts of one body ask for a single refresh; the flag keeps it in the list
    // once.
    if (rb->boundsStale_) return;
    rb->boundsStale_ = true;
    staleBounds_.push_back(rb);
}

void PhysicsSystem::RefreshStaleBounds() {
    for (Rigidbody* rb : staleBounds_) {
        rb->boundsStale_ = false;
        btRigidBody* body = rb->body_.get();
        // The world step refreshes the bounds of every awake body itself (before it looks for
        // pairs), so a moved body needs it here only before a query or while asleep.
        if (!body || (inStep_ && body->isActive())) continue;
        world_->updateSingleAabb(body);
    }
    staleBounds_.clear();
}

// ---------------------------------------------------------------- step

void PhysicsSystem::ApplyBodyFields() {
    // Bodies are few: their plain fields are compared here rather than observed.
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_) continue;
        if (rb->mass != rb->appliedMass_ || rb->isKinematic != rb->appliedKinematic_ ||
            rb->useGravity != rb->appliedGravity_ || rb->drag != rb->appliedDrag_ ||
            rb->angularDrag != rb->appliedAngularDrag_ ||
            rb->constraints != rb->appliedConstraints_)
            ApplyBodySettings(rb);
    }
}

void PhysicsSystem::ApplyMoves() {
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        if (!body) continue;
        // Taken before the solver changes it, so that collision callbacks can report the speed at
        // impact.
        rb->preStepVelocity_ = ToGlm(body->getLinearVelocity());
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        // Starts from the present pose, so a request for position alone keeps the rotation, and
        // the reverse.
        btTransform pose = body->getWorldTransform();
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        // A request lasts for one step.
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose, so Bullet derives its velocity.
        if (!rb->appliedKinematic_) body->setInterpolationWorldTransform(pose);
        body->activate(true);
        // Tells WriteBack to copy the pose even for a kinematic body, which it otherwise skips.
        rb->movedThisStep_ = true;
    }
}

void PhysicsSystem::WriteBack() {
    // The Transform writes below would otherwise queue each body as moved by the game and teleport
    // it at the next sync.
    suppressListener_ = true;
    for (Rigidbody* rb : bodies_) {
        btRigidBody* body = rb->body_.get();
        if (!body) continue;
        // Bodies asleep and kinematic bodies without a move request have no new pose to copy.
        bool moved = rb->movedThisStep_ || (!rb->appliedKinematic_ && body->isActive());
        rb->movedThisStep_ = false;
        if (!moved) continue;
        const btTransform& pose = body->getWorldTransform();
        rb->transform()->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Must follow the body's Transform write, because ColliderFrame reads the trigger's pose
        // from the Transforms.
        for (Collider* c : rb->triggers_) {
            Vector3 p;
            Quaternion q;
            ColliderFrame(c, p, q);
            c->object_->setWorldTransform(ToBt(p, q));
            c->object_->setActivationState(
                body->getActivationState() == ISLAND_SLEEPING ? ISLAND_SLEEPING : ACTIVE_TAG);
            world_->updateSingleAabb(c->object_.get());
        }
    }
    suppressListener_ = false;
}

void PhysicsSystem::PhysicsStep(float fixedDt) {
    auto start = std::chrono::steady_clock::now();
    // While set, sync time is not counted twice and awake bodies are left for Bullet to re-bound.
    inStep_ = true;
    if (gravity_ != appliedGravity_) {
        appliedGravity_ = gravity_;
        world_->setGravity(ToBt(appliedGravity_));
    }
    if (fixedDt != appliedFixedDt_) {
        appliedFixedDt_ = fixedDt;
        // No drag setting is likely to equal -1, so ApplyBodyFields sees a difference and works
        // out the damping for the new step length.
        for (Rigidbody* rb : bodies_) rb->appliedDrag_ = -1.f;  // damping depends on the step
    }
    ApplyBodyFields();
    // Transform changes go in before ApplyMoves, so a requested move has the last word over a
    // teleport in the same step.
    SyncTransforms();
    ApplyMoves();
    auto libraryStart = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet advance by exactly fixedDt in one go, without its own time
    // accumulator or interpolation.
    world_->stepSimulation(fixedDt, 0);
    stepTimes_.libraryStepSeconds += Seconds(libraryStart);
    // Poses are written before events go out, so callbacks see the Transforms as they stand after
    // the step.
    WriteBack();
    CollectPairs();
    DispatchEvents();
    inStep_ = false;
    stepTimes_.stepSeconds += Seconds(start);
    ++stepTimes_.steps;
}

// ---------------------------------------------------------------- events

Collider* PhysicsSystem::ColliderOf(const btCollisionObject* o, int childIndex) {
    // A body holds many colliders, so the contact's child index picks one, and an index out of
    // range gives null. Other objects have one shape, whose user pointer is the collider.
    if (o->getUserIndex() == kBodyTag) {
        auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < int(rb->children_.size()))
            return rb->children_[size_t(childIndex)];
        return nullptr;
    }
    return static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
}

void PhysicsSystem::CollectPairs() {
    pairs_.clear();
    contacts_.clear();
    pairKeys_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int np = m->getNumContacts();
        // Bullet keeps a manifold for objects that are merely near each other; without points they
        // do not touch.
        if (np == 0) continue;
        // The child indices of the first point name the colliders for the whole manifold.
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* a = ColliderOf(m->getBody0(), first.m_index0);
        Collider* b = ColliderOf(m->getBody1(), first.m_index1);
        if (!a || !b || a == b) continue;
        bool trigger = a->appliedTrigger_ || b->appliedTrigger_;
        if (trigger) {
            bool overlap = false;
            // Bullet also keeps points with a small gap. A trigger pair counts only once some
            // point has a distance of zero or less; solid pairs skip this test.
            for (int j = 0; j < np && !overlap; ++j)
                overlap = m->getContactPoint(j).getDistance() <= 0.f;
            if (!overlap) continue;
        }
        Pair p;
        // Ids rather than pointers, because a callback may destroy a collider before the pair is
        // sent or compared in the next step.
        p.a = a->id(), p.b = b->id();
        p.trigger = trigger;
        // One active side is enough; a pair with both sides asleep is kept, so it counts as still
        // touching.
        p.awake = m->getBody0()->isActive() || m->getBody1()->isActive();
        p.firstContact = int(contacts_.size());
        p.contactCount = 0;
        p.velocityA = a->body_ ? a->body_->preStepVelocity_ : Vec3::zero;
        p.velocityB = b->body_ ? b->body_->preStepVelocity_ : Vec3::zero;
        pairKeys_.push_back({PairKey(p.a, p.b), int(pairs_.size())});
        // A resting pair sends nothing, so its contacts are not needed.
        if (!trigger && p.awake) {
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // The point is halfway between the two surfaces: heights 0.02 and 0 give 0.01. The
                // normal on B points towards A.
                contacts_.push_back(
                    {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
                     ToGlm(pt.m_normalWorldOnB), pt.getDistance()});
            }
            p.contactCount = np;
        }
        pairs_.push_back(p);
    }
    // Sorted keys for the next step's look-ups. A pair met twice (two manifolds for one
    // pair of colliders, rare) keeps its first manifold only.
    std::sort(pairKeys_.begin(), pairKeys_.end());
    for (size_t i = 1; i < pairKeys_.size(); ++i)
        if (pairKeys_[i].first == pairKeys_[i - 1].first)
            pairs_[size_t(pairKeys_[i].second)].duplicate = true;
}

bool PhysicsSystem::HasKey(const std::vector<std::pair<uint64_t, int>>& keys, uint64_t key) {
    // Real indices start at 0, so searching with -1 lands on the first entry that has this key, if
    // there is one.
    auto it = std::lower_bound(keys.begin(), keys.end(), std::pair<uint64_t, int>(key, -1));
    return it != keys.end() && it->first == key;
}

void PhysicsSystem::DispatchEvents() {
    for (const Pair& p : pairs_) {
        if (p.duplicate) continue;
        bool was = HasKey(previousPairKeys_, PairKey(p.a, p.b));
        // A resting pair gets no stay event. As its key is still present this step, it gets no
        // exit either.
        if (was && !p.awake) continue;
        Send(p, was ? kStay : kEnter);
    }
    for (const Pair& p : previousPairs_) {
        // A pair known last step and missing from this step's keys has separated.
        if (p.duplicate || HasKey(pairKeys_, PairKey(p.a, p.b))) continue;
        Pair gone = p;
        // The old contact range points into contacts_, which CollectPairs has since refilled, so
        // exits carry no contacts.
        gone.contactCount = 0;
        Send(gone, kExit);
    }
    // The contacts now belong to previousPairs_; exits never read them.
    std::swap(previousPairs_, pairs_);
    // Keys and pairs change over together, as each key carries an index into its own pair list.
    // Swapping also reuses the memory of both.
    std::swap(previousPairKeys_, pairKeys_);
}

void PhysicsSystem::Send(const Pair& p, int kind) {
    auto* a = Resolve<Collider>(p.a);
    auto* b = Resolve<Collider>(p.b);
    if (!a || !b) return;  // destroyed since the step
    SendSide(a, b, p, true, kind);
    // Callbacks on the first side may have destroyed either collider, so the pointers are fetched
    // again.
    a = Resolve<Collider>(p.a);
    b = Resolve<Collider>(p.b);
    if (!a || !b) return;
    SendSide(b, a, p, false, kind);
}

// Notifies the components on self's object and, when its body sits on another object, those on the
// body's object. Each hears of the event from self's side.
void PhysicsSystem::SendSide(Collider* self, Collider* other, const Pair& p, bool selfIsA,
                             int kind) {
    targets_.clear();
    GameObject* own = self->gameObject();
    Rigidbody* selfBody = self->attachedRigidbody();
    for (auto& c : own->components()) targets_.push_back(c->id());
    if (selfBody && selfBody->gameObject() != own)
        for (auto& c : selfBody->gameObject()->components()) targets_.push_back(c->id());
    Collision col;
    if (!p.trigger) {
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        col.transform = col.rigidbody ? col.rigidbody->transform() : other->transform();
        col.gameObject = other->gameObject();
        // Velocity of the other as seen from self. If A moves at (3, 0, 0) into a still B, A is
        // told (-3, 0, 0) and B is told (3, 0, 0).
        col.relativeVelocity = selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
        col.contacts.reserve(size_t(p.contactCount));
        for (int i = 0; i < p.contactCount; ++i) {
            const Contact& k = contacts_[size_t(p.firstContact + i)];
            // The normal is flipped for B, so on either side it points towards self.
            col.contacts.push_back(
                {k.point, selfIsA ? k.normal : -k.normal, k.separation, self, other});
        }
    }
    ObjectId otherId = other->id();
    std::vector<ObjectId> targets;
    // The list is taken out of the member so that a nested call refilling targets_ cannot change
    // it under this loop. It is handed back at the end to reuse its memory.
    targets.swap(targets_);
    auto callbackStart = std::chrono::steady_clock::now();
    for (ObjectId id : targets) {
        auto* comp = static_cast<Component*>(Runtime::current().registry().Resolve(id));
        // An earlier callback may have destroyed this component or switched its object off.
        if (!comp || !comp->gameObject() || !comp->gameObject()->activeInHierarchy()) continue;
        auto* otherNow = static_cast<Collider*>(Runtime::current().registry().Resolve(otherId));
        // The Collision also points at the other collider, so nobody further is told once it is
        // gone.
        if (!otherNow) break;
        if (p.trigger) {
            if (kind == kEnter)
                comp->OnTriggerEnter(otherNow);
            else if (kind == kStay)
                comp->OnTriggerStay(otherNow);
            else
                comp->OnTriggerExit(otherNow);
        } else {
            if (kind == kEnter)
                comp->OnCollisionEnter(col);
            else if (kind == kStay)
                comp->OnCollisionStay(col);
            else
                comp->OnCollisionExit(col);
        }
    }
    stepTimes_.callbackSeconds += Seconds(callbackStart);
    targets.clear();
    targets_.swap(targets);
}

// ---------------------------------------------------------------- queries

bool PhysicsSystem::BoundsOf(const Collider* c, Bounds& out) const {
    // False means the collider has no shape or is not in the world, and out is left untouched. The
    // box follows the last synced pose.
    if (!c->shape_) return false;
    btVector3 mn, mx;
    if (c->object_) {
        c->object_->getCollisionShape()->getAabb(c->object_->getWorldTransform(), mn, mx);
    } else if (c->body_ && c->childIndex_ >= 0) {
        const btRigidBody* body = c->body_->body_.get();
        // A compound child has no world pose of its own: its local pose is chained onto the
        // body's.
        btTransform world =
            body->getWorldTransform() * c->body_->compound_->getChildTransform(c->childIndex_);
        c->shape_->shape->getAabb(world, mn, mx);
    } else {
        return false;
    }
    out.SetMinMax(ToGlm(mn), ToGlm(mx));
    return true;
}

// Gives a finite length that reaches past everything in the broadphase. From the centre of a box
// spanning -10 to 10 on each axis, the farthest corner is 17.32 away, so the result is 18.32.
float PhysicsSystem::ReachFrom(const Vector3& origin) const {
    btVector3 mn, mx;
    broadphase_->getBroadphaseAabb(mn, mx);
    Vector3 lo = ToGlm(mn), hi = ToGlm(mx);
    Vector3 far(std::max(std::fabs(origin.x - lo.x), std::fabs(origin.x - hi.x)),
                std::max(std::fabs(origin.y - lo.y), std::fabs(origin.y - hi.y)),
                std::max(std::fabs(origin.z - lo.z), std::fabs(origin.z - hi.z)));
    float reach = Vec3::Magnitude(far) + 1.f;
    // Bounds that are infinite or NaN would make the length useless, so a fixed large reach takes
    // its place.
    return std::isfinite(reach) ? reach : 1e6f;
}
