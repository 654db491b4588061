#pragma once
// A shot arrow; a pooled unit that lives for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Arrow : public PoolUnitBase {
  TORVANE_COMPONENT(Arrow)

 private:
  static const RegisterComponent<Arrow, PoolUnitBase> s_Registration;
};

}  // namespace torvane
