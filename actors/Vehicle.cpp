/*
 * Drives a vehicle by wheel torque and lends its transform to the role that drives it. Move and
 * StopMove only store the wanted torques, brake and grip; FixedUpdate passes changed values to the
 * wheels. During a ride m_pOwner and the role's m_pDrivable point at each other, and the role's
 * m_pTransform is the vehicle's, so the driver's position reads as the vehicle's. When health runs
 * out, Update calls SetToInactive, which ends the ride and sets the time at which a later Update
 * destroys the wreck. The match's team lists follow m_eTeam as drivers come and go.
 */
#include "actors/Vehicle.h"

#include <algorithm>
#include <string>

#include "actors/Role.h"
#include "actors/Seat.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/AudioSource.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/NavMeshAgent.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {
// Health rates below which the degrees show.
constexpr float kHeavyDamageRate = 0.2f;
constexpr float kLightDamageRate = 0.5f;
// Local forward or backward beyond this arms the run-over trigger on that side.
constexpr float kDamageAreaForward = 0.5f;
// Grip while driving, and while braking.
constexpr float kDriveStiffness = 3.0f;
constexpr float kBrakeStiffness = 1.0f;
// A wanted direction shorter than this is none.
constexpr float kLeastDirection = 0.00001f;
}  // namespace

const RegisterComponent<Vehicle, Unit> Vehicle::s_Registration{{
    {"m_eVehicleType", &Vehicle::m_eVehicleType, ParseEnumName<EVehicleType>},
    {"m_pWheelCollidersLeft", &Vehicle::m_pWheelCollidersLeft},
    {"m_pWheelCollidersRight", &Vehicle::m_pWheelCollidersRight},
    {"m_fMaxTorque", &Vehicle::m_fMaxTorque},
    {"m_pSeat", &Vehicle::m_pSeat},
    {"m_pFlagMeshRenderer", &Vehicle::m_pFlagMeshRenderer},
    {"m_fInactiveForce", &Vehicle::m_fInactiveForce},
    {"m_pDamageDegreeParticleSystemGoArray", &Vehicle::m_pDamageDegreeParticleSystemGoArray},
    {"m_eTeam", &Vehicle::m_eTeam, ParseEnumName<ETeam>},
    {"m_pFrontVehicleDamageArea", &Vehicle::m_pFrontVehicleDamageArea},
    {"m_pBackVehicleDamageArea", &Vehicle::m_pBackVehicleDamageArea},
    {"m_pEngineSound", &Vehicle::m_pEngineSound},
}};

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

// ---- Set-up ----------------------------------------------------------------------

void Vehicle::Awake() {
  Unit::Awake();
  m_pInitialData = GameUtility::TryGetVehicleData(m_eVehicleType);
  // Copied, so that hits lower this vehicle's own health and leave the definition as it is.
  if (m_pInitialData) m_pCurrentData = *m_pInitialData;
}

void Vehicle::Init(int32_t iId, EVehicleType eType) {
  m_eVehicleType = eType;
  m_pInitialData = GameUtility::TryGetVehicleData(eType);
  // Without a definition it has no health: it is a wreck at its first frame.
  if (!m_pInitialData) ReportOnce(Severity::Error, "Vehicle", Format("no definition of the vehicle kind {0}", eType));
  m_pNavMeshAgent = GetComponent<NavMeshAgent>();
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) {
    // The setters skip a value equal to the cached flag, so the flags must start from the agent's
    // real state. Otherwise the call below that turns position updates off could be skipped.
    m_bUpdatePositionNavMeshAgent = pAgent->updatePosition();
    m_bIsStoppedNavMeshAgent = pAgent->isStopped();
  }
  SetUpdatePositionNavMeshAgent(false);
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) {
    // The agent only plans the way. The wheels and physics move and turn the body, and an agent
    // that also wrote the transform would work against them.
    pAgent->SetUpdateRotation(false);
    pAgent->SetUpdateUpAxis(false);
    pAgent->SetSpeed(MaxSpeed());
  }
  ResetCurrentData();
  m_iId = iId;
  if (AudioSource* pSound = m_pEngineSound.Get()) pSound->SetEnabled(false);
}

