#pragma once
// Small physics scenes on a simulated clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

struct PhysicsFixture : ::testing::Test {
    Runtime rt;
    PhysicsSystem* physics = PhysicsSystem::Install(rt);

    GameObject* Box(const char* name, Vector3 pos, Vector3 size = Vec3::one, int layer = 0) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }
    GameObject* Ball(const char* name, Vector3 pos, float radius = 0.5f) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<SphereCollider>()->radius = radius;
        return g;
    }
    // A ground box 20 m square whose top is at y = 0.
    GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {20, 1, 20}); }
    // Steps the physics n fixed steps (frames of exactly 0.02 s each).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics->PhysicsStep(0.02f);
    }
};

// A field of `res` samples per side, `cell` metres apart, with heights from f(ix, iz).
template <class F>
std::shared_ptr<HeightfieldData> MakeField(int res, float cell, Vector3 origin, F f) {
    auto d = std::make_shared<HeightfieldData>();
    d->resolution = res;
    d->size = Vector3(cell * float(res - 1), 0.f, cell * float(res - 1));
    d->origin = origin;
    d->heights.resize(size_t(res) * size_t(res));
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) d->heights[size_t(z) * size_t(res) + size_t(x)] = f(x, z);
    return d;
}
