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

void ImpactEffect::Play(int32_t iLevel) {
  if (iLevel == kNothingLevel) return;
  if (ParticleSystem* pDebris = m_pDirtDebrisParticlesCollision.Get()) pDebris->Play();
  if (iLevel != kFullLevel) return;
  if (ParticleSystem* pHole = m_pConcreteBulletHoleParticles.Get()) pHole->Play();
}

void ImpactEffect::OnPush() {
  if (ParticleSystem* pDebris = m_pDirtDebrisParticlesCollision.Get()) pDebris->Clear();
  if (ParticleSystem* pHole = m_pConcreteBulletHoleParticles.Get()) pHole->Clear();
}

}  // namespace torvane
