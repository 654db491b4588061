/*
 * Registers both launcher components; MutantHand names RocketLauncher as parent and adds no field.
 */
#include "combat/RocketLauncher.h"

namespace torvane {

const RegisterComponent<RocketLauncher, GunWeapon> RocketLauncher::s_Registration{{
    {"m_pRocketModel", &RocketLauncher::m_pRocketModel},
}};
const RegisterComponent<MutantHand, RocketLauncher> MutantHand::s_Registration{{}};

}  // namespace torvane
