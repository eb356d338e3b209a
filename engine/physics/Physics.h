#pragma once
// Physics: scene queries and settings, reaching the current Runtime's PhysicsSystem.
// Without an installed system every query finds nothing.
//
// A query sees a collider when its object's layer is in the mask ((1 << layer) & mask) and,
// for triggers, when the trigger option allows it. Directions need not be unit length; a
// zero direction finds nothing. Distances are metres from the origin along the direction.
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0};   // world point of contact (on the surface)
    Vector3 normal{0};  // unit surface normal facing the query
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // collider->attachedRigidbody()
    Transform* transform = nullptr;  // the rigid body's transform, else the collider's
};

// Whether a query sees triggers: UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Physics::gravity: reads and writes the current run's PhysicsSystem setting (m/s²). Without
// an installed system it reads the default (0, -9.81, 0) and a write is dropped with a warning.
class GravitySetting {
  public:
    operator Vector3() const;
    GravitySetting& operator=(const Vector3& g);
};
// Physics::queriesHitTriggers: the current run's setting, like GravitySetting (default true).
class QueriesHitTriggersSetting {
  public:
    operator bool() const;
    QueriesHitTriggersSetting& operator=(bool hit);
};

class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << LayerMask::IgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    static constexpr Vector3 DefaultGravity{0.f, -9.81f, 0.f};

    // Gravity for bodies with useGravity (m/s²); changes apply at the next step. Each run
    // starts with DefaultGravity. (The object holds no state: it forwards to the run.)
    static inline GravitySetting gravity;
    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers; each run starts true.
    static inline QueriesHitTriggersSetting queriesHitTriggers;

    // Nearest hit of a ray; false when nothing is within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets (one hit each, nearest first).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The first thing between a and b.
    static bool Linecast(const Vector3& a, const Vector3& b, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& a, const Vector3& b, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // A sphere of `radius` moved from origin along direction; the hit point is where it first
    // touches. A sphere that starts overlapping something hits it at distance 0. A sphere of
    // radius > 0 passes through the colliders of ignoreBody (a shooter's own body).
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                           RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal,
                           const Rigidbody* ignoreBody = nullptr);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Whether a sphere at `center` overlaps any collider.
    static bool CheckSphere(const Vector3& center, float radius,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping a sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Applies pending transform moves to the world now (queries do it themselves).
    static void SyncTransforms();
};
