/*
 * Adds the decorative detail of one building: rugs, pictures and lamps inside, frames and cornice,
 * roof clutter, wall units at the back and small props at the doors. ShapeOf reduces the map's
 * data to a few measures, and Build passes these with one set of materials to five independent
 * builders. Interior, frames and roof each merge their coloured boxes into one mesh and pair it
 * with a simpler proxy for the distance. The outside units share a single proxy that finds them by
 * touch, and the props have none. Coordinates are in the building's frame, with the front wall at
 * -z, the back wall at +z and heights measured from its origin.
 */
#include "content/world/BuildingDetail.h"

#include <algorithm>
#include <string>

#include "content/map/BuildingKit.h"
#include "content/map/MapData.h"
#include "content/world/DetailMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderers.h"
#include "game/world/LOD1.h"
#include "game/world/LOD2.h"
#include "game/world/TriggetItem.h"

using BuildingKit::kFloorTop;
using BuildingKit::kSlab;
using BuildingKit::kWall;

namespace {
constexpr Color kRug{0.55f, 0.18f, 0.15f}, kFrameWood{0.35f, 0.25f, 0.15f},
    kCanvas{0.30f, 0.50f, 0.70f}, kLampShade{0.92f, 0.86f, 0.60f}, kCord{0.15f, 0.15f, 0.15f},
    kTrim{0.96f, 0.94f, 0.89f}, kMetal{0.58f, 0.60f, 0.62f}, kBrick{0.55f, 0.30f, 0.24f},
    kDark{0.22f, 0.22f, 0.24f}, kPot{0.70f, 0.38f, 0.22f}, kLeaves{0.24f, 0.48f, 0.20f},
    kCrate{0.60f, 0.45f, 0.25f};
// The band of the back wall, above the doors' tops and below the first slab, where the
// outside detail's discovery colliders sit, inside the wall.
constexpr float kAnchorHeight = 2.8f;

// Detail and proxies alike are drawn through here, so none of them casts a shadow.
GameObject* Drawn(const std::string& name, Transform* parent, MeshPtr mesh,
                  const MaterialPtr& material) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    MeshRenderer* r = g->AddComponent<MeshRenderer>();
    r->sharedMaterial = material;
    r->castShadows = false;
    return g;
}

// A plain box of the shared cube, cheap to draw: every such box in view is one instanced call.
GameObject* ProxyBox(const std::string& name, Transform* parent, const Vector3& min,
                     const Vector3& max, const MaterialPtr& material) {
    // The shared cube is centred on its object, so the middle of the two corners becomes the
    // position and their difference the scale. The interior proxy, for example, spans x -1 to 1
    // and z -1.4 to 1.4 and is scaled by 2 and 2.8 there. Each part of min must lie below max, or
    // the scale turns negative.
    GameObject* g = Drawn(name, parent, MeshShapes::Cube(), material);
    g->transform()->SetLocalPosition((min + max) * 0.5f);
    g->transform()->SetLocalScale(max - min);
    return g;
}

// A LOD1 detail object and its proxy, which starts switched off.
void WithProxy(GameObject* detail, GameObject* proxy, float distance) {
    // Both objects hang under the building as siblings, so the active state of one does not affect
    // the other. The LOD1 sits on the detail and reaches the proxy through LODObject.
    proxy->SetActive(false);
    LOD1* lod = detail->AddComponent<LOD1>();
    lod->distanceToAppear = distance;
    lod->LODObject = proxy;
}

// Storeys count from 0. With a storey height of 3, storey 2 has its floor 6 above kFloorTop.
// Passing the number of storeys itself gives the roof, which is how RoofTop uses it.
float FloorTop(const BuildingShape& s, int storey) {
    return kFloorTop + s.storeyHeight * (float)storey;
}
float RoofTop(const BuildingShape& s) {
    return FloorTop(s, s.storeys);
}