void Vehicle::Start() {
  m_pRigidbody = GetComponent<Rigidbody>();
  // The left side sets the number of wheel pairs, so right wheels beyond it are not driven.
  m_iWheelCount = static_cast<int32_t>(m_pWheelCollidersLeft.size());
  // A vehicle without wheels (a helicopter may have none) keeps the default curve.
  if (!m_pWheelCollidersLeft.empty())
    if (const WheelCollider* pFirst = m_pWheelCollidersLeft.front().Get())
      m_stForwardFriction = pFirst->forwardFriction();
  // Starting from the wheel's own grip, FixedUpdate leaves the friction alone until Move or
  // StopMove asks for another one.
  m_fAppliedStiffness = m_stForwardFriction.stiffness;
  if (m_pWheelCollidersRight.size() < m_pWheelCollidersLeft.size())
    ReportOnce(Severity::Error, "Vehicle",
               Format("'{0}' has {1} left wheels but {2} right ones; the right side drives what it has", name(),
                      m_pWheelCollidersLeft.size(), m_pWheelCollidersRight.size()));
  SetFlagColor(ETeam::None);
  JoinTeamList(m_eTeam);
  // The area setters write only on a change, so their flags start from the state the objects
  // really have.
  if (const GameObject* pFront = m_pFrontVehicleDamageArea.Get())
    m_bActiveFrontVehicleDamageArea = pFront->activeSelf();
  if (const GameObject* pBack = m_pBackVehicleDamageArea.Get()) m_bActiveBackVehicleDamageArea = pBack->activeSelf();
}

float Vehicle::MaxSpeed() { return m_pInitialData ? m_pInitialData->m_fSpeed : 0.0f; }

void Vehicle::ResetCurrentData() {
  if (m_pInitialData) m_pCurrentData.SetHealth(m_pInitialData->GetHealth());
}

bool Vehicle::IsDie() { return m_pCurrentData.GetHealth() <= 0.0f; }

bool Vehicle::IsUsable() { return !IsDie() && !m_pOwner; }

// ---- Properties ------------------------------------------------------------------

void Vehicle::SetActiveFrontVehicleDamageArea(bool bValue) {
  if (bValue == m_bActiveFrontVehicleDamageArea) return;
  m_bActiveFrontVehicleDamageArea = bValue;
  if (GameObject* pArea = m_pFrontVehicleDamageArea.Get()) pArea->SetActive(bValue);
}

void Vehicle::SetActiveBackVehicleDamageArea(bool bValue) {
  if (bValue == m_bActiveBackVehicleDamageArea) return;
  m_bActiveBackVehicleDamageArea = bValue;
  if (GameObject* pArea = m_pBackVehicleDamageArea.Get()) pArea->SetActive(bValue);
}

void Vehicle::SetUpdatePositionNavMeshAgent(bool bValue) {
  if (bValue == m_bUpdatePositionNavMeshAgent) return;
  m_bUpdatePositionNavMeshAgent = bValue;
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->SetUpdatePosition(bValue);
}

void Vehicle::SetIsStoppedNavMeshAgent(bool bValue) {
  if (bValue == m_bIsStoppedNavMeshAgent) return;
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  if (!pAgent) {
    m_bIsStoppedNavMeshAgent = bValue;
    return;
  }
  pAgent->SetIsStopped(bValue);
  // Read back instead of assumed: if the agent did not take the value, the flag still differs and
  // the next call tries again.
  m_bIsStoppedNavMeshAgent = pAgent->isStopped();
}

// ---- Steering --------------------------------------------------------------------

void Vehicle::Move(Vector3 vTarget) {
  const Vector3 vPosition = LocalPosCache();
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  const Role* pDriver = m_pOwner.Get();
  Vector3 vWanted;
  if (pDriver && pDriver->m_bIsAi) {
    // The path is asked for only every fourth frame; the agent steers in between.
    if (GameManager::m_bTimeframeCountRemainder4) {
      SetIsStoppedNavMeshAgent(false);
      if (pAgent && pAgent->isOnNavMesh()) pAgent->SetDestination(vTarget);
    }
    if (pAgent) vWanted = pAgent->desiredVelocity();
  } else {
    // Only the direction to the point counts, since the vector is normalised below; a far target
    // drives no harder than a near one.
    vWanted = vTarget - vPosition;
  }
  // Turns the world direction into the vehicle's own axes, z ahead and x to the right. A vehicle
  // facing world +x that wants to go to +x gets (0, 0, 1).
  const Vector3 vLocal = Quaternion::Inverse(LocalQuaternionCache()) * vWanted;
  const Vector3 vDirection = vLocal.magnitude() > kLeastDirection ? vLocal.normalized() : Vector3::zero();
  // For a direction of length 1, z above 0.5 means within 60 degrees of straight ahead. A turn on
  // the spot, with z near 0, arms neither side.
  SetActiveFrontVehicleDamageArea(vDirection.z > kDamageAreaForward);
  SetActiveBackVehicleDamageArea(vDirection.z < -kDamageAreaForward);
  // Tracked: a point to the right drives the left side harder; at rest both
  // motors are off and nothing brakes, so the vehicle rolls freely.
  const float fMax = m_fMaxTorque;
  m_fBrakeTorque = 0.0f;
  // With a maximum of 100, straight ahead gives 100 on both sides. The direction (0.6, 0, 0.8)
  // gives 140 on the left, clamped to 100, and 20 on the right. Straight to the right gives 100
  // and -100, which turns the vehicle on the spot.
  m_fLeftMotorTorque = Mathf::Clamp(vDirection.z * fMax + vDirection.x * fMax, -fMax, fMax);
  m_fRightMotorTorque = Mathf::Clamp(vDirection.z * fMax - vDirection.x * fMax, -fMax, fMax);
  m_stForwardFriction.stiffness = kDriveStiffness;
  // The agent does not move the body, so it is told where the wheels have brought it; without this
  // it would plan from a place of its own.
  if (pAgent) pAgent->SetNextPosition(vPosition);
}

