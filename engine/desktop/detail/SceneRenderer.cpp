/*
 * Walks the scene graph each frame, turns what the view can see into lists of instances, and draws
 * them with one call per run of equal mesh and texture. Draw clears the target, paints the sky,
 * fills the opaque and transparent lists through Collect and CollectParticles, then passes each
 * list to DrawItems. The lists, the sun and the particle systems are members that Draw resets
 * before collecting. The lists point into the mesh and texture caches, so these are pruned only
 * after drawing.
 */
#include "engine/desktop/detail/SceneRenderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderers.h"

namespace {
// The normal is divided by the squared length of each matrix column and then multiplied by the
// matrix, leaving 1/scale. With a scale of 2 a component of 1 becomes 1/4, then 1/2. Interpolation
// changes its length anyway, so the fragment shader normalises it.
const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUV;
layout(location = 10) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
flat out float vUnlit;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    mat3 r = mat3(m);
    // Normal matrix of a rotation-and-scale model matrix: R * S^-1.
    vec3 s2 = vec3(dot(r[0], r[0]), dot(r[1], r[1]), dot(r[2], r[2]));
    vNormal = r * (aNormal / max(s2, vec3(1e-8)));
    vUV = aUV * iUV.xy + iUV.zw;
    vColor = aColor * iColor;
    vUnlit = iParams.x;
    gl_Position = uViewProj * w;
}
)";

// Back faces flip the normal so both sides are lit when culling is off. Ambient light runs from
// the ground colour for normals facing down to the sky colour for those facing up. Fog grows
// linearly: with start 100 and end 500, a point 300 away is half fog. Its divisor is at least 1,
// so equal start and end do not divide by zero, and alpha is left alone.
const char* kMeshFS = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTex, vUV) * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + uSunColor * ndl);
    vec3 c = mix(lit, albedo.rgb, vUnlit);
    float d = distance(vWorld, uCamPos);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    fragColor = vec4(mix(c, uFogColor, f), albedo.a);
}
)";

// Builds one triangle from the vertex number alone: 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3),
// which covers the whole screen without a vertex buffer.
const char* kSkyVS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; the difference is the view direction. Above the
// horizon the colour moves towards the zenith, and below it reaches the full ground colour once
// the direction's y is -0.25.
const char* kSkyFS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.6))
                       : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Planes of the view volume from a view-projection matrix (inside: dot(plane, p) >= 0).
void FrustumPlanes(const Matrix4x4& vp, Vector4 out[6]) {
    // GLM matrices are stored by column, so the transpose makes t[i] the i-th row. A point is
    // inside when -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0, and the same for
    // y and z. The z pair relies on the -1..1 depth range of ViewFromPose. The planes are not
    // normalised, so only the sign of a result means anything.
    Matrix4x4 t = glm::transpose(vp);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
}

// Tests, for each plane, the box corner farthest along the plane's normal: if even that one is
// outside, the whole box is. A box near an edge of the view volume can pass while being out of
// sight, which costs a draw but loses no visible object.
bool BoxVisible(const Vector4* planes, const Vector3& mn, const Vector3& mx) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        Vector3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
    }
    return true;
}

Vector3 ToVec(const Color& c) {
    return {c.r, c.g, c.b};
}
}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::Init() {
    bool ok = meshProgram_.Build("mesh", kMeshVS, kMeshFS);
    ok = skyProgram_.Build("sky", kSkyVS, kSkyFS) && ok;
    // Made even when a shader failed, since Draw still runs its sky and mesh parts separately. The
    // core profile needs a vertex array bound for any draw, so the sky gets one without
    // attributes.
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVao_);
    return ok;
}

ViewParams SceneRenderer::ViewFromPose(const Vector3& pos, const Quaternion& rot, float fovDeg,
                                       float nearClip, float farClip, float aspect) {
    ViewParams v;
    // A near distance of 0 would break the projection, and far must lie beyond near: near 0.3 with
    // far 0.1 gives far 0.6.
    nearClip = std::max(nearClip, 0.001f);
    farClip = std::max(farClip, nearClip * 2.f);
    Matrix4x4 world = glm::translate(Matrix4x4(1), pos) * glm::mat4_cast(rot);
    v.view = glm::inverse(world);
    // Left-handed, looking along +z, with depth from -1 to 1 as FrustumPlanes expects.
    v.proj = glm::perspectiveLH_NO(glm::radians(std::clamp(fovDeg, 1.f, 179.f)),
                                   std::max(aspect, 0.01f), nearClip, farClip);
    v.position = pos;
    v.nearClip = nearClip;
    v.farClip = farClip;
    return v;
}