// Repeats the same furnishing on each storey: a rug, two pictures on the back wall, two on the
// front wall and a hanging lamp. All of it goes into one mesh, so the whole interior switches as a
// unit.
void Interior(GameObject* building, const BuildingShape& s, const DetailMaterials& m) {
    DetailMesh mesh("Interior");
    // The inner faces of the two walls, one wall thickness in from the outer ones.
    const float backFace = s.halfDepth - kWall, frontFace = -s.halfDepth + kWall;
    for (int storey = 0; storey < s.storeys; ++storey) {
        // The next floor's top is the upper side of its slab, so taking kSlab off gives the
        // underside that the lamp hangs from.
        const float y = FloorTop(s, storey), ceiling = y + s.storeyHeight - kSlab;
        mesh.Box({-1, y, -1.4f}, {1, y + 0.02f, 1.4f}, kRug);
        for (float x : {-1.5f, 1.5f}) {
            for (float face : {backFace, frontFace}) {
                // Points from the wall into the room: toward -z at the back wall and +z at the
                // front. It relies on the two faces having opposite signs, so the building must be
                // deeper than its two walls.
                const float into = face > 0 ? -1.f : 1.f;
                // With the back face at 3.8 the frame fills z 3.76 to 3.8 and the canvas 3.75 to
                // 3.76, so the canvas stands 1 cm proud and never shares a plane with the frame.
                // The depths run downward at the back wall, hence the min and max around them.
                const float z0 = face, z1 = face + into * 0.04f;
                mesh.Box({x - 0.4f, y + 1.3f, std::min(z0, z1)},
                         {x + 0.4f, y + 1.9f, std::max(z0, z1)}, kFrameWood);
                const float zc = face + into * 0.05f;
                mesh.Box({x - 0.32f, y + 1.38f, std::min(z1, zc)},
                         {x + 0.32f, y + 1.82f, std::max(z1, zc)}, kCanvas);
            }
        }
        mesh.Box({-0.015f, ceiling - 0.4f, -0.015f}, {0.015f, ceiling, 0.015f}, kCord);
        mesh.Box({-0.22f, ceiling - 0.55f, -0.22f}, {0.22f, ceiling - 0.4f, 0.22f}, kLampShade);
    }
    // From afar only the ground storey's rug remains; upper storeys, pictures and lamps have no
    // counterpart in the proxy.
    GameObject* detail = Drawn("Interior", building->transform(), mesh.mesh(), m.detail);
    GameObject* proxy = ProxyBox("Interior proxy", building->transform(), {-1, kFloorTop, -1.4f},
                                 {1, kFloorTop + 0.02f, 1.4f}, m.rug);
    WithProxy(detail, proxy, BuildingDetail::kInteriorDistance);
}

// The four strips of a band around the walls' outer faces from y0 to y1, standing out by
// `proud` (the walls' inner side stays clear, so openings in the slabs are never covered).
template <class Add>
void Band(const BuildingShape& s, float y0, float y1, float proud, Add&& add) {
    // Front and back strips cover the full width with the corners, and the side strips fit between
    // them, so no two overlap. With hw 5, hd 4 and proud 0.08, the front strip spans x -5.08 to
    // 5.08 and z -4.08 to -3.95, and the left one starts at z -3.95. The width w sinks each strip
    // 5 cm into the wall. Results go to add, so one layout serves both a mesh and separate proxy
    // boxes.
    const float hw = s.halfWidth, hd = s.halfDepth, w = 0.05f;
    add(Vector3(-hw - proud, y0, -hd - proud), Vector3(hw + proud, y1, -hd + w));
    add(Vector3(-hw - proud, y0, hd - w), Vector3(hw + proud, y1, hd + proud));
    add(Vector3(-hw - proud, y0, -hd + w), Vector3(-hw + w, y1, hd - w));
    add(Vector3(hw - w, y0, -hd + w), Vector3(hw + proud, y1, hd - w));
}

