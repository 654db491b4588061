#include "combat/Rocket.h"

namespace torvane {

const RegisterComponent<Rocket, PoolUnitBase> Rocket::s_Registration{{}};

}  // namespace torvane
