#pragma once
// The stars over a stunned character's head. The stun itself is the owner's
// lose-control clock, set by the character; the stars only show it and mark
// the kind, so that a second stun is refused while they play.

#include "combat/BuffUnitBase.h"

namespace torvane {

class StunStar : public BuffUnitBase {
  TORVANE_COMPONENT(StunStar)

  void CastDamage(Character* pOwner);

 protected:
  EBuffType BuffType() const override { return EBuffType::StunStar; }
  // Over the head.
  Vector3 Anchor(Character& owner) const override;

 private:
  static const RegisterComponent<StunStar, BuffUnitBase> s_Registration;
};

}  // namespace torvane
