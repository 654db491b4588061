/*
 * Adds a cannon and a hidden driver to the shared vehicle behaviour, each override running the
 * base step before or after its own part. The driver link is the base's m_pOwner, so entry runs
 * the base first, while exit runs it last because the base clears the link. For the ride the
 * cannon replaces the role's item in hand.
 */
#include "actors/Tank.h"

#include "actors/Role.h"
#include "combat/MountedWeapon.h"
#include "content/Item.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "platform/Rigidbody.h"

namespace torvane {

namespace {
// How far below its authored centre the tank's mass sits.
constexpr float kCentreOfMassDrop = 2.0f;
}  // namespace

const RegisterComponent<Tank, Vehicle> Tank::s_Registration{{
    {"m_pTurret", &Tank::m_pTurret},
}};

void Tank::Init(int32_t iId, EVehicleType eType) {
  Vehicle::Init(iId, eType);
  if (Turret* pTurret = m_pTurret.Get()) {
    pTurret->Init(GameUtility::NextInstanceId(), EItemType::TankCannon, m_pOwner.Get(), nullptr);
    pTurret->DoDeploy();
  }
}

void Tank::Start() {
  Vehicle::Start();
  if (Rigidbody* pBody = m_pRigidbody.Get())
    pBody->SetCenterOfMass(pBody->centerOfMass() + Vector3::down() * kCentreOfMassDrop);
}

void Tank::OnDestroy() {
  // Read before the base step, which clears m_pOwner.
  if (Role* pDriver = m_pOwner.Get(); pDriver && pDriver->m_pDrivable == this) ShowDriverModel(*pDriver, true);
  Vehicle::OnDestroy();
}

void Tank::SetToInactive() {
  // The cannon goes first, while it still has its owner: the base step may run DriverExit, which
  // clears it.
  if (Turret* pTurret = m_pTurret.Get()) pTurret->SetToInactive();
  Vehicle::SetToInactive();
}

void Tank::DriverEnter(Role* pRole, bool bKeepTeam) {
  if (!pRole) return;
  Vehicle::DriverEnter(pRole, bKeepTeam);
  ShowDriverModel(*pRole, false);
  // Read before the cannon takes the place of the held item below, or the slot to return to would
  // be lost.
  const Item* pHeld = pRole->m_pAcitveItem.Get();
  m_iPreSlotIndex = pHeld && pHeld->m_pStackItem ? pHeld->m_pStackItem->m_iIndex : StaticInfo::InvalidId;
  if (Turret* pTurret = m_pTurret.Get()) {
    pRole->m_pAcitveItem = pTurret;
    pTurret->m_pOwner = pRole;
  }
}

void Tank::DriverExit(Role* pRole) {
  if (!pRole || pRole != m_pOwner.Get()) return;
  ShowDriverModel(*pRole, true);
  if (Turret* pTurret = m_pTurret.Get()) {
    // Set up on the tank, it stays where it is.
    pTurret->OnSwitch(false);
    pTurret->m_pOwner.Reset();
  }
  if (!pRole->IsDie()) {
    pRole->m_pAcitveItem.Reset();
    pRole->m_iDesireSlotIndex = m_iPreSlotIndex;
  }
  pRole->m_iSetLayerWeightFullBodyAnimator = Character::SetLayerWeightFullBodyAnimatorInitial;
  pRole->SwitchItem();
  Vehicle::DriverExit(pRole);
}

}  // namespace torvane
