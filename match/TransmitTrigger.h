#pragma once
// A trigger that sends who enters it to one of its arrival points. It joins
// the match's list at start and leaves it when it goes.

#include <vector>

#include "actors/Unit.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class TransmitPoint;

class TransmitTrigger : public Unit {
  TORVANE_COMPONENT(TransmitTrigger)

  // The arrival points.
  std::vector<Ref<TransmitPoint>> m_pTransmitPointList;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<TransmitTrigger, Unit> s_Registration;
};

}  // namespace torvane
