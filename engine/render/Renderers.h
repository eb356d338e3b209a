#pragma once
// What the renderer draws: meshes with materials, the camera and the sun.
// Headless runs keep the same data; nothing here draws by itself.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

class MeshFilter : public Component {
    ZF_COMPONENT(MeshFilter)
  public:
    MeshPtr mesh;
};

class Renderer : public Behaviour {
  public:
    // The shared material (changes reach every renderer that uses it).
    MaterialPtr sharedMaterial;
    // This renderer's own material: copied from the shared one on first use.
    Material* material();
    bool castShadows = true;
    Bounds bounds() const;  // world bounds of the drawn mesh

  protected:
    bool ownsMaterial_ = false;
};

class MeshRenderer : public Renderer {
    ZF_COMPONENT(MeshRenderer)
};

class Camera : public Behaviour {
    ZF_COMPONENT(Camera)
  public:
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.53f, 0.71f, 0.9f, 1.f};
    int depth = 0;
    // The enabled camera tagged "MainCamera" (nullptr when none).
    static Camera* main();
    // Post effect switched by the colour-grading setting.
    bool colorGrading = true;
    bool fog = true;
    float fogStart = 150.f;
    // Cameras enabled now, in enable order.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

class Light : public Behaviour {
    ZF_COMPONENT(Light)
  public:
    Color color = Color::white();
    float intensity = 1.f;
};
