#include "actors/TPSRole.h"

#include "core/CameraManager.h"

namespace torvane {

namespace {

// A new destination is given to the agent on one frame in this many.
constexpr int32_t kAgentDestinationFrames = 8;
// Squared distance below which the destination counts as unchanged.
constexpr float kSameDestinationSqr = 1e-10f;
constexpr float kTinyLength = 1e-5f;

}  // namespace

const RegisterComponent<TPSRole, Role> TPSRole::s_Registration{{}};

void TPSRole::AllExecute() {
  Role::AllExecute();
  if (m_bIsClimb || LoseControl() || m_pDrivable) return;
  if (m_bIsAi) {
    const Vector3 vToFocus = m_vAIFocusPos - LocalPosCache();
    const float fLength = vToFocus.magnitude();
    m_vToWardDir = fLength <= kTinyLength ? Vector3::zero() : vToFocus / fLength;
  } else {
    m_vToWardDir = CameraManager::GetCachedForward();
  }
  RotateHandle();
}

void TPSRole::Move(Vector3 vTarget) {
  if (LoseControl() || !m_pCurrentData || !m_pInitialData) return;
  Vector3 d = vTarget - LocalPosCache();
  if (m_bIsAi) {
    d = AgentMoveDirection(vTarget, kAgentDestinationFrames, kSameDestinationSqr);
    d.y = 0.0f;
  }
  if (d.sqrMagnitude() > 1.0f) d = d.normalized();
  CapMoveSpeed(d, m_fSlopeCos);
  ApplyMoveVelocity(d);
}

}  // namespace torvane
