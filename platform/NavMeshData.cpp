/*
 * Turns world-space triangles, area boxes and links into finished Detour tiles. The shape
 * functions append to shared arrays, with areas parallel to triangles, and settle the winding,
 * because the bake tells floors from ceilings by the triangle normal. BakeNavMesh checks its
 * input, lays a tile grid over the bounds, hands out search flags and costs, sorts triangles into
 * tiles, then takes the tiles one by one through Recast's stages into Detour data. Inside Recast
 * an area travels as its number plus one, since zero means blocked there; the shift is undone
 * before Detour gets the polygons.
 */
#include "platform/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

namespace torvane {

namespace {

// Never gets a search flag; a volume with this area cuts ground out instead of relabelling it.
constexpr int32_t kNotWalkable = 1;
constexpr int32_t kJumpArea = 2;
constexpr int kVertsPerPoly = 6;  // DT_VERTS_PER_POLYGON

// Adds a triangle of a closed convex shape, wound so that it faces away from
// the shape's centre (the way the rasteriser tells floors from ceilings).
void AddOutward(NavMeshGeometry& g, int32_t a, int32_t b, int32_t c, Vector3 centre, int32_t area) {
  // These references stay valid because the function grows triangles and areas but not vertices.
  const Vector3& va = g.vertices[static_cast<size_t>(a)];
  const Vector3& vb = g.vertices[static_cast<size_t>(b)];
  const Vector3& vc = g.vertices[static_cast<size_t>(c)];
  const Vector3 n = Vector3::Cross(vb - va, vc - va);
  // Slivers have no usable normal. Returning before both inserts keeps triangles and areas in
  // step, three indices to one area.
  if (n.sqrMagnitude() < 1e-12f) return;
  const Vector3 mid = (va + vb + vc) / 3.0f;
  // Swapping two corners flips the normal. Comparing against the centre is enough because the
  // shape is convex: from inside it, each face points away from the centre.
  if (Vector3::Dot(n, mid - centre) < 0.0f) std::swap(b, c);
  g.triangles.insert(g.triangles.end(), {a, b, c});
  g.areas.push_back(area);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Recast reports failures through its context; keep the first message.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string sFirstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // Later errors are often consequences of the first, so they don't replace it. The length is
    // clamped because a negative one would turn into a huge size_t.
    if (category == RC_LOG_ERROR && sFirstError.empty()) sFirstError.assign(msg, static_cast<size_t>(std::max(len, 0)));
  }
};

// Recast's working sets of one tile, freed on every way out.
struct TileWork {
  // Each pointer stays null until its stage has run, and Recast's free functions accept null, so
  // the destructor works after a return or continue at any stage.
  rcHeightfield* pSolid = nullptr;
  rcCompactHeightfield* pCompact = nullptr;
  rcContourSet* pContours = nullptr;
  rcPolyMesh* pMesh = nullptr;
  rcPolyMeshDetail* pDetail = nullptr;
  ~TileWork() {
    rcFreeHeightField(pSolid);
    rcFreeCompactHeightfield(pCompact);
    rcFreeContourSet(pContours);
    rcFreePolyMesh(pMesh);
    rcFreePolyMeshDetail(pDetail);
  }
};

// Footprint of a box on the ground plane (convex hull of its corners) and
// its height range, for marking an area.
struct Footprint {
  // Holds fewer than three points when the box has no area seen from above; the bake skips such
  // footprints.
  std::vector<float> verts;  // x, y, z per point
  float hmin = 0.0f, hmax = 0.0f;
  float xmin = 0.0f, xmax = 0.0f, zmin = 0.0f, zmax = 0.0f;
};

// Projects the eight rotated corners onto x, z and wraps them in a convex hull. The height range
// spans all corners, so a tilted box marks its full height over its whole shadow, not just the
// tilted volume.
Footprint BoxFootprint(const NavMeshGeometry::Volume& v) {
  std::vector<Vector3> pts;
  const Vector3 h = v.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sign per axis: i = 5 (binary 101) gives +x, -y, +z.
    const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    pts.push_back(v.center + v.rotation * local);
  }
  Footprint f;
  f.hmin = f.hmax = pts[0].y;
  for (const Vector3& p : pts) {
    f.hmin = std::min(f.hmin, p.y);
    f.hmax = std::max(f.hmax, p.y);
  }
  // Monotone chain over x, z.
  std::sort(pts.begin(), pts.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  // Positive when o, a, b turn from the x axis towards z. The chains pop on zero too, which
  // removes collinear points and duplicates: the top and bottom corners of an unrotated box
  // coincide in x, z, so its eight points shrink to four.
  auto cross = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
  // The lower chain holds at most eight points and the upper one pushes seven more, so 16 entries
  // suffice.
  std::vector<Vector3> hull(16);
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0f) --k;
    hull[k++] = pts[i];
  }
  // Walks back from the second to last point, as the last one already ends the lower chain. The
  // bound t = k + 1 stops the upper chain from popping points of the lower one.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0f) --k;
    hull[k++] = pts[i - 1];
  }
  // The upper chain ends on the point the lower one began with, so the repeated entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  f.xmin = f.xmax = hull.empty() ? 0.0f : hull[0].x;
  f.zmin = f.zmax = hull.empty() ? 0.0f : hull[0].z;
  for (const Vector3& p : hull) {
    f.verts.insert(f.verts.end(), {p.x, f.hmin, p.z});
    f.xmin = std::min(f.xmin, p.x);
    f.xmax = std::max(f.xmax, p.x);
    f.zmin = std::min(f.zmin, p.z);
    f.zmax = std::max(f.zmax, p.z);
  }
  return f;
}

