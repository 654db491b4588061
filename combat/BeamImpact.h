#pragma once
// Where a beam strikes: a pooled effect whose particles play by the camera's
// distance through its optimize group; the beam places and plays it.

#include "actors/PoolUnitBase.h"
#include "core/OptimizeGroup.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class BeamImpact : public PoolUnitBase {
  TORVANE_COMPONENT(BeamImpact)

  // Template setting: the distance levels of its particles.
  OptimizeGroup m_pOptimizeGroup;

 private:
  static const RegisterComponent<BeamImpact, PoolUnitBase> s_Registration;
};

}  // namespace torvane
