/*
 * Gives the gun's cycle a fire step of its own: a shot passes the riding check, then FireRound,
 * and only when both let it through is the spawn time moved. Update runs the gun's step first and
 * then holds a reloading owner in place.
 */
#include "combat/Crossbow.h"

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/Translation.h"
#include "platform/Diagnostics.h"
#include "platform/FullBodyBipedIK.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {
constexpr float kRidingMessageSeconds = 2.0f;
}  // namespace

const RegisterComponent<Crossbow, GunWeapon> Crossbow::s_Registration{{}};

float Crossbow::Attack() { return m_pInitialData ? m_pInitialData->m_fAttack : 0.0f; }

void Crossbow::InitMuzzleAndRecoil() {
  m_pRecoil = GetComponent<Recoil>();
  if (!m_pRecoil)
    ReportOnce(Severity::Error, "Crossbow", "a crossbow needs a recoil component on its object; it cannot fire");
}

void Crossbow::Shoot(float fSpawnDelay) {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (pOwner->m_pDrivable) {
    // Any rider is refused, but only the local player is told why.
    if (pOwner->IsLocalPlayer())
      if (UIManager* pUi = UIManager::Instance())
        pUi->ShowPopMessage(Translation::CannotUseCrossbowWhileRiding(), kRidingMessageSeconds, false);
    return;
  }
  if (!FireRound(*pOwner)) return;
  // A bolt still on its way is not loosed early: it leaves with this one.
  m_fSpawnTime = GameManager::m_fTime + fSpawnDelay;
}

void Crossbow::Update() {
  GunWeapon::Update();
  // Read after the gun's step, so a reload which that step starts or ends counts in the same
  // frame.
  if (m_pCurrentData.m_fReloadTime <= 0.0f) return;
  if (Role* pOwner = m_pOwner.Get()) {
    pOwner->m_pRunForbidClock.Restart();
    pOwner->StopMove();
  }
}

}  // namespace torvane
