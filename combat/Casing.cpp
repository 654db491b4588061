#include "combat/Casing.h"

namespace torvane {

const RegisterComponent<Casing, PoolUnitBase> Casing::s_Registration{{}};

}  // namespace torvane
