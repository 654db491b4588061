/*
 * Handles a weapon that is carried, set up on the ground and then manned by a role, and the
 * turret, machine gun and mortar built on it. Charging an undeployed weapon deploys it; once
 * deployed, a shot takes its round at once and schedules the projectiles, which SpawnCheck
 * releases from Update. DriverEnter and DriverExit borrow the role's hands, slot and navigation
 * and give them back. LeaveTeamList searches only the list it is given, so m_eTeam must be passed
 * to it before it changes.
 */
#include "combat/MountedWeapon.h"

#include <algorithm>
#include <limits>

#include "actors/Role.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/EnumField.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<MountedWeapon, GunWeapon> MountedWeapon::s_Registration{{
    {"m_eMountedDeployType", &MountedWeapon::m_eMountedDeployType, ParseEnumName<EMountedDeployType>},
    {"m_pHorizontalAnchor", &MountedWeapon::m_pHorizontalAnchor},
    {"m_pVerticalAnchor", &MountedWeapon::m_pVerticalAnchor},
    {"m_fAngleLimitMaxX", &MountedWeapon::m_fAngleLimitMaxX},
    {"m_fAngleLimitMinX", &MountedWeapon::m_fAngleLimitMinX},
    {"m_fAngleLimitMaxY", &MountedWeapon::m_fAngleLimitMaxY},
    {"m_fAngleLimitMinY", &MountedWeapon::m_fAngleLimitMinY},
    {"m_fAngleSpeed", &MountedWeapon::m_fAngleSpeed},
}};
const RegisterComponent<Turret, MountedWeapon> Turret::s_Registration{{
    {"m_fInactiveForce", &Turret::m_fInactiveForce},
}};
const RegisterComponent<MachineGun, MountedWeapon> MachineGun::s_Registration{{}};
const RegisterComponent<Mortar, MountedWeapon> Mortar::s_Registration{{}};

