#include "combat/Blood.h"

namespace torvane {

const RegisterComponent<Blood, PoolUnitBase> Blood::s_Registration{{}};

}  // namespace torvane
