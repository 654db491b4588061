// The scene and navigation helpers of GameUtility.

#include <memory>
#include <span>
#include <vector>

#include "core/GameUtility.h"
#include "platform/Engine.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshAgent.h"
#include "platform/NavMeshSurface.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// Reused by the navigation helpers so that the common case allocates nothing.
std::unique_ptr<NavMeshPath> s_pNavMeshPath;
// Shared by every call of NavAgentPathLength, and it keeps the size it has grown to. It must never
// be empty: the doubling loop there would turn 0 into 0 and not end on a path without corners.
std::vector<Vector3> s_pCornerBuffer(30);

// Adds up the legs between neighbouring corners, so fewer than two corners give 0. The corners
// (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
float CornerLength(std::span<const Vector3> corners) {
  float fLength = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) fLength += Vector3::Distance(corners[i - 1], corners[i]);
  return fLength;
}

}  // namespace

void GameUtility::FreezeRigidbody(Rigidbody* pRigidbody) {
  if (!pRigidbody) return;
  pRigidbody->SetIsKinematic(true);
  pRigidbody->SetDetectCollisions(false);
  pRigidbody->Sleep();
}

// Reads the whole position and writes it back, so the other two axes keep their values.
void GameUtility::SetPositionX(Transform* pTransform, float fValue) {
  if (!pTransform) return;
  Vector3 v = pTransform->position();
  v.x = fValue;
  pTransform->SetPosition(v);
}

void GameUtility::SetPositionY(Transform* pTransform, float fValue) {
  if (!pTransform) return;
  Vector3 v = pTransform->position();
  v.y = fValue;
  pTransform->SetPosition(v);
}

void GameUtility::SetPositionZ(Transform* pTransform, float fValue) {
  if (!pTransform) return;
  Vector3 v = pTransform->position();
  v.z = fValue;
  pTransform->SetPosition(v);
}

Vector3 GameUtility::FlatPosition(const Transform* pTransform) {
  if (!pTransform) return Vector3();
  Vector3 v = pTransform->position();
  v.y = 0.0f;
  return v;
}

// Returns -1 when there is no length to give: no agent, a path still pending, an invalid path, or
// fewer than two corners. Callers must test for a negative value before comparing lengths. A
// partial path is still measured, up to where it ends.
float GameUtility::NavAgentPathLength(const NavMeshAgent* pAgent) {
  if (!pAgent || pAgent->pathPending() || pAgent->pathStatus() == NavMeshPathStatus::PathInvalid) return -1.0f;
  const NavMeshPath& path = pAgent->path();
  int iCount = path.GetCornersNonAlloc(s_pCornerBuffer);
  // A full buffer may have cut the path short: double it until one copy fits.
  while (static_cast<size_t>(iCount) == s_pCornerBuffer.size()) {
    // With 45 corners the first copy fills all 30 places, the buffer grows to 60, and the second
    // copy returns 45 and ends the loop. Exactly 30 corners also cost one doubling, because a full
    // buffer cannot be told from a cut one.
    s_pCornerBuffer.resize(s_pCornerBuffer.size() * 2);
    iCount = path.GetCornersNonAlloc(s_pCornerBuffer);
  }
  if (iCount < 2) return -1.0f;
  return CornerLength(std::span<const Vector3>(s_pCornerBuffer.data(), static_cast<size_t>(iCount)));
}

size_t GameUtility::NavCornerBufferSize() { return s_pCornerBuffer.size(); }

// Brings the buffer back to its starting 30 corners, so growth caused by one test is not seen by
// the next through NavCornerBufferSize.
void GameUtility::ResetNavigationBuffersForTests() {
  s_pNavMeshPath.reset();
  s_pCornerBuffer.assign(30, Vector3());
}

bool GameUtility::CanReachByNavMesh(const Vector3& vFrom, const Vector3& vTo) {
  if (!s_pNavMeshPath) s_pNavMeshPath = std::make_unique<NavMeshPath>();
  NavMeshPath& path = *s_pNavMeshPath;
  path.ClearCorners();
  if (!NavMesh::CalculatePath(vFrom, vTo, NavMesh::AllAreas, path)) return false;
  // A partial path stops at the point nearest the target: that is no way there.
  if (path.status() != NavMeshPathStatus::PathComplete) return false;
  const std::vector<Vector3>& corners = path.corners();
  // A complete path with a bend that is longer than the straight line counts as a way round, and
  // no ray is cast. From (0,0,0) by (3,0,0) to (3,0,4) the path is 7 against a straight 5, so the
  // answer is true. A path of two corners is decided by the ray below, which must meet nothing
  // between the two points.
  if (corners.size() > 2 && CornerLength(corners) > Vector3::Distance(vFrom, vTo)) return true;
  NavMeshHit hit;
  return !NavMesh::Raycast(vFrom, vTo, hit, NavMesh::AllAreas);
}

void GameUtility::SetNavMeshSurfacesEnabled(bool bEnabled, int32_t iSettingsIndex) {
  Engine* pEngine = Engine::Current();
  Scene* pScene = pEngine ? pEngine->activeScene() : nullptr;
  if (!pScene) return;
  const int32_t iAgentTypeID = NavMesh::GetSettingsByIndex(iSettingsIndex).agentTypeID;
  // The surfaces are gathered first and switched afterwards, so no surface changes state while the
  // object trees are being walked.
  std::vector<NavMeshSurface*> surfaces;
  for (GameObject* pRoot : pScene->rootGameObjects()) pRoot->GetComponentsInChildren<NavMeshSurface>(surfaces, true);
  for (NavMeshSurface* pSurface : surfaces)
    if (pSurface->agentTypeID() == iAgentTypeID) pSurface->SetEnabled(bEnabled);
}

}  // namespace torvane
