#pragma once
// Conditions on the state of the actor itself: how wounded it is.

#include "ai/TaskBase.h"

namespace torvane {

// The actor's health is below the share of its maximum (strictly: exactly
// at the share fails).
class IsHealthRateLess : public BaseConditional {
  TORVANE_TASK(IsHealthRateLess)
  float m_fHealthRate = 0.5f;  ///< Share of the maximum health. [Limit: 0..1]

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsHealthRateLess> s_Registration;
};

}  // namespace torvane
