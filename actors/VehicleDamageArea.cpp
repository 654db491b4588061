/*
 * Turns the touch of a character on the trigger into a hit credited to the vehicle's driver. The
 * hit lands first, then its effect is shown, and last the victim's death is read to decide on a
 * ragdoll push, so BeHit has to stay ahead of the IsDie test.
 */
#include "actors/VehicleDamageArea.h"

#include "actors/Character.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "core/StaticInfo.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
// A fallen victim is thrown by one hit in this many.
constexpr int32_t kRagdollPushOneIn = 3;
constexpr float kRagdollPushDelay = 0.04f;
}  // namespace

const RegisterComponent<VehicleDamageArea> VehicleDamageArea::s_Registration{{
    {"m_pVehicle", &VehicleDamageArea::m_pVehicle},
    {"m_fAttack", &VehicleDamageArea::m_fAttack},
    {"m_fForce", &VehicleDamageArea::m_fForce},
}};

void VehicleDamageArea::OnTriggerEnter(Collider* pOther) {
  Vehicle* pVehicle = m_pVehicle.Get();
  if (!m_pDamageClock.IsElapsed() || !pVehicle || !pOther) return;
  Role* pDriver = pVehicle->m_pOwner.Get();
  if (!pDriver) return;
  Character* pVictim = pOther->transform()->root()->gameObject()->GetComponent<Character>();
  if (!pVictim) return;
  // Restarted only once a character is found, so brushing scenery or rolling without a driver does
  // not use up the second.
  m_pDamageClock.Restart();
  const bool bHeadshot = pVictim->BeHit(pDriver, m_fAttack, StaticInfo::CharacterLayerMask);
  const bool bLocal = pDriver->IsLocalPlayer();
  if (bLocal || pVictim->m_bIsVisable)
    pVictim->BeHitEffect(nullptr, bLocal, pVictim->OffsetHeadPos(),
                         pVictim->LocalPosCache() - pVehicle->LocalPosCache(), bHeadshot);
  if (pVictim->IsDie() && pVictim->m_bIsVisable && Random::Range(0, kRagdollPushOneIn) == 0) {
    const Rigidbody* pBody = pVehicle->m_pRigidbody.Get();
    const Vector3 vVelocity = pBody ? pBody->velocity() : Vector3::zero();
    // The push follows the vehicle's velocity: at 10 m/s the default m_fForce of 5000 gives 50000;
    // without a body it is zero.
    pVictim->RagdollWholeBodyAddForce(vVelocity * m_fForce, kRagdollPushDelay, pVictim->m_pAcitveItem.Get());
  }
}

}  // namespace torvane
