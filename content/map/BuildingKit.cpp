#include "content/map/BuildingKit.h"

#include <cmath>

#include "content/map/LocalFrame.h"
#include "engine/core/Debug.h"

namespace BuildingKit {
namespace {
constexpr float kRampFoot = 0.8f;     // flat floor before a ramp's low end
constexpr float kRampLanding = 1.6f;  // least flat floor after a ramp's high end
constexpr float kSlabBelow = 0.8f;
constexpr float kRampGap = 0.8f;  // open space between a ramp and the floor beside the opening //
                                  // the ground slab reaches this far below the ground

float RampLength(float rise) {
    return rise / std::tan(kRampSlope * Mathf::Deg2Rad);
}

// The building's frame (origin on the ground at the footprint centre) and its walls.
struct Frame : LocalFrame {
    const BuildingPlan& plan;
    Frame(MapData& m, const BuildingPlan& p, int b)
        : LocalFrame{m, p.origin, Quat::Euler(0, p.yaw, 0), p.town, b}, plan(p) {}

    // A wall along X at z (front or back) from y0 to y1 with an optional centred door.
    void WallX(float z, float y0, float y1, bool door) {
        const float hw = plan.width * 0.5f, t = kWall * 0.5f;
        if (!door) {
            Box({-hw, y0, z - t}, {hw, y1, z + t}, BoxKind::Wall);
            return;
        }
        const float dw = kDoorWidth * 0.5f, top = y0 + kDoorHeight;
        Box({-hw, y0, z - t}, {-dw, y1, z + t}, BoxKind::Wall);
        Box({dw, y0, z - t}, {hw, y1, z + t}, BoxKind::Wall);
        Box({-dw, top, z - t}, {dw, y1, z + t}, BoxKind::Wall);
        MapDoor d;
        d.bottomCenter = World({0, y0, z});
        d.outward = rotation * Vector3(0, 0, z < 0 ? -1.f : 1.f);
        d.width = kDoorWidth;
        d.height = kDoorHeight;
        map.buildings[building].doors.push_back(d);
    }
    // The side walls (along Z, between the front and back walls).
    void SideWalls(float y0, float y1) {
        const float hw = plan.width * 0.5f, hd = plan.depth * 0.5f - kWall;
        Box({-hw, y0, -hd}, {-hw + kWall, y1, hd}, BoxKind::Wall);
        Box({hw - kWall, y0, -hd}, {hw, y1, hd}, BoxKind::Wall);
    }
    // A slab from y0 to y1 over the whole footprint with a hole [hx0,hx1] x [hz0,hz1].
    void SlabWithHole(float y0, float y1, float hx0, float hx1, float hz0, float hz1,
                      BoxKind kind) {
        const float hw = plan.width * 0.5f, hd = plan.depth * 0.5f;
        if (hx0 > -hw) Box({-hw, y0, -hd}, {hx0, y1, hd}, kind);
        if (hx1 < hw) Box({hx1, y0, -hd}, {hw, y1, hd}, kind);
        if (hz0 > -hd) Box({hx0, y0, -hd}, {hx1, y1, hz0}, kind);
        if (hz1 < hd) Box({hx0, y0, hz1}, {hx1, y1, hd}, kind);
    }
};
}  // namespace

int Build(const BuildingPlan& plan, MapData& map) {
    const int index = (int)map.buildings.size();
    MapBuilding mb;
    mb.name = plan.name;
    mb.type = plan.type;
    mb.town = plan.town;
    mb.origin = plan.origin;
    mb.yaw = plan.yaw;
    mb.storeys = plan.storeys;
    mb.firstBox = (int)map.boxes.size();
    map.buildings.push_back(mb);

    Frame f(map, plan, index);
    const float hw = plan.width * 0.5f, hd = plan.depth * 0.5f;
    const float h = plan.storeyHeight;
    const float rampLen = RampLength(h);
    if (plan.depth - 2.f * kWall < rampLen + kRampFoot + kRampLanding)
        Debug::LogWarning("Map: building " + plan.name + " is too shallow for its stairs ramp");

    f.Box({-hw, -kSlabBelow, -hd}, {hw, kFloorTop, hd}, BoxKind::Floor);
    for (int s = 0; s < plan.storeys; ++s) {
        const float floorTop = kFloorTop + h * (float)s;
        const float ceiling = floorTop + h - kSlab;
        const bool ground = s == 0;
        f.WallX(-hd + kWall * 0.5f, floorTop, ceiling, ground);
        f.WallX(hd - kWall * 0.5f, floorTop, ceiling, ground && plan.backDoor);
        f.SideWalls(floorTop, ceiling);

        // Even storeys climb along the west wall toward +Z, odd ones along the east wall
        // toward -Z; the slab above is open over the ramp.
        const float side = (s % 2 == 0) ? -1.f : 1.f;
        const float dirZ = -side;
        const float inner = hw - kWall;
        const float x = side * (inner - kRampWidth * 0.5f);
        const float zLow = -dirZ * (hd - kWall - kRampFoot);
        const float zHigh = zLow + dirZ * rampLen;
        f.Ramp({x, floorTop, zLow}, {x, floorTop + h, zHigh}, kRampWidth, 0.4f);
        // The opening is wider than the ramp, so that the floor beside it never meets the ramp
        // at a step the navigation would climb (the two would cut each other off).
        const float open = kRampWidth + kRampGap;
        const float hx0 = side < 0 ? -inner : inner - open;
        const float hx1 = side < 0 ? -inner + open : inner;
        const float z0 = zLow - dirZ * 0.6f;
        const bool top = s == plan.storeys - 1;
        f.SlabWithHole(ceiling, floorTop + h, hx0, hx1, std::min(z0, zHigh), std::max(z0, zHigh),
                       top ? BoxKind::Roof : BoxKind::Floor);

        // Item spots: on the floor away from both ramp strips, and on the roof.
        const float spotZ = ground ? 0.f : -dirZ * 1.5f;
        if (plan.type == BuildingType::Hall) {
            map.itemPlacers.push_back(f.World({-hw * 0.4f, floorTop + 0.1f, spotZ}));
            map.itemPlacers.push_back(f.World({hw * 0.4f, floorTop + 0.1f, spotZ}));
        } else {
            map.itemPlacers.push_back(f.World({0.f, floorTop + 0.1f, spotZ}));
        }
        if (top) {
            map.buildings[index].roofTop = plan.origin.y + floorTop + h;
            map.itemPlacers.push_back(f.World({0.f, floorTop + h + 0.1f, 0.f}));
            MapLink drop;
            drop.kind = LinkKind::RoofDrop;
            drop.start = f.World({0.f, floorTop + h + 0.2f, hd - 0.8f});
            drop.end = f.World({0.f, 0.2f, hd + 1.6f});
            drop.bidirectional = false;
            map.links.push_back(drop);
        }
    }

    MapBuilding& done = map.buildings[index];
    done.boxCount = (int)map.boxes.size() - done.firstBox;
    done.bounds = Bounds(map.boxes[done.firstBox].center, Vector3(0));
    for (int i = done.firstBox; i < done.firstBox + done.boxCount; ++i)
        done.bounds.Encapsulate(map.boxes[i].WorldBounds());
    return index;
}
}  // namespace BuildingKit
