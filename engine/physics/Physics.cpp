/*
 * Turns ray, line, sphere-sweep and sphere-overlap questions into Bullet queries and Bullet's
 * answers back into colliders. Casts go through Begin, which checks the arguments and syncs
 * transforms; overlaps do both themselves. Callback objects then gather the results, asking a
 * Filter first about the whole collision object and again about the exact collider that was hit.
 * Sphere casts with a positive radius leave terrains out of the Bullet sweep and run them through
 * SweepSphereHeightfield, limited to the best distance so far. The global settings are proxies
 * that forward to the running PhysicsSystem.
 */
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ColliderShape.h"
#include "engine/physics/detail/HeightfieldSweep.h"

// Reading looks up the system on each conversion, so the value is current and falls back to the
// default when no system runs.
GravitySetting::operator Vector3() const {
    PhysicsSystem* s = PhysicsSystem::Get();
    return s ? s->gravity() : Physics::DefaultGravity;
}

// The setting stores nothing itself: a value assigned before the system exists is lost and has to
// be assigned again later.
GravitySetting& GravitySetting::operator=(const Vector3& g) {
    if (PhysicsSystem* s = PhysicsSystem::Get())
        s->SetGravity(g);
    else
        Debug::LogWarning("Physics.gravity set with no physics system running; ignored");
    return *this;
}

// Without a running system the answer is true.
QueriesHitTriggersSetting::operator bool() const {
    PhysicsSystem* s = PhysicsSystem::Get();
    return s ? s->queriesHitTriggers() : true;
}

QueriesHitTriggersSetting& QueriesHitTriggersSetting::operator=(bool hit) {
    if (PhysicsSystem* s = PhysicsSystem::Get())
        s->SetQueriesHitTriggers(hit);
    else
        Debug::LogWarning("Physics.queriesHitTriggers set with no physics system running; ignored");
    return *this;
}

// Reaches the collider internals the queries need.
class PhysicsQuery {
  public:
    static bool IsTerrain(const Collider* c) { return c->isTerrain(); }
    static const ColliderShape* Shape(const Collider* c) { return c->shape_.get(); }
};

