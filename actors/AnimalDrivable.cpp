/*
 * Carries a mount through its life: joining the match's team lists, taking one rider at a time,
 * moving, trampling and going back to the pool. DriverExit undoes the seat, camera, aim and agent
 * changes that DriverEnter makes. Move turns a target point into heading and speed, passes the
 * velocity to the agent or the physics body and calls Trample; while there is a rider,
 * OnlyLocalAIExecute just keeps it on the saddle. m_eTeam names the list to leave, so lists are
 * left before the team changes.
 */
#include "actors/AnimalDrivable.h"

#include <algorithm>
#include <map>
#include <vector>

#include "actors/AnimalKinds.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<AnimalDrivable, Animal> AnimalDrivable::s_Registration{{
    {"m_pRidePos", &AnimalDrivable::m_pRidePos},
    {"m_pSeatGo", &AnimalDrivable::m_pSeatGo},
}};

namespace {

constexpr float kGiantShieldMessageSeconds = 1.0f;
// Below this speed a push of the stick gains five steps a frame.
constexpr float kQuickStartSpeed = 1.75f;
constexpr float kQuickStartFactor = 5.0f;
constexpr float kBrakeFactor = 4.0f;
// Forward share of the wanted direction beyond which the mount speeds up
// (or, backward, brakes).
constexpr float kPedalShare = 0.5f;
// Squared distance: destinations closer than 0.00001 count as the same one.
constexpr float kSameDestinationSqr = 1e-10f;
constexpr float kStuckSeconds = 5.0f;
constexpr float kStuckRetryRise = 0.1f;
// Within this angle the mount does not turn; within this many steps it snaps.
constexpr float kDeadZoneDegrees = 20.0f;
// Snapping onto the wanted heading near the end avoids overshooting and swinging back.
constexpr float kSnapSteps = 1.5f;
constexpr float kTinyLength = 1e-5f;
// Trample: the point ahead, its reach (squared), the pause between hits.
constexpr float kTrampleAhead = 1.5f;
// Already squared, for comparison with sqrMagnitude.
constexpr float kTrampleSqrReach = 1.0f;
constexpr float kTrampleSeconds = 1.0f;
constexpr float kTrampleForwardSpeed = 0.5f;
constexpr float kDeathPushFactor = 3000.0f;
constexpr float kDeathPushDelay = 0.04f;
// Knockdown: the share of full speed needed, the chance factor, the push.
constexpr float kKnockdownSpeedShare = 0.9f;
constexpr float kKnockdownChanceFactor = 0.2f;
constexpr float kKnockdownForce = 20000.0f;
constexpr float kKnockdownSeconds = 1.0f;
constexpr float kKnockdownDelay = 0.05f;

// Short vectors give zero instead of a division by almost nothing, so callers can pass a zero
// offset or velocity.
Vector3 UnitOrZero(Vector3 v) {
  const float fLength = v.magnitude();
  return fLength < kTinyLength ? Vector3::zero() : v / fLength;
}

// The forward component of the direction, made unit, in the frame of the rotation.
float ForwardShare(Quaternion qRotation, Vector3 vDirection) {
  // The z of the unit direction is the cosine of the angle to the mount's forward: 1 ahead, 0
  // sideways, -1 behind. A zero direction gives 0, which neither speeds up nor brakes.
  return (Quaternion::Inverse(qRotation) * UnitOrZero(vDirection)).z;
}

// Once in the team's list of a registry; out of it (a team without a list has nothing to leave).
template <class T>
void JoinTeamList(std::map<ETeam, std::vector<T*>>& pDict, ETeam eTeam, T* pUnit) {
  // The index operator creates the list of a team that has none yet.
  std::vector<T*>& pList = pDict[eTeam];
  if (std::find(pList.begin(), pList.end(), pUnit) == pList.end()) pList.push_back(pUnit);
}
template <class T>
void LeaveTeamList(std::map<ETeam, std::vector<T*>>& pDict, ETeam eTeam, T* pUnit) {
  // Uses find rather than the index operator, so leaving never adds an empty team to the registry.
  if (const auto found = pDict.find(eTeam); found != pDict.end()) std::erase(found->second, pUnit);
}

}  // namespace

