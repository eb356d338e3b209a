// Physics layer costs on a synthetic 1 km map (513² heightfield, 500 boxes, 50 capsules,
// 20 resting crates), each next to the raw Bullet call it wraps on the same world.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "content/map/ValueNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace {
// Must stay a power of two: Run wraps its counter with & (kQueries - 1), so count 1025 reads entry
// 1. With a value such as 1000 the mask would skip some entries and repeat others.
constexpr int kQueries = 1024;
// The raw library's vector type for a point (the service keeps its own conversions inside).
btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The direction has unit length, so multiplying it by a length in metres gives the end point of a
// ray or sweep.
struct Query {
    Vector3 origin, direction;
};

// The constructor's order matters: the field is filled before objects are placed on it, and the
// crates settle before the queries are drawn.
struct Map {
    Runtime rt;
    PhysicsSystem* physics = nullptr;
    std::shared_ptr<HeightfieldData> field;
    std::vector<Query> down, sight, sweep;

    Map() {
        physics = PhysicsSystem::Install(rt);
        // One generator with a fixed seed feeds both placement and queries, which keeps runs
        // comparable. An extra draw early on would shift all the positions that follow.
        RandomSource rnd(42);
        field = std::make_shared<HeightfieldData>();
        // 513 samples a side bound 512 cells, each about 1.95 m wide over 1000 m.
        field->resolution = 513;
        field->size = Vector3(1000, 60, 1000);
        field->origin = Vector3(-500, 0, -500);
        field->heights.resize(513 * 513);
        for (int z = 0; z < 513; ++z)
            for (int x = 0; x < 513; ++x)
                field->heights[size_t(z) * 513 + size_t(x)] =
                    30.f + 30.f * ValueNoise::Fractal(float(x) / 48.f, float(z) / 48.f, 4, 0.5f, 3);
        GameObject::Create("terrain")->AddComponent<TerrainCollider>()->terrainData = field;
        auto ground = [&](float x, float z) { return field->SampleHeight(x, z); };
        for (int i = 0; i < 500; ++i) {
            float x = rnd.Range(-480.f, 480.f), z = rnd.Range(-480.f, 480.f);
            Vector3 size(rnd.Range(4.f, 12.f), rnd.Range(3.f, 9.f), rnd.Range(4.f, 12.f));
            GameObject* g = GameObject::Create("building");
            // The centre sits half the height above the ground, less 0.5 m to sink the base: a 6 m
            // high box is centred 2.5 m up and reaches 0.5 m below ground, which narrows the gaps
            // on slopes.
            g->transform()->SetPosition({x, ground(x, z) + size.y * 0.5f - 0.5f, z});
            g->transform()->SetRotation(Quat::Euler(0, rnd.Range(0.f, 90.f), 0));
            g->AddComponent<BoxCollider>()->size = size;
        }
        for (int i = 0; i < 50; ++i) {
            float x = rnd.Range(-480.f, 480.f), z = rnd.Range(-480.f, 480.f);
            GameObject* g = GameObject::Create("bot");
            g->layer = 8;
            g->transform()->SetPosition({x, ground(x, z) + 1.f, z});
            // Kinematic bodies ignore gravity and contacts, so the bots stay where they are put.
            // Bullet still lists them as non-static, so they count towards the total in Awake.
            g->AddComponent<Rigidbody>()->isKinematic = true;
            auto* cap = g->AddComponent<CapsuleCollider>();
            cap->radius = 0.4f, cap->height = 1.8f;
        }
        for (int i = 0; i < 20; ++i) {
            float x = rnd.Range(-400.f, 400.f), z = rnd.Range(-400.f, 400.f);
            GameObject* g = GameObject::Create("crate");
            g->transform()->SetPosition({x, ground(x, z) + 1.f, z});
            g->AddComponent<BoxCollider>();
            g->AddComponent<Rigidbody>();
        }
        // Let the crates settle and fall asleep.
        for (int i = 0; i < 600; ++i) physics->PhysicsStep(0.02f);
        // Each ground point serves all three lists. The down ray starts at y = 300, so its 300 m
        // reach ends at y = 0, the base of the terrain.
        for (int i = 0; i < kQueries; ++i) {
            float x = rnd.Range(-450.f, 450.f), z = rnd.Range(-450.f, 450.f);
            down.push_back({{x, 300.f, z}, Vec3::down});
            float yaw = rnd.Range(0.f, 360.f);
            Vector3 flat = Quat::Euler(0, yaw, 0) * Vec3::forward;
            // Starts 1.7 m above the ground with a slight tilt: the y offset moves the end of a 50
            // m ray between about 5 m down and 2.5 m up.
            sight.push_back({{x, ground(x, z) + 1.7f, z},
                             Vec3::Normalized(flat + Vector3(0, rnd.Range(-0.1f, 0.05f), 0))});
            sweep.push_back({{x, ground(x, z) + 1.5f, z},
                             Vec3::Normalized(flat + Vector3(0, rnd.Range(-0.15f, 0.f), 0))});
        }
    }
    btDiscreteDynamicsWorld* world() const { return physics->dynamicsWorld(); }
};

