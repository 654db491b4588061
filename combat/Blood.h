#pragma once
// A blood splash where a body is hit; a pooled effect that plays for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Blood : public PoolUnitBase {
  TORVANE_COMPONENT(Blood)

 private:
  static const RegisterComponent<Blood, PoolUnitBase> s_Registration;
};

}  // namespace torvane
