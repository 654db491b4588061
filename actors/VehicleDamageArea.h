#pragma once
// A vehicle's run-over trigger (one in front, one behind; the vehicle arms
// the one it drives toward). A character that touches it while the vehicle
// has a driver takes the area's attack from the driver through BeHit, at
// most once a second per area. Unlike other damage it tests neither team
// nor invincibility: a mate in the way is run over too.

#include "core/Clock.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class Collider;
class Vehicle;

class VehicleDamageArea : public Component {
  TORVANE_COMPONENT(VehicleDamageArea)

  // Template: the vehicle the area belongs to.
  Ref<Vehicle> m_pVehicle;
  // Damage of one hit, and the push a fallen victim's ragdoll takes per m/s
  // of the vehicle's speed.
  float m_fAttack = 1000.0f;
  float m_fForce = 5000.0f;
  // One hit per second; elapsed from the start, so the first touch hits.
  Clock m_pDamageClock{1.0f};

 protected:
  void OnTriggerEnter(Collider* pOther) override;
  // Only the trigger callbacks matter.
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<VehicleDamageArea> s_Registration;
};

}  // namespace torvane
