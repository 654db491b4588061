#pragma once
// Geometry for the active scene's navigation mesh, handed over by code: solid
// boxes and triangle meshes with an area, area boxes, off-mesh links, and
// the colliders of chosen layers. Build makes the mesh from it together with
// what the scene itself marks (its NavMeshSurfaces, NavMeshModifierVolumes
// and OffMeshLinks); the geometry stays with the scene, so a later rebuild
// (a surface switched on or off) keeps it. Agents stay where they are and
// ask again for paths to their destinations.
//
// Everything here is in world space. Solid geometry blocks agents where it
// is not walkable (walls, slopes steeper than the agent's, area 1).

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Math.h"
#include "platform/NavMesh.h"

namespace torvane {

struct NavMeshGeometry;

class NavMeshBuilder {
 public:
  NavMeshBuilder();
  ~NavMeshBuilder();
  NavMeshBuilder(const NavMeshBuilder&) = delete;
  NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

  // A solid box: centre, full size, rotation.
  void AddBox(Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity(), int32_t area = 0);
  // A triangle mesh, three indices per triangle, front faces wound clockwise
  // (as mesh colliders are). Triangles with an index out of range are dropped.
  void AddMesh(std::span<const Vector3> vertices, std::span<const int32_t> triangles, int32_t area = 0);
  // The solid, enabled colliders of the active scene on the layers of the
  // mask, as they stand now. Returns how many were taken.
  int AddColliders(int32_t layerMask, int32_t area = 0);
  // Walkable ground inside the box gets the area (area 1: not walkable).
  void AddModifierBox(Vector3 center, Vector3 size, Quaternion rotation, int32_t area);
  // An off-mesh link between two points near the mesh. A cost override of 0
  // or more replaces the link's length times its area's cost.
  void AddLink(Vector3 start, Vector3 end, bool bidirectional = true, int32_t area = 0, float costOverride = -1.0f);
  void Clear();

  // Replaces the active scene's mesh. False, with the reason, when nothing
  // walkable came out or the input was unusable; the scene keeps its old
  // mesh and geometry then.
  bool Build(const NavMeshBuildSettings& settings = NavMesh::GetSettingsByIndex(0), std::string* error = nullptr);

 private:
  std::unique_ptr<NavMeshGeometry> m_pGeometry;
};

}  // namespace torvane