namespace {

constexpr float kPressSpawnDelay = 0.016f;
constexpr float kHeldSpawnDelay = 0.063f;
// A time no clock reaches: SpawnCheck never finds it due, and Shoot sees it as later than a new
// schedule and so overwrites it.
constexpr float kNoSpawn = std::numeric_limits<float>::max();

// Where a deploy looks for the ground: this far ahead, from this high.
constexpr float kDeployAhead = 2.0f;
constexpr float kDeployRayHeight = 2.0f;
// The operator stands this far behind the weapon.
constexpr float kOperatorBehind = 1.5f;
constexpr float kGripWeight = 1.0f;
constexpr float kGripArmPull = 0.5f;

constexpr float kShotSoundSqrDistance = 900.0f;
constexpr float kShakeSeconds = 0.09f;
constexpr float kShakeRotDivisor = 166.25f;
constexpr float kLightLeastFPS = 25.0f;
constexpr int32_t kLightLeastQuality = 0;

constexpr float kWreckMass = 10.0f;

void RefreshHud(const Role* pRole) {
  if (pRole && pRole->IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

void ShowButtonJ(const Role& role, bool bShow) {
  if (!role.IsLocalPlayer()) return;
  if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->SetActiveButtonJ(bShow);
}

// The role's hands on the grips, or off them.
void SetGrips(Role& role, Transform* pLeft, Transform* pRight, float fWeight, float fPull) {
  FullBodyBipedIK* pIK = role.m_pFullBodyBipedIK.Get();
  if (!pIK) return;
  IKSolverFullBodyBiped& solver = pIK->solver;
  solver.leftHandEffector.target = pLeft;
  solver.rightHandEffector.target = pRight;
  solver.leftHandEffector.positionWeight = fWeight;
  solver.rightHandEffector.positionWeight = fWeight;
  solver.leftArmChain.pull = fPull;
  solver.rightArmChain.pull = fPull;
}

}  // namespace

bool MountedWeapon::IsMountDeployed(const Item* pItem, EMountedDeployType eType) {
  const auto* pWeapon = dynamic_cast<const MountedWeapon*>(pItem);
  return pWeapon && pWeapon->m_eMountedDeployType == eType && pWeapon->m_bIsDeployed;
}

// ---- Creation, pool hooks, per-frame step -------------------------------------------

void MountedWeapon::Awake() {
  GunWeapon::Awake();
  m_vDeployScale = transform()->localScale();
  m_iLayer = gameObject()->layer();
}

bool MountedWeapon::IsDie() {
  // Only a Fixed weapon can die, and only empty and unmanned: an operator who fires the last round
  // keeps it alive until leaving.
  return m_eMountedDeployType == EMountedDeployType::Fixed && m_pCurrentData.m_iMagAmmo <= 0 && !m_pOwner;
}

void MountedWeapon::OnPush() {
  GunWeapon::OnPush();
  m_bIsDeployed = false;
  SetLayerGameObject(StaticInfo::ItemLayer);
  transform()->SetLocalScale(m_vDeployScale);
  // The operator lets go first: its exit would list the weapon again.
  if (Role* pOperator = m_pOwner.Get(); pOperator && pOperator->m_pDrivable == this) DriverExit(pOperator);
  LeaveTeamList(m_eTeam);
  m_eTeam = ETeam::None;
}

void MountedWeapon::OnDestroy() {
  GunWeapon::OnDestroy();
  // The lists hold bare pointers, so the weapon is taken out of every one of them, whatever
  // m_eTeam says; one left behind would dangle.
  if (Match* pMatch = Match::Instance)
    for (auto& [eTeam, pList] : pMatch->m_pAllMountedWeaponDict) std::erase(pList, this);
}

void MountedWeapon::SpawnCheck() {
  if (m_fSpawnTime < GameManager::m_fTime) {
    m_fSpawnTime = kNoSpawn;
    SpawnProjectiles();
  }
}

void MountedWeapon::Update() {
  // The pool's lifetime still applies (weapons made only to warm a pool).
  PoolUnitBase::Update();
  // The lifetime step can put the weapon back in its pool, so nothing below may run for an
  // inactive object. A dead weapon then takes two steps: in the Active state it calls
  // SetToInactive, and in the Inactive state it is collected once m_fDestoryTime has passed.
  if (!m_bActiveGo) return;
  SpawnCheck();
  if (!IsDie()) return;
  if (m_eCollectState == ECollectState::Inactive) {
    if (m_fDestoryTime < GameManager::m_fTime) Collect();
  } else if (m_eCollectState == ECollectState::Active) {
    SetToInactive();
  }
}

void MountedWeapon::SetLayerGameObject(int32_t iLayer) {
  if (m_iLayer == iLayer) return;
  m_iLayer = iLayer;
  gameObject()->SetLayer(iLayer);
}

// ---- Charge cycle and fire step -------------------------------------------------------

void MountedWeapon::OnChargeStart() {
  if (m_bIsDeployed)
    Shoot(kPressSpawnDelay);
  else
    DoDeploy();
}

void MountedWeapon::OnCharging() {
  if (!m_bIsDeployed) {
    DoDeploy();
    return;
  }
  // Without a frequency clock an automatic weapon shoots at every call; with one, the clock
  // restarts after each attempt, even if Shoot found no round to fire.
  if (!m_bAuto || (m_pFrequencyClock && !m_pFrequencyClock->IsElapsed())) return;
  Shoot(kHeldSpawnDelay);
  if (m_pFrequencyClock) m_pFrequencyClock->Restart();
}

void MountedWeapon::ResetCurrentData() {
  Item::ResetCurrentData();
  m_pCurrentData.m_iMagAmmo = m_pInitialData ? m_pInitialData->m_iMagAmmo : 0;
}

void MountedWeapon::OnSwitch(bool bOut) {
  if (!m_bIsDeployed) GunWeapon::OnSwitch(bOut);
}

void MountedWeapon::VMOnSwitch(bool bOut) {
  if (!bOut) return;
  if (Role* pOwner = m_pOwner.Get()) pOwner->m_bStartFocusIK = false;
}

void MountedWeapon::Shoot(float fSpawnDelay) {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (m_pCurrentData.m_iMagAmmo <= 0) {
    // An AI operator's empty weapon does nothing.
    if (pOwner->IsLocalPlayer()) pOwner->OnTouchDownC();
    return;
  }
  if (m_pCurrentData.m_fReloadTime > 0.0f) return;
  // The round is paid here, before the projectiles exist, so the panel refreshed below shows the
  // new count and a later shot cannot spend it again.
  --m_pCurrentData.m_iMagAmmo;

  const bool bLocal = pOwner->IsLocalPlayer();
  const float fSqrDistance = pOwner->m_fCameraSqrDistance;
  if (fSqrDistance < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  if (bLocal) {
    RefreshHud(pOwner);
    if (CameraManager* pCamera = CameraManager::Instance()) {
      pCamera->m_pShakeClock.Begin(kShakeSeconds);
      const float fSign = Random::Range(0, 2) == 1 ? kShakeRotDivisor : -kShakeRotDivisor;
      pCamera->m_fShakeRotForce = Attack() / fSign;
      pCamera->m_fShakeZForce = m_pInitialData ? -m_pInitialData->RecoilZ() : 0.0f;
    }
  }
  const float fFPS = Match::Instance ? Match::Instance->m_fFPS : 0.0f;
  if (bLocal || (fFPS > kLightLeastFPS && GameSettings::m_iQualityLevel >= kLightLeastQuality))
    EnabledMuzzleflashLight(true);
  if (bLocal || pOwner->m_bIsVisable) m_pMuzzleflashOptimizeGroup.PlayByDistance(fSqrDistance);

  // A press at 10.000 s is due at 10.016. If a held shot follows at 10.010, due 10.073, the
  // pending one is earlier: this shot spawns at once and the 10.016 schedule still runs, so two
  // paid rounds give two spawns. With nothing pending the new time is simply stored.
  const float fDue = GameManager::m_fTime + fSpawnDelay;
  // The earlier schedule stays: it spawns in its own frame.
  if (m_fSpawnTime < fDue)
    SpawnProjectiles();
  else
    m_fSpawnTime = fDue;
}

// ---- Deploying -----------------------------------------------------------------------------

void MountedWeapon::DoDeploy() {
  if (m_bIsDeployed) return;
  Role* pOperator = m_pOwner.Get();
  if (!pOperator) return;
  m_bIsDeployed = true;
  SetLayerGameObject(StaticInfo::VehicleLayer);

  const Vector3 vAt = pOperator->LocalPosCache();
  const Vector3 vForward = pOperator->ForwardCache();
  const Quaternion qOperator = pOperator->LocalQuaternionCache();
  const Vector3 vAhead = vAt + vForward * kDeployAhead;
  RaycastHit hit;
  // With the operator at the origin facing +z, the ray drops from (0, 2, 2). On a hit the weapon
  // leans with the slope but keeps the operator's heading; without one it stands 2 ahead at the
  // operator's own height.
  if (Physics::Raycast(vAhead + StaticInfo::m_vUp * kDeployRayHeight, StaticInfo::m_vDown, hit)) {
    transform()->SetPositionAndRotation(hit.point, Quaternion::FromToRotation(StaticInfo::m_vUp, hit.normal) * qOperator);
  } else {
    transform()->SetPositionAndRotation(vAhead, qOperator);
  }

  // The weapon leaves the hands and the slot and stands as a world item, the
  // same whether the camera sees the operator or not: an unseen deploy must
  // not send it back to its pool.
  const bool bLocal = pOperator->IsLocalPlayer();
  m_eCollectState = ECollectState::Inactive;
  InViewBeThrow(Vector3{0.0f, 0.0f, 0.0f}, -1);
  // A deployed weapon belongs to no slot; out of the hand its scale is its own.
  m_pStackItem.reset();
  transform()->SetLocalScale(StaticInfo::m_vOne);
  if (bLocal)
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();

  IsKinematicRigidbody(true);
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoOwnerItemHashSet.Remove(this);
  JoinTeamList(ETeam::None);
  // The weapon has just moved, so the cached position is marked stale and read anew instead of
  // serving the old place.
  m_iLocalPosFrameCount = StaleFrame;
  LocalPosCache();
}

// ---- Manning ----------------------------------------------------------------------------

bool MountedWeapon::IsUsable() { return !IsDie() && !m_pOwner; }

void MountedWeapon::DriverEnter(Role* pRole, bool /*bKeepTeam*/) {
  if (!pRole) return;
  m_pOwner = pRole;
  // Done while m_eTeam still names the old list; after the assignment the weapon would stay listed
  // there and under the new team as well.
  LeaveTeamList(m_eTeam);
  m_eTeam = pRole->m_eTeam;
  JoinTeamList(m_eTeam);

  const Quaternion qWeapon = transform()->rotation();
  const Vector3 vBehind = transform()->position() - transform()->forward() * kOperatorBehind;
  if (Transform* pBody = pRole->m_pTransform) pBody->SetPositionAndRotation(vBehind, qWeapon);
  pRole->m_iLocalPosFrameCount = Unit::StaleFrame;
  pRole->m_iLocalQuaternionFrameCount = Unit::StaleFrame;

  pRole->m_bRun = false;
  pRole->m_pDrivable = this;
  ShowButtonJ(*pRole, true);

  // The slot has to be noted and the held item put away before m_pAcitveItem becomes this weapon,
  // or the index to return to would be lost. Empty hands are noted as InvalidId, and DriverExit
  // asks for that again.
  if (const Item* pHeld = pRole->m_pAcitveItem.Get()) {
    m_iPreSlotIndex = pHeld->m_pStackItem ? pHeld->m_pStackItem->m_iIndex : StaticInfo::InvalidId;
    pRole->m_iDesireSlotIndex = StaticInfo::InvalidId;
    pRole->SwitchItem();
  } else {
    m_iPreSlotIndex = StaticInfo::InvalidId;
  }
  pRole->m_pAcitveItem = this;
  pRole->StopForInteractive();
  pRole->SetEnabledNavMeshAgent(false);

  pRole->m_pEnableFullBodyBipedIKClock.Stop();
  pRole->SetEnabledFullBodyBipedIK(true);
  SetGrips(*pRole, m_pLeftIkPos.Get(), m_pRightIkPos.Get(), kGripWeight, kGripArmPull);
}

void MountedWeapon::DriverExit(Role* pRole) {
  // A role that does not man the weapon changes nothing, and neither does a second exit, since
  // m_pOwner is reset below.
  if (!pRole || pRole != m_pOwner.Get()) return;
  LeaveTeamList(m_eTeam);
  // Dead as it will be once nobody mans it: then it joins no list.
  const bool bDeadWhenLeft = m_eMountedDeployType == EMountedDeployType::Fixed && m_pCurrentData.m_iMagAmmo <= 0;
  // IsDie cannot be asked here: m_pOwner is still set, so it would answer false.
  if (!bDeadWhenLeft) {
    m_eTeam = ETeam::None;
    JoinTeamList(m_eTeam);
  }

  pRole->SetEnabledFullBodyBipedIK(false);
  pRole->SetEnabledNavMeshAgent(true);
  SetGrips(*pRole, nullptr, nullptr, 0.0f, 0.0f);
  m_pOwner.Reset();

  if (!pRole->IsDie()) {
    // Cleared before SwitchItem so that the switch finds no mounted weapon in hand to put away. A
    // dead role draws nothing and keeps m_pAcitveItem as it is.
    if (pRole->m_pAcitveItem == this) pRole->m_pAcitveItem.Reset();
    pRole->m_iDesireSlotIndex = m_iPreSlotIndex;
    pRole->SwitchItem();
  }
  pRole->m_pDrivable.Reset();
  ShowButtonJ(*pRole, false);
}

// ---- Aiming ---------------------------------------------------------------------------------

void MountedWeapon::AimStep(bool bClampYaw) {
  Role* pOperator = m_pOwner.Get();
  Transform* pHorizontal = m_pHorizontalAnchor.Get();
  Transform* pVertical = m_pVerticalAnchor.Get();
  Transform* pMuzzle = m_pBulletSpawnPoint.Get();
  if (!pOperator || pOperator->IsDie() || !pHorizontal || !pVertical || !pMuzzle) return;
  // The aim is measured from the muzzle but turned from the vertical anchor's forward, by at most
  // frame time times m_fAngleSpeed: 0.02 s at a speed of 2 gives 0.04.
  const Vector3 vWanted = pOperator->m_vLookAtPos - pMuzzle->position();
  const Vector3 vAim =
      Vector3::RotateTowards(pVertical->forward(), vWanted, GameManager::m_fDeltaTime * m_fAngleSpeed, 0.0f);

  // Each anchor is pointed fully at the aim and then limited through its local angles. The
  // horizontal one goes first, because turning it may carry the vertical one along, whose local
  // angles are read afterwards.
  pHorizontal->SetForward(vAim);
  const float fYaw = pHorizontal->localEulerAngles().y;
  pHorizontal->SetLocalEulerAngles(
      {0.0f, bClampYaw ? GameUtility::ClampAngle(fYaw, m_fAngleLimitMinY, m_fAngleLimitMaxY) : fYaw, 0.0f});

  pVertical->SetForward(vAim);
  const Vector3 vLocal = pVertical->localEulerAngles();
  const float fPitch = GameUtility::ClampAngle(vLocal.x, m_fAngleLimitMinX, m_fAngleLimitMaxX);
  pVertical->SetLocalEulerAngles(bClampYaw ? Vector3{fPitch, 0.0f, 0.0f} : Vector3{fPitch, vLocal.y, vLocal.z});
}

// ---- Team lists -----------------------------------------------------------------------------

void MountedWeapon::LeaveTeamList(ETeam eTeam) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  const auto found = pMatch->m_pAllMountedWeaponDict.find(eTeam);
  if (found != pMatch->m_pAllMountedWeaponDict.end()) std::erase(found->second, this);
}

void MountedWeapon::JoinTeamList(ETeam eTeam) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  std::vector<MountedWeapon*>& pList = pMatch->m_pAllMountedWeaponDict[eTeam];
  // Listed once, however often it is set up or left.
  if (std::find(pList.begin(), pList.end(), this) == pList.end()) pList.push_back(this);
}

// ---- Turret ---------------------------------------------------------------------------------

void Turret::InitMuzzleAndRecoil() {
  m_iRootItemType = StaticInfo::PrimaryMask;
  Light* pLight = m_pMuzzleflashLight.Get();
  m_bEnabledMuzzleflashLight = pLight && pLight->enabled();
  EnabledMuzzleflashLight(false);
}

// Active is the state from which Update turns a dead turret into a wreck, so it must be set before
// the turret can die.
void Turret::PlaceInWorld() { m_eCollectState = ECollectState::Active; }

float Turret::Attack() {
  const float fAttack = m_pInitialData ? m_pInitialData->m_fAttack : 0.0f;
  const Role* pOperator = m_pOwner.Get();
  if (!pOperator || !pOperator->m_pCurrentData) return fAttack;
  return fAttack + pOperator->m_pCurrentData->m_fAttack;
}

// A turret skips the placing done by the base and needs no operator to count as deployed.
void Turret::DoDeploy() { m_bIsDeployed = true; }

void Turret::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
  Rigidbody* pBody = GetComponent<Rigidbody>();
  // A turret without a rigid body gets one only now. It must stop being kinematic before AddForce,
  // as a kinematic body ignores forces.
  if (!pBody) pBody = gameObject()->AddComponent<Rigidbody>();
  pBody->SetMass(kWreckMass);
  pBody->SetIsKinematic(false);
  pBody->AddForce(StaticInfo::m_vUp * m_fInactiveForce, ForceMode::Force);
}

