#pragma once
// A fired bullet; a pooled unit that lives for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Bullet : public PoolUnitBase {
  TORVANE_COMPONENT(Bullet)

 private:
  static const RegisterComponent<Bullet, PoolUnitBase> s_Registration;
};

}  // namespace torvane
