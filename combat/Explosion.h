#pragma once
// A blast effect; a pooled unit that plays for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Explosion : public PoolUnitBase {
  TORVANE_COMPONENT(Explosion)

 private:
  static const RegisterComponent<Explosion, PoolUnitBase> s_Registration;
};

}  // namespace torvane
