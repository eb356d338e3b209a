/*
 * Gives renderers private materials and world bounds, and keeps the list of enabled cameras that
 * Camera::main searches.
 */
#include "engine/render/Renderers.h"

#include "engine/core/GameObject.h"

Material* Renderer::material() {
    // The copy replaces sharedMaterial and the flag stops a second copy, so repeated calls keep
    // earlier edits.
    if (!ownsMaterial_) {
        sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material{});
        ownsMaterial_ = true;
    }
    return sharedMaterial.get();
}

Bounds Renderer::bounds() const {
    auto* mf = GetComponent<MeshFilter>();
    Bounds out(transform()->position(), Vector3(0));
    if (!mf || !mf->mesh) return out;
    Bounds local = mf->mesh->bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    bool first = true;
    // All eight corners are transformed, since rotation can make any of them the outermost. The
    // bits of i pick the signs: 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        Vector3 c =
            local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vector3 w = Vector3(m * Vector4(c, 1));
        // Restarts the box at the first corner, so the object's position doesn't widen it.
        if (first) {
            out = Bounds(w, Vector3(0));
            first = false;
        } else {
            out.Encapsulate(w);
        }
    }
    return out;
}

static std::vector<Camera*>& Cameras() {
    // Holds plain pointers without owning them, so a camera must leave through OnDisable before it
    // is destroyed.
    static std::vector<Camera*> cams;
    return cams;
}
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}
void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    auto& v = Cameras();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == this) {
            v.erase(v.begin() + i);
            break;
        }
}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}
