/*
 * Registers the optimize group by name as a template setting.
 */
#include "combat/BeamImpact.h"

namespace torvane {

const RegisterComponent<BeamImpact, PoolUnitBase> BeamImpact::s_Registration{{
    {"m_pOptimizeGroup", &BeamImpact::m_pOptimizeGroup},
}};

}  // namespace torvane
