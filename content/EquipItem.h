#pragma once
// Wearables: items a role wears instead of holding. Wearing adds the item's
// bonuses to the wearer and hangs its model on the body (or hides it);
// taking it off reverses both. Nothing recomputes the wearer's modifiers from
// scratch, so every Equip must be matched by exactly one UnEquip.
//
// BagItem is the worn bag: wearing it appends empty slots to the wearer's
// backpack, taking it off removes them again. Its static slot operations are
// also what the inventory rules, the menus and the list cells use to grow
// and shrink a backpack and to refuse taking off a bag whose extra slots
// still hold items.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/Item.h"

namespace torvane {

class StackItem;

class EquipItem : public Item {
  TORVANE_COMPONENT(EquipItem)

  // Takes the item off its owner: modifiers back, model to the hidden holder,
  // and the slot's own change undone only while the owner's slot reference
  // is still this item.
  void UnEquip() override;
  // Puts the item on its owner: modifiers, slot reference, attachment; a
  // worn item is never the item in hand. Shields (by equipment type) go to
  // the left hand and take neither a health bonus nor a slot reference.
  void Equip() override;
  // An item leaving a living owner while its entry is marked worn is taken
  // off first; one taken from a dead owner leaves the owner's values alone.
  void DetachFromOwner() override;

 protected:
  // Set while this item is being taken off, so that an UnEquip reached again
  // from inside it (a bag whose removed slots hold the bag itself) does not
  // reverse the modifiers a second time.
  bool m_bUnEquipping = false;

 private:
  static const RegisterComponent<EquipItem, Item> s_Registration;
};

class BagItem : public EquipItem {
  TORVANE_COMPONENT(BagItem)
  using List = std::vector<std::shared_ptr<StackItem>>;

  // Takes the bag off, then removes its slots from the owner's backpack.
  void UnEquip() override;
  // Puts the bag on, then adds its slots, except while a role is rebuilt in a
  // match from a saved backpack that already holds them.
  void Equip() override;

  // Appends the bag's space in empty slots, numbered on from the list's
  // count. Nothing for an empty entry or a definition without space.
  static void IncreaseSpace(List& list, const std::shared_ptr<StackItem>& pStackItem);
  // Removes the last slots that the bag's space covers, emptying each first
  // (its live item goes back to its pool): whatever they hold is lost.
  static void DecreaseSpace(List& list, const std::shared_ptr<StackItem>& pStackItem);
  // 0 for an empty entry or a definition without space; -1 when any of the
  // slots the bag's space covers holds an item; 1 otherwise. Only -1 refuses.
  static int32_t DecreaseSpaceCheck(const List& list, const std::shared_ptr<StackItem>& pStackItem);

 private:
  static const RegisterComponent<BagItem, EquipItem> s_Registration;
};

}  // namespace torvane
