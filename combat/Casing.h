#pragma once
// A spent cartridge thrown from a gun; a pooled unit that lies for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Casing : public PoolUnitBase {
  TORVANE_COMPONENT(Casing)

 private:
  static const RegisterComponent<Casing, PoolUnitBase> s_Registration;
};

}  // namespace torvane