// Smallest power of two not below v; 1 for anything up to 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds down, so it is exact for the powers of two that NextPow2 returns.
int Log2(int v) {
  int r = 0;
  while ((1 << (r + 1)) <= v) ++r;
  return r;
}

// Returning false lets a caller report and leave in one statement; error may be null when the
// reason isn't wanted.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

// ---- NavMeshGeometry ----

void NavMeshGeometry::AddBox(const Matrix4x4& toWorld, Vector3 localCenter, Vector3 localSize, int32_t area) {
  // Read before the corners are added, so that corner numbers 0 to 7 can be shifted onto the new
  // vertices.
  const int32_t base = static_cast<int32_t>(vertices.size());
  const Vector3 h = localSize * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    vertices.push_back(toWorld.MultiplyPoint(localCenter + local));
  }
  // Transformed like the corners, so the outward test holds even when toWorld mirrors the box.
  const Vector3 centre = toWorld.MultiplyPoint(localCenter);
  // Corner i has x from bit 0, y from bit 1, z from bit 2.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                       {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}};
  // Each row walks around its face, so the diagonal from the first to the third corner splits it:
  // 0, 1, 3, 2 becomes 0, 1, 3 and 0, 3, 2. The rows don't share one winding; AddOutward turns
  // each triangle as needed.
  for (const auto& f : kFaces) {
    AddOutward(*this, base + f[0], base + f[1], base + f[2], centre, area);
    AddOutward(*this, base + f[0], base + f[2], base + f[3], centre, area);
  }
}