void Vehicle::StopMove() {
  m_fLeftMotorTorque = 0.0f;
  m_fRightMotorTorque = 0.0f;
  // The brake stays on until the next Move sets it back to 0.
  m_fBrakeTorque = m_fMaxTorque;
  m_stForwardFriction.stiffness = kBrakeStiffness;
}

template <class Write>
void Vehicle::ForEachWheelPair(Write&& write) {
  const size_t iCount = static_cast<size_t>(std::max(m_iWheelCount, 0));
  for (size_t i = 0; i < iCount; ++i) {
    // A missing wheel on either side comes through as null, so the callbacks check each one. With
    // three wheels on the left and two on the right, the third pair has no right wheel.
    WheelCollider* pLeft = i < m_pWheelCollidersLeft.size() ? m_pWheelCollidersLeft[i].Get() : nullptr;
    WheelCollider* pRight = i < m_pWheelCollidersRight.size() ? m_pWheelCollidersRight[i].Get() : nullptr;
    write(pLeft, pRight);
  }
}

void Vehicle::FixedUpdate() {
  // Each value is compared with the one last applied, so the wheels are touched only in steps
  // where something changed.
  if (m_fLeftMotorTorque != m_fAppliedLeftMotorTorque) {
    m_fAppliedLeftMotorTorque = m_fLeftMotorTorque;
    ForEachWheelPair([this](WheelCollider* pLeft, WheelCollider*) {
      if (pLeft) pLeft->SetMotorTorque(m_fAppliedLeftMotorTorque);
    });
  }
  if (m_fRightMotorTorque != m_fAppliedRightMotorTorque) {
    m_fAppliedRightMotorTorque = m_fRightMotorTorque;
    ForEachWheelPair([this](WheelCollider*, WheelCollider* pRight) {
      if (pRight) pRight->SetMotorTorque(m_fAppliedRightMotorTorque);
    });
  }
  if (m_fBrakeTorque != m_fAppliedBrakeTorque) {
    m_fAppliedBrakeTorque = m_fBrakeTorque;
    ForEachWheelPair([this](WheelCollider* pLeft, WheelCollider* pRight) {
      if (pLeft) pLeft->SetBrakeTorque(m_fAppliedBrakeTorque);
      if (pRight) pRight->SetBrakeTorque(m_fAppliedBrakeTorque);
    });
  }
  if (m_fAppliedStiffness != m_stForwardFriction.stiffness) {
    m_fAppliedStiffness = m_stForwardFriction.stiffness;
    ForEachWheelPair([this](WheelCollider* pLeft, WheelCollider* pRight) {
      // Every wheel gets the whole curve read from the first left wheel in Start, with only the
      // stiffness changed.
      if (pLeft) pLeft->SetForwardFriction(m_stForwardFriction);
      if (pRight) pRight->SetForwardFriction(m_stForwardFriction);
    });
  }
}

// ---- Per frame, damage and the wreck -----------------------------------------------

