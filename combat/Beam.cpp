/*
 * Decides after each strike whether the beam flies on or goes back to its pool. DispatchByLayer
 * sorts the hit into a row, and only a character's row uses the set of ids, which carries over
 * from one impact to the next within a flight. Showing an impact is separate from that decision.
 */
#include "combat/Beam.h"

#include "actors/Role.h"
#include "combat/BeamImpact.h"
#include "combat/GunWeapon.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
constexpr float kBeamImpactSeconds = 3.0f;
}  // namespace

const RegisterComponent<Beam, Projectile> Beam::s_Registration{{
    {"m_iPenetrateCount", &Beam::m_iPenetrateCount},
}};

void Beam::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  Projectile::Shot(pOwner, vPosition, vDirection);
  // Ids left from an earlier flight would use up this flight's penetrations.
  m_pPenetrateUnitHashSet.clear();
}

void Beam::OnImpact() {
  const ImpactResult result = DispatchByLayer();
  switch (result.eRow) {
    case EImpactRow::FlyOn:
      return;
    case EImpactRow::Ground:
      ShowImpactEffect(kSurfaceKind);
      return;
    case EImpactRow::Done:
      Collect();
      return;
    case EImpactRow::Character:
      break;
  }
  // The damage came first: a character met again is hurt again.
  if (m_iPenetrateCount > 0) {
    // With a count of 2, the first two characters bring the set to 1 and 2 and the beam flies on;
    // the third makes it 3 and ends the flight. An id already in the set does not add to it.
    m_pPenetrateUnitHashSet.insert(result.pCharacter->m_iId);
    if (static_cast<int32_t>(m_pPenetrateUnitHashSet.size()) <= m_iPenetrateCount) return;
  }
  Collect();
}

void Beam::ShowImpactEffect(int32_t iKind) {
  Role* pOwner = m_pOwner.Get();
  // Done before the visibility test below, so the flash ends even when no impact is shown.
  if (GunWeapon* pGun = pOwner ? dynamic_cast<GunWeapon*>(pOwner->m_pAcitveItem.Get()) : nullptr) {
    const auto& pFlashes = pGun->m_pMuzzleflashOptimizeGroup.m_pOptimizeArray;
    if (!pFlashes.empty())
      if (ParticleSystem* pFlash = pFlashes.back().m_pParticleSystem.Get())
        pFlash->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  float fSqrDistance = 0.0f;
  if (!ImpactShown(fSqrDistance)) return;
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pBeamImpactPool) return;
  BeamImpact* pImpact = pMatch->m_pBeamImpactPool->Take(kBeamImpactSeconds);
  if (!pImpact) return;
  pImpact->transform()->SetLocalPosition(m_vRaycastHit.point);
  // A shield hit passes distance 0, so it plays as if right at the camera.
  pImpact->m_pOptimizeGroup.PlayByDistance(iKind == kShieldKind ? 0.0f : fSqrDistance);
}

}  // namespace torvane
