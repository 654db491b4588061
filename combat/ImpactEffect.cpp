/*
 * Starts and clears the two particle systems of a pooled impact effect; the level passed to Play
 * decides how many of them start, and OnPush empties both whatever level was played.
 */
#include "combat/ImpactEffect.h"

namespace torvane {

namespace {
constexpr int32_t kNothingLevel = 1;
constexpr int32_t kFullLevel = 3;
}  // namespace

const RegisterComponent<ImpactEffect, PoolUnitBase> ImpactEffect::s_Registration{{
    {"m_pDirtDebrisParticlesCollision", &ImpactEffect::m_pDirtDebrisParticlesCollision},
    {"m_pConcreteBulletHoleParticles", &ImpactEffect::m_pConcreteBulletHoleParticles},
}};

// Each system on its own: the two are siblings, and many impacts play a frame.
void ImpactEffect::Play(int32_t iLevel) {
  if (iLevel == kNothingLevel) return;
  // Each reference is tested by itself, so a template that sets just one of the systems still
  // plays it.
  if (ParticleSystem* pDebris = m_pDirtDebrisParticlesCollision.Get()) pDebris->Play(false);
  if (iLevel != kFullLevel) return;
  if (ParticleSystem* pHole = m_pConcreteBulletHoleParticles.Get()) pHole->Play(false);
}

void ImpactEffect::OnPush() {
  if (ParticleSystem* pDebris = m_pDirtDebrisParticlesCollision.Get()) pDebris->Clear(false);
  if (ParticleSystem* pHole = m_pConcreteBulletHoleParticles.Get()) pHole->Clear(false);
}

}  // namespace torvane