// ---- Seam of the camera and the characters -------------------------------------------

AnimalDrivable* AnimalDrivable::RiddenBy(const Character& character) {
  // A null component or one of another type makes the cast null, which is how riders of other
  // drivables are told apart.
  return dynamic_cast<AnimalDrivable*>(character.m_pDrivable.GetComponent());
}

Transform* AnimalDrivable::RiddenModelOf(const Character& character) {
  AnimalDrivable* pMount = RiddenBy(character);
  if (!pMount) return nullptr;
  if (Transform* pModel = pMount->m_pModel.Get()) return pModel;
  return pMount->transform();
}

// ---- Set-up and removal -----------------------------------------------------------------

void AnimalDrivable::Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition,
                          Quaternion qRotation, bool bRevive, bool bSecond, const BackPackList* pStackItemList,
                          const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) {
  Role::Init(iId, eCharacterType, eTeam, vPosition, qRotation, bRevive, bSecond, pStackItemList, pCharacterPersist,
             bClone, bSummon);
  // Reads m_eTeam, so it follows the role's set-up.
  JoinMountList(m_eTeam);
  SetActiveInfoUIGO(false);
  // Horse::Init sets this back to false after calling here.
  m_bRun = true;
  if (!m_pRidePos)
    ReportOnce(Severity::Error, "AnimalDrivable",
               Format("'{0}' has no saddle point; a rider sits at its feet", name()));
}

void AnimalDrivable::SetToInactive() {
  Role::SetToInactive();
  // Unseen and not killed by the player, it went back to its pool already.
  if (!m_bActiveGo) return;
  SetActiveRagdoll(true);
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) {
    pPuppet->SetMode(PuppetMode::Active);
    pPuppet->SetState(PuppetState::Dead);
  }
}

void AnimalDrivable::OnPush() {
  Role::OnPush();
  // On a living mount with a rider this runs DriverExit, which joins the None list, so the sweep
  // below has to come after it. The sweep goes through all teams because a mount with a backpack
  // sits in the None list while m_eTeam still names its own team.
  InactiveImmediateThing();
  // A mount let go alive rejoins the None list; from the pool it is in none.
  if (Match* pMatch = Match::Instance)
    for (auto& [eTeam, pList] : pMatch->m_pAllAnimalDrivableDict) std::erase(pList, this);
  // Nor does it run, turn or trample on what its last life did.
  m_vDriverOffset = Vector3::zero();
  m_fTrampleTime = 0.0f;
  m_vLocalVelocity = Vector3::zero();
  m_fTurnInput = 0.0f;
}

void AnimalDrivable::InactiveImmediateThing() {
  // Death and the return to the pool can both lead here; the flag keeps the second call from
  // repeating the removal.
  if (m_bInactiveImmediateDone) return;
  // DriverExit leaves the mount list itself, so the explicit leave is needed only without a rider.
  if (Role* pRider = m_pOwner.Get())
    DriverExit(pRider);
  else
    LeaveMountList(m_eTeam);
  Role::InactiveImmediateThing();
}

void AnimalDrivable::OnDestroy() {
  // The rider's link is cut only if it still points here, so a rider that has since taken another
  // drivable keeps that one.
  if (Role* pRider = m_pOwner.Get(); pRider && pRider->m_pDrivable == this) pRider->m_pDrivable.Reset();
  m_pOwner.Reset();
  if (Match* pMatch = Match::Instance)
    for (auto& [eTeam, pList] : pMatch->m_pAllAnimalDrivableDict) std::erase(pList, this);
  Animal::OnDestroy();
}

// ---- Team lists ---------------------------------------------------------------------------

bool AnimalDrivable::HasBackpack() const { return m_pInitialData && m_pInitialData->m_iBackPackCount != 0; }

