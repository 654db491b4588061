#pragma once
// A seating place of a vehicle template: a marker under the vehicle, on the
// seat layer, that the roles' interaction ray hits. Getting in goes through
// the drive interface on the hit collider's root object; the seat itself
// does nothing.

#include "actors/Unit.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class Vehicle;

class Seat : public Unit {
  TORVANE_COMPONENT(Seat)

  // Template: the vehicle the seat belongs to.
  Ref<Vehicle> m_pVehicle;

 protected:
  // A marker needs no frames.
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<Seat, Unit> s_Registration;
};

}  // namespace torvane