// Shortens far clip and fog start by the same share. With a far clip of 1000, fog from 400 and a
// share of 0.5, drawing ends at 500 and fog starts at 200.
ViewParams SceneRenderer::ViewFromCamera(const Camera& cam, float aspect, float distanceShare) {
    Transform* t = cam.transform();
    distanceShare = std::clamp(distanceShare, 0.05f, 1.f);
    ViewParams v = ViewFromPose(t->position(), t->rotation(), cam.fieldOfView, cam.nearClipPlane,
                                cam.farClipPlane * distanceShare, aspect);
    v.background = cam.backgroundColor;
    v.fog = cam.fog;
    v.fogStart = cam.fogStart * distanceShare;
    return v;
}

void SceneRenderer::Collect(GameObject* g, const ViewParams& view, const Vector4* planes,
                            RenderStats& stats) {
    // An inactive object hides its whole subtree, because the recursion stops here.
    if (!g->activeSelf()) return;
    MeshRenderer* mr = nullptr;
    MeshFilter* mf = nullptr;
    for (const auto& c : g->components()) {
        // The casts below are unchecked and rest on the exact type name, so a renamed component
        // type must be renamed here too.
        const char* type = c->typeName();
        if (std::strcmp(type, "MeshRenderer") == 0)
            mr = static_cast<MeshRenderer*>(c.get());
        else if (std::strcmp(type, "MeshFilter") == 0)
            mf = static_cast<MeshFilter*>(c.get());
        else if (std::strcmp(type, "ParticleSystem") == 0)
            particleSystems_.push_back(static_cast<ParticleSystem*>(c.get()));
        else if (!haveSun_ && std::strcmp(type, "Light") == 0) {
            auto* light = static_cast<Light*>(c.get());
            if (light->enabled()) {
                haveSun_ = true;
                // The first enabled light met becomes the sun. Its forward axis is the way the
                // light travels, while the shader wants the direction towards it, hence the minus.
                sunDirection_ = -Vec3::Normalized(light->transform()->forward());
                Color lc = light->color;
                float k = light->intensity;
                sunColor_ = Color(lc.r * k, lc.g * k, lc.b * k, 1);
            }
        }
    }
    if (mr && mf && mr->enabled() && mf->mesh) {
        if (GpuMesh* gm = meshes_.Get(mf->mesh)) {
            const Matrix4x4& m = g->transform()->localToWorldMatrix();
            // World bounds of the local box: centre moved, extents through |M|.
            Vector3 c = Vector3(m * Vector4(gm->local.center, 1));
            // Absolute values keep the box large enough after rotation. With extents of 1 turned
            // 45 degrees about y, the x extent becomes 0.71 + 0.71 = 1.41. The w of 0 below leaves
            // out the translation.
            Matrix4x4 a(0);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) a[i][j] = std::fabs(m[i][j]);
            Vector3 e = Vector3(a * Vector4(gm->local.extents, 0));
            // Compares the half-diagonal with the distance: at a detailCull of 0.002, an object
            // 500 away is skipped when its half-diagonal is below 1. A value of 0 turns the test
            // off.
            const bool tooSmall =
                view.detailCull > 0 &&
                Vec3::Magnitude(e) < view.detailCull * Vec3::Distance(c, view.position);
            if (tooSmall || !BoxVisible(planes, c - e, c + e)) {
                stats.culled++;
            } else {
                const Material* mat = mr->sharedMaterial.get();
                static const Material kDefault;
                if (!mat) mat = &kDefault;
                Item it;
                // The pointer stays good while more meshes are added, since unordered_map does not
                // move its elements when it grows.
                it.mesh = gm;
                it.texture = textures_.Get(mat->mainTexture);
                it.distance = Vec3::Distance(c, view.position);
                std::memcpy(it.data.model, glm::value_ptr(m), sizeof it.data.model);
                const Color& col = mat->color;
                it.data.color[0] = col.r, it.data.color[1] = col.g, it.data.color[2] = col.b;
                it.data.color[3] = col.a;
                it.data.uv[0] = mat->mainTextureScale.x, it.data.uv[1] = mat->mainTextureScale.y;
                it.data.uv[2] = mat->mainTextureOffset.x, it.data.uv[3] = mat->mainTextureOffset.y;
                it.data.params[0] = mat->unlit ? 1.f : 0.f;
                it.data.params[1] = it.data.params[2] = it.data.params[3] = 0;
                (mat->transparent ? transparent_ : opaque_).push_back(it);
            }
        }
    }
    // Children are visited even when this object was culled, as its box covers only its own mesh.
    for (Transform* child : g->transform()->children())
        Collect(child->gameObject(), view, planes, stats);
}

