#include "actors/TPSRole.h"

#include "content/Item.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/NavMeshAgent.h"
#include "platform/OffMeshLink.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// A new destination is given to the agent on one frame in this many.
constexpr int32_t kAgentDestinationFrames = 8;
// Squared distance below which the destination counts as unchanged.
constexpr float kSameDestinationSqr = 1e-10f;
// Without a path the AI walks its last direction this long, then asks again
// with a destination this much higher.
constexpr float kStuckSeconds = 5.0f;
constexpr float kStuckRetryRise = 0.1f;
// A link whose start is more than this above its end is walked down.
constexpr float kDropHeight = 1.0f;
constexpr float kTinyLength = 1e-5f;
// Speed limits, as shares of the maximum speed: with an item in hand from
// walking backward to sideways or forward, and empty-handed.
constexpr float kItemBackwardShare = 0.25f;
constexpr float kItemForwardShare = 0.6f;
constexpr float kEmptyHandShare = 0.65f;
constexpr float kRunDot = 0.95f;

// A drop: a link object whose start lies well above its end. A generated
// link has no object and is no drop.
bool IsDrop(const OffMeshLinkData& link) {
  const OffMeshLink* pLink = link.offMeshLink.Get();
  if (!pLink) return false;
  const Transform* pStart = pLink->startTransform();
  const Transform* pEnd = pLink->endTransform();
  const float fStart = pStart ? pStart->position().y : link.startPos.y;
  const float fEnd = pEnd ? pEnd->position().y : link.endPos.y;
  return fStart - fEnd > kDropHeight;
}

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

Vector3 TPSRole::AgentDirection(Vector3 vTarget) {
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  if ((vTarget - m_vAgentDestination).sqrMagnitude() >= kSameDestinationSqr &&
      (m_iAITickOffset + GameManager::m_iTimeframeCount) % kAgentDestinationFrames == 0) {
    m_vAgentDestination = vTarget;
    SetIsStoppedNavMeshAgent(false);
    if (pAgent && pAgent->isOnNavMesh()) pAgent->SetDestination(vTarget);
  }
  if (pAgent && pAgent->isOnOffMeshLink()) {
    const OffMeshLinkData link = pAgent->currentOffMeshLinkData();
    const bool bJumpArea = link.area == StaticInfo::JumpAcrossNavLayer || link.area == StaticInfo::JumpUpNavLayer;
    const bool bWalked = link.area == StaticInfo::LadderNavLayer || (!bJumpArea && IsDrop(link));
    if (bWalked || !m_bIsVisable) return pAgent->desiredVelocity();
    // Seen, the role jumps the link under physics.
    m_bInJumpTrigger = true;
    m_pActiveCharacterControllerClock.Begin(StaticInfo::JumpActiveCharacterControllerTime);
    pAgent->CompleteOffMeshLink();
    return ForwardCache();
  }
  if (!pAgent || pAgent->pathPending() || !pAgent->hasPath()) {
    if (m_fStuckTime < kStuckSeconds) {
      m_fStuckTime += GameManager::m_fDeltaTime;
      return m_vLastMoveDirection;
    }
    const Vector3 vLast = m_vLastMoveDirection;
    m_fStuckTime = 0.0f;
    m_vLastMoveDirection = vTarget - LocalPosCache();
    // A different destination makes a later frame ask for a new path.
    m_vAgentDestination.y += kStuckRetryRise;
    return vLast;
  }
  m_vLastMoveDirection = pAgent->desiredVelocity();
  m_fStuckTime = 0.0f;
  return m_vLastMoveDirection;
}

void TPSRole::Move(Vector3 vTarget) {
  if (LoseControl() || !m_pCurrentData || !m_pInitialData) return;
  Vector3 d = vTarget - LocalPosCache();
  if (m_bIsAi) {
    d = AgentDirection(vTarget);
    d.y = 0.0f;
  }
  if (d.sqrMagnitude() > 1.0f) d = d.normalized();

  CharacterData& current = *m_pCurrentData;
  current.m_fSpeed += m_pInitialData->m_fAcceleration * GameManager::m_fDeltaTime;
  const float fDot = Vector3::Dot(d, m_vToWardDir);
  const Item* pItem = m_pAcitveItem.Get();
  const float fShare =
      pItem ? Mathf::Clamp((fDot + 1.5f) * 0.5f, kItemBackwardShare, kItemForwardShare) : kEmptyHandShare;
  const float fLimit = fShare * MaxSpeed() * m_fSlopeCos;
  if (current.m_fSpeed > fLimit) {
    current.m_fSpeed = fLimit;
    m_bRun = fDot > kRunDot && !m_bPressA && m_bIsGrounded && m_bStaminaUsable && !m_bIsCrouch && !m_bAim &&
             m_eChargeState == EChargeState::End && m_pRunForbidClock.IsElapsed() &&
             (!pItem || pItem->m_pCurrentData.m_fReloadTime <= 0.0f);
  } else {
    m_bRun = false;
  }

  const float fSpeed = CalculateSpeed();
  m_vVelocity.x = d.x * fSpeed;
  m_vVelocity.z = d.z * fSpeed;
  CalculateCharacterPos();
  FootStepSoundHandle();
}

}  // namespace torvane