void Frames(GameObject* building, const BuildingShape& s, const DetailMaterials& m) {
    DetailMesh mesh("Frames");
    const float hw = s.halfWidth, hd = s.halfDepth, top = RoofTop(s);
    // Half the door's width and the height of the opening's top, measured from the building's
    // origin like all other heights here.
    const float dw = BuildingKit::kDoorWidth * 0.5f, dh = kFloorTop + BuildingKit::kDoorHeight;
    auto doorFrame = [&](float face) {
        // The trim stands 6 cm outward from whichever wall it is given. The two posts rise to the
        // top of the lintel, which fills only the gap between them.
        const float out = face > 0 ? 0.06f : -0.06f;
        const float z0 = std::min(face, face + out), z1 = std::max(face, face + out);
        mesh.Box({-dw - 0.12f, kFloorTop, z0}, {-dw, dh + 0.12f, z1}, kTrim);
        mesh.Box({dw, kFloorTop, z0}, {dw + 0.12f, dh + 0.12f, z1}, kTrim);
        mesh.Box({-dw, dh, z0}, {dw, dh + 0.12f, z1}, kTrim);
    };
    doorFrame(-hd);
    if (s.backDoor) doorFrame(hd);
    // Corner posts reach 9 cm beyond the walls, the cornice 8 cm and the storey bands 5 cm.
    // Keeping these distances different stops crossing trims from sharing an outer face, which
    // would flicker.
    for (float x : {-hw, hw})
        for (float z : {-hd, hd})
            mesh.Box({x - 0.09f, 0, z - 0.09f}, {x + 0.09f, top, z + 0.09f}, kTrim);
    auto toMesh = [&](const Vector3& a, const Vector3& b) { mesh.Box(a, b, kTrim); };
    // Starts at 1 because the ground floor gets no band; a single-storey building has only the
    // cornice.
    for (int storey = 1; storey < s.storeys; ++storey)
        Band(s, FloorTop(s, storey) - 0.2f, FloorTop(s, storey), 0.05f, toMesh);
    // The cornice around the roof's edge, near and far alike.
    Band(s, top - 0.3f, top + 0.1f, 0.08f, toMesh);
    GameObject* detail = Drawn("Frames", building->transform(), mesh.mesh(), m.detail);
    // An empty parent for the four cornice boxes, so that one SetActive call switches them
    // together. The cornice has the same bounds as in the mesh, which keeps the roof's outline
    // unchanged when the two swap.
    GameObject* proxy = GameObject::Create("Frames proxy", building->transform());
    Band(s, top - 0.3f, top + 0.1f, 0.08f, [&](const Vector3& a, const Vector3& b) {
        ProxyBox("Cornice", proxy->transform(), a, b, m.trim);
    });
    WithProxy(detail, proxy, BuildingDetail::kFramesDistance);
}

