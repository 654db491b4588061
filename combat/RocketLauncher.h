#pragma once
// Launchers: guns that differ from the others only by their templates (the
// rocket bullet type, effects and sounds). The mutant's hand is one.

#include "combat/GunWeapon.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;

class RocketLauncher : public GunWeapon {
  TORVANE_COMPONENT(RocketLauncher)

  // Template setting: the rocket model of the launcher.
  Ref<GameObject> m_pRocketModel;

 private:
  static const RegisterComponent<RocketLauncher, GunWeapon> s_Registration;
};

// The weapon of the item type MutantHand.
class MutantHand : public RocketLauncher {
  TORVANE_COMPONENT(MutantHand)

 private:
  static const RegisterComponent<MutantHand, RocketLauncher> s_Registration;
};

}  // namespace torvane