// Built on first use and kept for the whole process. Callers fetch it before their timing loop, so
// building and settling are not measured. The step benchmarks advance this same world, so its
// state carries over to whatever runs next.
Map& TheMap() {
    static Map map;
    return map;
}

bool IsTerrain(const btCollisionObject* o) {
    return o->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// Raw callbacks filter by broadphase group; the layer's groups would hide static things.
template <class Callback>
void SeeEverything(Callback& cb) {
    // Bullet's default test wants the callback's group in the object's mask and the object's group
    // in the callback's mask; all bits set in both satisfies any nonzero filter.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
}

// A raw sweep that leaves the terrain out (the cheap part of the layer's sphere cast).
struct SweepWithoutTerrain : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    // Replaces the group and mask test entirely, so SeeEverything has no effect on this callback.
    // Refusing the terrain here, at the broadphase, spares the narrow-phase sweep against the
    // heightfield's triangles.
    bool needsCollision(btBroadphaseProxy* p) const override {
        return !IsTerrain(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
};

// Runs `query` over the prepared list in turn and reports how many hit.
template <class F>
void Run(benchmark::State& state, const std::vector<Query>& list, F&& query) {
    size_t i = 0;
    int hits = 0;
    // Counting the results also keeps the compiler from discarding the queries.
    for (auto _ : state) hits += query(list[i++ & (kQueries - 1)]) ? 1 : 0;
    state.counters["hit%"] = 100.0 * hits / double(state.iterations());
}

bool RawRay(const Map& m, const Query& q, float length) {
    btVector3 from = ToBt(q.origin), to = ToBt(q.origin + q.direction * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    SeeEverything(cb);
    m.world()->rayTest(from, to, cb);
    return cb.hasHit();
}

template <class Callback>
bool RawSweep(const Map& m, const btSphereShape& sphere, const Query& q, float length) {
    btVector3 from = ToBt(q.origin), to = ToBt(q.origin + q.direction * length);
    Callback cb(from, to);
    SeeEverything(cb);
    // Both transforms have the same rotation, so the sphere only translates from start to end.
    m.world()->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), cb);
    return cb.hasHit();
}
}  // namespace

static void BM_RayDown300_Layer(benchmark::State& state) {
    Run(state, TheMap().down, [](const Query& q) {
        RaycastHit hit;
        return Physics::Raycast(q.origin, q.direction, hit, 300.f);
    });
}
BENCHMARK(BM_RayDown300_Layer);

static void BM_RayDown300_Raw(benchmark::State& state) {
    Map& m = TheMap();
    Run(state, m.down, [&](const Query& q) { return RawRay(m, q, 300.f); });
}
BENCHMARK(BM_RayDown300_Raw);