void RoofClutter(GameObject* building, const BuildingShape& s, const DetailMaterials& m) {
    DetailMesh mesh("Roof clutter");
    const float top = RoofTop(s);
    // Away from the opening that the top storey's ramp comes up through.
    const float side = (s.storeys - 1) % 2 == 0 ? 1.f : -1.f;
    // One storey puts the clutter on the +x side, two on the -x side, and so on by turns. With a
    // half width of 5 and a half depth of 4, x is 3.8 or -3.8 and zBack is 2.7.
    const float x = side * (s.halfWidth - 1.2f), zBack = s.halfDepth - 1.3f;
    // Kept as named corners because the proxy below reuses them.
    const Vector3 tankMin(x - 0.6f, top + 0.6f, zBack - 0.6f),
        tankMax(x + 0.6f, top + 1.6f, zBack + 0.6f);
    // Each leg is 0.1 wide and grows from its lower corner, so offsets of -0.5 and 0.4 give the
    // symmetric spans -0.5 to -0.4 and 0.4 to 0.5.
    for (float dx : {-0.5f, 0.4f})
        for (float dz : {-0.5f, 0.4f})
            mesh.Box({x + dx, top, zBack + dz}, {x + dx + 0.1f, top + 0.6f, zBack + dz + 0.1f},
                     kMetal);
    mesh.Box(tankMin, tankMax, kMetal);
    mesh.Box({x - 0.65f, top + 1.6f, zBack - 0.65f}, {x + 0.65f, top + 1.68f, zBack + 0.65f},
             kDark);
    const float zFront = -s.halfDepth + 1.2f;
    mesh.Box({x - 0.3f, top, zFront - 0.3f}, {x + 0.3f, top + 1.3f, zFront + 0.3f}, kBrick);
    mesh.Box({x - 0.36f, top + 1.3f, zFront - 0.36f}, {x + 0.36f, top + 1.4f, zFront + 0.36f},
             kDark);
    mesh.Box({x - 0.25f, top, -0.25f}, {x + 0.25f, top + 0.4f, 0.25f}, kMetal);
    mesh.Box({x - 0.3f, top + 0.4f, -0.3f}, {x + 0.3f, top + 0.48f, 0.3f}, kDark);
    // The mast and its crossbar sit at a fixed z rather than at a distance from the edge, so the
    // half depth has to exceed 2.06 for them to stand on the roof.
    mesh.Box({x - 0.03f, top, 2.f}, {x + 0.03f, top + 2.4f, 2.06f}, kDark);
    mesh.Box({x - 0.5f, top + 2.f, 2.f}, {x + 0.5f, top + 2.04f, 2.06f}, kDark);
    GameObject* detail = Drawn("Roof clutter", building->transform(), mesh.mesh(), m.detail);
    // One box from the roof up to the tank's top, closing the gap between the legs; the other
    // pieces are dropped at a distance.
    GameObject* proxy = ProxyBox("Roof clutter proxy", building->transform(),
                                 {tankMin.x, top, tankMin.z}, tankMax, m.metal);
    WithProxy(detail, proxy, BuildingDetail::kRoofDistance);
}

// One "Outside_Container" object: its looks on the back wall's outer face, its small collider
// inside the wall at anchor (so nobody can touch it), on the layer queries leave out.
GameObject* OutsideContainer(const std::string& name, Transform* building, const Vector3& anchor,
                             const DetailMesh& looks, const DetailMaterials& m) {
    // The looks must already be in the anchor's frame, because moving the object to the anchor
    // shifts mesh and collider together.
    GameObject* g = Drawn(name, building, looks.mesh(), m.detail);
    g->transform()->SetLocalPosition(anchor);
    g->layer = LayerMask::IgnoreRaycastLayer;
    // Centred in the wall's thickness, so the wall has to stay thicker than 0.1 to hide it.
    g->AddComponent<BoxCollider>()->size = Vector3(0.3f, 0.12f, 0.1f);
    return g;
}

// An air conditioner whose body spans y0..y0+0.6 on the outer face at x, drawn in the frame
// of its anchor.
DetailMesh AirConditioner(const Vector3& anchor, float x, float y0, float face) {
    DetailMesh mesh("Air conditioner");
    // Converts from the building's frame to the anchor's. For the lower unit, y0 is 2.0 and the
    // anchor's height 2.8, so the body starts 0.8 below the anchor and half a wall thickness
    // behind it, on the outer face.
    const Vector3 o(x - anchor.x, y0 - anchor.y, face - anchor.z);
    mesh.Box(o + Vector3(-0.45f, 0, 0.04f), o + Vector3(0.45f, 0.6f, 0.46f), kTrim);
    mesh.Box(o + Vector3(-0.3f, 0.1f, 0.46f), o + Vector3(0.3f, 0.5f, 0.48f), kDark);
    for (float dx : {-0.4f, 0.3f})
        mesh.Box(o + Vector3(dx, -0.06f, 0), o + Vector3(dx + 0.1f, 0, 0.46f), kMetal);
    return mesh;
}

