// The role's mover and its per-frame branches. The AI branch walks the
// agent's path towards the AI's destination; the player's stick reaches
// Move through the character's locomotion. The shared branch runs every
// frame for every role.

#include <algorithm>
#include <cmath>

#include "actors/IDrivable.h"
#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/NavMeshAgent.h"
#include "platform/OffMeshLink.h"
#include "platform/PuppetMaster.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/ui/RectTransform.h"
#include "ui/InGamePanel.h"
#include "ui/TreasureBoxPanel.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// A new destination is given to the agent on one frame in this many.
constexpr int32_t kAgentDestinationFrames = 4;
// Squared distance below which the destination counts as unchanged.
constexpr float kSameDestinationSqr = 9.9999994e-11f;
// An AI without a path walks its last direction this long, then asks again
// with a destination this much higher.
constexpr float kStuckSeconds = 5.0f;
constexpr float kStuckRetryRise = 0.1f;
// A link that drops more than this is walked down, not jumped.
constexpr float kDropHeight = 1.0f;
constexpr float kTinyLength = 1e-5f;
// Speed caps, as fractions of the maximum speed.
constexpr float kEmptyHandCap = 0.65f;
constexpr float kMinCap = 0.25f;
constexpr float kMaxCap = 0.6f;
constexpr float kRunDot = 0.95f;
// Speed factors.
constexpr float kCrouchSpeed = 0.7f;
constexpr float kAimSpeed = 0.7f;
constexpr float kReloadSpeed = 0.8f;
constexpr float kRunSpeed = 1.3f;
// Footsteps: the stride that sounds, the fastest rate, and slow rates tripled.
constexpr float kFootstepInterval = 0.35f;
constexpr float kFootstepMaxRate = 1.1f;
constexpr float kFootstepSlowRate = 0.15f;
constexpr float kFootstepSlowFactor = 3.0f;
// The player's look-at: farthest point, and nearest hit a thrown item aims at.
constexpr float kLookAtDistance = 100.0f;
constexpr float kThrowLookAtMinDistance = 5.0f;
constexpr float kAILookAtEase = 3.0f;
// JumpLeg: movement value of a full stride, and the stride's phase offset.
constexpr float kJumpLegStride = 0.6f;
constexpr float kJumpLegPhase = 0.44f;
// Aim IK weight: rise and fall per second, and the least weight kept on.
constexpr float kAimIKRise = 2.0f;
constexpr float kAimIKFall = 4.0f;
constexpr float kAimIKOnWeight = 0.01f;
// A lock-on is dropped at this squared distance.
constexpr float kLockSqrDistance = 400.0f;
// Movement values ease to rest this fast when the role stops.
constexpr float kStopDampTime = 0.1f;

// Too short a vector becomes zero instead of being divided by its tiny length, so callers must
// accept a zero direction.
Vector3 UnitOrZero(Vector3 v) {
  const float fLength = v.magnitude();
  return fLength < kTinyLength ? Vector3::zero() : v / fLength;
}

bool MatchRunning() {
  const Match* pMatch = Match::Instance;
  return pMatch && pMatch->m_eMatchState == EMatchState::Start;
}

// The link's start above its end by more than a step down: a drop.
bool IsDrop(const OffMeshLinkData& link) {
  const OffMeshLink* pLink = link.offMeshLink.Get();
  if (!pLink) return false;
  const Transform* pStart = pLink->startTransform();
  const Transform* pEnd = pLink->endTransform();
  // Heights come from the link's own transforms where it has them, else from the agent's link
  // data. From 3.0 down to 1.5 the difference is 1.5, a drop; a link leading up gives a negative
  // number and fails the test.
  const float fStart = pStart ? pStart->position().y : link.startPos.y;
  const float fEnd = pEnd ? pEnd->position().y : link.endPos.y;
  return fStart - fEnd > kDropHeight;
}

}  // namespace

// ---- Move -----------------------------------------------------------------------