void Vehicle::Update() {
  // A dead vehicle goes from Active to Inactive, waits there until its removal time has passed,
  // and then becomes Destory, a state in which this step does nothing. That way SetToInactive and
  // Destroy are not repeated from here.
  if (IsDie()) {
    if (m_eCollectState == ECollectState::Inactive) {
      if (m_fDestoryTime < GameManager::m_fTime) {
        m_eCollectState = ECollectState::Destory;
        Destroy(gameObject());
      }
    } else if (m_eCollectState == ECollectState::Active) {
      SetToInactive();
    }
    return;
  }
  // The driver rides along.
  if (Role* pDriver = m_pOwner.Get())
    if (Transform* pModel = ModelTransform(*pDriver)) pModel->SetLocalPosition(LocalPosCache());
}

void Vehicle::BeHit(float fDamage) {
  // Health may fall below zero. Nothing is torn down here: the next Update sees the dead vehicle
  // and starts its removal.
  m_pCurrentData.SetHealth(m_pCurrentData.GetHealth() - fDamage);
  const float fMaxHealth = m_pInitialData ? m_pInitialData->GetHealth() : 0.0f;
  // A kind without a definition counts as destroyed at its first hit.
  const float fRate = fMaxHealth > 0.0f ? m_pCurrentData.GetHealth() / fMaxHealth : 0.0f;
  // Out of 200 health, 90 left is a rate of 0.45 and shows degree 0, and 30 left is 0.15 and shows
  // degree 1. Effects are only switched on, so earlier ones stay, and one heavy hit can pass over
  // degree 0.
  if (fRate <= 0.0f) {
    ShowDamageDegree(2);
    ShowDamageDegree(1);
  } else if (fRate < kHeavyDamageRate) {
    ShowDamageDegree(1);
  } else if (fRate < kLightDamageRate) {
    ShowDamageDegree(0);
  }
  if (const Role* pDriver = m_pOwner.Get(); pDriver && pDriver->IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
}

void Vehicle::ShowDamageDegree(size_t iDegree) {
  // A vehicle may have fewer effects than there are degrees; the missing ones are passed over.
  if (iDegree >= m_pDamageDegreeParticleSystemGoArray.size()) return;
  if (GameObject* pEffect = m_pDamageDegreeParticleSystemGoArray[iDegree].Get()) pEffect->SetActive(true);
}

void Vehicle::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  if (Role* pDriver = m_pOwner.Get()) {
    // The driver dies with the vehicle, so its health is emptied before its own removal starts.
    if (pDriver->m_pCurrentData) pDriver->m_pCurrentData->SetHealth(0.0f);
    pDriver->SetToInactive();
    // A driver that went without its death handling (never pooled) still
    // gets its own transform back before the wreck goes.
    if (m_pOwner.Get() == pDriver) DriverExit(pDriver);
  }
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
  if (Rigidbody* pBody = m_pRigidbody.Get()) pBody->AddForce(StaticInfo::m_vUp * m_fInactiveForce, ForceMode::Force);
  RemoveFromGenerator();
  // DriverExit may have taken the vehicle off this list already; erasing it again changes nothing.
  // A wreck without a driver is taken off here.
  LeaveTeamList(m_eTeam);
}

void Vehicle::OnDestroy() {
  // Covers a vehicle destroyed in mid-ride. The role's m_pTransform is a plain pointer to this
  // vehicle's transform and would dangle if it were not given back.
  if (Role* pDriver = m_pOwner.Get(); pDriver && pDriver->m_pDrivable == this) {
    TakeBackTransform(*pDriver);
    pDriver->m_pDrivable.Reset();
  }
  m_pOwner.Reset();
  // The lists hold plain pointers, so all of them are searched, not just the one for m_eTeam.
  LeaveEveryTeamList();
}

// ---- Flag ------------------------------------------------------------------------

void Vehicle::SetFlagColor(ETeam eTeam) {
  // Made on first use and kept. The block colours this one renderer without changing the material
  // it shares with others.
  if (!m_pFlagPropertyBlock) m_pFlagPropertyBlock = std::make_unique<MaterialPropertyBlock>();
  m_pFlagPropertyBlock->SetColor(StaticInfo::Color, GameUtility::TeamColor(eTeam));
  if (Renderer* pFlag = m_pFlagMeshRenderer.Get()) pFlag->SetPropertyBlock(*m_pFlagPropertyBlock);
}

// ---- Entering and leaving ----------------------------------------------------------