// Hangs one unit in the +x half of the back wall, a meter in the other half and one more unit per
// upper storey above the meter, then adds the proxy that stands for them at a distance.
void OutsideDetail(GameObject* building, const BuildingShape& s, const DetailMaterials& m) {
    Transform* t = building->transform();
    const float face = s.halfDepth, inWall = s.halfDepth - kWall * 0.5f;
    // The middle of each half of the wall, clear of its centre where the back door would be.
    const float c = s.halfWidth * 0.5f;
    int n = 0;
    auto name = [&](const char* what) {
        return std::string(what) + " Outside_Container (" + std::to_string(++n) + ")";
    };
    const Vector3 right(c, kAnchorHeight, inWall), left(-c, kAnchorHeight, inWall);
    OutsideContainer(name("Air conditioner"), t, right, AirConditioner(right, c, 2.0f, face), m);
    DetailMesh meter("Meter");
    // The y part cancels the anchor's height, so the heights below read as metres above the
    // building's origin.
    const Vector3 o(-c - left.x, -left.y, face - left.z);
    meter.Box(o + Vector3(-0.25f, 1.2f, 0), o + Vector3(0.25f, 1.7f, 0.18f), kMetal);
    meter.Box(o + Vector3(-0.05f, 0.f, 0), o + Vector3(0.05f, 1.2f, 0.12f), kDark);
    meter.Box(o + Vector3(-0.05f, 1.7f, 0), o + Vector3(0.05f, 2.5f, 0.12f), kDark);
    OutsideContainer(name("Meter"), t, left, meter, m);
    for (int storey = 1; storey < s.storeys; ++storey) {
        // However high a unit hangs, its anchor stays at kAnchorHeight, within reach of the
        // proxy's collider. The anchors step 0.6 sideways per storey, which leaves 0.3 between
        // neighbouring colliders: with c at 2.5, storeys 1 and 2 lie at x -1.9 and -1.3.
        const Vector3 anchor(-c + 0.6f * (float)storey, kAnchorHeight, inWall);
        OutsideContainer(name("Air conditioner"), t, anchor,
                         AirConditioner(anchor, -c, FloorTop(s, storey) + 1.8f, face), m);
    }

    // The proxy: a frozen, weightless body whose thin collider lies in the wall across the
    // anchors, so it touches every one of them on the first physics step and nobody else.
    GameObject* proxy = GameObject::Create("Outside detail", t);
    proxy->transform()->SetLocalPosition({0, kAnchorHeight, inWall});
    proxy->layer = LayerMask::IgnoreRaycastLayer;
    // Reaches 0.6 past the outer anchors on both sides. With c at 2.5 it spans x -3.1 to 3.1,
    // while the left container's collider covers -2.65 to -2.35. A new anchor has to fall within
    // this span to be found.
    proxy->AddComponent<BoxCollider>()->size = Vector3(2 * c + 1.2f, 0.16f, 0.16f);
    // The containers have colliders but no body; the group's only Rigidbody is this one. It
    // overlaps the wall and the containers from the start, so without the frozen constraints it
    // could be pushed out of place.
    Rigidbody* body = proxy->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->constraints = RigidbodyConstraints::FreezeAll;
    const Vector3 at(0, kAnchorHeight, inWall);
    // Matches the body of the lower air conditioner, shifted into the proxy's frame. The meter and
    // the upper units have no distant looks.
    ProxyBox("Looks", proxy->transform(), Vector3(c - 0.45f, 2.0f, face + 0.04f) - at,
             Vector3(c + 0.45f, 2.6f, face + 0.46f) - at, m.trim);
    proxy->AddComponent<LOD2>()->distanceToAppear = BuildingDetail::kOutsideDistance;
}

