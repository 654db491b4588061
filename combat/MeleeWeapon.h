#pragma once
// A weapon that strikes in close combat (swords, axes, spears, fists). Kills
// made with one in hand count as melee kills; the swing, sweep and hit join
// this class with the melee weapons.

#include "content/Item.h"

namespace torvane {

class MeleeWeapon : public Item {
  TORVANE_COMPONENT(MeleeWeapon)

 private:
  static const RegisterComponent<MeleeWeapon, Item> s_Registration;
};

}  // namespace torvane