void Role::Move(Vector3 vTarget) {
  // CapMoveSpeed dereferences both data pointers without a check of its own, so this test has to
  // come first.
  if (LoseControl() || !m_pCurrentData || !m_pInitialData) return;
  m_vMoveForward = ForwardCache();
  const Vector3 vPosition = LocalPosCache();
  Vector3 v;
  if (m_bIsAi) {
    v = AgentMoveDirection(vTarget, kAgentDestinationFrames, kSameDestinationSqr);
    m_vToWardDir = UnitOrZero(m_vAIFocusPos - vPosition);
    v.y = 0.0f;
  } else {
    m_vToWardDir = CameraManager::GetCachedForward();
    v = vTarget - vPosition;
  }
  // Shorter vectors keep their length: an offset of 0.5 walks at half speed, while one of 3 counts
  // as 1.
  if (v.magnitude() > 1.0f) v = UnitOrZero(v);
  // The order matters: the cap sets m_bRun, which CalculateSpeed reads inside ApplyMoveVelocity,
  // and both the cap and the turn need m_vToWardDir from above.
  CapMoveSpeed(v, m_bOnSlope ? m_fSlopeCos : 1.0f);
  RotateHandle();
  ApplyMoveVelocity(v);
}

Vector3 Role::AgentMoveDirection(Vector3 vTarget, int32_t iDestinationFrames, float fSameDestinationSqr) {
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  // A path is asked for when the target differs from the last one given and the frame is this
  // role's turn. With an offset of 1 and an interval of 4 those are frames 3, 7 and 11, so the
  // offsets spread the requests over the frames.
  if ((vTarget - m_vAgentDestination).sqrMagnitude() >= fSameDestinationSqr &&
      (m_iAITickOffset + GameManager::m_iTimeframeCount) % iDestinationFrames == 0) {
    m_vAgentDestination = vTarget;
    SetIsStoppedNavMeshAgent(false);
    if (pAgent && pAgent->isOnNavMesh()) pAgent->SetDestination(vTarget);
  }
  if (pAgent && pAgent->isOnOffMeshLink()) {
    const OffMeshLinkData link = pAgent->currentOffMeshLinkData();
    // Ladders and drops are walked at the agent's own velocity. The two jump areas are ruled out
    // before the height test, so a visible role jumps such a link even if it falls by more than
    // the drop height.
    const bool bWalked =
        link.area == StaticInfo::LadderNavLayer ||
        (link.area != StaticInfo::JumpAcrossNavLayer && link.area != StaticInfo::JumpUpNavLayer && IsDrop(link));
    if (bWalked || !m_bIsVisable) return pAgent->desiredVelocity();
    // A visible role jumps the link under physics.
    m_bInJumpTrigger = true;
    m_pActiveCharacterControllerClock.Begin(StaticInfo::JumpActiveCharacterControllerTime);
    pAgent->CompleteOffMeshLink();
    return ForwardCache();
  }
  if (!pAgent || pAgent->pathPending() || !pAgent->hasPath()) {
    // Copied before the timer can replace it: the frame that runs out still returns the old
    // direction, and the straight line to the target is used from the next one on.
    const Vector3 vLast = m_vLastMoveDirection;
    if (m_fStuckTime < kStuckSeconds) {
      m_fStuckTime += GameManager::m_fDeltaTime;
    } else {
      m_fStuckTime = 0.0f;
      // Straight towards the target, ignoring the mesh. Raising a remembered destination equal to
      // vTarget by 0.1 gives a squared difference of 0.01, far above the limit Move passes in, so
      // the next due frame sends vTarget again.
      m_vLastMoveDirection = vTarget - LocalPosCache();
      // A different destination makes a later frame ask for a new path.
      m_vAgentDestination.y += kStuckRetryRise;
    }
    return vLast;
  }
  m_vLastMoveDirection = pAgent->desiredVelocity();
  m_fStuckTime = 0.0f;
  return m_vLastMoveDirection;
}

void Role::CapMoveSpeed(Vector3 vDirection, float fSlopeFactor) {
  CharacterData& current = *m_pCurrentData;
  current.m_fSpeed += m_pInitialData->m_fAcceleration * GameManager::m_fDeltaTime;
  const float fDot = Vector3::Dot(vDirection, m_vToWardDir);
  const Item* pItem = m_pAcitveItem.Get();
  // With an item in hand, walking backwards is slower. Dots of 1 and 0 give 1.25 and 0.75, both
  // cut to 0.6; a dot of -0.5 gives 0.5 and -1 gives 0.25. The slowdown starts below a dot of
  // -0.3.
  float fCap = pItem ? Mathf::Clamp((fDot + 1.5f) * 0.5f, kMinCap, kMaxCap) : kEmptyHandCap;
  fCap *= MaxSpeed();
  fCap *= fSlopeFactor;
  if (fCap < current.m_fSpeed) {
    current.m_fSpeed = fCap;
    // A role still gathering speed doesn't run, since this is reached just at the cap. A dot above
    // 0.95 takes a nearly full-length direction within about 18 degrees of the facing. The run
    // factor comes on top of the cap: 0.6 times 1.3 gives 0.78 of the maximum speed on flat
    // ground.
    m_bRun = fDot > kRunDot && !m_bPressA && m_bIsGrounded && m_bStaminaUsable && !m_bIsCrouch && !m_bAim &&
             m_eChargeState == EChargeState::End && m_pRunForbidClock.IsElapsed() &&
             (!pItem || pItem->m_pCurrentData.m_fReloadTime <= 0.0f);
  } else {
    m_bRun = false;
  }
}