// A small prop whose looks a TriggetItem shows only near the camera; the looks start hidden.
void Prop(const std::string& name, Transform* building, const Vector3& at, const DetailMesh& looks,
          const DetailMaterials& m) {
    GameObject* holder = GameObject::Create(name, building);
    holder->transform()->SetLocalPosition(at);
    GameObject* shown = Drawn("Looks", holder->transform(), looks.mesh(), m.detail);
    shown->SetActive(false);
    // Sits on the holder, which stays active, because a component on the hidden looks could not
    // run to show them again.
    TriggetItem* item = holder->AddComponent<TriggetItem>();
    item->GM = shown;
    item->distanceToAppear = BuildingDetail::kPropDistance;
}

void Props(GameObject* building, const BuildingShape& s, const DetailMaterials& m) {
    DetailMesh pot("Flower pot");
    pot.Box({-0.2f, 0, -0.2f}, {0.2f, 0.35f, 0.2f}, kPot);
    pot.Box({-0.24f, 0.35f, -0.24f}, {0.24f, 0.7f, 0.24f}, kLeaves);
    // Half the pot's greatest depth is 0.24, so at 0.3 from the wall it stands 6 cm clear.
    Prop("Flower pot", building->transform(), {-1.6f, kFloorTop, -s.halfDepth - 0.3f}, pot, m);
    DetailMesh crates("Crates");
    crates.Box({-0.3f, 0, -0.25f}, {0.3f, 0.45f, 0.25f}, kCrate);
    crates.Box({-0.2f, 0.45f, -0.18f}, {0.15f, 0.75f, 0.18f}, kCrate);
    // Placed behind the back wall whether or not there is a back door, 5 cm clear of it.
    Prop("Crates", building->transform(), {1.7f, kFloorTop, s.halfDepth + 0.3f}, crates, m);
}
}  // namespace

DetailMaterials MakeDetailMaterials() {
    DetailMaterials m;
    // White, because the boxes of a detail mesh carry their own colours. The proxies use the
    // shared cube, which has none, so each of their colours needs a material.
    m.detail = MakeColourMaterial("Detail", Color::white());
    m.rug = MakeColourMaterial("Detail proxy rug", kRug);
    m.trim = MakeColourMaterial("Detail proxy trim", kTrim);
    m.metal = MakeColourMaterial("Detail proxy metal", kMetal);
    return m;
}

// Reads firstBox without a check, so the building must have at least one box and its first must be
// the ground slab.
BuildingShape ShapeOf(const MapData& map, const MapBuilding& b) {
    BuildingShape s;
    const MapBox& slab = map.boxes[(size_t)b.firstBox];  // the ground slab, in the building's frame
    s.halfWidth = slab.size.x * 0.5f;
    s.halfDepth = slab.size.z * 0.5f;
    // At least one storey, which also keeps the division below from dividing by zero.
    s.storeys = std::max(b.storeys, 1);
    // Spreads the height between kFloorTop and the roof evenly: 6 metres over 2 storeys gives 3
    // each, and RoofTop then lands on the map's own roof height.
    s.storeyHeight = (b.roofTop - b.origin.y - kFloorTop) / (float)s.storeys;
    s.backDoor = b.doors.size() > 1;
    return s;
}

namespace BuildingDetail {
// Each call adds a fresh set of children, so it is meant to run once per building. The order of
// the five steps does not matter.
void Build(GameObject* building, const BuildingShape& shape, const DetailMaterials& materials) {
    Interior(building, shape, materials);
    Frames(building, shape, materials);
    RoofClutter(building, shape, materials);
    OutsideDetail(building, shape, materials);
    Props(building, shape, materials);
}

// In the building's frame, half a metre in front of the front wall and on the other side of the
// door from the flower pot.
Vector3 LampSpot(const BuildingShape& shape) {
    return {1.8f, 0, -shape.halfDepth - 0.5f};
}
}  // namespace BuildingDetail
