#include "combat/Bullet.h"

namespace torvane {

const RegisterComponent<Bullet, PoolUnitBase> Bullet::s_Registration{{}};

}  // namespace torvane
