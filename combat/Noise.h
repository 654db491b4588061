#pragma once
// A place the AI hears: a pooled marker that stands in the match's noise
// list exactly while it is out of its pool, so the noise tasks never find
// one that is gone.

#include "actors/PoolUnitBase.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Noise : public PoolUnitBase {
  TORVANE_COMPONENT(Noise)

  // A new copy and a taken one join the match's list; a returned one leaves it.
  void OnNewGameObject() override;
  void OnPop() override;
  void OnPush() override;

 protected:
  // A noise destroyed out of its pool leaves the list too.
  void OnDestroy() override;

 private:
  static const RegisterComponent<Noise, PoolUnitBase> s_Registration;
};

}  // namespace torvane