static void BM_SightRay50_Layer(benchmark::State& state) {
    Run(state, TheMap().sight, [](const Query& q) {
        RaycastHit hit;
        return Physics::Raycast(q.origin, q.direction, hit, 50.f);
    });
}
BENCHMARK(BM_SightRay50_Layer);

static void BM_SightRay50_Raw(benchmark::State& state) {
    Map& m = TheMap();
    Run(state, m.sight, [&](const Query& q) { return RawRay(m, q, 50.f); });
}
BENCHMARK(BM_SightRay50_Raw);

static void BM_SphereCast40_Layer(benchmark::State& state) {
    Run(state, TheMap().sweep, [](const Query& q) {
        RaycastHit hit;
        return Physics::SphereCast(q.origin, 0.25f, q.direction, hit, 40.f);
    });
}
BENCHMARK(BM_SphereCast40_Layer);

// Bullet sweeping the sphere against everything, the heightfield included.
static void BM_SphereCast40_RawNaive(benchmark::State& state) {
    Map& m = TheMap();
    btSphereShape sphere(0.25f);
    Run(state, m.sweep, [&](const Query& q) {
        return RawSweep<btCollisionWorld::ClosestConvexResultCallback>(m, sphere, q, 40.f);
    });
}
BENCHMARK(BM_SphereCast40_RawNaive)->Unit(benchmark::kMicrosecond);

// The cheapest raw equivalent: the sweep with the terrain masked out plus one terrain ray.
static void BM_SphereCast40_RawMaskedPlusRay(benchmark::State& state) {
    Map& m = TheMap();
    // Made once outside the loop, so the shape's construction is not timed.
    btSphereShape sphere(0.25f);
    Run(state, m.sweep, [&](const Query& q) {
        bool swept = RawSweep<SweepWithoutTerrain>(m, sphere, q, 40.f);
        // The ray stands first in the || so that it runs even when the sweep has hit; the other
        // order would skip it and understate the cost.
        return RawRay(m, q, 40.f) || swept;
    });
}
BENCHMARK(BM_SphereCast40_RawMaskedPlusRay);

// Bodies Bullet still simulates (awake), out of the 70.
static int Awake(const Map& m) {
    int n = 0;
    auto& bodies = m.world()->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) n += bodies[i]->isActive();
    return n;
}

// layer_us: the whole step per call; bullet_us: the library's stepSimulation inside it.
static void BM_StepResting_Layer(benchmark::State& state) {
    Map& m = TheMap();
    // Drops the times gathered by the settling steps and by earlier runs on the shared world, so
    // the averages cover this loop only.
    m.physics->ResetStepTimes();
    for (auto _ : state) m.physics->PhysicsStep(0.02f);
    const PhysicsSystem::StepTimes& t = m.physics->stepTimes();
    double steps = std::max(1, t.steps);
    state.counters["awake"] = Awake(m);
    // Seconds per step turned into microseconds: 0.5 s over 10000 steps gives 50.
    state.counters["layer_us"] = t.stepSeconds / steps * 1e6;
    state.counters["bullet_us"] = t.libraryStepSeconds / steps * 1e6;
    state.counters["ratio"] = t.libraryStepSeconds > 0 ? t.stepSeconds / t.libraryStepSeconds : 0;
}
BENCHMARK(BM_StepResting_Layer)->Unit(benchmark::kMicrosecond);

static void BM_StepResting_Raw(benchmark::State& state) {
    Map& m = TheMap();
    // With 0 substeps Bullet advances once by exactly 0.02 s. A positive limit would make it
    // accumulate time into fixed 1/60 s steps, so some calls would do two steps and others one.
    for (auto _ : state) m.world()->stepSimulation(0.02f, 0);
}
BENCHMARK(BM_StepResting_Raw)->Unit(benchmark::kMicrosecond);
