#pragma once
// A fired rocket; a pooled unit that lives for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Rocket : public PoolUnitBase {
  TORVANE_COMPONENT(Rocket)

 private:
  static const RegisterComponent<Rocket, PoolUnitBase> s_Registration;
};

}  // namespace torvane
