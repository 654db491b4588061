#pragma once
// Engine-layer internal: what a navigation mesh is built from (world-space
// triangles with areas, area boxes, links) and what the build hands to the
// runtime: finished tiles, ready to be added to a mesh, with the tables that
// map areas to search flags and links back to their authors.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/NavMesh.h"
#include "platform/Object.h"

namespace torvane {

class OffMeshLink;
class Scene;

struct NavMeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;  // three indices per triangle
  std::vector<int32_t> areas;      // one per triangle

  struct Volume {
    Vector3 center;
    Vector3 size;
    Quaternion rotation;
    int32_t area = 0;
  };
  std::vector<Volume> volumes;

  struct Link {
    Vector3 start;
    Vector3 end;
    bool bidirectional = true;
    int32_t area = 0;
    float costOverride = -1.0f;
    Ref<OffMeshLink> component;  // null for links added by code
  };
  std::vector<Link> links;

  // A box given by a placement and its local centre and size.
  void AddBox(const Matrix4x4& toWorld, Vector3 localCenter, Vector3 localSize, int32_t area);
  // A closed round shape: a sphere, or (height above twice the radius) a
  // capsule along the local axis (0 X, 1 Y, 2 Z), in local space.
  void AddRound(const Matrix4x4& toWorld, Vector3 localCenter, float radius, float height, int axis, int32_t area);
  // Triangles with an index out of range are dropped; returns how many were kept.
  int AddMesh(std::span<const Vector3> vertices, std::span<const int32_t> triangles, const Matrix4x4& toWorld,
              int32_t area);
  void Append(const NavMeshGeometry& other);
  void Clear();
  bool HasSolids() const { return !triangles.empty(); }
};

struct NavMeshData {
  NavMeshBuildSettings settings;
  Vector3 origin;
  float tileWidth = 0.0f;
  float tileHeight = 0.0f;
  int maxTiles = 0;
  int maxPolys = 0;
  std::vector<std::vector<uint8_t>> tiles;  // each one a finished tile

  // Search flag of each area present in the mesh (0: not present). Link
  // polygons carry their area's flag and kLinkFlag as well.
  static constexpr uint16_t kLinkFlag = 0x8000;
  std::array<uint16_t, 32> areaFlags{};

  // Links by their id minus one. A link's polygon area is its own area, or
  // one of the spare areas 32..63 when it has a cost override.
  struct Link {
    Vector3 start;
    Vector3 end;
    int32_t area = 0;
    int32_t polyArea = 0;
    Ref<OffMeshLink> component;
  };
  std::vector<Link> links;
  std::array<float, 64> areaCosts{};  // cost of each polygon area (filled by the build)

  // How far around a point the mesh is looked for when an agent or a path
  // end is placed on it (half sizes).
  Vector3 placementExtents;
};

// Runs the build. False with the reason when nothing usable came out.
bool BakeNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, NavMeshData& out,
                 std::string* error);

// What the scene marks: the colliders of its enabled surfaces (agent type 0),
// its modifier volumes and its links (active and enabled ones only).
void GatherSceneGeometry(Scene& scene, NavMeshGeometry& out);
// The solid, enabled colliders of the scene on the layers of the mask.
// Returns how many were taken.
int CollectColliderGeometry(Scene& scene, int32_t layerMask, int32_t area, NavMeshGeometry& out);

}  // namespace torvane