void AnimalDrivable::JoinMountList(ETeam eTeam) {
  // Without a running match there are no registries, and the four join and leave helpers do
  // nothing.
  if (Match* pMatch = Match::Instance) JoinTeamList(pMatch->m_pAllAnimalDrivableDict, eTeam, this);
}

void AnimalDrivable::LeaveMountList(ETeam eTeam) {
  if (Match* pMatch = Match::Instance) LeaveTeamList(pMatch->m_pAllAnimalDrivableDict, eTeam, this);
}

void AnimalDrivable::JoinCharacterList(ETeam eTeam) {
  // The cast lets both arguments deduce the same T, since the registry holds Character pointers.
  if (Match* pMatch = Match::Instance) JoinTeamList(pMatch->m_pAllCharacterDict, eTeam, static_cast<Character*>(this));
}

void AnimalDrivable::LeaveCharacterList(ETeam eTeam) {
  if (Match* pMatch = Match::Instance) LeaveTeamList(pMatch->m_pAllCharacterDict, eTeam, static_cast<Character*>(this));
}

// ---- Entering and leaving -------------------------------------------------------------------

bool AnimalDrivable::IsUsable() { return !IsDie() && !m_pOwner; }

void AnimalDrivable::DriverEnter(Role* pRole, bool bKeepTeam) {
  if (!pRole || pRole == this) return;
  // One rider at a time: a second one would leave the first on a mount that forgot it.
  if (m_pOwner) return;
  // Uses the mount's old team, so it must run before a horse takes over the rider's team below.
  if (HasBackpack()) LeaveCharacterList(m_eTeam);
  // Example: a free horse of team None mounted by a rider of team A leaves the None list, becomes
  // A and joins A's list. Another animal leaves the None list, keeps m_eTeam and joins nothing.
  // With bKeepTeam both the team and the list stay as they are.
  if (!bKeepTeam) {
    LeaveMountList(m_eTeam);
    // Only a horse changes sides with its rider; other mounts are in no
    // list until they are left.
    if (dynamic_cast<const Horse*>(this)) {
      m_eTeam = pRole->m_eTeam;
      JoinMountList(m_eTeam);
    }
  }
  if (GameObject* pSeat = m_pSeatGo.Get()) pSeat->SetActive(false);
  // Must be taken before the rider is moved to the saddle. Mount at (10, 0, 5), rider at (12, 0,
  // 5): the offset is (1, 0, 0), and DriverExit adds it to the rider's position. If both stand on
  // the same point it is zero and the rider gets off in place.
  m_vDriverOffset = UnitOrZero(pRole->LocalPosCache() - LocalPosCache());
  m_pOwner = pRole;
  pRole->m_bRun = false;
  pRole->m_pDrivable = this;
  if (pRole->IsLocalPlayer()) {
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->SetActiveButtonJ(true);
    // The camera target hangs on the mount during the ride; DriverExit hangs it back on the
    // rider's own transform.
    if (CameraManager* pRig = CameraManager::Instance())
      if (Transform* pFollow = pRig->m_pFollowTrans.Get())
        pFollow->SetParent(m_pModel ? m_pModel.Get() : transform(), false);
  }
  if (AimIK* pAim = pRole->m_pAimIK.Get()) pAim->solver.clampWeight = StaticInfo::AimIKDriverHorseClampWeight;
  pRole->SetRideAnimator(true);
  // OnlyLocalAIExecute writes the rider's position while mounted, so the rider's own agent and
  // body must not move it as well.
  pRole->SetEnabledNavMeshAgent(false);
  pRole->CharacterControllerEnable(false);
  // A copy: taking a shield off may touch the backpack's entries.
  const BackPackList pBackPack = pRole->m_pBackPackDataList;
  for (const std::shared_ptr<StackItem>& pSlot : pBackPack) {
    if (!pSlot || !pSlot->m_bEquip || !pSlot->m_pItemInitial) continue;
    if (!GameUtility::HasTrunkItemType(pSlot->m_pItemInitial->m_iTrunkItemType, ETrunkItemType::LargeShield)) continue;
    // The message depends on UnloadShield reporting success, so a shield that stayed on is not
    // announced.
    if (pRole->UnloadShield(pSlot) && pRole->IsLocalPlayer())
      if (UIManager* pUi = UIManager::Instance())
        pUi->ShowPopMessage(Translation::TheGiantShieldCannotBeUsedWhileRidingAHorse(), kGiantShieldMessageSeconds,
                            false);
  }
}

