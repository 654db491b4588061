#pragma once
// The panel of the treasure box within the player's reach: the box's slots
// in a grid of four a row. The player role opens it while a box is in reach
// and binds the box's list each frame; opening only forgets the bound list,
// so the next bind shows the box from the top. It keeps the item-list
// closing, so closing a box also runs a pending partner-choice return or
// shows the HUD, the lobby and the minimap again.

#include "ui/StackItemContainer.h"

namespace torvane {

class TreasureBoxPanel : public StackItemContainer {
  TORVANE_COMPONENT(TreasureBoxPanel)

  // Forgets the bound list; no selection reset, no captions, and the HUD
  // stays as it is.
  void InitArgs(const UIArgs& pArgs) override;
  // Reloads the list view where it is (no coin text).
  void RefreshUI() override;
  // Binds another list, four cells a row, and shows it from the top; the
  // list already bound changes nothing.
  void ReloadData(StackItem::List* pList);
  using StackItemContainer::ReloadData;

  // A treasure box is within the player's reach this frame.
  static inline bool m_bShow = false;

 private:
  static const RegisterComponent<TreasureBoxPanel, StackItemContainer> s_Registration;
};

}  // namespace torvane
