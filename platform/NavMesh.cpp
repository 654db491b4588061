/*
 * Forwards navigation queries to the NavMeshWorld and answers them itself while there is none.
 * Each fallback overwrites the caller's output, so no result of an earlier query is left in it.
 */
#include "platform/NavMesh.h"

#include <algorithm>

#include "platform/NavMeshWorld.h"

namespace torvane {

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
  // With 5 corners and room for 3, the first 3 are copied and 3 is returned; the rest are dropped
  // without notice.
  const size_t n = std::min(results.size(), m_pCorners.size());
  std::copy_n(m_pCorners.begin(), n, results.begin());
  return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
  m_pCorners.clear();
  m_eStatus = NavMeshPathStatus::PathInvalid;
}

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int32_t index) {
  NavMeshBuildSettings settings;
  if (index != 0) settings.agentTypeID = -1;
  return settings;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  if (NavMeshWorld* world = NavMeshWorld::Find())
    return world->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
  hit = NavMeshHit{{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, Vector3::zero(), Mathf::Infinity, 0, false};
  return false;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath& path) {
  if (NavMeshWorld* world = NavMeshWorld::Find())
    return world->CalculatePath(sourcePosition, targetPosition, areaMask, path);
  path.ClearCorners();
  return false;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask) {
  if (NavMeshWorld* world = NavMeshWorld::Find()) return world->Raycast(sourcePosition, targetPosition, hit, areaMask);
  // True means blocked here, so the failing answer is true, with the stop at the source itself and
  // distance 0.
  hit = NavMeshHit{sourcePosition, Vector3::zero(), 0.0f, 0, true};
  return true;
}

}  // namespace torvane
