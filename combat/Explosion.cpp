#include "combat/Explosion.h"

namespace torvane {

const RegisterComponent<Explosion, PoolUnitBase> Explosion::s_Registration{{}};

}  // namespace torvane