void AnimalDrivable::DriverExit(Role* pRole) {
  // Calls for anyone but the current rider are ignored, so a late or repeated exit changes
  // nothing.
  if (!pRole || pRole != m_pOwner.Get()) return;
  // Has to precede the change of m_eTeam below, or the mount would stay in the list of its former
  // team.
  LeaveMountList(m_eTeam);
  if (GameObject* pSeat = m_pSeatGo.Get()) pSeat->SetActive(true);
  // A living horse without a backpack that was ridden for team A leaves A's list, becomes None and
  // joins the None list. One with a backpack keeps team A and rejoins A's characters, yet its
  // mount list is still None. A dead mount joins nothing.
  if (!IsDie()) {
    if (HasBackpack())
      JoinCharacterList(m_eTeam);
    else
      m_eTeam = ETeam::None;
    // A mount that kept its team is free now too.
    JoinMountList(ETeam::None);
  }
  if (pRole->IsLocalPlayer()) {
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->SetActiveButtonJ(false);
    if (CameraManager* pRig = CameraManager::Instance())
      if (Transform* pFollow = pRig->m_pFollowTrans.Get()) pFollow->SetParent(pRole->transform(), false);
  }
  if (AimIK* pAim = pRole->m_pAimIK.Get()) pAim->solver.clampWeight = StaticInfo::AimIKClampWeight;
  pRole->SetRideAnimator(false);
  pRole->SetEnabledNavMeshAgent(true);
  pRole->CharacterControllerEnable(true);
  // Cut before the rider is placed and its shield restored, so both steps act on a role that is
  // already on foot.
  pRole->m_pDrivable.Reset();
  if (!pRole->IsDie()) {
    // Off on the side it got on from.
    pRole->DrivableOrSelfSetPos(pRole->LocalPosCache() + m_vDriverOffset);
    pRole->ReloadPreShield();
  }
  // From here on IsUsable accepts a new rider if the mount is alive.
  m_pOwner.Reset();
}

// ---- Per frame ------------------------------------------------------------------------------

void AnimalDrivable::OnlyLocalAIExecute() {
  Role* pRider = m_pOwner.Get();
  // A free mount runs its own behaviour; a ridden one skips it, so the tree does not compete with
  // the rider's steering.
  if (!pRider) {
    Role::OnlyLocalAIExecute();
    return;
  }
  const Transform* pSaddle = m_pRidePos.Get();
  // The position is written past the rider's cache, so the cache's frame stamp is marked stale to
  // force a fresh read. The rotation goes through the cache's own setter and needs no such mark.
  if (Transform* pSeat = pRider->m_pTransform) {
    pSeat->SetLocalPosition(pSaddle ? pSaddle->position() : LocalPosCache());
    pRider->m_iLocalPosFrameCount = StaleFrame;
  }
  pRider->SetLocalQuaternionCache(LocalQuaternionCache());
}

// ---- Speed and steering ----------------------------------------------------------------------

void AnimalDrivable::Acceleration() {
  if (!m_pCurrentData || !m_pInitialData) return;
  // With an acceleration of 2 and a frame of 0.02 s, a is 0.04: the speed gains 0.2 a frame below
  // 1.75 and 0.04 from there on. Nothing is capped here; Move does that right after the call.
  const float a = m_pInitialData->m_fAcceleration * GameManager::m_fDeltaTime;
  float& fSpeed = m_pCurrentData->m_fSpeed;
  fSpeed += fSpeed < kQuickStartSpeed ? kQuickStartFactor * a : a;
}

