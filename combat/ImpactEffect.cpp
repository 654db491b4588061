#include "combat/ImpactEffect.h"

namespace torvane {

const RegisterComponent<ImpactEffect, PoolUnitBase> ImpactEffect::s_Registration{{}};

}  // namespace torvane
