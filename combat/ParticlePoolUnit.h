#pragma once
// A pooled particle effect (a flash, a puff of light): the taker places it,
// its systems that play on awake start when its object is shown, and it
// gives itself back at its collect time like every pooled unit, which stops
// and clears them.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class ParticlePoolUnit : public PoolUnitBase {
  TORVANE_COMPONENT(ParticlePoolUnit)

 private:
  static const RegisterComponent<ParticlePoolUnit, PoolUnitBase> s_Registration;
};

}  // namespace torvane