void AnimalDrivable::Deceleration() {
  if (!m_pCurrentData || !m_pInitialData) return;
  float& fSpeed = m_pCurrentData->m_fSpeed;
  // At the same numbers a brake step is 0.16, so a speed of 0.1 becomes -0.06 and the next call
  // sets it to 0.
  if (fSpeed > 0.0f)
    fSpeed -= kBrakeFactor * m_pInitialData->m_fAcceleration * GameManager::m_fDeltaTime;
  else
    fSpeed = 0.0f;
}

// Works in a fixed order: find the wanted direction, change the speed, cap it, turn, then hand the
// velocity to whichever component moves the mount. Trample runs near the end because it needs this
// frame's animation values. The null checks at the top also cover Trample, which uses both data
// pointers unchecked.
void AnimalDrivable::Move(Vector3 vTarget) {
  if (IsDie() || !m_pCurrentData || !m_pInitialData) return;
  const bool bUseBody = IsChoseCharacterController();
  const Vector3 p = LocalPosCache();
  const Quaternion q = LocalQuaternionCache();
  // Read before the turn below, so this call still moves along the old heading and the turn shows
  // in the movement from the next call.
  const Vector3 f = ForwardCache();
  const float fDeltaTime = GameManager::m_fDeltaTime;
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  const Role* pRider = m_pOwner.Get();
  // With a rider, the rider decides between stick and agent, whatever the mount itself is.
  const bool bDirect = pRider ? !pRider->m_bIsAi : !m_bIsAi;

  float z = 0.0f;
  if (bDirect) {
    m_vToWardDir = vTarget - p;
    z = ForwardShare(q, m_vToWardDir);
  } else {
    // A moving target would otherwise ask for a new path each frame; requests go out only on
    // frames flagged by m_bTimeframeCountRemainder8.
    if ((vTarget - m_vAgentDestination).sqrMagnitude() >= kSameDestinationSqr &&
        GameManager::m_bTimeframeCountRemainder8) {
      m_vAgentDestination = vTarget;
      SetIsStoppedNavMeshAgent(false);
      if (pAgent && pAgent->isOnNavMesh()) pAgent->SetDestination(vTarget);
    }
    // Heading and speed have separate sources: the mount turns toward the next corner of the path,
    // while the agent's desired velocity decides about speeding up or braking.
    m_vToWardDir = pAgent ? pAgent->steeringTarget() - p : Vector3::zero();
    z = pAgent ? ForwardShare(q, pAgent->desiredVelocity()) : 0.0f;
    // Counts time without a finished path; one frame with a path starts it over. After five
    // seconds the stored destination is raised by 0.1, a squared difference of 0.01 and so far
    // above the limit for equal destinations, and the next flagged frame sends the real target
    // again.
    if (!pAgent || pAgent->pathPending() || !pAgent->hasPath()) {
      m_fStuckTime += fDeltaTime;
      if (m_fStuckTime >= kStuckSeconds) {
        m_fStuckTime = 0.0f;
        // A different destination makes the next frame ask for a new path.
        m_vAgentDestination.y += kStuckRetryRise;
      }
    } else {
      m_fStuckTime = 0.0f;
    }
  }
  // The limit of 0.5 is the cosine of 60 degrees. A target 45 degrees off gives 0.71 and speeds
  // up, one at 90 degrees gives 0 and keeps the speed, one at 135 degrees gives -0.71 and brakes.
  if (z < -kPedalShare)
    Deceleration();
  else if (z > kPedalShare)
    Acceleration();

  float& fSpeed = m_pCurrentData->m_fSpeed;
  float fLimit = MaxSpeed();
  // The cube makes slopes bite quickly: a cosine of 0.8 leaves 0.512 of the limit, so 6 becomes
  // about 3.1. The cap follows the acceleration, so a mount entering a slope too fast is slowed at
  // once.
  if (m_bOnSlope) fLimit *= m_fSlopeCos * m_fSlopeCos * m_fSlopeCos;
  if (fSpeed > fLimit) fSpeed = fLimit;

  // Flattened only after the forward share was taken, so turning stays level.
  m_vToWardDir.y = 0.0f;
  // Pulling back on the stick keeps the heading; without this the mount would turn round toward
  // the point behind it instead of just slowing.
  const bool bBraking = bDirect && z <= -kPedalShare;
  const bool bNoDirection = m_vToWardDir.sqrMagnitude() < kTinyLength * kTinyLength;
  const float fAngle = bNoDirection ? 0.0f : Vector3::Angle(f, m_vToWardDir);
  if (bBraking || bNoDirection || fAngle <= kDeadZoneDegrees) {
    m_fTurnInput = 0.0f;
  } else {
    // Angles up to 20 degrees never get here, so the snap needs a step above about 13.3 degrees.
    // At 180 degrees a second and a 0.1 s frame the step is 18 and the snap limit 27: an angle of
    // 25 is closed in one go, one of 40 is turned by 18.
    const float fStep = m_pInitialData->m_fAngleSpeed * fDeltaTime;
    if (fAngle < kSnapSteps * fStep) {
      // Level and unambiguous even when the wanted direction is behind.
      SetLocalQuaternionCache(Quaternion::LookRotation(m_vToWardDir));
      m_fTurnInput = 0.0f;
    } else {
      // The vertical part of the cross product of forward and wanted direction gives the side.
      // Facing (0, 0, 1) and wanting (1, 0, 0) gives 1, a turn to the right; a direction exactly
      // behind gives 0 and also turns right.
      const float s = f.z * m_vToWardDir.x - f.x * m_vToWardDir.z >= 0.0f ? 1.0f : -1.0f;
      SetLocalQuaternionCache(q * Quaternion::AngleAxis(s * fStep, Vector3::up()));
      // Adds up signed seconds of turning: ten frames of 0.02 s to the right give 0.2. Horse
      // smooths its sideways gait value toward it.
      m_fTurnInput += s * fDeltaTime;
    }
  }

  // Keeps the agent's simulated position on the mount's real one, also when the body does the
  // moving.
  if (pAgent) pAgent->SetNextPosition(p);
  // Always along its own forward.
  m_vVelocity.x = f.x * fSpeed;
  m_vVelocity.z = f.z * fSpeed;

  // Just one component may move the transform. Here the agent does, with the body off; below, the
  // body does, and the agent's position updates are off.
  if (m_pOwner && !bUseBody) {
    CharacterControllerEnable(false);
    SetUpdatePositionNavMeshAgent(true);
    if (m_bIsVisable) {
      // Must come before Trample: Horse writes m_vLocalVelocity in it, and Trample tests that
      // value.
      UpdateMovementAnimation(pAgent ? pAgent->velocity() : Vector3::zero());
      Trample(bUseBody);
    }
    if (pAgent) pAgent->SetVelocity(m_vVelocity);
    return;
  }
  SetUpdatePositionNavMeshAgent(false);
  CharacterControllerEnable(true);
  Rigidbody* pBody = m_pCharacterController.Get();
  // Read before the new velocity is set, so the vertical speed from falling or jumping survives.
  const Vector3 g = pBody ? pBody->velocity() : Vector3::zero();
  UpdateMovementAnimation(g);
  Trample(bUseBody);
  // The body keeps its own vertical speed.
  if (pBody) pBody->SetVelocity({m_vVelocity.x, g.y, m_vVelocity.z});
  if (m_bOnSlope) m_bIsJump = false;
  m_vVelocity.y = g.y;
  if (pAgent) pAgent->SetNextPosition(p);
}

