/*
 * Registers the pooled particle component under PoolUnitBase with an empty entry list.
 */
#include "combat/ParticlePoolUnit.h"

namespace torvane {

const RegisterComponent<ParticlePoolUnit, PoolUnitBase> ParticlePoolUnit::s_Registration{{}};

}  // namespace torvane
