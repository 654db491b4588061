#include "actors/Helicopter.h"

#include "actors/Role.h"
#include "combat/MountedWeapon.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {
// Rotor factor per second: full spin in 3.33 s.
constexpr float kRotorSpinUp = 0.3f;
// Degrees a second of the main blade at full spin.
constexpr float kBladeDegrees = 1000.0f;
// The push a driven helicopter asks for: forward, climbing, and the step
// each Move adds to the descent while E is held.
constexpr float kForwardPush = 10.0f;
constexpr float kClimbPush = 10.0f;
constexpr float kDescentStep = 10.0f;
// The flight direction is the nose raised by this much of the up axis.
constexpr float kNoseRaise = 0.15f;
constexpr float kLeastDirection = 0.00001f;
// Drags: a base and a share of the speed along (angular) or across (linear)
// the flight direction; lift is a share of the speed along it.
constexpr float kAngularDragBase = 0.2f;
constexpr float kAngularDragPerSpeed = 0.01f;
constexpr float kDragBase = 0.05f;
constexpr float kDragPerCrossSpeed = 0.01f;
constexpr float kLiftPerSpeed = 0.03f;
}  // namespace

const RegisterComponent<Helicopter, Vehicle> Helicopter::s_Registration{{
    {"m_pTurret", &Helicopter::m_pTurret},
    {"m_pBladeMain", &Helicopter::m_pBladeMain},
    {"m_pBladeBladeBack", &Helicopter::m_pBladeBladeBack},
}};

Helicopter::FlightStep Helicopter::Flight(Vector3 vForward, Vector3 vUp, Vector3 vVelocity, Vector3 vToWardDir) {
  const Vector3 vRaised = vForward + vUp * kNoseRaise;
  const Vector3 vFlight = vRaised.magnitude() > kLeastDirection ? vRaised.normalized() : Vector3::zero();
  const float fAlong = Vector3::Dot(vFlight, vVelocity);
  FlightStep step;
  step.fAngularDrag = fAlong * kAngularDragPerSpeed + kAngularDragBase;
  step.fDrag = Vector3::Cross(vFlight, vVelocity).magnitude() * kDragPerCrossSpeed + kDragBase;
  step.vLiftAcceleration = vUp * (fAlong * kLiftPerSpeed);
  // Right of the nose, or straight ahead, or nowhere: turn right.
  step.fYawSign = vForward.z * vToWardDir.x - vForward.x * vToWardDir.z >= 0.0f ? 1.0f : -1.0f;
  return step;
}

void Helicopter::Init(int32_t iId, EVehicleType eType) {
  Vehicle::Init(iId, eType);
  if (Turret* pTurret = m_pTurret.Get())
    pTurret->Init(GameUtility::NextInstanceId(), EItemType::HelicopterGun, m_pOwner.Get(), nullptr);
}

void Helicopter::SetToInactive() {
  if (Turret* pTurret = m_pTurret.Get()) pTurret->SetToInactive();
  Vehicle::SetToInactive();
}

// ---- Steering --------------------------------------------------------------------

void Helicopter::Move(Vector3 vTarget) {
  const Vector3 vForward = ForwardCache();
  const Vector3 vPosition = LocalPosCache();
  NavMeshAgent* pAgent = m_pNavMeshAgent.Get();
  const Role* pDriver = m_pOwner.Get();
  if (pDriver && pDriver->m_bIsAi && pAgent) vTarget = pAgent->steeringTarget();
  m_vToWardDir = vTarget - vPosition;
  if (MaxSpeed() < m_pCurrentData.m_fSpeed) m_pCurrentData.m_fSpeed = MaxSpeed();
  m_vVelocity.x = vForward.x * kForwardPush;
  m_vVelocity.z = vForward.z * kForwardPush;
  if (pDriver && pDriver->m_bPressD)
    m_vVelocity.y = kClimbPush;
  else if (pDriver && pDriver->m_bPressE)
    m_vVelocity.y -= kDescentStep;
  else
    m_vVelocity.y = 0.0f;
  if (pAgent) pAgent->SetNextPosition(vPosition);
}

// ---- Per frame and the physics step -------------------------------------------------

void Helicopter::Update() {
  Vehicle::Update();
  const float fDelta = GameManager::m_fDeltaTime;
  // The vehicle's step has carried the driver along.
  const float fSpin = m_pOwner ? kRotorSpinUp : -kRotorSpinUp;
  m_fRotorSpeed = Mathf::Clamp(m_fRotorSpeed + fSpin * fDelta, 0.0f, 1.0f);
  if (Transform* pBlade = m_pBladeMain.Get())
    pBlade->Rotate(StaticInfo::m_vUp * (kBladeDegrees * m_fRotorSpeed * fDelta), Space::Self);
}

void Helicopter::FixedUpdate() {
  Rigidbody* pBody = m_pRigidbody.Get();
  if (!pBody) return;
  const Vector3 vForward = ForwardCache();
  const FlightStep step = Flight(vForward, transform()->up(), pBody->velocity(), m_vToWardDir);
  pBody->SetAngularDrag(step.fAngularDrag);
  pBody->SetDrag(step.fDrag);
  pBody->AddForce(step.vLiftAcceleration, ForceMode::Acceleration);
  if (!m_pOwner) return;
  pBody->AddForce(m_vVelocity, ForceMode::Acceleration);
  pBody->AddRelativeTorque(StaticInfo::m_vUp * (m_fRotorSpeed * step.fYawSign), ForceMode::VelocityChange);
}

// ---- Entering and leaving ----------------------------------------------------------

void Helicopter::DriverEnter(Role* pRole, bool bKeepTeam) {
  if (!pRole) return;
  Vehicle::DriverEnter(pRole, bKeepTeam);
  ShowFlyingButtons(*pRole, true);
  ShowDriverModel(*pRole, false);
  if (Turret* pTurret = m_pTurret.Get()) {
    pRole->m_pAcitveItem = pTurret;
    pTurret->m_pOwner = pRole;
  }
}

void Helicopter::DriverExit(Role* pRole) {
  if (!pRole || pRole != m_pOwner.Get()) return;
  ShowFlyingButtons(*pRole, false);
  ShowDriverModel(*pRole, true);
  pRole->SwitchItem();
  Vehicle::DriverExit(pRole);
}

void Helicopter::OnDestroy() {
  if (Role* pDriver = m_pOwner.Get(); pDriver && pDriver->m_pDrivable == this) {
    ShowFlyingButtons(*pDriver, false);
    ShowDriverModel(*pDriver, true);
  }
  Vehicle::OnDestroy();
}

void Helicopter::ShowFlyingButtons(const Role& role, bool bFlying) {
  if (!role.IsLocalPlayer()) return;
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  pPanel->m_pButtonDImage = bFlying ? pPanel->m_pVehicleUpSprite : pPanel->m_pJumpSprite;
  pPanel->m_pButtonEImage = bFlying ? pPanel->m_pVehicleDownSprite : pPanel->m_pCrouchSprite;
}

}  // namespace torvane