// Live particles as small unlit cubes that fade over their lifetime, drawn with the
// transparent items (one instanced call per run of them).
void SceneRenderer::CollectParticles(const ViewParams& view, const Vector4* planes) {
    // The static pointer keeps the cube alive, so the cache does not see it as gone and free its
    // copy.
    static const MeshPtr cube = MeshShapes::Cube();
    GpuMesh* gm = meshes_.Get(cube);
    if (!gm) return;
    const GLuint white = textures_.Get(nullptr);
    for (ParticleSystem* ps : particleSystems_) {
        // Collect gathers particle systems without looking at their state, so disabled ones are
        // dropped here.
        if (!ps->isActiveAndEnabled()) continue;
        for (const Particle& p : ps->particles()) {
            const Vector3 e(p.size * 0.5f);
            if (!BoxVisible(planes, p.position - e, p.position + e)) continue;
            // Scales alpha by the share of life left: 0.5 of 2 remaining gives 0.25. A start
            // lifetime of 0 counts as full instead of dividing by zero.
            const float life =
                p.startLifetime > 0 ? Mathf::Clamp01(p.remainingLifetime / p.startLifetime) : 1.f;
            Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1), p.position), Vector3(p.size));
            Item it;
            it.mesh = gm;
            it.texture = white;
            it.distance = Vec3::Distance(p.position, view.position);
            std::memcpy(it.data.model, glm::value_ptr(m), sizeof it.data.model);
            it.data.color[0] = p.color.r, it.data.color[1] = p.color.g,
            it.data.color[2] = p.color.b;
            it.data.color[3] = p.color.a * life;
            it.data.uv[0] = it.data.uv[1] = 1, it.data.uv[2] = it.data.uv[3] = 0;
            it.data.params[0] = 1.f;  // unlit
            it.data.params[1] = it.data.params[2] = it.data.params[3] = 0;
            transparent_.push_back(it);
        }
    }
}

void SceneRenderer::DrawSky(const ViewParams& view) {
    if (!skyProgram_.valid()) return;
    Vector3 horizon = ToVec(view.background);
    // Derived from the background colour, so the sky meets the fog at the horizon. A white
    // background gives a zenith of (0.6, 0.67, 0.9).
    Vector3 zenith = horizon * 0.55f + Vector3(0.05f, 0.12f, 0.35f);
    Vector3 ground = horizon * 0.8f;
    Matrix4x4 inv = glm::inverse(view.proj * view.view);
    skyProgram_.Use();
    glUniformMatrix4fv(skyProgram_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyProgram_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform3fv(skyProgram_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
    glUniform3fv(skyProgram_.Uniform("uGround"), 1, glm::value_ptr(ground));
    // The sky leaves the depth buffer as cleared, so everything drawn later can cover it. Both
    // states are restored for the meshes.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawItems(std::vector<Item>& items, bool transparent, RenderStats& stats) {
    if (items.empty()) return;
    // Blending needs the farthest items first. Opaque items can go in any order thanks to the
    // depth test, so they are grouped by mesh and texture to make the runs below long.
    if (transparent) {
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.distance > b.distance; });
    } else {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.mesh != b.mesh ? a.mesh < b.mesh : a.texture < b.texture;
        });
    }
    staging_.clear();
    for (const Item& it : items) staging_.push_back(it.data);
    size_t bytes = staging_.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Both branches ask for new storage, so the GL need not wait for draws still reading the old
    // contents, such as the opaque pass when the transparent one uploads. Capacity at least
    // doubles when it grows.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
    // No generated texture is named 0, so the first run binds its own.
    GLuint boundTexture = 0;
    for (size_t i = 0; i < items.size();) {
        size_t j = i + 1;
        // Extends the run over neighbours only. Items A A B make two calls, but transparent items
        // sorted as A B A make three, because their order must hold.
        while (j < items.size() && items[j].mesh == items[i].mesh &&
               items[j].texture == items[i].texture)
            ++j;
        GpuMesh* gm = items[i].mesh;
        if (items[i].texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, items[i].texture);
            boundTexture = items[i].texture;
        }
        glBindVertexArray(gm->vao);
        // The instance attributes belong to the bound vertex array, so this follows the bind. The
        // byte offset makes the run's first item instance 0 of the call.
        GpuMeshCache::BindInstances(instanceBuffer_, i * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr,
                                (GLsizei)(j - i));
        stats.drawCalls++;
        stats.instances += (int)(j - i);
        stats.triangles += (long)(gm->indexCount / 3) * (long)(j - i);
        i = j;
    }
}

