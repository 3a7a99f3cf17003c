#include "platform/navigation/detail/MeshBuild.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace engine::detail {

namespace {

// The one walkable area kind and the one polygon flag the crowd's filter lets through.
constexpr unsigned char kWalkArea = RC_WALKABLE_AREA;
constexpr unsigned short kWalkFlag = 1;
// Detour takes at most six corners per polygon.
constexpr int kVertsPerPoly = 6;

// Recast objects must go back through Recast's own free functions; one overload per type lets
// Owned release them on an early return.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, RecastDeleter>;

struct MeshData {
  unsigned char* data = nullptr;  // dtAlloc'd
  int size = 0;
  std::string failure;  // why there is no data
};

MeshData fail(std::string why) { return {nullptr, 0, std::move(why)}; }

// Recast turns quotients of these into whole numbers without a check: every one is checked
// here first, in double, since a value past its range is undefined behaviour there (then a
// crash or an allocation of the whole address space).
constexpr double kSmallestCell = 1e-3;
constexpr double kLargestCell = 1e3;
// One tile: Detour's polygon references hold a limited count of vertices per tile.
constexpr double kMostCellsAcross = 4096;
constexpr double kMostCellsUp = RC_SPAN_MAX_HEIGHT;  // a span's height has that many steps
constexpr double kMostErosionCells = 127;             // the erosion threshold is twice this, in a byte
constexpr double kMostCellsAway = 1 << 30;            // how far a vertex may lie from the area

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Why the settings, the area or the geometry cannot be built from; empty when they can.
std::string refusal(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& s) {
  for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.maxClimb, s.maxSlope})
    if (!std::isfinite(v)) return "a setting is not a finite number";
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || !(s.agentRadius >= 0))
    return "the cell sizes and the agent height must be above 0";
  const double cs = s.cellSize, ch = s.cellHeight;
  if (cs < kSmallestCell || cs > kLargestCell || ch < kSmallestCell || ch > kLargestCell)
    return "the cell sizes must lie between 0.001 and 1000";
  if (!(s.maxClimb >= 0) || !(s.maxSlope >= 0 && s.maxSlope <= 90))
    return "the highest step must be 0 or more and the slope 0 to 90 degrees";
  if (s.agentHeight / ch > kMostCellsUp || s.maxClimb / ch > kMostCellsUp || s.agentRadius / cs > kMostErosionCells)
    return "the agent is too large for the cell size";
  if (!finite(min) || !finite(max) || !finite(max - min)) return "the area is not a finite box";
  if (!(max.x > min.x) || !(max.y > min.y) || !(max.z > min.z)) return "the area is empty";
  const Vec3 extent = max - min;
  if (extent.x / cs > kMostCellsAcross || extent.z / cs > kMostCellsAcross)
    return "the area is too large for its cell size";
  if (extent.y / ch > kMostCellsUp) return "the area is too tall for its cell height";
  if (extent.x / cs < 0.5 || extent.z / cs < 0.5) return "the area is smaller than one cell";
  if (geometry.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3) ||
      geometry.triangles.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return "there are too many triangles";
  for (const Vec3& v : geometry.vertices) {
    if (!finite(v)) return "a vertex is not a finite number";
    const double dx = std::fabs(static_cast<double>(v.x) - min.x), dz = std::fabs(static_cast<double>(v.z) - min.z);
    const double dy = std::fabs(static_cast<double>(v.y) - min.y);
    if (std::max(dx, dz) / cs > kMostCellsAway || dy / ch > kMostCellsAway)
      return "a vertex lies too far from the area";
  }
  const auto vertexCount = static_cast<int>(geometry.vertices.size());
  for (int index : geometry.triangles)
    if (index < 0 || index >= vertexCount) return "a triangle names a vertex that is not there";
  if (geometry.triangles.size() < 3) return "there are no triangles";
  return {};
}

MeshData build(const NavGeometry& geometry, Vec3 min, Vec3 max, const NavMeshSettings& s) {
  if (std::string why = refusal(geometry, min, max, s); !why.empty()) return fail(std::move(why));
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = 6 * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  const float bmin[3] = {min.x, min.y, min.z};
  const float bmax[3] = {max.x, max.y, max.z};
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  std::vector<float> verts(static_cast<std::size_t>(vertexCount) * 3);
  for (int i = 0; i < vertexCount; ++i) {
    const Vec3& v = geometry.vertices[static_cast<std::size_t>(i)];
    verts[static_cast<std::size_t>(i) * 3] = v.x;
    verts[static_cast<std::size_t>(i) * 3 + 1] = v.y;
    verts[static_cast<std::size_t>(i) * 3 + 2] = v.z;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);

  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("no memory for the height field");
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, geometry.triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, geometry.triangles.data(), areas.data(), triangleCount,
                            *solid, cfg.walkableClimb))
    return fail("the triangles could not be sampled");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("no memory for the compact height field");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("the walkable area could not be eroded");
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("the walkable area could not be split into regions");

  Owned<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("the outlines could not be traced");
  Owned<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
    return fail("the polygons could not be made");
  Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return fail("the height detail could not be made");
  if (poly->npolys == 0) return fail("nothing is walkable");
  if (poly->nverts >= 0xffff) return fail("too many vertices for one tile");

  for (int i = 0; i < poly->npolys; ++i) {
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->areas[i] = kWalkArea;
    poly->flags[i] = poly->areas[i] == kWalkArea ? kWalkFlag : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  MeshData out;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("Detour refused the polygons");
  return out;
}

}  // namespace

std::shared_ptr<const MeshBytes> buildMeshData(const NavGeometry& geometry, Vec3 min, Vec3 max,
                                               const NavMeshSettings& settings, std::string& failure) {
  MeshData made = build(geometry, min, max, settings);
  if (!made.data) {
    failure = std::move(made.failure);
    return nullptr;
  }
  auto bytes = std::make_shared<const MeshBytes>(made.data, made.data + made.size);
  dtFree(made.data);
  return bytes;
}

}  // namespace engine::detail
