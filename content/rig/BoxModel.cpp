/*
 * Builds a box as one object whose cube mesh gets its size from the local scale, so anything
 * parented under it is stretched too; without a parent the object's own layer stays.
 */
#include "content/rig/BoxModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"

GameObject* AddBoxModel(std::string name, Transform* parent, const Vector3& center,
                        const Vector3& size, const MaterialPtr& material) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    if (parent) g->layer = parent->gameObject()->layer;
    g->transform()->SetLocalPosition(center);
    g->transform()->SetLocalScale(size);
    g->AddComponent<MeshFilter>()->mesh = MeshShapes::Cube();
    g->AddComponent<MeshRenderer>()->sharedMaterial = material;
    return g;
}
