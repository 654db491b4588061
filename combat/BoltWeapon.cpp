#include "combat/BoltWeapon.h"

namespace torvane {

const RegisterComponent<BoltWeapon, Item> BoltWeapon::s_Registration{{}};

}  // namespace torvane