void Turret::Update() {
  // Aiming comes first so that due projectiles leave along this frame's barrel. The base step is
  // not called: a turret is destroyed, not pooled, and IsDestroying keeps a later frame from
  // asking twice.
  AimStep(false);
  SpawnCheck();
  if (!IsDie()) return;
  if (m_eCollectState == ECollectState::Inactive) {
    if (m_fDestoryTime < GameManager::m_fTime && !gameObject()->IsDestroying()) Destroy(gameObject());
  } else if (m_eCollectState == ECollectState::Active) {
    SetToInactive();
  }
}

// ---- Machine gun ---------------------------------------------------------------------------

void MachineGun::DoDeploy() {
  MountedWeapon::DoDeploy();
  // Tested because the base returns without deploying when there is no owner. OnPush sets
  // DeployMask again, so a reused gun starts as a carried one.
  if (m_bIsDeployed) m_iRootItemType = StaticInfo::PrimaryMask;
}

void MachineGun::OnPush() {
  MountedWeapon::OnPush();
  m_iRootItemType = StaticInfo::DeployMask;
}

void MachineGun::Update() {
  // Only a deployed gun aims, with its yaw kept between m_fAngleLimitMinY and m_fAngleLimitMaxY.
  if (m_bIsDeployed) AimStep(true);
  MountedWeapon::Update();
}

}  // namespace torvane
