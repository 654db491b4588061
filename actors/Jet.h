#pragma once
// Two pooled attachments that ride on a role. The jet pack, taken by the
// jet-pack skill for its lifetime, gives the body it lifts (the wearer, or the
// animal the wearer rides) one upward push and takes its gravity away until
// the jet goes back to its pool; it hangs behind the wearer's hips meanwhile.
// The head attachment follows a role's head point, re-placed twice a second.
// Both go back to their pool early when their wearer dies.

#include "actors/PoolUnitBase.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class CharacterInitial;
class Rigidbody;
class Role;

class Jet : public PoolUnitBase {
  TORVANE_COMPONENT(Jet)

  // The launch: the wearer's ridden animal or the wearer itself is lifted
  // (nothing is lifted in a vehicle or at a mounted weapon); the wearer's aim
  // is clamped for the flight.
  void CastDamage(Character* pCharacter);
  // Back in the pool: the wearer's aim clamp comes back (unless it rides an
  // animal now, which keeps the rider's), and the body lifted at the launch,
  // whatever the wearer rides by then, has its gravity again.
  void OnPush() override;

  // The upward push for a definition's mass: 76.923 per unit of mass, or a
  // fixed 5000 for a definition without a mass.
  static float LiftForce(const CharacterInitial* pInitial);

  // The character carrying the jet pack.
  Ref<Character> m_pWearer;

 protected:
  // The nozzle points at the ground.
  void Start() override;
  // The pool's own step, then the jet follows its wearer's back or leaves
  // with its death.
  void Update() override;

 private:
  // What the launch lifted, remembered so that its gravity comes back even
  // when the wearer has left or changed mounts in flight.
  Ref<Rigidbody> m_pLiftedBody;

  static const RegisterComponent<Jet, PoolUnitBase> s_Registration;
};

class VerticalStrafing : public PoolUnitBase {
  TORVANE_COMPONENT(VerticalStrafing)

  // Binds the attachment to the role's head.
  void CastDamage(Role* pRole);

  // The role followed.
  Ref<Role> m_pWearer;
  // Game time of the next re-placement.
  float m_fNextFollowTime = 0.0f;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<VerticalStrafing, PoolUnitBase> s_Registration;
};

}  // namespace torvane
