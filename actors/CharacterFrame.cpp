// The character's per-frame step and what it runs: stats, the ground probe,
// foot grounding, visibility and level of detail, movement entry points, the
// animator's state tables, value setters and head look-at, and the component
// switches.

#include <cmath>
#include <string>
#include <string_view>

#include "actors/Character.h"
#include "actors/IDrivable.h"
#include "actors/Vehicle.h"
#include "combat/SkillUnits.h"
#include "content/Item.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Cloth.h"
#include "platform/Collider.h"
#include "platform/EnumNames.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/NavMeshAgent.h"
#include "platform/Physics.h"
#include "platform/PuppetMaster.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/InfoUICharacter.h"
#include "ui/StaminaToast.h"

namespace torvane {

namespace {

// Stamina per second: spent while running, regained otherwise.
constexpr float kRunStaminaPerSecond = -0.25f;
// The ground probe reaches this far down from just above the feet.
constexpr float kGroundProbeLength = 1.0f;
// Ground whose normal's up component is at most this is a slope.
constexpr float kSlopeCos = 0.97f;
// Foot grounding fades in and out at this rate per second.
constexpr float kGrounderWeightPerSecond = 15.0f;
// A fading weight below this counts as faded out, and GrounderIKHandle then switches the component
// off instead of fading further.
constexpr float kGrounderLeastWeight = 0.05f;
// Grounding runs for the visible characters near the camera when the game
// runs smoothly enough.
constexpr float kGrounderFPS = 27.0f;
// Compared with a squared distance, so 400 means 20 units; the other Sqr constants work the same
// way and save a square root.
constexpr float kGrounderSqrDistance = 400.0f;
// The hip point lies this share of the focus offset above the feet.
constexpr float kHipFocusShare = 0.55f;
// Cloth moves only this near the camera.
constexpr float kClothSqrDistance = 100.0f;
// The movement animator values settle in about this time.
constexpr float kMovementSmoothTime = 0.15f;
// Multiplies the forward animator value while running, so full speed ahead reads 4 instead of the
// 1 of a walk, and the two can be told apart.
constexpr float kRunMovementFactor = 4.0f;
// A character slowed below this still moves a little (and the movement
// values, a share of the speed, stay finite).
constexpr float kLeastSpeed = 0.01f;
// The rigid body moves the character this near the camera.
constexpr float kControllerSqrDistance = 25.0f;
// Squared as well: targets less than 0.00001 units apart count as the same destination and do not
// trigger a new path request.
constexpr float kSameDestinationSqr = 1e-10f;

// The shaders of the stealth states: those the stealth unit set up, else by
// name (headless every name stands for its shader).
Shader* TranslucentShader() {
  return Stealth::m_pTranslucentShader ? Stealth::m_pTranslucentShader : Shader::Find("Custom/Translucent");
}
Shader* CharacterShader() {
  return Stealth::m_pCharacterShader ? Stealth::m_pCharacterShader : Shader::Find("Universal Render Pipeline/Lit");
}
Shader* StylizedSurfaceShader() {
  return Stealth::m_pStylizedSurfaceShader ? Stealth::m_pStylizedSurfaceShader : Shader::Find("Custom/StylizedSurface");
}

float Now() { return GameManager::m_fTime; }
float DeltaTime() { return GameManager::m_fDeltaTime; }
// Without a match the rate reads 0, so the frame rate test in GrounderIKHandle fails and only the
// local player can still pass there.
float MatchFPS() { return Match::Instance ? Match::Instance->m_fFPS : 0.0f; }

template <class C>
void Enable(const Ref<C>& pComponent, bool bEnabled) {
  // Get() yields null when the reference is empty, so the switches below can be flipped on
  // characters that lack the component.
  if (C* p = pComponent.Get()) p->SetEnabled(bEnabled);
}

}  // namespace

// ---- The per-frame step ------------------------------------------------------

void Character::Update() {
  // A character shown outside a battle has no current values and nothing to step.
  if (!m_pCurrentData) return;
  // The dead skip stats, visibility, grounding and the ground probe. Only the collect state moves
  // on: an inactive body waits until m_fDestoryTime has passed before Collect, an active one goes
  // through SetToInactive while a match exists.
  if (IsDie()) {
    if (m_eCollectState == ECollectState::Inactive) {
      if (m_fDestoryTime < Now()) Collect();
    } else if (m_eCollectState == ECollectState::Active && Match::Instance) {
      SetToInactive();
    }
  } else {
    // MaxSpeed adds m_fTemporarySpeed, so the boost or slowdown has to be zeroed here when its
    // clock runs out, ahead of the steps that use the speed.
    if (m_pTemporarySpeedClock.FireOnce()) m_fTemporarySpeed = 0.0f;
    StaminaHandle();
    if (m_bIsAi)
      OnlyLocalAIExecute();
    else
      OnlyLocalPlayerExecute();
    AllExecute();
    // Must come before GrounderIKHandle, which reads the m_bIsVisable and m_fCameraSqrDistance set
    // here. On frames without the visibility tick the earlier values stay in force.
    if (Match::m_bIsVisableTick) UpdateVisibility();
    // Uses the slope flag of an earlier probe, since GroundCheck runs after it. It also restarts
    // the IK clock on a slope frame before FullBodyBipedIKHandle polls that clock.
    GrounderIKHandle();
    FullBodyBipedIKHandle();
    GroundCheck();
    // The count is tested first, so the clock is not polled, and its firing not used up, while
    // there is nothing to report.
    if (m_iHealOrInjuryCout > 0 && m_pHealOrInjuryClock.FireOnce()) OnHealOrInjury();
  }
  // A dead body still takes the push that killed it.
  if (m_eRagdollForceMode != ERagdollForceMode::None && m_pRagdollForceClock.FireOnce()) {
    if (m_eRagdollForceMode == ERagdollForceMode::WholeBody)
      ApplyWholeBodyForce();
    else if (m_eRagdollForceMode == ERagdollForceMode::Muscle)
      ApplyMuscleForce();
  }
}

// ---- Stats ---------------------------------------------------------------------

void Character::StaminaHandle() {
  // Dereferenced without a test, so callers must make sure the current values exist; Update
  // returns early when they do not.
  CharacterData& current = *m_pCurrentData;
  // Stamina stands still during a charge and while running is forbidden. Otherwise a frame of 0.02
  // s spent running costs 0.25 * 0.02 = 0.005.
  if (m_eChargeState == EChargeState::End && m_pRunForbidClock.IsElapsed())
    current.m_fStamina += DeltaTime() * (m_bRun ? kRunStaminaPerSecond : StaticInfo::StaminaRecover);
  const float fMax = MaxStamina();
  // The usable flag changes only at the two ends. Once stamina has hit 0 the flag stays false
  // through the whole recovery, at half full as well, and turns true again at the maximum; on the
  // way down it stays true until 0.
  if (current.m_fStamina >= fMax) {
    current.m_fStamina = fMax;
    m_bStaminaUsable = true;
  } else if (current.m_fStamina <= 0.0f) {
    current.m_fStamina = 0.0f;
    m_bStaminaUsable = false;
  }
  // After the clamping above, a maximum of 0 leaves stamina equal to it, so this test also keeps
  // the division below away from zero.
  if (IsLocalPlayer() && current.m_fStamina != fMax)
    if (StaminaToast* pToast = StaminaToast::Instance()) pToast->Play(3.0f, current.m_fStamina / fMax);
}

// Unlike StaminaHandle it checks for current values itself, so it can be called without them. With
// a maximum of 100 it regains 0.5 a second, or 200 seconds from empty to full.
void Character::ManaHandle() {
  if (!m_pCurrentData) return;
  CharacterData& current = *m_pCurrentData;
  const float fMax = MaxMana();
  // Half a percent of the maximum a second.
  current.m_fMana = Mathf::Clamp(current.m_fMana + fMax * DeltaTime() * 0.005f, 0.0f, fMax);
  if (IsLocalPlayer() && current.m_fMana != fMax)
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->m_fManaBarFillAmount = current.m_fMana / fMax;
}

// Slowdowns are negative parts of the sum and can outweigh the base: 3 - 2 - 1.5 gives -0.5, which
// is raised to 0.01. Climb and UpdateMovementAnimation divide by the result, so the floor must
// stay above zero.
float Character::MaxSpeed() {
  const float fBase = m_pInitialData ? m_pInitialData->m_fSpeed : 0.0f;
  const float fSpeed = fBase + m_fAdditionalSpeed + m_fTemporarySpeed;
  return fSpeed < kLeastSpeed ? kLeastSpeed : fSpeed;
}

// ---- Ground, grounding and IK timing -------------------------------------------

void Character::GroundCheck() {
  // The ray is cast only on frames with this flag set. Between them the grounded and slope fields
  // keep the last answer, so they can be a few frames old.
  if (!GameManager::m_bTimeframeCountRemainder3 || !m_pTransform) return;
  // Starting above the feet keeps the ray from beginning inside or under the floor. The offset is
  // taken out of the reach, so the probe gets kGroundProbeLength minus the offset below the feet.
  const Vector3 vOrigin = LocalPosCache() + StaticInfo::m_vUp * StaticInfo::GroundRaycastOffset;
  RaycastHit hit;
  if (Physics::Raycast(vOrigin, StaticInfo::m_vDown, hit, kGroundProbeLength,
                       StaticInfo::GroundWholeBodyObstacleLadderLayerMask, QueryTriggerInteraction::Ignore)) {
    // Both vectors have length 1, so the dot product is the cosine of the ground's tilt. The limit
    // of 0.97 is about 14 degrees: a tilt of 10 gives 0.985 and counts as flat, one of 20 gives
    // 0.94 and counts as a slope.
    const float d = Vector3::Dot(hit.normal, StaticInfo::m_vUp);
    m_bOnSlope = d <= kSlopeCos;
    m_fSlopeCos = d;
    // A miss arms m_bOnReGrounded and the first hit afterwards disarms it, so one landing makes
    // one call. m_bIsGrounded is still false while OnReGrounded runs.
    if (!m_bIsGrounded && m_bOnReGrounded) {
      m_bOnReGrounded = false;
      OnReGrounded();
    }
    m_bIsGrounded = true;
  } else {
    // In the air the slope fields go back to the values of flat ground, which also ends foot
    // grounding for a character that leaves a slope.
    m_bOnSlope = false;
    m_fSlopeCos = 1.0f;
    m_bIsGrounded = false;
    m_bOnReGrounded = true;
  }
}

void Character::OnReGrounded() {
  m_bInJumpTrigger = false;
  // While physics carried the character through the air the agent may have been left elsewhere;
  // warping brings it to where the character landed.
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->Warp(LocalPosCache());
}

void Character::GrounderIKHandle() {
  GrounderFBBIK* pGrounder = m_pGrounderIK.Get();
  // The local player is exempt from the visibility, frame rate and distance tests, but a driver or
  // rider gets no grounding, whoever it is.
  const bool bApplies =
      ((m_bIsVisable && MatchFPS() > kGrounderFPS && m_fCameraSqrDistance < kGrounderSqrDistance) || IsLocalPlayer()) &&
      !m_pDrivable;
  if (bApplies && m_bOnSlope) {
    // Done before the component is switched on, so that the fade starts from zero and the feet do
    // not snap to a weight left over from the last slope.
    if (!m_bEnabledGrounderIK && pGrounder) pGrounder->SetWeight(0.0f);
    SetEnabledGrounderIK(true);
    // Restarted on each slope frame, so the full body IK stays on across short flat stretches and
    // goes off only when FullBodyBipedIKHandle sees the clock run out.
    m_pEnableFullBodyBipedIKClock.Restart();
    SetEnabledFullBodyBipedIK(true);
    if (pGrounder) pGrounder->SetWeight(pGrounder->weight() + DeltaTime() * kGrounderWeightPerSecond);
    return;
  }
  // Off the slope the weight fades before the switch goes off. With frames of 0.02 s each step is
  // 0.3: 1, 0.7, 0.4, 0.1, and the next step falls below the least weight. When grounding no
  // longer applies at all, this branch is skipped and the component goes off at once.
  if (bApplies && pGrounder && pGrounder->weight() >= kGrounderLeastWeight) {
    pGrounder->SetWeight(pGrounder->weight() - DeltaTime() * kGrounderWeightPerSecond);
    return;
  }
  SetEnabledGrounderIK(false);
}

void Character::FullBodyBipedIKHandle() {
  // Two seconds after the last slope frame.
  if (m_pEnableFullBodyBipedIKClock.FireOnce()) SetEnabledFullBodyBipedIK(false);
}

// ---- Visibility and level of detail --------------------------------------------

void Character::UpdateVisibility() {
  // Returns before the distance is worked out, so for the local player m_fCameraSqrDistance is not
  // refreshed here.
  if (IsLocalPlayer()) {
    m_bIsVisable = true;
    return;
  }
  const Vector3 vCamera = CameraManager::GetCachedPosition();
  const Vector3 vHip = OffsetHipPos();
  // Refreshed ahead of the early returns below, because grounding, cloth and the choice of mover
  // need a current distance even while the visibility itself is being kept.
  m_fCameraSqrDistance = (vHip - vCamera).sqrMagnitude();
  // Once seen, a character is not tested again for a while.
  if (m_pKeepVisibleClock.IsRunning()) return;
  // Hides the character entirely, with neither the full mesh nor the low detail model; the far
  // case further down shows the low detail model instead.
  const auto hide = [this] {
    m_bIsVisable = false;
    SetVisible(false);
    SetActiveModelLod(false);
  };
  // Comes after the keep-visible test, so SetStealthState has to expire that clock for a vanishing
  // character to be hidden on the next tick.
  if (m_eStealthState == EStealthState::Disappear) return hide();
  // Only the flag is cleared for someone in a vehicle; the mesh and the low detail model stay as
  // they were.
  if (DrivesVehicle()) {
    m_bIsVisable = false;
    return;
  }
  // Nearer than this the view and cover tests are skipped and the character is drawn even behind
  // the camera, so a quick turn does not find it missing.
  if (m_fCameraSqrDistance >= StaticInfo::CloseLODSqrDistance) {
    // The angle is measured from the camera's axis to the hip, so FOV acts as the limit to either
    // side, not as the full width of the view.
    if (Vector3::Angle(CameraManager::GetCachedForward(), vHip - vCamera) > StaticInfo::FOV) return hide();
    // The line runs to the head, not the hip, so a character standing behind a low wall still
    // counts as seen.
    if (Physics::Linecast(vCamera, OffsetHeadPos(), StaticInfo::GroundLayerMask, QueryTriggerInteraction::Ignore))
      return hide();
    if (m_fCameraSqrDistance > StaticInfo::FarLODSqrDistance) {
      // Beyond the far distance the flag is false although something is still drawn: the living
      // swap the mesh for the low detail model, the dead keep their mesh. Code that tests
      // m_bIsVisable therefore treats far characters as unseen.
      m_bIsVisable = false;
      if (IsDie()) {
        SetEnabledSkinnedMeshRenderer(true);
        SetActiveModelLod(false);
      } else {
        SetVisible(false);
        SetActiveModelLod(true);
      }
      return;
    }
  }
  m_bIsVisable = true;
  // The dead get only their renderer switched on. Going through SetVisible would restart the
  // keep-visible clock as well.
  if (IsDie())
    SetEnabledSkinnedMeshRenderer(true);
  else
    SetVisible(true);
  SetActiveModelLod(false);
}

// Showing starts the period in which UpdateVisibility skips its tests; hiding also ends the
// ragdoll.
void Character::SetVisible(bool bVisible) {
  if (bVisible)
    m_pKeepVisibleClock.Restart();
  else
    UseRagdoll(false);
  SetEnabledSkinnedMeshRenderer(bVisible);
}

void Character::ClothHandle() {
  // With the mesh switched off the cloth is left as it was, and it is judged again once the mesh
  // is back.
  if (!m_bHaveCloth || !m_bEnabledSkinnedMeshRenderer) return;
  SetEnabledCloth(m_fCameraSqrDistance < kClothSqrDistance && GameSettings::m_iQualityLevel >= 0);
}

bool Character::IsLowQuality(float fSqrDistance, float fFPSLimit) {
  return m_bIsVisable && m_fCameraSqrDistance <= fSqrDistance && (IsLocalPlayer() || MatchFPS() <= fFPSLimit);
}

// ---- Movement ------------------------------------------------------------------

void Character::OnLocomotion(Vector2 vStick) {
  if (IsDie() || !m_pTransform) return;
  // The stick's y becomes forward, so z here. At (5, 0, 5) facing along z, a stick of (0, 1) gives
  // the target (5, 0, 6), one unit ahead.
  const Vector3 v(vStick.x, 0.0f, vStick.y);
  if (m_bIsClimb) {
    // Forward on the stick climbs up.
    Climb(LocalPosCache() + LocalQuaternionCache() * Vector3(v.x, v.z, 0.0f));
    return;
  }
  // A driver's stick steers what is driven, relative to its own facing and position, and the
  // return keeps the driver from walking at the same time.
  if (IDrivable* pDrivable = m_pDrivable.Get()) {
    if (Unit* pUnit = dynamic_cast<Unit*>(m_pDrivable.GetComponent()); pUnit && pUnit->m_pTransform)
      pDrivable->Move(pUnit->LocalPosCache() + pUnit->LocalQuaternionCache() * v);
    return;
  }
  Move(LocalPosCache() + LocalQuaternionCache() * v);
}

void Character::Climb(Vector3 vTarget) {
  if (LoseControl() || !m_pCurrentData || !m_pTransform) return;
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  // Asking for a path again each frame for an unchanged target would restart the agent's planning,
  // so only a changed destination is passed on.
  if (m_bIsAi && (vTarget - m_vAgentDestination).sqrMagnitude() >= kSameDestinationSqr) {
    m_vAgentDestination = vTarget;
    SetIsStoppedNavMeshAgent(false);
    if (pAgent && pAgent->isOnNavMesh()) pAgent->SetDestination(vTarget);
  }
  const Vector3 vPosition = LocalPosCache();
  Vector3 vOffset = vTarget - vPosition;
  // Far targets are cut to unit length, near ones keep their short offset so that the climb slows
  // towards the target. An offset of (0, 3, 4) has length 5 and y becomes 0.6; z still counts in
  // the length but is left alone, since the velocity below does not use it.
  if (vOffset.sqrMagnitude() > 1.0f) {
    const float fLength = vOffset.magnitude();
    vOffset.x /= fLength;
    vOffset.y /= fLength;
  }
  CharacterData& current = *m_pCurrentData;
  const float fAcceleration = m_pInitialData ? m_pInitialData->m_fAcceleration : 0.0f;
  // Speed builds up by the acceleration and is capped at the climbing share of MaxSpeed, the same
  // product UpdateMovementAnimation divides by.
  current.m_fSpeed =
      Mathf::Min(current.m_fSpeed + fAcceleration * DeltaTime(), StaticInfo::ClimbSpeedFactor * MaxSpeed());
  m_vVelocity = Vector3(vOffset.x * current.m_fSpeed, vOffset.y * current.m_fSpeed, 0.0f);
  // Either the rigid body or the agent moves the climber, not both. In sight the agent is released
  // first and then told the position, so it does not drift away from the body; out of sight the
  // body turns kinematic and the agent takes over.
  if (m_bIsVisable) {
    SetUpdatePositionNavMeshAgent(false);
    SetIsTriggerCapsuleCollider(false);
    SetIsKinematicCharacterController(false);
    UpdateMovementAnimation(m_vVelocity);
    if (Rigidbody* pBody = m_pCharacterController.Get()) pBody->SetVelocity(m_vVelocity);
    if (pAgent) pAgent->SetNextPosition(vPosition);
  } else {
    SetIsTriggerCapsuleCollider(true);
    SetIsKinematicCharacterController(true);
    SetUpdatePositionNavMeshAgent(true);
    UpdateMovementAnimation(m_vVelocity);
    if (pAgent) pAgent->SetVelocity(m_vVelocity);
  }
}

void Character::UpdateMovementAnimation(Vector3 vVelocity) {
  if (!m_bIsVisable) return;
  Animator* pAnimator = m_pAnimator.Get();
  if (m_bIsClimb) {
    // Climb caps the speed at this divisor, so the value stays between -1 and 1. It is sent
    // without smoothing.
    if (pAnimator) pAnimator->SetFloat(StaticInfo::MovementY, vVelocity.y / (StaticInfo::ClimbSpeedFactor * MaxSpeed()));
    return;
  }
  // The animator wants sideways and forward shares as the character sees them, so the world
  // velocity is turned back by its rotation.
  const Vector3 vLocal = Quaternion::Inverse(LocalQuaternionCache()) * vVelocity;
  const float fMaxSpeed = MaxSpeed();
  const float fTargetX = vLocal.x / fMaxSpeed;
  const float fTargetZ = vLocal.z / fMaxSpeed * (m_bRun ? kRunMovementFactor : 1.0f);
  const float fOldX = m_fMovementX;
  const float fOldZ = m_fMovementZ;
  // SmoothDamp keeps its own rate of change in m_fMovementXVelocity between calls; that field must
  // not be reset or shared with the z value, or the smoothing jerks.
  m_fMovementX = Mathf::SmoothDamp(m_fMovementX, fTargetX, m_fMovementXVelocity, kMovementSmoothTime,
                                   Mathf::Infinity, DeltaTime());
  m_fMovementZ = Mathf::SmoothDamp(m_fMovementZ, fTargetZ, m_fMovementZVelocity, kMovementSmoothTime,
                                   Mathf::Infinity, DeltaTime());
  // The smoothing above goes on without an animator, so the values are already settled when one is
  // there.
  if (!pAnimator) return;
  if (m_fMovementX != fOldX) pAnimator->SetFloat(StaticInfo::MovementX, m_fMovementX);
  if (m_fMovementZ != fOldZ) pAnimator->SetFloat(StaticInfo::MovementZ, m_fMovementZ);
}

// Returns null while a vehicle or mounted weapon is driven, so callers must test the result.
Character* Character::GetDrivableOrSelf() {
  if (!m_pDrivable) return this;
  // A ridden animal is a character; vehicles and mounted weapons are not.
  return dynamic_cast<Character*>(m_pDrivable.GetComponent());
}

bool Character::DrivesVehicle() const { return dynamic_cast<Vehicle*>(m_pDrivable.GetComponent()) != nullptr; }

// Moves whatever carries the character, or the character itself. The agent is warped as well as
// the transform, because an agent left behind would pull the unit back to its old place.
void Character::DrivableOrSelfSetPos(Vector3 vPosition) {
  Unit* pUnit = m_pDrivable ? dynamic_cast<Unit*>(m_pDrivable.GetComponent()) : this;
  if (!pUnit || !pUnit->m_pTransform) return;
  if (Character* pCharacter = dynamic_cast<Character*>(pUnit)) {
    if (NavMeshAgent* pAgent = pCharacter->m_pNavMeshAgent.Get()) pAgent->Warp(vPosition);
  } else if (NavMeshAgent* pAgent = pUnit->GetComponent<NavMeshAgent>()) {
    pAgent->Warp(vPosition);
  }
  pUnit->m_pTransform->SetLocalPosition(vPosition);
  // The move shows at once, not from the next frame.
  pUnit->m_iLocalPosFrameCount = StaleFrame;
}

// True when the rigid body should move the character instead of the agent: unsupported in plain
// sight, within 5 units of the camera, jumping, with id 0, for as long as the clock runs, or as a
// ragdoll.
bool Character::IsChoseCharacterController() {
  if ((!m_bIsGrounded && m_bIsVisable) || m_fCameraSqrDistance < kControllerSqrDistance || m_bIsJump || m_iId == 0 ||
      m_pActiveCharacterControllerClock.IsRunning())
    return true;
  return m_bActiveRagdoll;
}

// The two switches go together: enabled means a solid capsule on a body that physics moves,
// disabled a trigger on a kinematic one.
void Character::CharacterControllerEnable(bool bEnable) {
  SetIsTriggerCapsuleCollider(!bEnable);
  SetIsKinematicCharacterController(!bEnable);
}

Vector3 Character::OffsetHipPos() {
  // With a focus offset of 1.6 the point lies 0.88 above the feet. m_vTempVector3 is overwritten
  // by each call, so keep the returned copy and not the field.
  m_vTempVector3 = LocalPosCache() + StaticInfo::m_vUp * (m_fFocusOffset * kHipFocusShare);
  return m_vTempVector3;
}

bool Character::LoseInteractive() {
  if (LoseControl()) return true;
  const Item* pItem = m_pAcitveItem.Get();
  // Anything but Idle on the full body layer blocks interaction while such an item is held,
  // including None, which CurrentState gives when the state cannot be read.
  return pItem && pItem->m_bFullBodyAnimation && CurrentState(StaticInfo::FullBodyLayer) != EActionState::Idle;
}

// ---- Animator state machine --------------------------------------------------------

void Character::BuildAnimatorStateTables(const RuntimeAnimatorController& controller) {
  constexpr std::string_view kTo = "To";
  const auto stateOf = [](std::string_view sPart, int32_t iHash) {
    // None and End are refused even if a name matches them, since None is used here as the sign of
    // an unknown state.
    const auto eState = EnumNames<EActionState>::Parse(sPart);
    if (!eState || *eState == EActionState::None || *eState == EActionState::End) return EActionState::None;
    m_pStateHashToStringDict.try_emplace(iHash, *eState);
    return *eState;
  };
  for (const AnimatorControllerParameter& parameter : controller.parameters()) {
    const std::string_view sName = parameter.name;
    // A trigger's name tells which states it links: IdleToBeHit leads from Idle to BeHit. Names
    // without the separator are ordinary parameters and are skipped.
    const size_t iAt = sName.find(kTo);
    if (iAt == std::string_view::npos) continue;
    // The first two parts of the name split on "To".
    const std::string_view sFrom = sName.substr(0, iAt);
    std::string_view sTo = sName.substr(iAt + kTo.size());
    // Cuts a name with a second separator, so AToBToC is read as A to B, while the hash stored for
    // it is still that of the whole name.
    if (const size_t iNext = sTo.find(kTo); iNext != std::string_view::npos) sTo = sTo.substr(0, iNext);
    const int32_t iFromHash = Animator::StringToHash(sFrom);
    const int32_t iToHash = Animator::StringToHash(sTo);
    const EActionState eFrom = stateOf(sFrom, iFromHash);
    const EActionState eTo = stateOf(sTo, iToHash);
    // Both parts are recorded by name even if they match no EActionState; only the transition
    // array needs two known states.
    m_pStateStringToHashDict.try_emplace(std::string(sFrom), iFromHash);
    m_pStateStringToHashDict.try_emplace(std::string(sTo), iToHash);
    if (eFrom == EActionState::None || eTo == EActionState::None) continue;
    auto& pRow = m_pTransionArray[static_cast<size_t>(eFrom)];
    // Rows are made on demand, so a state that no trigger leaves has no row, and
    // GetDesireStateTransition answers 0 for it.
    if (!pRow) pRow.emplace();
    (*pRow)[static_cast<size_t>(eTo)] = Animator::StringToHash(sName);
  }
}

Animator* Character::StateAnimator() const {
  Animator* pAnimator = m_pAnimator.Get();
  if (!pAnimator || !pAnimator->hasController()) return nullptr;
  // The tables are the process's; the first animator asked for them fills them.
  if (m_pStateHashToStringDict.empty()) BuildAnimatorStateTables(*pAnimator->runtimeAnimatorController());
  return pAnimator;
}

EActionState Character::CurrentState(int32_t iLayer) const {
  const Animator* pAnimator = StateAnimator();
  if (!pAnimator || iLayer < 0 || iLayer >= pAnimator->layerCount()) return EActionState::None;
  // The animator reports the hash of the state's short name, the same hash the table builder made
  // from the name parts, which is why the lookup matches.
  const auto found = m_pStateHashToStringDict.find(pAnimator->GetCurrentAnimatorStateInfo(iLayer).shortNameHash);
  return found == m_pStateHashToStringDict.end() ? EActionState::None : found->second;
}

// Gives the trigger that leads from the layer's current state to the wanted one, or 0 when there
// is none. Callers treat 0 as nothing to fire.
int32_t Character::GetDesireStateTransition(EActionState eWanted, int32_t iLayer) const {
  const EActionState eCurrent = CurrentState(iLayer);
  if (eCurrent == EActionState::None) return 0;
  const auto& pRow = m_pTransionArray[static_cast<size_t>(eCurrent)];
  if (!pRow) return 0;
  // Being hit has one trigger for all states, but it is tested after the row, so a state without
  // any way out cannot be interrupted by a hit either.
  if (eWanted == EActionState::BeHit) return StaticInfo::AnyStateToBeHit;
  const auto iWanted = static_cast<size_t>(eWanted);
  return iWanted < pRow->size() ? (*pRow)[iWanted] : 0;
}

void Character::SynchronizeTriggerToOthers(EActionState eWanted, int32_t iLayer, int32_t iParam, EActionState eKnown) {
  Animator* pAnimator = StateAnimator();
  if (!pAnimator) return;
  // A state the caller already knows replaces the reading for the comparison below; the trigger
  // lookup still reads the layer itself.
  const EActionState eCurrent = eKnown != EActionState::None ? eKnown : CurrentState(iLayer);
  if (eWanted == eCurrent) return;
  const int32_t iTrigger = GetDesireStateTransition(eWanted, iLayer);
  if (iTrigger == 0) return;
  // Runs only when a trigger was found, and before it is set, so that whatever it prepares is in
  // place when the transition starts.
  BeforeReciveTrigger(eWanted, iParam);
  pAnimator->SetTrigger(iTrigger);
}

void Character::SynchronizeBooleanToOthers(int32_t iHash, bool bValue) {
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetBool(iHash, bValue);
}

void Character::ReceiverAnimIK(int32_t /*iLayer*/) {
  // Look-at is left out for the dead, the unseen and the distant, where the turn of a head would
  // not be noticed.
  if (IsDie() || !m_bIsVisable || m_fCameraSqrDistance >= StaticInfo::LookAtIKLODSqrDistance) return;
  if (Animator* pAnimator = m_pAnimator.Get()) {
    pAnimator->SetLookAtPosition(m_vLookAtPos);
    pAnimator->SetLookAtWeight(1.0f);
  }
}

// ---- Animator values -----------------------------------------------------------------

void Character::SetAttackDirectionAnimator(int32_t iDirection) {
  Item* pItem = m_pAcitveItem.Get();
  if (!pItem) return;
  // The blow of that direction in the active skill group.
  const ComplexParam* pParam = nullptr;
  if (pItem->m_pComplexParamDict)
    pParam = pItem->m_pComplexParamDict->Find(static_cast<EMagic>(iDirection + static_cast<int32_t>(m_eSkillGroup)));
  // Stored before the unchanged-direction return below: the same direction in another skill group
  // means another blow, and its speed must be applied too. Without a match the pointer is cleared
  // and the speed falls back to 1.
  pItem->m_pComplexParam = pParam;
  SetAnimationSpeed(pParam ? pParam->AnimationSpeed() : 1.0f);
  if (iDirection == m_iAttackDirectionAnimator) return;
  m_iAttackDirectionAnimator = iDirection;
  if (Animator* pAnimator = m_pAnimator.Get())
    pAnimator->SetFloat(StaticInfo::AttackDirection, static_cast<float>(iDirection));
}

void Character::SetMagicDirectionAnimator(int32_t iValue) {
  Item* pItem = m_pAcitveItem.Get();
  if (!pItem) return;
  const ComplexParam* pParam = m_pCurrentMagic ? m_pCurrentMagic->m_pComplexParam : nullptr;
  pItem->m_pComplexParam = pParam;
  SetAnimationSpeed(pParam ? pParam->AnimationSpeed() : 1.0f);
  // iValue only decides whether to write. The number sent to the animator comes from the skill,
  // not from iValue.
  if (iValue == m_iMagicDirectionAnimator) return;
  m_iMagicDirectionAnimator = iValue;
  Animator* pAnimator = m_pAnimator.Get();
  if (!pAnimator) return;
  // Animals play the skill of the slot; the others the animation of their first skill.
  float fValue = 0.0f;
  if (m_bAnimal)
    fValue = m_pCurrentMagic ? static_cast<float>(m_pCurrentMagic->m_iIndex) : 0.0f;
  else
    fValue = m_pInitialMagic ? static_cast<float>(m_pInitialMagic->m_eSkillVAnimation) : 0.0f;
  pAnimator->SetFloat(StaticInfo::MagicDirection, fValue);
}

void Character::SetPressAAnimator(int32_t iValue) {
  if (iValue == m_iPressAAnimator) return;
  m_iPressAAnimator = iValue;
  // PressA carries two things at once, the press value times the animation speed.
  // SetAnimationSpeed must therefore send it again when the speed changes: 1 pressed at speed 1.5
  // is sent as 1.5.
  if (Animator* pAnimator = m_pAnimator.Get())
    pAnimator->SetFloat(StaticInfo::PressA, m_fAnimationSpeed * static_cast<float>(iValue));
}

void Character::SetAnimationSpeed(float fValue) {
  const float fAgility = m_pCurrentData ? m_pCurrentData->m_fAgility : 1.0f;
  // The three factors multiply: a temporary 1.2, a blow at 1.0 and an agility of 0.5 give 0.6.
  // Without current values agility counts as 1.
  const float fSpeed = m_pTemporaryAnimationSpeedClock.GetValue() * fValue * fAgility;
  if (fSpeed == m_fAnimationSpeed) return;
  m_fAnimationSpeed = fSpeed;
  if (Animator* pAnimator = m_pAnimator.Get())
    pAnimator->SetFloat(StaticInfo::PressA, fSpeed * static_cast<float>(m_iPressAAnimator));
}

void Character::SetPressBAnimator(int32_t iValue) {
  // Like the setters around it, this compares with the character's own copy and not with the
  // animator, so a value written to the animator elsewhere goes unnoticed. Change these parameters
  // through the setters.
  if (iValue == m_iPressBAnimator) return;
  m_iPressBAnimator = iValue;
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetFloat(StaticInfo::PressB, static_cast<float>(iValue));
}

void Character::SetHitForceAnimator(int32_t iValue) {
  if (iValue == m_iHitForceAnimator) return;
  m_iHitForceAnimator = iValue;
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetFloat(StaticInfo::HitForce, static_cast<float>(iValue));
}

void Character::SetEmotionIndexAnimator(int32_t iValue) {
  if (iValue == m_iEmotionIndexAnimator) return;
  m_iEmotionIndexAnimator = iValue;
  if (Animator* pAnimator = m_pAnimator.Get())
    pAnimator->SetFloat(StaticInfo::EmotionIndex, static_cast<float>(iValue));
}

void Character::SetGroundedAnimator(bool bValue) {
  if (bValue == m_bGroundedAnimator) return;
  m_bGroundedAnimator = bValue;
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetBool(StaticInfo::Grounded, bValue);
}

void Character::SetRideAnimator(bool bValue) {
  if (bValue == m_bSetRideAnimator) return;
  m_bSetRideAnimator = bValue;
  if (Animator* pAnimator = m_pAnimator.Get()) pAnimator->SetBool(StaticInfo::Ride, bValue);
}

void Character::SetLayerWeightFullBodyAnimator(int32_t iValue) {
  if (iValue == m_iSetLayerWeightFullBodyAnimator) return;
  m_iSetLayerWeightFullBodyAnimator = iValue;
  // The copy above is updated in any case, but a controller without the full body layer is spared
  // a write to a layer it does not have.
  if (Animator* pAnimator = m_pAnimator.Get(); pAnimator && StaticInfo::FullBodyLayer < pAnimator->layerCount())
    pAnimator->SetLayerWeight(StaticInfo::FullBodyLayer, static_cast<float>(iValue));
}

// ---- Component switches --------------------------------------------------------------

void Character::SetEnabledNavMeshAgent(bool bValue) {
  if (bValue == m_bEnabledNavMeshAgent) return;
  m_bEnabledNavMeshAgent = bValue;
  Enable(m_pNavMeshAgent, bValue);
  // Switching the agent on or off clears the stopped flag, so a later request to stop is not
  // dropped as unchanged.
  m_bIsStoppedNavMeshAgent = false;
}

void Character::SetIsStoppedNavMeshAgent(bool bValue) {
  if (bValue == m_bIsStoppedNavMeshAgent || !m_bEnabledNavMeshAgent) return;
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  // An agent off the mesh keeps its flag; the next request tries again.
  if (!pAgent || !pAgent->isOnNavMesh()) return;
  pAgent->SetIsStopped(bValue);
  // Read back from the agent instead of copied from bValue, so the flag tells what the agent
  // really does.
  m_bIsStoppedNavMeshAgent = pAgent->isStopped();
}

void Character::SetUpdatePositionNavMeshAgent(bool bValue) {
  if (bValue == m_bUpdatePositionNavMeshAgent) return;
  m_bUpdatePositionNavMeshAgent = bValue;
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->SetUpdatePosition(bValue);
}

void Character::SetEnabledFullBodyBipedIK(bool bValue) {
  if (bValue == m_bEnabledFullBodyBipedIK) return;
  m_bEnabledFullBodyBipedIK = bValue;
  Enable(m_pFullBodyBipedIK, bValue);
}

void Character::SetEnabledAimIK(bool bValue) {
  if (bValue == m_bEnabledAimIK) return;
  m_bEnabledAimIK = bValue;
  Enable(m_pAimIK, bValue);
}

void Character::SetEnabledGrounderIK(bool bValue) {
  if (bValue == m_bEnabledGrounderIK) return;
  m_bEnabledGrounderIK = bValue;
  Enable(m_pGrounderIK, bValue);
}

void Character::SetEnabledSkinnedMeshRenderer(bool bValue) {
  if (bValue == m_bEnabledSkinnedMeshRenderer) return;
  m_bEnabledSkinnedMeshRenderer = bValue;
  Enable(m_pSkinnedMeshRenderer, bValue);
}

void Character::SetActiveModelLod(bool bValue) {
  if (bValue == m_bActiveModelLod) return;
  m_bActiveModelLod = bValue;
  if (GameObject* pLod = m_pModelLod.Get()) pLod->SetActive(bValue);
}

void Character::SetActiveInfoUIGO(bool bValue) {
  if (bValue == m_bActiveInfoUIGO) return;
  m_bActiveInfoUIGO = bValue;
  if (GameObject* pInfo = m_pInfoUIGo.Get()) pInfo->SetActive(bValue);
}

void Character::SetActiveRagdoll(bool bValue) {
  if (bValue == m_bActiveRagdoll) return;
  m_bActiveRagdoll = bValue;
  // The whole puppet object is switched, which takes its bodies and joints along with the
  // component.
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->gameObject()->SetActive(bValue);
}

// The body and the capsule are set up by the template and the pool as well:
// their switches start from what the component says.
void Character::SetIsKinematicCharacterController(bool bValue) {
  Rigidbody* pBody = m_pCharacterController.Get();
  // Reread on each call, so a change made directly on the body does not make a needed switch look
  // unnecessary.
  if (pBody) m_bIsKinematicCharacterController = pBody->isKinematic();
  if (bValue == m_bIsKinematicCharacterController) return;
  m_bIsKinematicCharacterController = bValue;
  if (pBody) pBody->SetIsKinematic(bValue);
}

void Character::SetIsTriggerCapsuleCollider(bool bValue) {
  CapsuleCollider* pCapsule = m_pCapsuleCollider.Get();
  if (pCapsule) m_bIsTriggerCapsuleCollider = pCapsule->isTrigger();
  if (bValue == m_bIsTriggerCapsuleCollider) return;
  m_bIsTriggerCapsuleCollider = bValue;
  if (pCapsule) pCapsule->SetIsTrigger(bValue);
}

void Character::SetEnabledCloth(bool bValue) {
  if (bValue == m_bEnabledCloth) return;
  m_bEnabledCloth = bValue;
  for (const auto& pCloth : m_pClothArray) Enable(pCloth, bValue);
}

void Character::SetCrouch(bool bCrouch) {
  if (bCrouch == m_bIsCrouch) return;
  m_bIsCrouch = bCrouch;
  const float h = m_pInitialData ? m_pInitialData->Height() : 0.0f;
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->SetHeight(bCrouch ? h * 0.5f : h);
  // The centre moves with the height so the capsule's foot stays at zero: standing at 1.8 it is
  // 0.9, crouching the height is 0.9 and the centre 0.45.
  if (CapsuleCollider* pCapsule = m_pCapsuleCollider.Get()) {
    pCapsule->SetHeight(bCrouch ? h * 0.5f : h);
    pCapsule->SetCenter(Vector3(0.0f, bCrouch ? h * 0.25f : h * 0.5f, 0.0f));
  }
}

void Character::SetStealthState(EStealthState eState) {
  if (eState == m_eStealthState) return;
  Renderer* pMesh = m_pSkinnedMeshRenderer.Get();
  // The mesh's own material: a shader set on it shows on the mesh.
  if (!m_pMeshMaterial && pMesh && pMesh->material()) m_pMeshMaterial = pMesh->sharedMaterials().front();
  Match* pMatch = Match::Instance;
  const EStealthState ePrevious = m_eStealthState;
  switch (eState) {
    case EStealthState::Disappear:
      // Without this UpdateVisibility would keep the character drawn until the keep-visible period
      // ran out. The material is left alone, as the mesh gets switched off.
      m_pKeepVisibleClock.ExpireNow();
      if (pMatch) pMatch->InvisibleAddToOtherTeam(this);
      break;
    case EStealthState::Translucent:
      // Coming from None the mesh still wears its own material, so it is put back only when coming
      // from Disappear. The None case below makes the same exception for Translucent.
      if (ePrevious != EStealthState::None && pMesh && m_pMeshMaterial) pMesh->SetSharedMaterial(m_pMeshMaterial);
      if (m_pMeshMaterial) m_pMeshMaterial->SetShader(TranslucentShader());
      if (pMatch) pMatch->InvisibleAddToOtherTeam(this);
      break;
    case EStealthState::None: {
      if (ePrevious != EStealthState::Translucent && pMesh && m_pMeshMaterial) pMesh->SetSharedMaterial(m_pMeshMaterial);
      const bool bStylized = m_eCharacterType == ECharacterType::EriSchooluniform ||
                             m_eCharacterType == ECharacterType::Naoko || m_eCharacterType == ECharacterType::Riko;
      if (m_pMeshMaterial)
        m_pMeshMaterial->SetShader(bStylized ? StylizedSurfaceShader() : CharacterShader());
      if (pMatch) pMatch->InvisibleRemoveFromOtherTeam(this);
      break;
    }
  }
  // Set last, so code called from the switch still sees the previous state in the field.
  m_eStealthState = eState;
}

void Character::SetLockCharacter(Character* pCharacter) {
  if (pCharacter) {
    m_bIsLock = true;
    m_pLockCharacter = pCharacter;
    if (pCharacter->m_pInfoUICharacter) pCharacter->m_pInfoUICharacter->StatetInfo(EStatetInfo::Lock);
    return;
  }
  // The locked character may be gone by now, so its mark is cleared only if it still exists; the
  // lock itself is dropped either way.
  if (Character* pLocked = m_pLockCharacter.Get())
    if (pLocked->m_pInfoUICharacter) pLocked->m_pInfoUICharacter->StatetInfo(EStatetInfo::None);
  m_bIsLock = false;
  m_pLockCharacter.Reset();
}

}  // namespace torvane