void NavMeshGeometry::AddRound(const Matrix4x4& toWorld, Vector3 localCenter, float radius, float height, int axis,
                               int32_t area) {
  constexpr int kAround = 12;
  constexpr int kHalfRings = 3;  // rings from a pole to the equator
  axis = std::clamp(axis, 0, 2);
  Vector3 up, a, b;
  // The other two axes follow cyclically: for axis 1, up is Y, a is Z and b is X.
  up[axis] = 1.0f;
  a[(axis + 1) % 3] = 1.0f;
  b[(axis + 2) % 3] = 1.0f;
  // Half of the straight part between the caps. Height 2 with radius 0.5 gives 0.5; a height of at
  // most twice the radius gives 0, which makes a sphere.
  const float halfLength = std::max(0.0f, height * 0.5f - radius);
  const int32_t base = static_cast<int32_t>(vertices.size());
  // Rings from the lower pole up: the lower cap, then the upper one.
  int rings = 0;
  // Two halves of four rings with twelve points each make 96 vertices. Latitudes run -90, -60,
  // -30, 0 and then 0, 30, 60, 90 degrees. The equator appears twice on purpose: the band between
  // its two rings is the capsule's side, and on a sphere it collapses and AddOutward drops it.
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= kHalfRings; ++r) {
      const float lat =
          half == 0 ? -Mathf::PI * 0.5f + Mathf::PI * 0.5f * r / kHalfRings : Mathf::PI * 0.5f * r / kHalfRings;
      const float offset = half == 0 ? -halfLength : halfLength;
      for (int s = 0; s < kAround; ++s) {
        const float lon = 2.0f * Mathf::PI * s / kAround;
        const Vector3 local = localCenter + up * (offset + radius * std::sin(lat)) +
                              (a * std::cos(lon) + b * std::sin(lon)) * (radius * std::cos(lat));
        vertices.push_back(toWorld.MultiplyPoint(local));
      }
      ++rings;
    }
  }
  const Vector3 centre = toWorld.MultiplyPoint(localCenter);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < kAround; ++s) {
      // The modulo closes the ring, joining point 11 to point 0. The j indices are the same points
      // one ring further up.
      const int32_t i0 = base + r * kAround + s, i1 = base + r * kAround + (s + 1) % kAround;
      const int32_t j0 = i0 + kAround, j1 = i1 + kAround;
      AddOutward(*this, i0, i1, j1, centre, area);
      AddOutward(*this, i0, j1, j0, centre, area);
    }
}

int NavMeshGeometry::AddMesh(std::span<const Vector3> verts, std::span<const int32_t> tris, const Matrix4x4& toWorld,
                             int32_t area) {
  // Indices are checked against the incoming vertex count before base is added; afterwards a bad
  // one could point into another shape's vertices.
  const int32_t base = static_cast<int32_t>(vertices.size());
  const int32_t n = static_cast<int32_t>(verts.size());
  for (const Vector3& v : verts) vertices.push_back(toWorld.MultiplyPoint(v));
  // A mirroring placement turns the winding over; turn it back.
  const Vector3 x = toWorld.MultiplyVector(Vector3::right());
  const Vector3 y = toWorld.MultiplyVector(Vector3::up());
  const Vector3 z = toWorld.MultiplyVector(Vector3::forward());
  // The triple product of the transformed axes is negative for a mirroring matrix. A scale of (-1,
  // 1, 1) gives x cross y = (0, 0, -1), and its dot product with z is -1.
  const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
  int kept = 0;
  // One or two leftover indices at the end are ignored.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const int32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (mirrored)
      triangles.insert(triangles.end(), {base + a, base + c, base + b});
    else
      triangles.insert(triangles.end(), {base + a, base + b, base + c});
    areas.push_back(area);
    ++kept;
  }
  return kept;
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
  // The other geometry's indices count from its own first vertex, so they shift by the number of
  // vertices already here. Triangles and areas must be appended together to stay parallel.
  const int32_t base = static_cast<int32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (int32_t i : other.triangles) triangles.push_back(base + i);
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
  volumes.insert(volumes.end(), other.volumes.begin(), other.volumes.end());
  links.insert(links.end(), other.links.begin(), other.links.end());
}

void NavMeshGeometry::Clear() {
  vertices.clear();
  triangles.clear();
  areas.clear();
  volumes.clear();
  links.clear();
}

// ---- the build ----