void Role::ApplyMoveVelocity(Vector3 vDirection) {
  const float fSpeed = CalculateSpeed();
  m_vVelocity.x = vDirection.x * fSpeed;
  m_vVelocity.z = vDirection.z * fSpeed;
  CalculateCharacterPos();
  FootStepSoundHandle();
}

float Role::CalculateSpeed() {
  float fSpeed = m_pCurrentData ? m_pCurrentData->m_fSpeed : 0.0f;
  // The factors multiply: crouching, aiming and reloading together leave 0.7 * 0.7 * 0.8, about
  // 0.39 of the speed. CapMoveSpeed refuses a run in each of these states.
  if (m_bIsCrouch) fSpeed *= kCrouchSpeed;
  if (m_bAim) fSpeed *= kAimSpeed;
  if (const Item* pItem = m_pAcitveItem.Get(); pItem && pItem->m_pCurrentData.m_fReloadTime > 0.0f)
    fSpeed *= kReloadSpeed;
  if (m_bRun) fSpeed *= kRunSpeed;
  return fSpeed;
}

void Role::RotateHandle() {
  m_vToWardDir.y = 0.0f;
  if (m_bIsClimb || m_vToWardDir.sqrMagnitude() < kTinyLength * kTinyLength) return;
  const Vector3 vForward = ForwardCache();
  const float fLengths = vForward.magnitude() * m_vToWardDir.magnitude();
  const float fAngle = fLengths < 1e-15f ? 0.0f : Vector3::Angle(vForward, m_vToWardDir);
  const float fStep = (m_pInitialData ? m_pInitialData->m_fAngleSpeed : 0.0f) * GameManager::m_fDeltaTime;
  // Close to the goal the role snaps to it, since a fixed step would swing past and back. At 360
  // degrees a second and 0.02 s the step is 7.2, so an angle under 10.8 ends the turn.
  if (fAngle < 1.5f * fStep) {
    if (IsLocalPlayer())
      SetForwardCache(m_vToWardDir);
    else
      SetLocalQuaternionCache(Quaternion::LookRotation(m_vToWardDir));
    return;
  }
  // The sign of the cross product about the up axis picks the shorter way round. Facing +z with
  // the goal at +x gives 1, a turn to the right; a goal straight behind gives 0 and also turns
  // right.
  const bool bRight = vForward.z * m_vToWardDir.x - vForward.x * m_vToWardDir.z >= 0.0f;
  const Quaternion qTurn = Quaternion::AngleAxis(bRight ? fStep : -fStep, Vector3::up());
  SetLocalQuaternionCache(qTurn * LocalQuaternionCache());
}

// Agent and rigid body take turns at moving the role. Each branch switches the other mover off
// before its own on, so the two don't pull at one position.
void Role::CalculateCharacterPos() {
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  if (!IsChoseCharacterController()) {
    // The agent carries the role.
    CharacterControllerEnable(false);
    SetUpdatePositionNavMeshAgent(true);
    if (pAgent) {
      if (m_bIsVisable) UpdateMovementAnimation(pAgent->velocity());
      pAgent->SetVelocity(m_vVelocity);
    }
    return;
  }
  SetUpdatePositionNavMeshAgent(false);
  CharacterControllerEnable(true);
  Rigidbody* pBody = m_pCharacterController.Get();
  if (!pBody) return;
  if (m_bIsJump && m_bIsGrounded && m_pJumpClock.IsElapsed()) {
    m_pActiveCharacterControllerClock.Begin(StaticInfo::JumpActiveCharacterControllerTime);
    m_bIsJump = false;
    m_bInJumpTrigger = false;
    m_bIsGrounded = false;
    pBody->AddForce(Vector3::up() * (m_pCurrentData ? m_pCurrentData->m_fJumpForce : 0.0f));
  }
  const Vector3 vBody = pBody->velocity();
  UpdateMovementAnimation(vBody);
  // Keeps the body's own vertical speed; writing another value here would undo gravity and jumps.
  m_vVelocity.y = vBody.y;
  pBody->SetVelocity({m_vVelocity.x, vBody.y, m_vVelocity.z});
  // The agent no longer moves the transform, so it is told where the role is; otherwise its path
  // would go on from a place left behind.
  if (pAgent) pAgent->SetNextPosition(LocalPosCache());
}

