#pragma once
// A small scene for the detail-switching tests: physics, a main camera that the tests move
// along the x axis, and helpers that build detail objects with a renderer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"

struct LodTestScene {
    Runtime rt;
    GameObject* camera = nullptr;

    LodTestScene() {
        PhysicsSystem::Install(rt);
        camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>();
    }

    void CameraAt(float x) { camera->transform()->SetPosition({x, 0, 0}); }

    // An object at the origin (or at `at`) with a mesh renderer of its own.
    static GameObject* Drawn(const std::string& name, const Vector3& at = Vec3::zero,
                             Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        g->transform()->SetPosition(at);
        g->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
        g->AddComponent<MeshRenderer>();
        return g;
    }

    // A static box collider of `size` at `at`, on an object named `name`.
    static GameObject* StaticBox(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    // A proxy that finds its detail by contact: a drawn object with a frozen, weightless
    // dynamic body and a box collider of `size`.
    static GameObject* ContactProxy(const std::string& name, const Vector3& at,
                                    const Vector3& size) {
        GameObject* g = Drawn(name, at);
        g->AddComponent<BoxCollider>()->size = size;
        Rigidbody* body = g->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->constraints = RigidbodyConstraints::FreezeAll;
        return g;
    }

    static bool RendererOn(GameObject* g) { return g->GetComponent<MeshRenderer>()->enabled(); }
};