bool BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s, NavMeshData& out, std::string* error) {
  // The negated comparisons refuse NaN as well, which a plain "<= 0" test would let through; the
  // sum catches infinite values.
  if (!(s.agentRadius > 0.0f) || !(s.agentHeight > 0.0f) || !(s.agentSlope > 0.0f && s.agentSlope < 90.0f) ||
      !(s.agentClimb >= 0.0f) || !std::isfinite(s.agentRadius + s.agentHeight + s.agentClimb))
    return Fail(error, "navigation build: the agent settings are out of range");
  if (!geometry.HasSolids()) return Fail(error, "navigation build: no geometry to build from");
  for (const Vector3& v : geometry.vertices)
    if (!Finite(v)) return Fail(error, "navigation build: the geometry has a point that is not a number");

  // Without a voxel size, a third of the radius is used: 0.5 gives cells of about 0.167, half as
  // high (0.083). The floor of 0.01 bounds the grid for tiny agents.
  const float cs = std::max(s.voxelSize > 0.0f ? s.voxelSize : s.agentRadius / 3.0f, 0.01f);
  const float ch = cs * 0.5f;
  const int tileSize = s.tileSize > 0 ? std::clamp(s.tileSize, 16, 1024) : 128;
  // Rounding goes against the agent: height 1.9 needs 22.8 cells and takes 23, climb 0.4 covers
  // 4.8 cells and takes 4. The small subtraction for the radius keeps 0.5 / 0.1667 at 3 cells when
  // float error lands just above 3.
  const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
  const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs - 1e-3f));
  // Each tile is voxelised with this margin, so that erosion and region building see the
  // surroundings and neighbouring tiles meet in matching edges. A radius of 3 cells gives 6.
  const int borderSize = walkableRadius + 3;
  const float tileWorld = static_cast<float>(tileSize) * cs;

  // Bounds of everything, links included, with head room above.
  Vector3 bmin = geometry.vertices[0], bmax = geometry.vertices[0];
  for (const Vector3& v : geometry.vertices) {
    bmin = Vector3::Min(bmin, v);
    bmax = Vector3::Max(bmax, v);
  }
  for (const auto& l : geometry.links) {
    if (!Finite(l.start) || !Finite(l.end)) continue;
    bmin = Vector3::Min(bmin, Vector3::Min(l.start, l.end));
    bmax = Vector3::Max(bmax, Vector3::Max(l.start, l.end));
  }
  // One cell below the lowest point keeps the lowest floor off the bottom of the grid; the room
  // above leaves space for an agent on the highest floor.
  bmin.y -= ch;
  bmax.y += s.agentHeight;
  // Checked before the sizes become integers. The vertical limit is Recast's: a span stores its
  // height in a few bits.
  if ((bmax.x - bmin.x) / cs > 1e6f || (bmax.z - bmin.z) / cs > 1e6f || (bmax.y - bmin.y) / ch > RC_SPAN_MAX_HEIGHT)
    return Fail(error, "navigation build: the geometry is too large for the voxel size");
  int gridW = 0, gridH = 0;
  const float fmin[3] = {bmin.x, bmin.y, bmin.z}, fmax[3] = {bmax.x, bmax.y, bmax.z};
  rcCalcGridSize(fmin, fmax, cs, &gridW, &gridH);
  // Rounds up: 200 cells with tiles of 128 need 2 tiles. At least one tile remains for geometry
  // that has no extent along an axis.
  const int tilesX = std::max(1, (gridW + tileSize - 1) / tileSize);
  const int tilesZ = std::max(1, (gridH + tileSize - 1) / tileSize);
  // Multiplied in 64 bits because the tile counts alone can overflow an int. The cap of 16384
  // tiles leaves at least 8 of the 22 reference bits for polygons.
  if (static_cast<int64_t>(tilesX) * tilesZ > (1 << 14))
    return Fail(error, "navigation build: the geometry is too large for the voxel size");
  // 5 by 3 tiles make 15, rounded up to 16, hence 4 bits.
  const int tileBits = Log2(NextPow2(tilesX * tilesZ));

  // Search flags: one bit per area in use, in order of first use.
  out = NavMeshData{};
  // out has just been reset, so a failure from here on leaves it partly filled, while the checks
  // above leave it untouched.
  out.settings = s;
  int nextBit = 0;
  bool tooManyAreas = false;
  // Areas used in the order 0, 0, 3 get flag 1 for area 0 and flag 2 for area 3. Area 1 and
  // numbers outside 0..31 are passed over.
  auto useArea = [&](int32_t area) {
    if (area < 0 || area > 31 || area == kNotWalkable || out.areaFlags[static_cast<size_t>(area)]) return;
    // Fifteen bits are available because the sixteenth is kLinkFlag.
    if (nextBit >= 15) {
      tooManyAreas = true;
      return;
    }
    out.areaFlags[static_cast<size_t>(area)] = static_cast<uint16_t>(1u << nextBit++);
  };
  for (int32_t a : geometry.areas) useArea(a);
  for (const auto& v : geometry.volumes) useArea(v.area);
  for (const auto& l : geometry.links) useArea(l.area);
  if (tooManyAreas) return Fail(error, "navigation build: more than 15 areas in one mesh");
  for (size_t i = 0; i < out.areaCosts.size(); ++i) out.areaCosts[i] = 1.0f;
  // Crossing a jump area counts as twice its length unless the caller changes the cost.
  out.areaCosts[kJumpArea] = 2.0f;

  // Links: usable ones only; an override cost gets a spare area of its own.
  struct LinkIn {
    // One link laid out as Detour wants it, start then end; the tile loop copies it into parallel
    // arrays.
    float verts[6];
    float radius;
    uint16_t flags;
    uint8_t area;
    uint8_t dir;
    uint32_t id;
  };
  std::vector<LinkIn> links;
  // Spare areas run from 32 to 63. Once they are used up, a further link with an override falls
  // back to the cost of its own area.
  int spareArea = 32;
  for (const auto& l : geometry.links) {
    if (l.area < 0 || l.area > 31 || l.area == kNotWalkable || !Finite(l.start) || !Finite(l.end)) continue;
    NavMeshData::Link link{l.start, l.end, l.area, l.area, l.component};
    if (l.costOverride >= 0.0f && spareArea < 64) {
      link.polyArea = spareArea++;
      // Detour multiplies an area's cost by the distance travelled, so the override is divided by
      // the length: 10 over a link of 5 becomes 2 per unit and adds up to 10 again. The minimum
      // length avoids dividing by zero.
      out.areaCosts[static_cast<size_t>(link.polyArea)] =
          l.costOverride / std::max(Vector3::Distance(l.start, l.end), 0.01f);
    }
    out.links.push_back(link);
    LinkIn in{};
    const float v[6] = {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z};
    std::memcpy(in.verts, v, sizeof v);
    in.radius = s.agentRadius * 2.0f;
    // Flags come from the author's area, not the spare one, so area masks treat a link with an
    // override like its siblings.
    in.flags = static_cast<uint16_t>(out.areaFlags[static_cast<size_t>(l.area)] | NavMeshData::kLinkFlag);
    in.area = static_cast<uint8_t>(link.polyArea);
    in.dir = l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0;
    // Taken after the push, so ids start at 1 and zero doesn't name a link.
    in.id = static_cast<uint32_t>(out.links.size());
    links.push_back(in);
  }

  // Triangles for the rasteriser: walkable ones carry their area plus one,
  // the rest (steep, area 1) block without being walked on.
  const float walkableCos = std::cos(s.agentSlope * Mathf::Deg2Rad);
  std::vector<float> verts;
  verts.reserve(geometry.vertices.size() * 3);
  for (const Vector3& v : geometry.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
  const size_t triCount = geometry.triangles.size() / 3;
  // Blocked is the starting value; a triangle must pass the test below to become walkable.
  std::vector<uint8_t> triAreas(triCount, RC_NULL_AREA);
  // Each triangle goes to every tile its bounds (with the tile border) touch.
  std::vector<std::vector<int32_t>> buckets(static_cast<size_t>(tilesX * tilesZ));
  const float border = static_cast<float>(borderSize) * cs;
  for (size_t t = 0; t < triCount; ++t) {
    const Vector3& a = geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3])];
    const Vector3& b = geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 1])];
    const Vector3& c = geometry.vertices[static_cast<size_t>(geometry.triangles[t * 3 + 2])];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float len = n.magnitude();
    const int32_t area = t < geometry.areas.size() ? geometry.areas[t] : 0;
    // The normal's height is compared with the slope's cosine: a 45 degree limit gives 0.707, a
    // level floor has 1, a ceiling is negative. This is why winding matters when geometry is
    // added. The plus one keeps area 0 apart from RC_NULL_AREA.
    if (len > 0.0f && n.y / len > walkableCos && area >= 0 && area <= 31 && area != kNotWalkable)
      triAreas[t] = static_cast<uint8_t>(area + 1);
    // Widened by the border because a neighbour voxelises that far into this tile. With tiles of
    // 21.33 and a border of 1, a triangle spanning x 20.5 to 21 from the grid's origin reaches 22
    // and goes to tiles 0 and 1.
    const float x0 = std::min({a.x, b.x, c.x}) - border, x1 = std::max({a.x, b.x, c.x}) + border;
    const float z0 = std::min({a.z, b.z, c.z}) - border, z1 = std::max({a.z, b.z, c.z}) + border;
    // The widened bounds can stick out of the grid, hence the clamp to existing tiles.
    const int tx0 = std::clamp(static_cast<int>(std::floor((x0 - bmin.x) / tileWorld)), 0, tilesX - 1);
    const int tx1 = std::clamp(static_cast<int>(std::floor((x1 - bmin.x) / tileWorld)), 0, tilesX - 1);
    const int tz0 = std::clamp(static_cast<int>(std::floor((z0 - bmin.z) / tileWorld)), 0, tilesZ - 1);
    const int tz1 = std::clamp(static_cast<int>(std::floor((z1 - bmin.z) / tileWorld)), 0, tilesZ - 1);
    for (int tz = tz0; tz <= tz1; ++tz)
      for (int tx = tx0; tx <= tx1; ++tx)
        buckets[static_cast<size_t>(tz * tilesX + tx)].push_back(static_cast<int32_t>(t));
  }

  std::vector<Footprint> footprints;
  std::vector<uint8_t> footprintAreas;
  for (const auto& v : geometry.volumes) {
    if (v.area < 0 || v.area > 31) continue;
    footprints.push_back(BoxFootprint(v));
    // Pushed together with the footprint, so both lists share one index.
    footprintAreas.push_back(v.area == kNotWalkable ? RC_NULL_AREA : static_cast<uint8_t>(v.area + 1));
  }

  BuildContext ctx;
  std::vector<int> tileTris;
  std::vector<uint8_t> tileAreas;
  std::vector<float> linkVerts, linkRadii;
  std::vector<uint16_t> linkFlags;
  std::vector<uint8_t> linkAreas, linkDirs;
  std::vector<uint32_t> linkIds;
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const auto& bucket = buckets[static_cast<size_t>(tz * tilesX + tx)];
      // A tile no triangle reaches produces no data; the finished mesh may have gaps in its grid.
      if (bucket.empty()) continue;
      rcConfig cfg{};
      cfg.cs = cs;
      cfg.ch = ch;
      cfg.walkableSlopeAngle = s.agentSlope;
      cfg.walkableHeight = walkableHeight;
      cfg.walkableClimb = walkableClimb;
      cfg.walkableRadius = walkableRadius;
      cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
      cfg.maxSimplificationError = 1.3f;
      // The setting is an area in world units, so it is divided by the area of one cell;
      // mergeRegionArea is already in cells.
      cfg.minRegionArea = static_cast<int>(std::max(0.0f, s.minRegionArea) / (cs * cs));
      cfg.mergeRegionArea = 400;
      cfg.maxVertsPerPoly = kVertsPerPoly;
      cfg.tileSize = tileSize;
      cfg.borderSize = borderSize;
      // The margin lies on both sides: 128 + 2 * 6 = 140 cells. The bounds below must grow by the
      // same amount or the cells would no longer line up with the grid.
      cfg.width = tileSize + borderSize * 2;
      cfg.height = tileSize + borderSize * 2;
      cfg.detailSampleDist = cs * 6.0f;
      cfg.detailSampleMaxError = ch;
      const float tminX = bmin.x + tx * tileWorld, tminZ = bmin.z + tz * tileWorld;
      cfg.bmin[0] = tminX - border;
      cfg.bmin[1] = bmin.y;
      cfg.bmin[2] = tminZ - border;
      cfg.bmax[0] = tminX + tileWorld + border;
      cfg.bmax[1] = bmax.y;
      cfg.bmax[2] = tminZ + tileWorld + border;

      TileWork w;
      w.pSolid = rcAllocHeightfield();
      if (!w.pSolid || !rcCreateHeightfield(&ctx, *w.pSolid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs, ch))
        return Fail(error, "navigation build: out of memory");
      tileTris.clear();
      tileAreas.clear();
      // The copied indices still refer to the vertex array shared by all tiles, so vertices
      // needn't be copied per tile.
      for (int32_t t : bucket) {
        const size_t i = static_cast<size_t>(t) * 3;
        tileTris.insert(tileTris.end(), {geometry.triangles[i], geometry.triangles[i + 1], geometry.triangles[i + 2]});
        tileAreas.push_back(triAreas[static_cast<size_t>(t)]);
      }
      if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(geometry.vertices.size()), tileTris.data(),
                                tileAreas.data(), static_cast<int>(tileAreas.size()), *w.pSolid, walkableClimb))
        return Fail(error, "navigation build: " + (ctx.sFirstError.empty() ? "rasterising failed" : ctx.sFirstError));
      // This filter makes low steps within climbing height walkable again, so it has to run before
      // the ledge filter, whose result it could otherwise undo.
      rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *w.pSolid);
      rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *w.pSolid);
      rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *w.pSolid);
      w.pCompact = rcAllocCompactHeightfield();
      if (!w.pCompact || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *w.pSolid, *w.pCompact))
        return Fail(error, "navigation build: out of memory");
      // The solid field is no longer needed and is freed early to lower the peak memory. Nulling
      // the pointer stops TileWork's destructor from freeing it twice.
      rcFreeHeightField(w.pSolid);
      w.pSolid = nullptr;
      // Area boxes mark before the erosion, so "not walkable" keeps agents
      // a radius away as a wall does.
      for (size_t i = 0; i < footprints.size(); ++i) {
        const Footprint& f = footprints[i];
        // Nine floats are three points, the least that encloses any ground. The bounds test skips
        // boxes that miss this tile and its margin.
        if (f.verts.size() < 9 || f.xmax < cfg.bmin[0] || f.xmin > cfg.bmax[0] || f.zmax < cfg.bmin[2] ||
            f.zmin > cfg.bmax[2])
          continue;
        // Recast leaves blocked cells as they are, so a volume can't make steep or cut-out ground
        // walkable. Where boxes with ordinary areas overlap, the later one wins.
        rcMarkConvexPolyArea(&ctx, f.verts.data(), static_cast<int>(f.verts.size() / 3), f.hmin, f.hmax,
                             footprintAreas[i], *w.pCompact);
      }
      // The order is fixed: the distance field must measure the eroded area, and the regions grow
      // from that field.
      if (!rcErodeWalkableArea(&ctx, walkableRadius, *w.pCompact) || !rcBuildDistanceField(&ctx, *w.pCompact) ||
          !rcBuildRegions(&ctx, *w.pCompact, borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail(error, "navigation build: " + (ctx.sFirstError.empty() ? "regions failed" : ctx.sFirstError));
      w.pContours = rcAllocContourSet();
      if (!w.pContours || !rcBuildContours(&ctx, *w.pCompact, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.pContours))
        return Fail(error, "navigation build: " + (ctx.sFirstError.empty() ? "contours failed" : ctx.sFirstError));
      // No contours means no walkable ground here, which isn't an error; w frees its buffers on
      // the way to the next tile.
      if (w.pContours->nconts == 0) continue;
      w.pMesh = rcAllocPolyMesh();
      if (!w.pMesh || !rcBuildPolyMesh(&ctx, *w.pContours, kVertsPerPoly, *w.pMesh))
        return Fail(error, "navigation build: " + (ctx.sFirstError.empty() ? "polygons failed" : ctx.sFirstError));
      w.pDetail = rcAllocPolyMeshDetail();
      if (!w.pDetail || !rcBuildPolyMeshDetail(&ctx, *w.pMesh, *w.pCompact, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *w.pDetail))
        return Fail(error, "navigation build: " + (ctx.sFirstError.empty() ? "detail failed" : ctx.sFirstError));
      // Must come before the Detour call, which refuses a tile without polygons and would fail the
      // whole bake.
      if (w.pMesh->npolys == 0) continue;
      for (int i = 0; i < w.pMesh->npolys; ++i) {
        // Takes the plus one off again: a Recast area of 4 becomes area 3 with area 3's search
        // flag, which the query filters test.
        const int ra = w.pMesh->areas[i];
        const int area = ra >= 1 && ra <= 32 ? ra - 1 : 0;
        w.pMesh->areas[i] = static_cast<uint8_t>(area);
        w.pMesh->flags[i] = out.areaFlags[static_cast<size_t>(area)];
      }

      // The links that start in this tile.
      linkVerts.clear();
      linkRadii.clear();
      linkFlags.clear();
      linkAreas.clear();
      linkDirs.clear();
      linkIds.clear();
      for (const LinkIn& l : links) {
        // The upper bounds are exclusive, so a link starting on the seam between two tiles isn't
        // stored in both.
        if (l.verts[0] < tminX || l.verts[0] >= tminX + tileWorld || l.verts[2] < tminZ ||
            l.verts[2] >= tminZ + tileWorld)
          continue;
        linkVerts.insert(linkVerts.end(), l.verts, l.verts + 6);
        linkRadii.push_back(l.radius);
        linkFlags.push_back(l.flags);
        linkAreas.push_back(l.area);
        linkDirs.push_back(l.dir);
        linkIds.push_back(l.id);
      }

      dtNavMeshCreateParams p{};
      // The parameters just point at the Recast buffers and link arrays, which must live until
      // dtCreateNavMeshData has copied them.
      p.verts = w.pMesh->verts;
      p.vertCount = w.pMesh->nverts;
      p.polys = w.pMesh->polys;
      p.polyAreas = w.pMesh->areas;
      p.polyFlags = w.pMesh->flags;
      p.polyCount = w.pMesh->npolys;
      p.nvp = w.pMesh->nvp;
      p.detailMeshes = w.pDetail->meshes;
      p.detailVerts = w.pDetail->verts;
      p.detailVertsCount = w.pDetail->nverts;
      p.detailTris = w.pDetail->tris;
      p.detailTriCount = w.pDetail->ntris;
      p.offMeshConVerts = linkVerts.data();
      p.offMeshConRad = linkRadii.data();
      p.offMeshConFlags = linkFlags.data();
      p.offMeshConAreas = linkAreas.data();
      p.offMeshConDir = linkDirs.data();
      p.offMeshConUserID = linkIds.data();
      p.offMeshConCount = static_cast<int>(linkIds.size());
      p.walkableHeight = s.agentHeight;
      p.walkableRadius = s.agentRadius;
      // Uses the climb as rounded to whole cells, so that Detour joins tiles by the same limit the
      // voxels were built with.
      p.walkableClimb = static_cast<float>(walkableClimb) * ch;
      p.tileX = tx;
      p.tileY = tz;
      p.tileLayer = 0;
      // Taken from the polygon mesh because its bounds no longer include the margin, unlike cfg's;
      // the vertices count from this corner.
      std::memcpy(p.bmin, w.pMesh->bmin, sizeof p.bmin);
      std::memcpy(p.bmax, w.pMesh->bmax, sizeof p.bmax);
      p.cs = cs;
      p.ch = ch;
      p.buildBvTree = true;
      unsigned char* data = nullptr;
      int size = 0;
      if (!dtCreateNavMeshData(&p, &data, &size))
        return Fail(error, "navigation build: a tile has too many vertices; use a smaller tile size");
      // Detour's allocator owns the block, so it is copied into a vector and given back with
      // dtFree.
      out.tiles.emplace_back(data, data + size);
      dtFree(data);
    }
  }
  if (out.tiles.empty()) return Fail(error, "navigation build: nothing walkable in the geometry");

  // Tile numbers were counted from this corner with this tile size, so the runtime mesh has to use
  // the same values.
  out.origin = bmin;
  out.tileWidth = tileWorld;
  out.tileHeight = tileWorld;
  out.maxTiles = 1 << tileBits;
  // Tile and polygon numbers share 22 bits of Detour's 32-bit reference; the other 10 hold its
  // salt. With 4 tile bits that is 16 tiles of up to 262144 polygons.
  out.maxPolys = 1 << (22 - tileBits);
  const float across = std::max(2.0f * s.agentRadius, 1.0f);
  out.placementExtents = Vector3{across, std::max(s.agentHeight, 1.0f), across};
  return true;
}

}  // namespace torvane
