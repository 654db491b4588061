#pragma once
// The puff a shot leaves on a hard surface; a pooled effect that plays for its pool lifetime.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class ImpactEffect : public PoolUnitBase {
  TORVANE_COMPONENT(ImpactEffect)

 private:
  static const RegisterComponent<ImpactEffect, PoolUnitBase> s_Registration;
};

}  // namespace torvane
