#pragma once
// A weapon that looses one bolt per draw, the base of the bows. It takes its
// ammunition a unit at a time as it draws (AutoConsume, called by name from
// an animation event of its clips), so a reload never fills it.

#include <memory>

#include "content/Item.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class BoltWeapon : public Item {
  TORVANE_COMPONENT(BoltWeapon)

  // Item's pick-up, then the owner's sound blend.
  void BePickUp(Role* pRole, const std::shared_ptr<StackItem>& pStackItem, bool bNewItem) override;
  // A living owner whose item in hand this was stops aiming and takes up
  // another; the aim kind is the authored one again.
  void DetachFromOwner() override;

  // One unit of the ammunition from the owner's backpack, the last entry
  // first; an entry that runs out is emptied. The local player's HUD is
  // refreshed in any case.
  void AutoConsume();

 private:
  static const RegisterComponent<BoltWeapon, Item> s_Registration;
};

}  // namespace torvane
