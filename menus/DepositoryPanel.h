#pragma once
// The shared storage: an item-list panel over the saved storage list, opened
// beside a backpack so that entries can move between the two. It can be
// enlarged one slot at a time for coins, and closing it saves the game.

#include <cstdint>
#include <string>

#include "ui/StackItemContainer.h"

namespace torvane {

class DepositoryPanel : public StackItemContainer {
  TORVANE_COMPONENT(DepositoryPanel)

  void DisablePanel() override;

  // Coins for one more slot with the storage at iSlots: 10 for the 31st, 20
  // for the 32nd and so on; nothing up to 29 slots.
  static int32_t CapacityPrice(int32_t iSlots);
  // The enlarge button: asks in the dialog, then buys one slot.
  void OnDepositoryCapacity();
  // The dialog's yes: with enough coins pays, appends an empty slot to the
  // saved storage and writes the save; else says the coins are not enough.
  void BuyCapacity();

  // Opens the storage with the chosen partner's backpack beside it, or the
  // partner chooser first when the player has mates; unless bKeepChooser,
  // pending returns of the chooser are forgotten first.
  static void ShowDepositoryPanel(bool bKeepChooser);

  Ref<Text> m_pTitleNameText;
  // The enlarge button's label.
  Ref<Text> m_pDepositoryCapacityText;

 protected:
  void Start() override;

 private:
  static const RegisterUIEvents<DepositoryPanel> s_UIEvents;
  static const RegisterComponent<DepositoryPanel, StackItemContainer> s_Registration;
};

}  // namespace torvane
