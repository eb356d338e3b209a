/*
 * Assembles the 3D scene around the origin: two fixed camera poses, the camera, a light, the
 * ground and coloured boxes as props. Both poses share one set of angles that look towards -Z, so
 * the props lie at negative z, behind the character, and +X is on the camera's left. The camera
 * starts as a copy of the first pose, so the poses must exist before it. Ground and props hang
 * under one object and can be switched off together; camera, poses and sun are outside it.
 */
#include "content/menu/MenuStage.h"

#include <string>

#include "content/rig/BoxModel.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"

namespace {
const Color kSky{0.93f, 0.62f, 0.42f, 1};  // late afternoon
const Vector3 kCamEuler{8, 180, 0};        // looking back at the character, a little down

Transform* Pose(const char* name, Vector3 position) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->transform()->SetEulerAngles(kCamEuler);
    return g->transform();
}

// The holder carries the place and the yaw and the model sits at its zero, so a box turns about
// its own centre. As center is the middle, a box rests on the ground when y is half its height.
void Box(Transform* parent, const std::string& name, Vector3 center, Vector3 size, Color colour,
         float yaw = 0) {
    GameObject* holder = GameObject::Create(name, parent);
    holder->transform()->SetLocalPosition(center);
    holder->transform()->SetLocalEulerAngles({0, yaw, 0});
    AddBoxModel("Model", holder->transform(), {0, 0, 0}, size, MakeColourMaterial(name, colour));
}

// Supply crates, a sandbag wall and a watchtower: the look of a landing zone.
void Props(Transform* scene) {
    const Color crate{0.45f, 0.33f, 0.18f, 1}, crateDark{0.33f, 0.24f, 0.13f, 1};
    Box(scene, "Crate", {-1.6f, 0.4f, -1.2f}, {0.8f, 0.8f, 0.8f}, crate, 15);
    // Stacked on the first crate: that one reaches y 0.8, and 1.1 less half of 0.6 is 0.8.
    Box(scene, "Crate", {-1.65f, 1.1f, -1.25f}, {0.6f, 0.6f, 0.6f}, crateDark, 35);
    Box(scene, "Crate", {-2.5f, 0.4f, -1.6f}, {0.8f, 0.8f, 0.8f}, crateDark, -10);
    Box(scene, "Crate", {1.9f, 0.35f, -1.8f}, {0.7f, 0.7f, 0.7f}, crate, 25);
    const Color sand{0.62f, 0.55f, 0.4f, 1};
    for (int i = 0; i < 6; ++i)
        Box(scene, "Sandbag", {-0.9f + 0.6f * (float)i, 0.18f, -3.2f}, {0.62f, 0.36f, 0.4f}, sand,
            (i % 2) * 6.f);
    // Shifted by half a bag so that each one covers a joint of the row below, and resting on its
    // top: 0.52 - 0.16 = 0.36.
    for (int i = 0; i < 5; ++i)
        Box(scene, "Sandbag", {-0.6f + 0.6f * (float)i, 0.52f, -3.2f}, {0.62f, 0.32f, 0.4f}, sand,
            (i % 2) * -5.f);
    // The watchtower stands far back on the camera's left, whole in the picture.
    const Color wood{0.36f, 0.27f, 0.18f, 1};
    for (float x : {9.6f, 11.4f})
        for (float z : {-23.f, -24.8f}) Box(scene, "TowerLeg", {x, 2.f, z}, {0.2f, 4, 0.2f}, wood);
    Box(scene, "TowerDeck", {10.5f, 4.0f, -23.9f}, {2.4f, 0.25f, 2.4f}, wood);
    for (float x : {9.4f, 11.6f})
        Box(scene, "TowerRail", {x, 4.5f, -23.9f}, {0.12f, 0.8f, 2.4f}, wood);
    Box(scene, "TowerRoof", {10.5f, 5.6f, -23.9f}, {2.8f, 0.15f, 2.8f}, {0.25f, 0.3f, 0.2f, 1});
    for (float x : {9.5f, 11.5f})
        for (float z : {-22.9f, -24.9f})
            Box(scene, "TowerPost", {x, 5.0f, z}, {0.1f, 1.1f, 0.1f}, wood);
    // Hills on the horizon.
    const Color hill{0.42f, 0.5f, 0.32f, 1};
    // Sunk into the ground: centre 2 and height 12 span y -4 to 8.
    Box(scene, "Hill", {-30, 2, -60}, {40, 12, 20}, hill, 20);
    Box(scene, "Hill", {25, 3, -70}, {50, 16, 24}, {0.38f, 0.46f, 0.3f, 1}, -15);
    Box(scene, "Hill", {0, 1, -90}, {80, 10, 20}, {0.46f, 0.52f, 0.38f, 1});
}
}  // namespace

MenuStage BuildMenuStage() {
    MenuStage stage;
    stage.camP1 = Pose("CamP1", {0, 1.35f, 4.2f});
    // The angles stay those of CamP1; standing 0.95 to the left is what moves the character right
    // of the picture's centre.
    stage.camP2 = Pose("CamP2", {0.95f, 1.3f, 3.2f});

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(stage.camP1->position());
    cam->transform()->SetRotation(stage.camP1->rotation());
    stage.camera = cam->AddComponent<Camera>();
    stage.camera->fieldOfView = 45;
    stage.camera->backgroundColor = kSky;
    stage.camera->colorGrading = true;
    // The tower, about 28 away, stays in front of the fog; the hills, centred 64 and more away,
    // lie beyond its start.
    stage.camera->fogStart = 40;
    cam->AddComponent<AudioListener>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({40, 150, 0});  // from behind the camera's left
    sun->AddComponent<Light>()->intensity = 1.1f;

    GameObject* scene = GameObject::Create("Scene");
    stage.backdrop = scene;
    GameObject* ground = GameObject::Create("Ground", scene->transform());
    ground->transform()->SetLocalScale({400, 1, 400});
    ground->AddComponent<MeshFilter>()->mesh = MeshShapes::Plane();
    ground->AddComponent<MeshRenderer>()->sharedMaterial =
        MakeColourMaterial("Ground", {0.5f, 0.56f, 0.36f, 1});
    Props(scene->transform());
    return stage;
}