void Vehicle::DriverEnter(Role* pRole, bool bKeepTeam) {
  if (!pRole) return;
  if (!bKeepTeam) {
    // Must come before m_eTeam changes, because the old team is the key of the list to leave.
    LeaveTeamList(m_eTeam);
    m_eTeam = pRole->m_eTeam;
    JoinTeamList(m_eTeam);
  }
  // Measured before GiveTransform, after which the role's position would be the vehicle's and the
  // offset zero. A role at (12, 0, 5) entering a vehicle at (10, 0, 5) stores (2, 0, 0); if the
  // vehicle stops at (40, 0, 20), the role gets out at (42, 0, 20), whichever way the vehicle then
  // faces.
  m_vDriverOffset = pRole->LocalPosCache() - LocalPosCache();
  m_pOwner = pRole;
  pRole->m_bRun = false;
  GiveTransform(*pRole);
  SetFlagColor(pRole->m_eTeam);
  pRole->m_pDrivable = this;
  pRole->SwitchCMV(false);
  if (pRole->IsLocalPlayer()) SetDriving(true);
}

void Vehicle::DriverExit(Role* pRole) {
  // A second call for the same ride ends here, because the first one cleared m_pOwner.
  if (!pRole || pRole != m_pOwner.Get()) return;
  LeaveTeamList(m_eTeam);
  // A wreck joins no list again and keeps its last team; a working vehicle goes back to the list
  // of those without a team.
  if (!IsDie()) {
    m_eTeam = ETeam::None;
    JoinTeamList(m_eTeam);
  }
  pRole->m_pDrivable.Reset();
  TakeBackTransform(*pRole);
  if (pRole->IsLocalPlayer()) SetDriving(false);
  if (pRole->IsDie()) {
    pRole->SwitchCMV(false);
  } else {
    pRole->SwitchCMV(true);
    SetFlagColor(ETeam::None);
    // Back where it stood beside the vehicle when it got in, in world axes.
    if (Transform* pOwn = pRole->m_pTransform) pOwn->SetLocalPosition(LocalPosCache() + m_vDriverOffset);
    // Marked stale again after the move, as a read since TakeBackTransform would have cached the
    // place before it.
    pRole->m_iLocalPosFrameCount = Unit::StaleFrame;
  }
  m_pOwner.Reset();
}

Transform* Vehicle::ModelTransform(Role& role) {
  if (Transform* pModel = role.m_pModel.Get()) return pModel;
  return role.transform();
}

// ---- Tank and helicopter: the driver's model ---------------------------------------

void Vehicle::ShowDriverModel(Role& role, bool bShow) {
  const Transform* pModel = role.m_pModel.Get();
  // Where the model is the role's own object, hiding it would switch off the whole role, so it
  // stays visible.
  if (!pModel || pModel == role.transform()) return;
  pModel->gameObject()->SetActive(bShow);
}

void Vehicle::GiveTransform(Role& role) {
  // From here on, moving m_pTransform moves the vehicle, so Update has to carry the driver's model
  // along separately.
  role.m_pTransform = m_pTransform;
  // The role's caches of this frame were its own place.
  role.m_iLocalPosFrameCount = Unit::StaleFrame;
  role.m_iLocalQuaternionFrameCount = Unit::StaleFrame;
}

void Vehicle::TakeBackTransform(Role& role) {
  // Goes back to the model, or to the role's own transform when it has no model, and not to a
  // pointer saved at entry.
  role.m_pTransform = ModelTransform(role);
  role.m_iLocalPosFrameCount = Unit::StaleFrame;
  role.m_iLocalQuaternionFrameCount = Unit::StaleFrame;
}

// Called for the local player alone, so the engine sound and the button follow that player's rides
// and not those of others.
void Vehicle::SetDriving(bool bOn) {
  if (AudioSource* pSound = m_pEngineSound.Get()) pSound->SetEnabled(bOn);
  if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->SetActiveButtonJ(bOn);
}

// ---- Team lists --------------------------------------------------------------------

void Vehicle::JoinTeamList(ETeam eTeam) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // Entered before its start hook ran, it is in its driver's list already.
  std::vector<Vehicle*>& pList = pMatch->m_pAllVehicleDict[eTeam];
  if (std::find(pList.begin(), pList.end(), this) == pList.end()) pList.push_back(this);
}

void Vehicle::LeaveTeamList(ETeam eTeam) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // Looked up with find, since indexing would add an empty list for a team that has none.
  if (const auto found = pMatch->m_pAllVehicleDict.find(eTeam); found != pMatch->m_pAllVehicleDict.end())
    std::erase(found->second, this);
}

void Vehicle::LeaveEveryTeamList() {
  if (Match* pMatch = Match::Instance)
    for (auto& [eTeam, pList] : pMatch->m_pAllVehicleDict) std::erase(pList, this);
}

}  // namespace torvane
