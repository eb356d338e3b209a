/*
 * Turns input triangles and links into a tiled Detour mesh. Run first calls Prepare, which checks
 * the settings, fixes the tile grid and sorts triangles and links into per-tile lists. Worker
 * threads, the caller among them, then take tile numbers from a shared counter and run BuildTile,
 * which takes one tile through the Recast stages to a Detour data block. After the workers have
 * joined, Assemble hands the blocks to one mesh. The workers only read what Prepare wrote and each
 * writes its own slots of results_, so Prepare must be finished before they start and nothing may
 * resize those vectors while they run.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {
// The CPUs this process may run on (taskset, cgroups), which hardware_concurrency ignores.
int UsableCpus() {
    // The affinity mask counts just the CPUs granted to this process: pinned to 4 of 16, it gives
    // 4. If the call fails, the hardware count is used, which may be 0 when unknown, hence the
    // floor of 1.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, (int)std::thread::hardware_concurrency());
}

// Recast's intermediate results, freed by Recast's own allocator.
struct RcFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Detour polygon refs are 32 bits: tile bits plus polygon bits share 22.
constexpr int kRefBits = 22;
// Caps the grid at 16384 tiles. At that size 8 of the 22 bits are left for polygons, so a tile can
// hold 256 of them.
constexpr int kMaxTileBits = 14;
constexpr int kVertsPerPoly = 6;

// Smallest number of bits whose power of two is at least v: 1 gives 0, 100 gives 7 and 128 gives 7
// as well.
int BitsFor(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v) ++bits;
    return bits;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings)
    : input_(input), settings_(settings) {}

NavMeshBuilder::~NavMeshBuilder() {
    // Assemble clears the pointers it has dealt with, so this frees blocks left over from a
    // cancelled run or from a mesh that could not be created.
    for (TileResult& r : results_) dtFree(r.data);
}

// With 50 of 100 tiles done this gives 0.495. The last hundredth is kept for Assemble, and 1 is
// reported once Assemble has returned, whether or not it produced a mesh. A cancelled run
// therefore never reaches 1.
float NavMeshBuilder::progress() const {
    int total = tilesX_ * tilesZ_;
    if (assembled_.load()) return 1.f;
    if (total <= 0) return 0.f;
    // Assembly is quick; tiles are the work.
    return 0.99f * (float)tilesDone_.load() / (float)total;
}

// Validates the input and fills everything the workers read: base_, the grid, the triangle and
// link lists and the empty result slots. Bad triangles and links are counted and left out, while
// bad settings, no usable triangle or too many tiles end the build with a message.
bool NavMeshBuilder::Prepare() {
    const NavMeshBuildSettings& s = settings_;
    // The comparisons are negated so that a NaN setting, which fails every comparison, is rejected
    // too.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0) ||
        !(s.agentMaxClimb >= 0) || s.tileSize < 16) {
        messages_.push_back(
            "navigation build: unusable settings (cell size, cell height, agent size or tile "
            "size)");
        return false;
    }
    const size_t triCount = input_.indices.size() / 3;
    if (input_.indices.size() % 3 != 0)
        messages_.push_back(fmt::format("navigation build: {} trailing indices ignored",
                                        input_.indices.size() % 3));
    if (!input_.triangleAreas.empty() && input_.triangleAreas.size() != triCount)
        messages_.push_back(
            "navigation build: triangle areas do not match the triangles; areas ignored");
    const bool useAreas = input_.triangleAreas.size() == triCount;

    // Triangles with bad indices or coordinates are left out; bounds come from the rest.
    const float walkableCos = std::cos(s.agentMaxSlope * Mathf::Deg2Rad);
    // Triangles start out as not walkable and are raised below if flat enough. Steep ones are
    // still rasterised, since they must block movement and limit headroom.
    triAreas_.assign(triCount, RC_NULL_AREA);
    std::vector<char> usable(triCount, 0);
    // Inverted bounds: the first usable triangle replaces both, and if there is none bmin stays
    // above bmax, which the check after the loop detects.
    Vector3 bmin(INFINITY), bmax(-INFINITY);
    size_t bad = 0;
    const size_t nv = input_.vertices.size();
    for (size_t t = 0; t < triCount; ++t) {
        uint32_t a = input_.indices[t * 3], b = input_.indices[t * 3 + 1],
                 c = input_.indices[t * 3 + 2];
        if (a >= nv || b >= nv || c >= nv) {
            ++bad;
            continue;
        }
        const Vector3 &va = input_.vertices[a], &vb = input_.vertices[b], &vc = input_.vertices[c];
        if (!Finite(va) || !Finite(vb) || !Finite(vc)) {
            ++bad;
            continue;
        }
        usable[t] = 1;
        bmin = glm::min(bmin, glm::min(va, glm::min(vb, vc)));
        bmax = glm::max(bmax, glm::max(va, glm::max(vb, vc)));
        Vector3 n = Vec3::Normalized(Vec3::Cross(vb - va, vc - va));
        // For a unit normal, y is the cosine of the slope: a limit of 45 degrees needs more than
        // about 0.707. The absolute value makes the result independent of the triangle's winding.
        if (std::fabs(n.y) > walkableCos) {
            int area = useAreas ? input_.triangleAreas[t] : 0;
            if (area >= NavAreas::kMaskableAreas) area = 0;
            // Area 3 is stored as 4 here, and BuildTile takes the one off again before setting
            // Detour areas and flags.
            triAreas_[t] = (unsigned char)(area + 1);  // Recast area 0 means not walkable
        }
    }
    if (bad)
        messages_.push_back(fmt::format(
            "navigation build: {} triangles with bad indices or coordinates skipped", bad));
    if (!(bmin.x <= bmax.x)) {
        messages_.push_back("navigation build: no triangles to build from");
        return false;
    }

    rcConfig& c = base_;
    c = rcConfig{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Cell counts with a little slack: 0.45 / 0.15 is 2.9999998 in floats, and a plain
    // floor made the climb 0.3 m.
    constexpr float kSlack = 1e-3f;
    // Height and radius round up and climb rounds down, so the agent is never treated as smaller
    // or a better climber than asked, apart from the slack. A height of 2.0 over cells of 0.2
    // gives 10 even if the division lands slightly above 10.
    c.walkableHeight = (int)std::ceil(s.agentHeight / c.ch - kSlack);
    c.walkableClimb = (int)std::floor(s.agentMaxClimb / c.ch + kSlack);
    c.walkableRadius = (int)std::ceil(s.agentRadius / c.cs - kSlack);
    // Edge length is counted in cells: 12 units with cells of 0.25 is 48.
    c.maxEdgeLen = (int)(12.f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kVertsPerPoly;
    c.tileSize = s.tileSize;
    // The border gives each tile a view of its neighbours' geometry. Erosion reaches
    // walkableRadius cells inwards, so with a narrower border the false edge of the tile would be
    // eroded into the tile itself and neighbours would not meet.
    c.borderSize = c.walkableRadius + 3;
    // The grid covers the tile plus a border on both sides: 64 cells with a border of 5 is 74.
    // BuildTile widens its x and z bounds by the same border, and the two must agree.
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    c.detailSampleDist = c.cs * 6.f;
    c.detailSampleMaxError = c.ch;
    // The height range is shared by the tiles, so it is set once here; BuildTile fills in x and z
    // for each tile.
    c.bmin[1] = bmin.y;
    c.bmax[1] = bmax.y;

    orig_[0] = bmin.x;
    orig_[1] = bmin.y;
    orig_[2] = bmin.z;
    tileWorld_ = (float)c.tileSize * c.cs;
    // At least one tile each way, so geometry with no extent along an axis still gets a grid.
    tilesX_ = std::max(1, (int)std::ceil((bmax.x - bmin.x) / tileWorld_));
    tilesZ_ = std::max(1, (int)std::ceil((bmax.z - bmin.z) / tileWorld_));
    if (BitsFor((unsigned)(tilesX_ * tilesZ_)) > kMaxTileBits) {
        messages_.push_back(fmt::format(
            "navigation build: {}x{} tiles is too many; use bigger tiles", tilesX_, tilesZ_));
        // An empty grid makes tileCount and progress read 0 after this failure.
        tilesX_ = tilesZ_ = 0;
        return false;
    }

    // Each triangle goes to every tile its bounds touch, border included.
    const float border = (float)c.borderSize * c.cs;
    tileTris_.assign((size_t)tilesX_ * tilesZ_, {});
    for (size_t t = 0; t < triCount; ++t) {
        if (!usable[t]) continue;
        const Vector3 &va = input_.vertices[input_.indices[t * 3]],
                      &vb = input_.vertices[input_.indices[t * 3 + 1]],
                      &vc = input_.vertices[input_.indices[t * 3 + 2]];
        // With tiles of 16 and a border of 1.25, a triangle spanning x 14 to 15 from the origin
        // widens to 12.75 to 16.25 and goes to columns 0 and 1. Without the widening, tile 1 would
        // lack geometry inside its border.
        float x0 = std::min({va.x, vb.x, vc.x}) - border - orig_[0],
              x1 = std::max({va.x, vb.x, vc.x}) + border - orig_[0];
        float z0 = std::min({va.z, vb.z, vc.z}) - border - orig_[2],
              z1 = std::max({va.z, vb.z, vc.z}) + border - orig_[2];
        // Clamped to the grid because the border pushes triangles at the outer edge past it.
        int tx0 = std::max(0, (int)std::floor(x0 / tileWorld_)),
            tx1 = std::min(tilesX_ - 1, (int)std::floor(x1 / tileWorld_));
        int tz0 = std::max(0, (int)std::floor(z0 / tileWorld_)),
            tz1 = std::min(tilesZ_ - 1, (int)std::floor(z1 / tileWorld_));
        for (int tz = tz0; tz <= tz1; ++tz)
            for (int tx = tx0; tx <= tx1; ++tx)
                tileTris_[(size_t)tz * tilesX_ + tx].push_back((int)t);
    }

    // Off-mesh links live in the tile of their start point.
    NavAreas::AssignLinkAreas(input_.links, linkAreas_, costs_);
    tileLinks_.assign((size_t)tilesX_ * tilesZ_, {});
    size_t badLinks = 0;
    for (size_t i = 0; i < input_.links.size(); ++i) {
        const NavMeshLinkInput& l = input_.links[i];
        if (!Finite(l.start) || !Finite(l.end)) {
            ++badLinks;
            continue;
        }
        int tx = (int)std::floor((l.start.x - orig_[0]) / tileWorld_);
        int tz = (int)std::floor((l.start.z - orig_[2]) / tileWorld_);
        if (tx < 0 || tz < 0 || tx >= tilesX_ || tz >= tilesZ_) {
            ++badLinks;
            continue;
        }
        tileLinks_[(size_t)tz * tilesX_ + tx].push_back((int)i);
    }
    if (badLinks)
        messages_.push_back(fmt::format(
            "navigation build: {} links start off the geometry and were skipped", badLinks));
    // These arrays have an entry for every input link, including skipped ones, so the numbers in
    // tileLinks_ index them directly.
    linkVerts_.resize(input_.links.size() * 6);
    linkRadii_.resize(input_.links.size());
    linkDirs_.resize(input_.links.size());
    linkFlags_.resize(input_.links.size());
    linkIds_.resize(input_.links.size());
    for (size_t i = 0; i < input_.links.size(); ++i) {
        const NavMeshLinkInput& l = input_.links[i];
        const float v[6] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z};
        std::copy(v, v + 6, linkVerts_.begin() + (long)i * 6);
        // Half the width is the radius, but never below the snap radius: width 2 with a snap
        // radius of 0.5 gives 1, width 0 gives 0.5.
        linkRadii_[i] = std::max(l.width * 0.5f, s.linkSnapRadius);
        linkDirs_[i] = l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
        int area = (l.area >= 0 && l.area < NavAreas::kMaskableAreas) ? l.area : 0;
        linkFlags_[i] = NavAreas::FlagsOf(area);
        // The user id is the link's position in the input, which lets a connection in the mesh be
        // traced back to its link.
        linkIds_[i] = (unsigned)i;
    }
    // Sized before the workers start, so they can store results without a lock.
    results_.assign((size_t)tilesX_ * tilesZ_, {});
    return true;
}

// Three outcomes: data for a built tile, an error for a failed one, or neither when the tile has
// nothing to walk on, which Assemble passes over silently. It is const and takes its context from
// the caller, so several threads can run it at once.
NavMeshBuilder::TileResult NavMeshBuilder::BuildTile(int tx, int tz, rcContext& ctx) const {
    TileResult out;
    const std::vector<int>& tris = tileTris_[(size_t)tz * tilesX_ + tx];
    if (tris.empty()) return out;

    rcConfig cfg = base_;
    const float border = (float)cfg.borderSize * cfg.cs;
    cfg.bmin[0] = orig_[0] + (float)tx * tileWorld_ - border;
    cfg.bmin[2] = orig_[2] + (float)tz * tileWorld_ - border;
    cfg.bmax[0] = orig_[0] + (float)(tx + 1) * tileWorld_ + border;
    cfg.bmax[2] = orig_[2] + (float)(tz + 1) * tileWorld_ + border;

    // Copies just this tile's triangles. The indices still refer to the full vertex array, which
    // is why all vertices are passed to the rasteriser.
    std::vector<int> idx(tris.size() * 3);
    std::vector<unsigned char> areas(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        size_t t = (size_t)tris[i];
        idx[i * 3] = (int)input_.indices[t * 3];
        idx[i * 3 + 1] = (int)input_.indices[t * 3 + 1];
        idx[i * 3 + 2] = (int)input_.indices[t * 3 + 2];
        areas[i] = triAreas_[t];
    }

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        out.error = "out of memory for the heightfield";
        return out;
    }
    // Recast reads the vertices as packed x, y, z floats, so this relies on Vector3 being exactly
    // three floats.
    const float* verts = reinterpret_cast<const float*>(input_.vertices.data());
    if (!rcRasterizeTriangles(&ctx, verts, (int)input_.vertices.size(), idx.data(), areas.data(),
                              (int)tris.size(), *solid, cfg.walkableClimb)) {
        out.error = "rasterisation failed";
        return out;
    }
    // The order matters: the first filter makes low obstacles such as kerbs walkable again, and
    // the next two then remove ledges and spans without headroom, including any the first one
    // restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        out.error = "compact heightfield failed";
        return out;
    }
    solid.reset();
    // Erosion comes first so that the distance field and regions are built on the shrunken area.
    // It keeps the mesh an agent radius away from walls, which lets paths treat the agent as a
    // point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "regions failed";
        return out;
    }
    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        out.error = "contours failed";
        return out;
    }
    // Nothing walkable is left in this tile. That is a normal result, so no error is set.
    if (cset->nconts == 0) return out;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        out.error = "polygon mesh failed";
        return out;
    }
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh)) {
        out.error = "detail mesh failed";
        return out;
    }
    // The detail mesh samples its heights from the compact field, so that can be released only
    // now.
    chf.reset();
    cset.reset();
    if (pmesh->npolys == 0) return out;
    if (pmesh->nverts >= 0xffff) {
        out.error = "too many vertices in one tile";
        return out;
    }
    // Voxel tops lie up to a cell above the surface; lower the mesh by half a cell so the
    // error is centred (a floor on a cell boundary ends half a cell up, not a whole one).
    const float drop = cfg.ch * 0.5f;
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= drop;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast areas are ours plus one; Detour areas and flags use ours.
        int area = pmesh->areas[i] > 0 ? pmesh->areas[i] - 1 : 0;
        pmesh->areas[i] = (unsigned char)area;
        // Area 3 sets flag 8, the bit an area mask tests.
        pmesh->flags[i] = NavAreas::FlagsOf(area);
    }

    const std::vector<int>& links = tileLinks_[(size_t)tz * tilesX_ + tx];
    // Detour wants one packed array per link property, so this tile's links are gathered here. The
    // vectors must live until dtCreateNavMeshData has copied them.
    std::vector<float> lv, lr;
    std::vector<unsigned short> lf;
    std::vector<unsigned char> la, ld;
    std::vector<unsigned int> lid;
    for (int i : links) {
        lv.insert(lv.end(), linkVerts_.begin() + i * 6, linkVerts_.begin() + i * 6 + 6);
        lr.push_back(linkRadii_[i]);
        lf.push_back(linkFlags_[i]);
        la.push_back(linkAreas_[i]);
        ld.push_back(linkDirs_[i]);
        lid.push_back(linkIds_[i]);
    }

    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.offMeshConVerts = lv.data();
    p.offMeshConRad = lr.data();
    p.offMeshConFlags = lf.data();
    p.offMeshConAreas = la.data();
    p.offMeshConDir = ld.data();
    p.offMeshConUserID = lid.data();
    p.offMeshConCount = (int)links.size();
    // These are in world units, unlike the cell counts of the same name in cfg.
    p.walkableHeight = settings_.agentHeight;
    p.walkableRadius = settings_.agentRadius;
    p.walkableClimb = settings_.agentMaxClimb;
    p.tileX = tx;
    p.tileY = tz;
    p.tileLayer = 0;
    // The bounds come from pmesh rather than cfg because Recast has already taken the border off
    // them.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.bmin[1] -= drop;
    p.bmax[1] -= drop;
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    if (!dtCreateNavMeshData(&p, &out.data, &out.size)) {
        out.error = "tile data failed";
        out.data = nullptr;
        out.size = 0;
    }
    return out;
}

// Each worker loops here until the tiles run out. cancel is read between tiles, so a tile already
// begun is finished first.
void NavMeshBuilder::Work(const std::atomic<bool>* cancel) {
    // One context per worker, with logging and timers off, so threads share no Recast state.
    rcContext ctx(false);
    const int total = tilesX_ * tilesZ_;
    for (;;) {
        if (cancel && cancel->load()) return;
        // The atomic increment gives each tile number to one worker only. The counter runs past
        // total as the workers finish, which is harmless.
        int i = nextTile_.fetch_add(1);
        if (i >= total) return;
        // Row by row, as in the tile lists: with 3 columns, number 7 is column 1, row 2.
        results_[(size_t)i] = BuildTile(i % tilesX_, i / tilesX_, ctx);
        tilesDone_.fetch_add(1);
    }
}

// Runs on the calling thread after the workers have joined. It moves ownership of the tile blocks
// to the mesh and turns tile errors into messages; failed tiles leave holes but do not stop the
// rest.
DtNavMeshPtr NavMeshBuilder::Assemble() {
    dtNavMeshParams params{};
    rcVcopy(params.orig, orig_);
    params.tileWidth = tileWorld_;
    params.tileHeight = tileWorld_;
    // 100 tiles take 7 bits, giving room for 128 tiles and leaving 15 bits, or 32768 polygons per
    // tile.
    int tileBits = BitsFor((unsigned)(tilesX_ * tilesZ_));
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (kRefBits - tileBits);
    DtNavMeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        messages_.push_back("navigation build: could not create the mesh");
        return nullptr;
    }
    int added = 0, failed = 0;
    for (size_t i = 0; i < results_.size(); ++i) {
        TileResult& r = results_[i];
        if (!r.error.empty()) {
            messages_.push_back(fmt::format("navigation build: tile {},{}: {}", (int)i % tilesX_,
                                            (int)i / tilesX_, r.error));
            ++failed;
        }
        if (!r.data) continue;
        // With DT_TILE_FREE_DATA the mesh frees the block, but only if addTile succeeds; on
        // failure it is still ours to free.
        if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(r.data);
            ++failed;
        } else {
            ++added;
        }
        // Cleared in both cases so the destructor does not free the block a second time.
        r.data = nullptr;
    }
    if (failed) messages_.push_back(fmt::format("navigation build: {} tiles failed", failed));
    if (added == 0) {
        messages_.push_back("navigation build: nothing walkable was found");
        return nullptr;
    }
    return mesh;
}

DtNavMeshPtr NavMeshBuilder::Run(const std::atomic<bool>* cancel) {
    if (!Prepare()) return nullptr;
    int threads = settings_.threads > 0 ? settings_.threads : UsableCpus();
    // No more threads than tiles, since extra ones would find nothing to do.
    threads = std::clamp(threads, 1, std::max(1, tilesX_ * tilesZ_));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread is the first worker.
    for (int i = 1; i < threads; ++i) workers.emplace_back([this, cancel] { Work(cancel); });
    Work(cancel);
    for (std::thread& t : workers) t.join();
    // Checked after the join, since cancelled workers leave tiles unbuilt and a mesh made from
    // them would have gaps. The finished blocks are freed by the destructor.
    if (cancel && cancel->load()) return nullptr;
    DtNavMeshPtr mesh = Assemble();
    assembled_.store(true);
    return mesh;
}
