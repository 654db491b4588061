#include "actors/Tank.h"

#include "actors/Role.h"
#include "content/Item.h"
#include "content/StackItem.h"
#include "platform/Rigidbody.h"

namespace torvane {

namespace {
// How far below its authored centre the tank's mass sits.
constexpr float kCentreOfMassDrop = 2.0f;
}  // namespace

const RegisterComponent<Tank, Vehicle> Tank::s_Registration{{}};

void Tank::Start() {
  Vehicle::Start();
  if (Rigidbody* pBody = m_pRigidbody.Get())
    pBody->SetCenterOfMass(pBody->centerOfMass() + Vector3::down() * kCentreOfMassDrop);
}

void Tank::DriverEnter(Role* pRole, bool bKeepTeam) {
  if (!pRole) return;
  Vehicle::DriverEnter(pRole, bKeepTeam);
  ShowDriverModel(*pRole, false);
  const Item* pHeld = pRole->m_pAcitveItem.Get();
  m_iPreSlotIndex = pHeld && pHeld->m_pStackItem ? pHeld->m_pStackItem->m_iIndex : StaticInfo::InvalidId;
}

void Tank::DriverExit(Role* pRole) {
  if (!pRole || pRole != m_pOwner.Get()) return;
  ShowDriverModel(*pRole, true);
  if (!pRole->IsDie()) {
    pRole->m_pAcitveItem.Reset();
    pRole->m_iDesireSlotIndex = m_iPreSlotIndex;
  }
  pRole->m_iSetLayerWeightFullBodyAnimator = Character::SetLayerWeightFullBodyAnimatorInitial;
  pRole->SwitchItem();
  Vehicle::DriverExit(pRole);
}

}  // namespace torvane
