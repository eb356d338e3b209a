#pragma once
// A built navigation mesh: its polygons and off-mesh links, the owner of each link and the
// islands (groups of polygons connected by edges or links). Immutable once made; owned by the
// NavMeshSystem. The Detour side stays inside the navigation service (detail/NavMeshDetour.h).
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// One walkable polygon, in world space. Valid only during the callback that gives it.
struct NavMeshPolygon {
    const Vector3* vertices = nullptr;  // corners in order, vertexCount of them
    int vertexCount = 0;
    int area = 0;              // area id: 0..15 as declared; higher ids carry link costs
    unsigned short flags = 0;  // the area-mask bits that admit the polygon
    int tile = 0;              // slot of its tile in the mesh (stable for one mesh)
    int index = 0;             // its number in that tile
};

// One off-mesh link as built (its ends snapped onto the mesh), in world space.
struct NavMeshOffMeshLink {
    Vector3 start{0}, end{0};
    float radius = 0;  // metres the ends snap within
    int area = 0;
    unsigned short flags = 0;
    bool bidirectional = false;
    ObjectId owner;  // the NavLink that declared it; empty when none
};

class NavMeshData {
  public:
    struct Detour;
    // Takes the Detour side. linkOwners[i] is the NavLink behind the link with user id i.
    NavMeshData(std::unique_ptr<Detour> detour, std::vector<ObjectId> linkOwners);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Inside the navigation service only.
    const Detour& detour() const { return *detour_; }
    // The NavLink that declared the link with this user id; empty when none.
    ObjectId LinkOwner(unsigned userId) const {
        return userId < linkOwners_.size() ? linkOwners_[userId] : ObjectId{};
    }
    // Calls fn for every walkable polygon, tile by tile in slot order, then polygon order.
    void ForEachPolygon(const std::function<void(const NavMeshPolygon&)>& fn) const;
    // Calls fn for every off-mesh link in the same order.
    void ForEachOffMeshLink(const std::function<void(const NavMeshOffMeshLink&)>& fn) const;
    int islandCount() const;
    int tileCount() const;
    // Polygons of every kind, off-mesh links included.
    int polyCount() const;
    // Bytes held: tile data, Detour's tile table and the island table.
    size_t memoryBytes() const;

  private:
    std::unique_ptr<Detour> detour_;
    std::vector<ObjectId> linkOwners_;
};