// ---- Trample ------------------------------------------------------------------------------

void AnimalDrivable::Trample(bool bUseBody) {
  Role* pRider = m_pOwner.Get();
  // These cheap tests stand before the search for the nearest character. The forward speed is the
  // measured one in the mount's own frame, so a mount pushing against an obstacle does not
  // trample.
  if (!(m_vLocalVelocity.z > kTrampleForwardSpeed) || !(GameManager::m_fTime > m_fTrampleTime) || !pRider) return;
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  Character* pVictim = pMatch->GetNearestCharacter(this, false);
  if (!pVictim || pVictim->m_pInvincibleClock.IsRunning()) return;
  const Vector3 vPosition = LocalPosCache();
  // A mount at the origin facing +z tests around (0, 0, 1.5). A victim at (0, 0, 2.2) is 0.7 away,
  // squared 0.49, and is hit; one at (0, 0, 2.6) gives 1.21 and is missed.
  const Vector3 vAhead = vPosition + ForwardCache() * kTrampleAhead;
  if ((pVictim->LocalPosCache() - vAhead).sqrMagnitude() >= kTrampleSqrReach) return;
  // Into someone who rides or drives: the mount stops dead.
  if (pVictim->m_pDrivable) {
    // m_vVelocity was filled before this call, so the zero speed takes effect in the next Move.
    // The pause between hits is not started here.
    m_pCurrentData->m_fSpeed = 0.0f;
    return;
  }
  m_fTrampleTime = GameManager::m_fTime + kTrampleSeconds;
  const bool bHead = pVictim->BeHit(pRider, m_pCurrentData->m_fAttack, StaticInfo::CharacterLayerMask);
  const bool bLocal = pRider->IsLocalPlayer();
  if (bLocal || pVictim->m_bIsVisable)
    pVictim->BeHitEffect(nullptr, bLocal, pVictim->OffsetHeadPos(), pVictim->LocalPosCache() - vPosition, bHead);
  // Read after the hit effect, which can change it: a Horse hit by the local player becomes
  // visible there.
  if (!pVictim->m_bIsVisable) return;
  Vector3 v;
  // Takes the velocity from the component that is moving the mount, the same choice Move made.
  if (bUseBody) {
    if (const Rigidbody* pBody = m_pCharacterController.Get()) v = pBody->velocity();
  } else if (const NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) {
    v = pAgent->velocity();
  }
  if (pVictim->IsDie()) {
    pVictim->RagdollWholeBodyAddForce(v * kDeathPushFactor, kDeathPushDelay, pVictim->m_pAcitveItem.Get());
    return;
  }
  if (pVictim->m_pDrivable) return;
  const float fFullSpeed = m_pInitialData->m_fSpeed;
  // Measured against the definition's speed, not MaxSpeed, so it can exceed 1; the force below
  // caps it. At 5.7 of 6 the share is 0.95 and a knockdown is possible, at 5 of 6 it is not.
  const float r = fFullSpeed > 0.0f ? m_pCurrentData->m_fSpeed / fFullSpeed : 0.0f;
  if (!(r > kKnockdownSpeedShare)) return;
  // A knockdown rate of 0.5 gives a chance of 0.1 per hit; a victim without a definition is never
  // knocked down.
  const float fRate = pVictim->m_pInitialData ? pVictim->m_pInitialData->KnockdownRate() : 0.0f;
  if (!(Random::value() < fRate * kKnockdownChanceFactor)) return;
  const float F = std::min(r, 1.0f) * kKnockdownForce;
  const Vector3 d = UnitOrZero(v);
  pVictim->UseRagdoll(true);
  pVictim->m_pLoseControlClock.Begin(kKnockdownSeconds);
  // With no pin weight the puppet's muscles stop being pulled to the animated pose, so the push
  // can carry the body away.
  if (PuppetMaster* pPuppet = pVictim->m_pPuppetMaster.Get()) pPuppet->SetPinWeight(0.0f);
  // Thrown up, never pressed into the ground.
  float y = F * d.y;
  // Downward force is flipped and doubled: a force of 19000 along a y of -0.1 is -1900 and becomes
  // 3800.
  if (y < 0.0f) y *= -2.0f;
  pVictim->RagdollMuscleAddForce(pVictim->m_pHip.Get(), {F * d.x, y, F * d.z}, Vector3::zero(), kKnockdownDelay);
}

}  // namespace torvane
