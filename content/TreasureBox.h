#pragma once
// Loot boxes. A treasure box is a pooled world item that carries a list of
// inventory entries to loot; a fallen role's backpack ends up in one. While
// it is out of its pool it is in the match's set of ownerless items, where
// roles find things to open. The player sees its entries in the treasure-box
// panel (TreasureBoxPanel::ReloadData with m_pStackItemList, m_bShow set),
// which the role's interaction probe opens.
//
// AmmoBox and Strongbox are world items without behaviour of their own:
// classes for templates to carry.

#include <memory>
#include <vector>

#include "content/Item.h"

namespace torvane {

class StackItem;

class TreasureBox : public Item {
  TORVANE_COMPONENT(TreasureBox)
  using List = std::vector<std::shared_ptr<StackItem>>;

  // Slots a box has from its creation on; the list only ever grows.
  static constexpr int32_t DefaultSlotCount = 15;

  TreasureBox();
  ~TreasureBox() override;

  void OnNewGameObject() override;
  // Leaves the ownerless-item set; the slots keep what is left in them.
  void OnPush() override;
  // Empties every slot, then joins the ownerless-item set.
  void OnPop() override;

  using Item::Init;
  // Fills the box from pSource and places it at vPosition. A rate below 0
  // copies every slot (count and type, at the type's default endurance);
  // otherwise each filled source slot is drawn with that chance and, when
  // the box holds no entry of its type yet, added with the type's pick-up
  // count into the next box slot.
  void Init(const List& pSource, Vector3 vPosition, float fRate);
  // Back to the pool once every slot is empty.
  void CheckCollect();

  List m_pStackItemList;

 protected:
  // Replaces the world item's creation step: caches transform and object,
  // then makes the box's slots.
  void Awake() override;
  // Back to the pool when its lifetime has passed.
  void Update() override;

 private:
  static const RegisterComponent<TreasureBox, Item> s_Registration;
};

class AmmoBox : public Item {
  TORVANE_COMPONENT(AmmoBox)

 private:
  static const RegisterComponent<AmmoBox, Item> s_Registration;
};

class Strongbox : public Item {
  TORVANE_COMPONENT(Strongbox)

 private:
  static const RegisterComponent<Strongbox, Item> s_Registration;
};

}  // namespace torvane
