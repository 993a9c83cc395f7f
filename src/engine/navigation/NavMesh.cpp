/*
 * Builds a walkable polygon mesh from triangles with Recast, and answers nearest-point and path
 * queries on it with Detour. The triangles come from the caller or from a physics world's static
 * colliders. The shared mesh from Current() is built lazily: the first query after a scene load
 * runs BuildIfDue(), and a module drops the mesh when the scene unloads. A mesh made elsewhere has
 * no such link and answers nothing until Build() succeeds.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace vantrel {
namespace {

// The one polygon flag: Build() sets it on walkable polygons and the query filter asks for it, so
// the two must agree.
constexpr unsigned short WalkFlag = 1;
// Upper limit for both the polygons and the corners of one path; it sizes the arrays on the stack
// in FindPath().
constexpr int MaxPolys = 256;

// Frees a Recast object with its own function on leaving the scope, so the early returns in
// Build() leak none of the intermediate results.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() {
        if (p) Free(p);
    }
};

}  // namespace

struct NavMesh::Data {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    ~Data() {
        // The query points into the mesh, so it goes first. Either may be null when Build() gave
        // up halfway.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() = default;
// Defined here, where Data is complete, as unique_ptr needs the full type to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::Ready() const {
    return data_ && data_->query;
}

/// Drops the scene's mesh when the scene goes, so that the next scene builds its own.
class NavigationModule : public EngineModule {
public:
    void SceneUnloaded() override {
        NavMesh& mesh = NavMesh::Current();
        mesh.data_.reset();
        // Only marks the mesh as due; the next query builds it, when the new scene's colliders are
        // there to read.
        mesh.due_ = true;
    }
};

NavMesh& NavMesh::Current() {
    static NavMesh mesh;
    // The first call turns this object into the scene's mesh and registers the module; later calls
    // skip this, so the module is added once.
    if (!mesh.scene_) {
        mesh.scene_ = true;
        mesh.due_ = !mesh.Ready();
        Runtime::Get().AddModule(std::make_unique<NavigationModule>());
    }
    return mesh;
}

void NavMesh::BuildIfDue() const {
    if (!scene_ || !due_) return;
    // Once per scene, even when nothing walkable came out, so that agents do not rebuild it each frame.
    due_ = false;
    // The queries are const but may have to build first; the object itself is the non-const static
    // from Current().
    auto* self = const_cast<NavMesh*>(this);
    if (!self->Build(PhysicsModule::Get().World(), {}))
        Log::Warning("Navigation: the scene '{}' has no walkable surface", Runtime::Get().ActiveScene());
}

bool NavMesh::Build(const PhysicsWorld& world, const NavMeshSettings& settings, uint32_t layerMask) {
    std::vector<float> vertices;
    std::vector<int> triangles;
    world.StaticTriangles(vertices, triangles, layerMask);
    return Build(vertices, triangles, settings);
}

bool NavMesh::Build(const std::vector<float>& verts, const std::vector<int>& tris, const NavMeshSettings& s) {
    // The old mesh goes before any check, so a failed build leaves Ready() false. Clearing due_
    // keeps a later query from replacing a mesh built by hand.
    data_.reset();
    due_ = false;
    int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones.
    if (nv == 0 || nt == 0 || !(s.cellSize > 0) || !(s.cellHeight > 0)) return false;
    // Recast does not check indices, so one outside the vertices would read foreign memory.
    for (int i : tris)
        if (i < 0 || i >= nv) return false;

    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast counts in cells. Height and radius round up and the climb rounds down, so rounding
    // never lets an agent through where it does not fit. With the defaults, height 2.0 / 0.1 gives
    // 20 cells, climb 0.4 / 0.1 gives 4, and radius 0.5 / 0.2 = 2.5 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas in cells: at 0.2 m a cell, islands under 64 cells (2.56 square metres) are dropped,
    // and regions under 400 cells (16 square metres) are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour takes at most 6 vertices per polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Caps the grid at about 67 million columns before memory is taken for it; at 0.2 m a cell
    // that is a square of some 1638 m a side.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 64L * 1024 * 1024) {
        Log::Error("Navigation: the map is too large for a cell size of {}", s.cellSize);
        return false;
    }

    Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Zero means not walkable; the next call marks only the triangles within the slope limit.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid.p,
                              cfg.walkableClimb))
        return false;
    // The filters work on the solid spans, so they must run before the compact field is built from
    // them.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p))
        return false;
    // Pulls the walkable area in from walls and edges by the agent's radius, so that paths can
    // treat the agent as a point. The regions are cut from what is left, so this comes before
    // them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return false;
    if (!rcBuildDistanceField(&ctx, *chf.p)) return false;
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
    if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p)) return false;
    Owned<rcPolyMesh, rcFreePolyMesh> poly{rcAllocPolyMesh()};
    if (!rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *poly.p)) return false;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
    if (!rcBuildPolyMeshDetail(&ctx, *poly.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail.p))
        return false;
    if (poly.p->npolys == 0) return false;
    for (int i = 0; i < poly.p->npolys; ++i) {
        // Recast leaves the flags at zero, and the filter would then pass no polygon.
        if (poly.p->areas[i] == RC_WALKABLE_AREA) poly.p->flags[i] = WalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = poly.p->verts;
    params.vertCount = poly.p->nverts;
    params.polys = poly.p->polys;
    params.polyAreas = poly.p->areas;
    params.polyFlags = poly.p->flags;
    params.polyCount = poly.p->npolys;
    params.nvp = poly.p->nvp;
    params.detailMeshes = detail.p->meshes;
    params.detailVerts = detail.p->verts;
    params.detailVertsCount = detail.p->nverts;
    params.detailTris = detail.p->tris;
    params.detailTriCount = detail.p->ntris;
    // These three are in metres again, not in cells as in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    std::memcpy(params.bmin, poly.p->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, poly.p->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navSize)) return false;

    auto data = std::make_unique<Data>();
    data->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns navData once init succeeds; after a failure it still
    // has to be freed here.
    if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        return false;
    }
    data->query = dtAllocNavMeshQuery();
    // 2048 is the number of search nodes; a search that runs out of them returns a partial path.
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048))) return false;
    data->filter.setIncludeFlags(WalkFlag);
    // Installed only when complete, so Ready() never sees a half-built mesh.
    data_ = std::move(data);
    return true;
}

std::optional<Vector3> NavMesh::Nearest(Vector3 point, float reach) const {
    BuildIfDue();
    if (!Ready() || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return std::nullopt;
    float center[3] = {point.x, point.y, point.z};
    // Half sizes of a box around the point, not a radius.
    float extents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon still counts as success in Detour, with a zero reference, so both are
    // checked.
    if (dtStatusFailed(data_->query->findNearestPoly(center, extents, &data_->filter, &ref, nearest)) || !ref)
        return std::nullopt;
    return Vector3{nearest[0], nearest[1], nearest[2]};
}

std::vector<Vector3> NavMesh::FindPath(Vector3 start, Vector3 end) const {
    BuildIfDue();
    if (!Ready()) return {};
    // The start and the end may lie up to 2 m sideways and 4 m up or down from the mesh.
    float extents[3] = {2, 4, 2};
    float a[3] = {start.x, start.y, start.z}, b[3] = {end.x, end.y, end.z};
    for (float v : {a[0], a[1], a[2], b[0], b[1], b[2]})
        if (!std::isfinite(v)) return {};
    dtPolyRef from = 0, to = 0;
    float fromPoint[3], toPoint[3];
    dtNavMeshQuery& q = *data_->query;
    if (dtStatusFailed(q.findNearestPoly(a, extents, &data_->filter, &from, fromPoint)) || !from) return {};
    if (dtStatusFailed(q.findNearestPoly(b, extents, &data_->filter, &to, toPoint)) || !to) return {};
    dtPolyRef polys[MaxPolys];
    int count = 0;
    if (dtStatusFailed(q.findPath(from, to, fromPoint, toPoint, &data_->filter, polys, &count, MaxPolys)) ||
        !count)
        return {};
    float target[3] = {toPoint[0], toPoint[1], toPoint[2]};
    // When the end cannot be reached, or the path is longer than MaxPolys, the last polygon is not
    // the goal's. The target then moves to the closest point on that last polygon.
    if (polys[count - 1] != to) q.closestPointOnPoly(polys[count - 1], toPoint, target, nullptr);
    float corners[MaxPolys * 3];
    int cornerCount = 0;
    // Pulls the corridor of polygons tight into corners, the first of them the start point on the
    // mesh.
    q.findStraightPath(fromPoint, target, polys, count, corners, nullptr, nullptr, &cornerCount, MaxPolys);
    std::vector<Vector3> path;
    for (int i = 0; i < cornerCount; ++i)
        path.push_back({corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    return path;
}

}  // namespace vantrel