void Role::FootStepSoundHandle() {
  if (m_bAnimal) return;
  if (m_fCameraSqrDistance >= StaticInfo::FootStepAudioSqrDistance || !m_bIsGrounded || m_bIsCrouch) {
    // This lies above the 0.35 interval, so a moving role's first step after coming near, landing
    // or standing up sounds at once. From rest the timer starts at 0 instead and waits a stride.
    m_fFootstepSoundTime = 1.0f;
    return;
  }
  if (m_fMovementZ == 0.0f && m_fMovementX == 0.0f) {
    m_fFootstepSoundTime = 0.0f;
    return;
  }
  // Values of 1 and 1 add up to 2 and are cut to 1.1, a step about every 0.32 s. A slow 0.1 is
  // tripled to 0.3, a step about every 1.2 s instead of 3.5 s.
  float fRate = std::min(std::fabs(m_fMovementZ) + std::fabs(m_fMovementX), kFootstepMaxRate);
  if (fRate < kFootstepSlowRate) fRate *= kFootstepSlowFactor;
  m_fFootstepSoundTime += fRate * GameManager::m_fDeltaTime;
  if (m_fFootstepSoundTime <= kFootstepInterval) return;
  m_fFootstepSoundTime = 0.0f;
  AudioSource* pSource = m_pFootstepAudioSource.Get();
  if (!pSource || m_pFootStepAudioClipArray.empty()) return;
  const int32_t iClip = Random::Range(0, static_cast<int32_t>(m_pFootStepAudioClipArray.size()));
  pSource->PlayOneShot(m_pFootStepAudioClipArray[static_cast<size_t>(iClip)]);
}

// ---- The per-frame branches -----------------------------------------------------

void Role::OnlyLocalAIExecute() {
  if (GameManager::m_bTimeframeCountRemainder19 && m_pCalculateFocusPos) m_pCalculateFocusPos();
  if (GameManager::m_bTimeframeCountRemainder10 && m_pCalculateMovePos) m_pCalculateMovePos();
  if (m_bIsClimb)
    Climb(m_vAIDestination);
  else if (IDrivable* pDrivable = m_pDrivable.Get())
    pDrivable->Move(m_vAIDestination);
  else
    Move(m_vAIDestination);
  // An interval of 0 or less ticks every frame.
  const bool bTickFrame = m_iAITick <= 0 || (m_iAITickOffset + GameManager::m_iTimeframeCount) % m_iAITick == 0;
  // A running behaviour ticks every frame; otherwise an interval of 5 with offset 2 ticks on
  // frames 3, 8 and 13. The tree comes after the move, so a destination it sets is walked to from
  // the next frame.
  if (!bTickFrame && !m_bIsBehaviorRunning) return;
  Match* pMatch = Match::Instance;
  BehaviorManager* pManager = pMatch ? pMatch->m_pBehaviorManager.Get() : nullptr;
  if (pManager) pManager->Tick(m_pBehaviourTree.Get());
}

void Role::AllExecute() {
  ReloadHandle();
  UpdateMateInfoUI();
  // Has to stay ahead of AimIKWeightHandle, which copies m_vLookAtPos into the solver; swapped,
  // the aim would trail by a frame.
  UpdateLookAtPos();
  AimIKWeightHandle();
  if (m_bIsVisable) UpdateJumpAnimator();
  if (m_pLoseControlClock.IsElapsed()) InteractRayHandle(true);
  if (IsLocalPlayer()) {
    CheckNearbyItem(true);
    if (!TreasureBoxPanel::m_bShow)
      if (UIManager* pUi = UIManager::Instance(); pUi && pUi->UIBaseIsActive(EUIType::TreasureBoxPanel))
        pUi->HideSurface(EUIType::TreasureBoxPanel);
  }
  if (GameManager::m_bTimeframeCountRemainder6) CleanSensingCache();
  if (m_pRagdollClock.FireOnce()) UseRagdoll(false);
}

