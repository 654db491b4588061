#pragma once
// The blood splash of a head hit; a pooled effect that plays for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class HeadBlood : public PoolUnitBase {
  TORVANE_COMPONENT(HeadBlood)

 private:
  static const RegisterComponent<HeadBlood, PoolUnitBase> s_Registration;
};

}  // namespace torvane
