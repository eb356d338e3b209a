#pragma once
// Draws the 3D scene: a sky gradient, then every active enabled MeshRenderer with a
// MeshFilter that lies in the view, lit by the scene's Light (or a default sun), with
// distance fog that reaches the background colour at the far clip distance. Opaque
// renderers are grouped by mesh and texture and drawn instanced (colour and texture
// scale/offset travel per instance); transparent ones are drawn back to front with
// blending and without depth writes.
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/desktop/detail/GLProgram.h"
#include "engine/desktop/detail/GpuMeshCache.h"
#include "engine/desktop/detail/GpuTextureCache.h"

class Runtime;
class Camera;
class GameObject;
class ParticleSystem;

struct ViewParams {
    Matrix4x4 view{1}, proj{1};
    Vector3 position{0};
    float nearClip = 0.1f, farClip = 1000.f;
    Color background{0.53f, 0.71f, 0.9f, 1.f};
    bool fog = true;
    float fogStart = 150.f;
    // Renderers whose bounds are smaller than this share of their distance are skipped.
    float detailCull = 0.f;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // renderers drawn
    int culled = 0;     // renderers outside the view
    long triangles = 0;
    int texts = 0;  // UI texts drawn
};

class SceneRenderer {
  public:
    ~SceneRenderer();
    // Compiles the shaders; false (logged) when the GL cannot run them.
    bool Init();
    // Draws the runtime's loaded scenes into the bound framebuffer.
    void Draw(Runtime& rt, const ViewParams& view, RenderStats& stats);

    // The view of a camera (its pose, field of view, clip planes, fog, background), drawing
    // distanceShare of its far clip distance (the fog start closes in alike).
    static ViewParams ViewFromCamera(const Camera& cam, float aspect, float distanceShare = 1.f);
    // A view from a pose with a vertical field of view in degrees.
    static ViewParams ViewFromPose(const Vector3& pos, const Quaternion& rot, float fovDeg,
                                   float nearClip, float farClip, float aspect);

    GpuTextureCache& textures() { return textures_; }

  private:
    struct Item {
        GpuMesh* mesh;
        GLuint texture;
        float distance;  // transparent sort key
        InstanceData data;
    };
    void Collect(GameObject* g, const ViewParams& view, const Vector4* planes, RenderStats& stats);
    void CollectParticles(const ViewParams& view, const Vector4* planes);
    void DrawSky(const ViewParams& view);
    void DrawItems(std::vector<Item>& items, bool transparent, RenderStats& stats);

    GLProgram meshProgram_, skyProgram_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<Item> opaque_, transparent_;
    std::vector<ParticleSystem*> particleSystems_;  // found by this frame's walk
    std::vector<InstanceData> staging_;
    Vector3 sunDirection_{0};
    Color sunColor_;
    bool haveSun_ = false;
    int frame_ = 0;
};
