/*
 * Registers the effect as a PoolUnitBase component with no fields of its own.
 */
#include "combat/HeadBlood.h"

namespace torvane {

const RegisterComponent<HeadBlood, PoolUnitBase> HeadBlood::s_Registration{{}};

}  // namespace torvane