void SceneRenderer::Draw(Runtime& rt, const ViewParams& view, RenderStats& stats) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(view);
    stats.drawCalls++;
    // Without the mesh shader the frame is just the sky.
    if (!meshProgram_.valid()) return;

    Vector4 planes[6];
    FrustumPlanes(view.proj * view.view, planes);
    opaque_.clear();
    transparent_.clear();
    particleSystems_.clear();
    haveSun_ = false;
    // The active scene goes first, so its light wins over one in the persistent scene.
    for (GameObject* g : rt.activeScene().roots()) Collect(g, view, planes, stats);
    for (GameObject* g : rt.persistentScene().roots()) Collect(g, view, planes, stats);
    // Needs both walks finished, since they fill particleSystems_.
    CollectParticles(view, planes);
    if (!haveSun_) {
        sunDirection_ = Vec3::Normalized(Vector3(0.35f, 0.8f, -0.45f));
        sunColor_ = Color(1.0f, 0.96f, 0.88f, 1);
    }

    Matrix4x4 vp = view.proj * view.view;
    Vector3 fogColor = ToVec(view.background);
    Vector3 sky = Vector3(0.42f, 0.47f, 0.55f), ground = Vector3(0.25f, 0.23f, 0.2f);
    Vector3 sun = ToVec(sunColor_) * 0.75f;
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(meshProgram_.Uniform("uSunDir"), 1, glm::value_ptr(sunDirection_));
    glUniform3fv(meshProgram_.Uniform("uSunColor"), 1, glm::value_ptr(sun));
    glUniform3fv(meshProgram_.Uniform("uSkyAmbient"), 1, glm::value_ptr(sky));
    glUniform3fv(meshProgram_.Uniform("uGroundAmbient"), 1, glm::value_ptr(ground));
    glUniform3fv(meshProgram_.Uniform("uCamPos"), 1, glm::value_ptr(view.position));
    glUniform3fv(meshProgram_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    // Fog is complete at the far clip distance and has the background's colour, so objects fade
    // out before they are cut off.
    glUniform3f(meshProgram_.Uniform("uFog"), view.fogStart, view.farClip, view.fog ? 1.f : 0.f);
    glUniform1i(meshProgram_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise seen from the front, as the meshes are wound
    glDisable(GL_BLEND);
    DrawItems(opaque_, false, stats);

    glDisable(GL_CULL_FACE);  // the zone wall is seen from inside and outside
    glEnable(GL_BLEND);
    // The separate alpha factors add up coverage: source alpha 0.5 over an opaque pixel gives 0.5
    // + 0.5 = 1, so the target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones but do not hide each other.
    glDepthMask(GL_FALSE);
    DrawItems(transparent_, true, stats);
    // glClear obeys this mask, so leaving it off would keep the old depth in the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Stale copies are looked for once in 300 frames, which spares the other frames a walk over
    // both caches.
    if (++frame_ % 300 == 0) {
        meshes_.Collect();
        textures_.Collect();
    }
}
