#include "combat/Arrow.h"

namespace torvane {

const RegisterComponent<Arrow, PoolUnitBase> Arrow::s_Registration{{}};

}  // namespace torvane
