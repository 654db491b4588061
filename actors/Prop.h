#pragma once
// A destructible or gatherable object of a battle scene: a crate, a tree, a
// rock, a plant. What is here is its kind, its definition and its health,
// which roles lower through BeHit (projectiles, explosions, melee strikes
// and skills); loot, labels, regrowth and destruction grow here with the
// props.

#include "actors/Unit.h"
#include "content/PropEnums.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class PropInitial;
class Role;

class Prop : public Unit {
  TORVANE_COMPONENT(Prop)

  // A role hits the prop: a gathered prop ignores hits; the local player's
  // hit is remembered; health falls by the damage.
  virtual void BeHit(Role* pRole, float fDamage);

  EPropType m_ePropType = EPropType::None;
  // The kind's definition, read only; none for a kind without one.
  const PropInitial* m_pPropInitial = nullptr;
  float m_fHealth = 1.0f;
  // Game time of the local player's last hit.
  float m_fBeAttackedTime = 0.0f;
  // The prop's radius squared; 0 counts it as a point.
  float m_fSqrRadius = 0.0f;

 protected:
  // Takes the kind's definition and its health.
  void Start() override;

 private:
  static const RegisterComponent<Prop, Unit> s_Registration;
};

}  // namespace torvane
