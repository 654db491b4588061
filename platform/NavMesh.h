#pragma once
// Queries on the navigation mesh of the active scene, and the records they
// fill. The mesh is built from the geometry the scene marks walkable
// (NavMeshSurface), from geometry handed over by code (NavMeshBuilder), or
// both; until there is one every query fails.
//
// Areas: every polygon and off-mesh link belongs to one of 32 areas (0
// walkable, 1 not walkable, 2 jump, the rest the game's own); an area mask
// has bit n set for area n. Area 1 never becomes part of the mesh.
//
// Points are matched to the mesh within a small box around them (about the
// agent's diameter across and its height up and down); SamplePosition looks
// as far as it is told.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

// Where a query met the mesh (or its edge).
struct NavMeshHit {
  Vector3 position;
  Vector3 normal;
  float distance = 0.0f;
  int32_t mask = 0;  // area bit of the polygon at the position
  bool hit = false;
};

#define TORVANE_NAV_MESH_PATH_STATUS_LIST(X) X(PathComplete, 0) X(PathPartial, 1) X(PathInvalid, 2)
TORVANE_ENUM(NavMeshPathStatus, int32_t, TORVANE_NAV_MESH_PATH_STATUS_LIST)

// A path as a list of corners from the start to the end (or, for a partial
// path, to the reachable point nearest the target). Off-mesh links show as
// their two ends.
class NavMeshPath {
 public:
  NavMeshPathStatus status() const { return m_eStatus; }
  const std::vector<Vector3>& corners() const { return m_pCorners; }
  // Copies as many corners as fit; returns how many were written.
  int GetCornersNonAlloc(std::span<Vector3> results) const;
  // No corners and no path (the storage is kept for the next use).
  void ClearCorners();

 private:
  friend class NavMeshWorld;
  std::vector<Vector3> m_pCorners;
  NavMeshPathStatus m_eStatus = NavMeshPathStatus::PathInvalid;
};

// The agent a mesh is built for: the mesh keeps this far from walls, needs
// this much head room, and steps and slopes this much.
struct NavMeshBuildSettings {
  int32_t agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentSlope = 45.0f;  // degrees
  float agentClimb = 0.4f;
  float minRegionArea = 2.0f;  // smaller islands are dropped (square metres)
  float voxelSize = 0.0f;      // 0: a third of the radius
  int32_t tileSize = 0;        // voxels per tile side; 0: 128
};

class NavMesh {
 public:
  static constexpr int32_t AllAreas = -1;

  // The nearest point of the mesh within maxDistance of the source, on an
  // area of the mask. False (hit.hit false, position and distance infinite)
  // when there is none.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  // A path over the areas of the mask, computed at once. True with a
  // complete or partial path; false (status PathInvalid, no corners) when
  // the source or the target is not on the mesh.
  static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath& path);
  // Traces the straight way from source to target along the mesh. True when
  // an edge (or an area outside the mask) stops it before the target: hit is
  // where it stopped, with the edge's normal. False when the way is open,
  // with hit at the target. A source off the mesh is blocked where it stands.
  static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask);

  // Search steps the agents' path requests may take per frame together.
  static int32_t pathfindingIterationsPerFrame() { return s_iPathfindingIterations; }
  static void SetPathfindingIterationsPerFrame(int32_t iterations) {
    s_iPathfindingIterations = iterations < 1 ? 1 : iterations;
  }

  // The agent types meshes are built for; agent type 0 is the only one.
  static int32_t GetSettingsCount() { return 1; }
  // Out of range: settings with agentTypeID -1.
  static NavMeshBuildSettings GetSettingsByIndex(int32_t index);

 private:
  static inline int32_t s_iPathfindingIterations = 100;
};

}  // namespace torvane
