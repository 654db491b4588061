#pragma once
// Common base of the panels that show a list of inventory entries as a grid
// of four cells a row: the backpack and partner backpack, the storage and an
// opened treasure box. It keeps the one entry selected across all of them
// (so an entry picked in the storage can be swapped with a backpack slot
// shown beside it), shows the player's coins, offers the arrange button and,
// on closing, hands control back to the panel that sent the player to the
// partner chooser, or else shows the HUD, the lobby and the minimap again.
//
// The list shown is the owner's own list (a role's backpack, the saved
// storage, a box's slots), never a copy: every change through the panel acts
// on the owner at once. Callers pass it as a StackItem::List* in args[0]; the
// owner must outlive the panel's binding (the next opening binds again).
//
// The grid is the panel's recycling list view: the rows on screen are
// copies of the panel's row template, reused as the list scrolls.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/StackItem.h"
#include "platform/ui/Widgets.h"
#include "ui/UIBase.h"

namespace torvane {

class ItemDetailSubPanel;
class StackItemRow;

class StackItemContainer : public ScrollViewUIBase {
  TORVANE_COMPONENT(StackItemContainer)

  static constexpr int32_t CellsPerRow = 4;

  StackItemContainer();
  ~StackItemContainer() override;

  void InitArgs(const UIArgs& pArgs) override;
  void DisablePanel() override;
  void RefreshUI() override;
  // The list view's request for the row at iDataIndex: a recycled row view
  // filled with the entries from iDataIndex x 4 on.
  CellView* GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t iCellIndex) override;
  // The arrange button.
  void OnSwap();

  // ---- List view ------------------------------------------------------------
  // Draws the rows on screen again at the normalised position (0 top, 1 end).
  void ReloadData(float fScrollPosition);
  // The view of the row while it is on screen, else null.
  StackItemRow* GetVisibleRowView(int32_t iRow) const;

  // The list shown; null after an opening whose argument was no list.
  StackItem::List* m_pStackItemList = nullptr;
  // Template child; may be absent.
  Ref<ItemDetailSubPanel> m_pItemDetailSubPanel;
  // Labels that a panel's template may lack.
  Ref<Text> m_pCoinText;
  Ref<Text> m_pArrangementText;

  // The entry selected in any list panel; null when none.
  static inline std::shared_ptr<StackItem> m_pSelectedStackItem;

 protected:
  // Binds the list with four cells a row (an empty grid for null).
  void BindList(StackItem::List* pList);

 private:
  // What the constructor binds: an empty list of the panel's own.
  StackItem::List m_pOwnEmptyList;

  static const RegisterComponent<StackItemContainer, ScrollViewUIBase> s_Registration;
  static const RegisterUIEvents<StackItemContainer, UIBase> s_UIEvents;
};

}  // namespace torvane