// ---- Steps of the shared branch ----------------------------------------------------

void Role::UpdateLookAtPos() {
  const Vector3 vPosition = LocalPosCache();
  if (m_bIsClimb) {
    m_vLookAtPos = vPosition + Vector3::up() * m_fFocusOffset + ForwardCache();
    return;
  }
  if (m_bIsAi) {
    // In a drivable the AI's look-at jumps to the focus. On foot it eases: a 0.02 s frame closes 6
    // percent of the gap, and a frame of a third of a second or more closes it whole.
    if (m_pDrivable)
      m_vLookAtPos = m_vAIFocusPos;
    else
      m_vLookAtPos =
          Vector3::Lerp(m_vLookAtPos, m_vAIFocusPos, Mathf::Clamp(kAILookAtEase * GameManager::m_fDeltaTime, 0.0f, 1.0f));
    return;
  }
  Camera* pCamera = Camera::main();
  const Ray ray = pCamera ? pCamera->ViewportPointToRay({0.5f, 0.5f, 0.0f})
                          : Ray(CameraManager::GetCachedPosition(), CameraManager::GetCachedForward());
  const Item* pItem = m_pAcitveItem.Get();
  RaycastHit hit;
  // With a thrown item the look-at is the point really hit. A hit nearer than 5, or none, falls
  // through to the point 100 along the ray.
  if (pItem && GameUtility::HasRootItemType(pItem->m_iRootItemType, StaticInfo::PrimaryThrowMask) &&
      Physics::Raycast(ray.origin, ray.direction, hit, Mathf::Infinity,
                       StaticInfo::GroundCharacterHeadObstaclePropLayerMask, QueryTriggerInteraction::Ignore) &&
      hit.distance >= kThrowLookAtMinDistance) {
    m_vLookAtPos = hit.point;
    return;
  }
  m_vLookAtPos = ray.GetPoint(kLookAtDistance);
}

void Role::UpdateMateInfoUI() {
  const Match* pMatch = Match::Instance;
  bool bShow = false;
  if (m_bIsVisable && m_bIsAi && pMatch && m_eTeam == pMatch->m_ePlayerTeam)
    if (Camera* pCamera = Camera::main()) {
      const Vector3 vHead = LocalPosCache() + Vector3::up() * m_fInfoUIHeight;
      const Vector3 vView = pCamera->WorldToViewportPoint(vHead);
      if (vView.z > 0.0f) {
        bShow = true;
        // The viewport runs from 0 to 1 and the anchor is measured from the centre: 0.75 across a
        // 1920 wide canvas puts the label 480 to the right.
        const Vector2 vCanvas = CameraManager::m_vCanvasSizeDelta;
        if (RectTransform* pRect = m_pInfoUIRect.Get())
          pRect->SetAnchoredPosition({(vView.x - 0.5f) * vCanvas.x, (vView.y - 0.5f) * vCanvas.y});
      }
    }
  SetActiveInfoUIGO(bShow);
}

void Role::UpdateJumpAnimator() {
  if (m_bIsClimb) return;
  Animator* pAnimator = m_pAnimator.Get();
  if (m_bIsGrounded) {
    float fJumpLeg = m_fMovementZ / kJumpLegStride;
    if (IsLocalPlayer() && pAnimator && pAnimator->layerCount() > 0) {
      // normalizedTime counts whole loops as well, so just the fraction is used: 2.3 plus 0.44
      // gives 2.74, a stride of 0.74, and the second half of the cycle flips the sign.
      const float fPhase = pAnimator->GetCurrentAnimatorStateInfo(StaticInfo::BaseLayer).normalizedTime + kJumpLegPhase;
      const float fStride = Mathf::Clamp(fPhase - std::floor(fPhase), 0.0f, 1.0f);
      if (fStride >= 0.5f) fJumpLeg = -fJumpLeg;
    }
    if (fJumpLeg != m_fJumpLegAnimator) {
      m_fJumpLegAnimator = fJumpLeg;
      if (pAnimator) pAnimator->SetFloat(StaticInfo::JumpLeg, fJumpLeg);
    }
  } else if (pAnimator) {
    const Rigidbody* pBody = m_pCharacterController.Get();
    pAnimator->SetFloat(StaticInfo::Jump, pBody ? pBody->velocity().y : 0.0f);
  }
  SetGroundedAnimator(m_bIsGrounded);
}

