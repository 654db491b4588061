#include "combat/MeleeWeapon.h"

namespace torvane {

const RegisterComponent<MeleeWeapon, Item> MeleeWeapon::s_Registration{{}};

}  // namespace torvane
