#pragma once
// The puff a shot leaves on a hard surface: dirt debris and a bullet hole, a
// pooled effect that plays for its pool lifetime. The taker places it at the
// hit point, turned onto the surface normal, and picks the level of detail.

#include <cstdint>

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"

namespace torvane {

class ImpactEffect : public PoolUnitBase {
  TORVANE_COMPONENT(ImpactEffect)

  // Level 1 plays nothing, 3 the debris and then the hole, any other level
  // (2, and 4 for a shield) the debris only.
  void Play(int32_t iLevel);
  // Back in the pool: both systems are cleared.
  void OnPush() override;

  // Template settings.
  Ref<ParticleSystem> m_pDirtDebrisParticlesCollision;
  Ref<ParticleSystem> m_pConcreteBulletHoleParticles;

 private:
  static const RegisterComponent<ImpactEffect, PoolUnitBase> s_Registration;
};

}  // namespace torvane
