#pragma once
// A skill missile of the Barrage: it leaves upwards, tilted at random to the
// left or right of its shooter, and bends onto the direction it was aimed at
// a rate drawn per shot. No gravity; a hit is the base dispatch.

#include "combat/Projectile.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Missile : public Projectile {
  TORVANE_COMPONENT(Missile)

  // vDirection is the aimed direction; the launch is drawn here, the
  // missile placed and turned to it, its speed fixed.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;

  // The aimed direction of the shot.
  Vector3 m_vTargetDirection;
  // Share of the way to the aimed direction per second. [Limit: 15 to 20]
  float m_fTurnRate = 0.0f;

 protected:
  // Moves along the last direction, blends the direction toward the aim
  // (not normalised, so the missile slows while it turns) and casts.
  void Update() override;

 private:
  static const RegisterComponent<Missile, Projectile> s_Registration;
};

}  // namespace torvane