namespace {
// The conditions a collider must meet to count in a query. The same object serves the early test
// on whole objects and the final test on single colliders.
struct Filter {
    int mask;
    bool triggers;
    // Set for sphere casts, which sweep terrains in a separate step and would otherwise meet them
    // twice.
    bool skipTerrain;
    // Leaves out all colliders attached to this body; null leaves out none.
    const Rigidbody* ignoreBody = nullptr;
    bool Accept(const Collider* c) const {
        if (!c) return false;
        // The & 31 keeps the shift within an int's width. Layer 3 passes when the mask contains 1
        // << 3 = 8.
        if (!(mask & (1 << (c->gameObject()->layer & 31)))) return false;
        if (c->isTrigger && !triggers) return false;
        if (ignoreBody && c->attachedRigidbody() == ignoreBody) return false;
        return !(skipTerrain && PhysicsQuery::IsTerrain(c));
    }
    // Object level: a body passes when one of its colliders could; the child that is met
    // is checked again. A body none of whose colliders can be hit (a character's own
    // layer left out of the mask) skips the narrow phase against all its children.
    bool AcceptObject(const btCollisionObject* o) const {
        // An object without the body tag stands for a single collider, asked for with child index
        // -1. A tagged one has a compound shape whose children each map to a collider.
        if (o->getUserIndex() != PhysicsSystem::kBodyTag)
            return Accept(PhysicsSystem::ColliderOf(o, -1));
        const auto* shape = static_cast<const btCompoundShape*>(o->getCollisionShape());
        for (int i = 0; i < shape->getNumChildShapes(); ++i)
            if (Accept(PhysicsSystem::ColliderOf(o, i))) return true;
        return false;
    }
};

// Settles the trigger rule once per query, so the global setting is read here and not for each
// hit. Any value other than Collide or UseGlobal leaves triggers out.
Filter MakeFilter(int mask, QueryTriggerInteraction q, bool skipTerrain = false,
                  const Rigidbody* ignoreBody = nullptr) {
    bool triggers = q == QueryTriggerInteraction::Collide ||
                    (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return Filter{mask, triggers, skipTerrain, ignoreBody};
}

// The collider a ray or sweep hit: for a body, the compound child it names.
Collider* HitCollider(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    if (o->getUserIndex() != PhysicsSystem::kBodyTag) return PhysicsSystem::ColliderOf(o, -1);
    auto* shape = static_cast<const btCompoundShape*>(o->getCollisionShape());
    // With a single child the answer is known without info, whose index may be that of a triangle.
    if (shape->getNumChildShapes() == 1) return PhysicsSystem::ColliderOf(o, 0);
    // Bullet marks a compound child with shape part -1 and puts the child's index in the triangle
    // field, so (-1, 2) means child 2.
    if (info && info->m_shapePart == -1) return PhysicsSystem::ColliderOf(o, info->m_triangleIndex);
    // A triangle mesh child reports its own triangle instead: take the body's mesh child.
    for (int i = 0; i < shape->getNumChildShapes(); ++i)
        if (shape->getChildShape(i)->isConcave()) return PhysicsSystem::ColliderOf(o, i);
    // Null is a valid answer here: Filter::Accept turns it down and the hit is dropped.
    return nullptr;
}

// The collider behind a contact wrapper (triangles and compound children hang below it).
Collider* WrapperCollider(const btCollisionObjectWrapper* w) {
    // Climbs from the innermost shape towards the whole object and stops at the first one with a
    // user pointer, so the child's collider is found before anything above it.
    for (; w; w = w->m_parent)
        if (void* p = w->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(p);
    return nullptr;
}

// Receives ray hits in one of two modes: the single nearest, or one entry for each collider along
// the ray. Fractions run from 0 at the start to 1 at the end of the ray.
struct RayCollect : btCollisionWorld::RayResultCallback {
    Filter filter;
    bool all;
    struct Hit {
        float fraction;
        Collider* collider;
        btVector3 normal;
    };
    Hit nearest{1.f, nullptr, btVector3(0, 0, 0)};
    std::vector<Hit> hits;  // with `all`: the nearest hit of each collider
    RayCollect(const Filter& f, bool collectAll) : filter(f), all(collectAll) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_collisionObject, r.m_localShapeInfo);
        // Handing back the unchanged fraction tells Bullet to go on as if this hit had not
        // happened, so a rejected collider does not shorten the ray.
        if (!filter.Accept(c)) return m_closestHitFraction;
        // A local normal is only rotated, not moved, as it is a direction.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // In this mode the closest fraction is never lowered, because Bullet would then skip the
        // objects behind the first hit.
        if (all) {
            for (Hit& h : hits) {
                if (h.collider != c) continue;
                // A mesh can report several triangles for one ray. Hits at 0.6 and then 0.2 on the
                // same collider leave one entry, at 0.2.
                if (r.m_hitFraction < h.fraction) h = {r.m_hitFraction, c, n};
                return m_closestHitFraction;
            }
            hits.push_back({r.m_hitFraction, c, n});
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // Lowering the fraction lets Bullet prune everything farther away, so later reports can
        // only be as near or nearer.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        nearest = {r.m_hitFraction, c, n};
        return r.m_hitFraction;
    }
};

// Keeps the nearest accepted hit of a moving shape. collider stays null when nothing was met, and
// point and normal have no meaning until it is set.
struct SweepClosest : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    Collider* collider = nullptr;
    btVector3 point, normal;
    explicit SweepClosest(const Filter& f) : filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = HitCollider(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!filter.Accept(c) || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // In spite of the field's name, Bullet gives this point in world space for convex sweeps,
        // so it is not transformed. The normal may still be local and is rotated below.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers the distinct colliders that touch a probe object and remembers the deepest contact among
// them.
struct OverlapCollect : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* self;
    std::vector<Collider*> found;
    // The deepest contact, for a sphere cast that starts inside something.
    float deepest = 1e30f;
    Collider* deepCollider = nullptr;
    btVector3 deepPoint, deepNormal;
    OverlapCollect(const Filter& f, const btCollisionObject* s) : filter(f), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports pairs that are close but still apart. Those have a positive distance
        // and do not count as overlap.
        if (cp.getDistance() > 0.f) return 0;
        // The probe can come as either side of the pair, so the collider, the point and the
        // direction of the normal are all chosen by this flag.
        bool selfIsA = w0->getCollisionObject() == self;
        Collider* c = WrapperCollider(selfIsA ? w1 : w0);
        if (!filter.Accept(c)) return 0;
        // One collider can give several contact points but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        // Penetration is negative, so smaller is deeper: -0.3 replaces -0.1.
        if (cp.getDistance() < deepest) {
            deepest = cp.getDistance();
            deepCollider = c;
            deepPoint = selfIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
            // Bullet's normal points from B towards A. It is negated when the probe is B, so that
            // the stored normal always points from the collider to the probe.
            deepNormal = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

// c must not be null. The transform reported is that of the body when there is one, so a hit on a
// child collider names the object that moves.
void Fill(RaycastHit& hit, Collider* c, const Vector3& point, const Vector3& normal,
          float distance) {
    hit.point = point;
    hit.normal = Vec3::Normalized(normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
}

// Checks the common arguments and prepares the world; nullptr when the query finds nothing.
PhysicsSystem* Begin(const Vector3& direction, float maxDistance, Vector3& unit) {
    PhysicsSystem* s = PhysicsSystem::Get();
    // The negated comparison refuses NaN as well as negative distances. An infinite distance
    // passes and is shortened by the callers.
    if (!s || !(maxDistance >= 0.f)) return nullptr;
    float len = Vec3::Magnitude(direction);
    // A zero, NaN or infinite direction cannot be normalised, so the query reports nothing.
    if (!(len > 1e-12f) || !std::isfinite(len)) return nullptr;
    unit = direction / len;
    // Brings objects moved since the last step up to date in the physics world; without it the
    // query would see their old places.
    s->SyncTransforms();
    return s;
}

// The shared body of the single-hit ray and line casts. hit may be null when the caller only wants
// a yes or no, and is left untouched on a miss.
bool RayQuery(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
              int mask, QueryTriggerInteraction q) {
    Vector3 d;
    PhysicsSystem* s = Begin(direction, maxDistance, d);
    if (!s) return false;
    // Bullet needs a real end point, while maxDistance may be infinite, so the ray is cut to the
    // reach the system gives.
    float len = std::min(maxDistance, s->ReachFrom(origin));
    btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
    RayCollect cb(MakeFilter(mask, q), false);
    s->dynamicsWorld()->rayTest(from, to, cb);
    if (!cb.nearest.collider) return false;
    if (hit) {
        const auto& h = cb.nearest;
        // The fraction is relative to the shortened ray: with len 50, a fraction of 0.2 is a hit
        // at 10 m.
        Fill(*hit, h.collider, origin + d * (len * h.fraction), ToGlm(h.normal), len * h.fraction);
    }
    return true;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return RayQuery(origin, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RayQuery(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return RayQuery(ray.origin, ray.direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return RayQuery(ray.origin, ray.direction, &hit, maxDistance, layerMask, q);
}

// Returns one hit for each collider met, nearest first, or an empty list when the arguments are
// refused.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    Vector3 d;
    PhysicsSystem* s = Begin(direction, maxDistance, d);
    if (!s) return out;
    float len = std::min(maxDistance, s->ReachFrom(origin));
    RayCollect cb(MakeFilter(layerMask, q), true);
    s->dynamicsWorld()->rayTest(ToBt(origin), ToBt(origin + d * len), cb);
    // Bullet reports objects in the order of its broadphase, not by distance, so the list has to
    // be sorted here.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        Fill(hit, h.collider, origin + d * (len * h.fraction), ToGlm(h.normal), len * h.fraction);
        out.push_back(hit);
    }
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, q);
}

// The unnormalised b - a is enough, as Begin scales it to unit length. If both ends coincide, it
// has no direction and the result is false.
bool Physics::Linecast(const Vector3& a, const Vector3& b, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    return RayQuery(a, b - a, &hit, Vec3::Distance(a, b), layerMask, q);
}

bool Physics::Linecast(const Vector3& a, const Vector3& b, int layerMask,
                       QueryTriggerInteraction q) {
    return RayQuery(a, b - a, nullptr, Vec3::Distance(a, b), layerMask, q);
}

// Works in three stages: contact at the start, a Bullet sweep against everything but terrain, then
// the terrains one by one. hit holds the nearest result so far and is overwritten only by a nearer
// one.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q, const Rigidbody* ignoreBody) {
    // A zero, negative or NaN radius is handled as a plain ray.
    if (!(radius > 0.f)) return Raycast(origin, direction, hit, maxDistance, layerMask, q);
    Vector3 d;
    PhysicsSystem* s = Begin(direction, maxDistance, d);
    if (!s) return false;
    float len = std::min(maxDistance, s->ReachFrom(origin) + radius);
    btDiscreteDynamicsWorld* world = s->dynamicsWorld();
    // Terrains are swept here, not by Bullet (which would test every triangle under the path).
    Filter filter = MakeFilter(layerMask, q, true, ignoreBody);
    btSphereShape sphere(radius);
    {
        // The probe is never added to the world; it only lends its shape and position to the
        // contact test.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(origin)));
        OverlapCollect start(filter, &probe);
        world->contactTest(&probe, start);
        // Nothing ahead can be nearer than a contact at distance 0, so the cast ends here with the
        // deepest one. Terrain is not part of this test; one touched at the start gets distance 0
        // from its own sweep below.
        if (start.deepCollider) {
            Fill(hit, start.deepCollider, ToGlm(start.deepPoint), ToGlm(start.deepNormal), 0.f);
            return true;
        }
    }
    SweepClosest cb(filter);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + d * len));
    world->convexSweepTest(&sphere, from, to, cb);
    bool found = cb.collider != nullptr;
    // Without a hit, best is the whole length, so it can serve as the limit of the terrain sweeps
    // in either case.
    float best = found ? cb.m_closestHitFraction * len : len;
    if (found) Fill(hit, cb.collider, ToGlm(cb.point), ToGlm(cb.normal), best);
    // The first filter turns every terrain down, so this stage needs one that lets them in.
    Filter terrainFilter = MakeFilter(layerMask, q);
    for (Collider* t : s->terrains()) {
        const ColliderShape* shape = PhysicsQuery::Shape(t);
        if (!shape || !shape->terrain || !terrainFilter.Accept(t)) continue;
        SweepHit sh;
        // Passing best as the length confines the search to what could still win. The first hit
        // may lie exactly at the limit, but once something is found a terrain has to be strictly
        // nearer to replace it.
        if (SweepSphereHeightfield(*shape->terrain, shape->terrainMin, shape->terrainMax, origin, d,
                                   best, radius, sh) &&
            (!found || sh.distance < best)) {
            found = true;
            best = sh.distance;
            Fill(hit, t, sh.point, sh.normal, sh.distance);
        }
    }
    return found;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

// Lists the colliders touching a sphere, in no particular order. Terrains are tested by Bullet
// here, unlike in SphereCast. A missing system or a negative, NaN or infinite radius gives an
// empty list.
static std::vector<Collider*> Overlap(const Vector3& center, float radius, int layerMask,
                                      QueryTriggerInteraction q) {
    PhysicsSystem* s = PhysicsSystem::Get();
    if (!s || !(radius >= 0.f) || !std::isfinite(radius)) return {};
    s->SyncTransforms();
    // A radius of 0 is raised to 0.0001, so a point query still has a sphere with some size to
    // test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollect cb(MakeFilter(layerMask, q), &probe);
    s->dynamicsWorld()->contactTest(&probe, cb);
    // found is a member of a local object, which a return would copy; the move hands over its
    // buffer.
    return std::move(cb.found);
}

// Costs as much as OverlapSphere, since the full list is gathered before it is checked for being
// empty.
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction q) {
    return !Overlap(center, radius, layerMask, q).empty();
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return Overlap(center, radius, layerMask, q);
}

// Does nothing when no physics system is running. The queries above sync on their own, so they
// need no call to this first.
void Physics::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::Get()) s->SyncTransforms();
}
