#pragma once
// A weapon that looses one bolt per draw, the base of the bows. It takes its
// ammunition a unit at a time as it draws, so a reload never fills it.

#include "content/Item.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class BoltWeapon : public Item {
  TORVANE_COMPONENT(BoltWeapon)

 private:
  static const RegisterComponent<BoltWeapon, Item> s_Registration;
};

}  // namespace torvane