void Role::AimIKWeightHandle() {
  AimIK* pAimIK = m_pAimIK.Get();
  if (!pAimIK) return;
  if (m_iSetLayerWeightFullBodyAnimator != 0) {
    SetEnabledAimIK(false);
    return;
  }
  IKSolverAim& solver = pAimIK->solver;
  const bool bWanted = m_bStartFocusIK && !m_bRun;
  if (m_bIsVisable) {
    solver.IKPosition = m_vLookAtPos;
    const float fStep = GameManager::m_fDeltaTime;
    // Full weight takes 0.5 s to reach and 0.25 s to lose; a 0.02 s frame adds 0.04 or takes 0.08.
    const float fWeight = solver.IKPositionWeight + (bWanted ? kAimIKRise * fStep : -kAimIKFall * fStep);
    solver.IKPositionWeight = Mathf::Clamp(fWeight, 0.0f, 1.0f);
    SetEnabledAimIK(solver.IKPositionWeight >= kAimIKOnWeight);
    return;
  }
  if (bWanted) {
    solver.IKPosition = m_vLookAtPos;
    SetEnabledAimIK(true);
    solver.IKPositionWeight = 1.0f;
  } else {
    SetEnabledAimIK(false);
  }
}

// ---- Stops -------------------------------------------------------------------------

void Role::StopMove() {
  if (IsDie() || !MatchRunning()) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.0f;
  // An AI's next frame moves towards this field, so it is set to where the role stands.
  m_vAIDestination = LocalPosCache();
  SetIsStoppedNavMeshAgent(true);
  // Makes the next target differ from the remembered one. Without it, the same target given again
  // would look unchanged, and AgentMoveDirection wouldn't let the stopped agent go.
  m_vAgentDestination = StaticInfo::InvalidPos;
  if (!m_bIsVisable) return;
  const float fDeltaTime = GameManager::m_fDeltaTime;
  // One call eases just part of the way to 0, so the values settle through repeated calls; the
  // velocity fields carry the state between them.
  m_fMovementX = Mathf::SmoothDamp(m_fMovementX, 0.0f, m_fMovementXVelocity, kStopDampTime, Mathf::Infinity, fDeltaTime);
  m_fMovementZ = Mathf::SmoothDamp(m_fMovementZ, 0.0f, m_fMovementZVelocity, kStopDampTime, Mathf::Infinity, fDeltaTime);
  if (Animator* pAnimator = m_pAnimator.Get()) {
    pAnimator->SetFloat(StaticInfo::MovementX, m_fMovementX);
    pAnimator->SetFloat(StaticInfo::MovementZ, m_fMovementZ);
  }
}

void Role::StopForAttack() {
  if (IsDie() || !MatchRunning()) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.0f;
  // Forces don't move a kinematic body, so pushes can't shift the attacker. The AI destination and
  // the remembered agent target are left alone, unlike in StopMove.
  SetIsKinematicCharacterController(true);
  SetIsStoppedNavMeshAgent(true);
}

void Role::StopForInteractive() {
  if (IsDie() || !MatchRunning()) return;
  if (m_pCurrentData) m_pCurrentData->m_fSpeed = 0.0f;
  SetIsStoppedNavMeshAgent(true);
  if (m_bIsVisable) {
    m_fMovementX = 0.0f;
    m_fMovementZ = 0.0f;
    if (Animator* pAnimator = m_pAnimator.Get()) {
      pAnimator->SetFloat(StaticInfo::MovementX, 0.0f);
      pAnimator->SetFloat(StaticInfo::MovementZ, 0.0f);
    }
  }
  CharacterControllerEnable(false);
}

void Role::LockHandle() {
  if (!m_bIsLock) return;
  Character* pLocked = m_pLockCharacter.Get();
  // A target that is gone, dead, or 20 or more away (400 squared) ends the lock.
  if (!pLocked || pLocked->IsDie() ||
      (pLocked->LocalPosCache() - LocalPosCache()).sqrMagnitude() >= kLockSqrDistance)
    SetLockCharacter(nullptr);
}

}  // namespace torvane
