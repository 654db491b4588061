#pragma once
// The grid of the inventory panels: a row of four cells, each drawing one
// inventory entry and handling the tap that selects an entry or moves it.
// Tapping an entry selects it and opens its detail sub-panel; tapping another
// cell of the same or of the other open list then swaps the two (an empty
// target receives the entry) and clears the selection.
//
// Until the UI toolkit is in, rows and cells are plain objects owned by their
// panel's list view, and what a cell shows is plain state.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "platform/Math.h"

namespace torvane {

class StackItemContainer;

class StackItemCell {
 public:
  // Red at 83 of 255, the warning's starting alpha.
  static constexpr float WarningAlpha = 0.3254902f;

  virtual ~StackItemCell() = default;

  // Draws the entry (null: an empty cell past the end of the list).
  void SetInfo(int32_t iIndex, const std::shared_ptr<StackItem>& pEntry, StackItemContainer* pContainer);
  // The tap.
  virtual void OnClick();
  // Shows the selection mark exactly when this is the selected entry.
  void RefreshSelected();
  // The worn item's slot word; None and other values leave the text as it is.
  void SetEquipType(EEquipType eType);

  int32_t m_iDataIndex = -1;
  std::shared_ptr<StackItem> m_pStackItem;
  StackItemContainer* m_pOwnerContainer = nullptr;

  // What the cell shows.
  std::string m_sNameText;
  std::string m_sCountText;
  EGrade m_eGrade = EGrade::None;
  bool m_bActiveBackGroundGo = false;
  bool m_bActiveContainerGo = false;
  bool m_bActiveSelectedImageGo = false;
  bool m_bActiveCountTextGo = false;
  bool m_bActiveEndureTextGo = false;
  // The equip-slot word, where the cell has one (backpack cells do).
  bool m_bHasEquipTypeText = true;
  bool m_bActiveEquipTypeTextGo = false;
  std::string m_sEquipTypeText;
  EEquipType m_eEquipType = EEquipType::None;
  // The warning overlay, where the cell has one.
  bool m_bHasWarnningImage = true;
  bool m_bActiveWarnningImageGo = false;
  Color m_cWarnningImageColor{1.0f, 0.0f, 0.0f, WarningAlpha};

 private:
  // The type whose name the cell shows.
  EItemType m_eNameItemType = EItemType::None;
};

class StackItemRow {
 public:
  // Shows the row; cell i draws the entry at iStartIndex + i of the list
  // (read when the row is filled), or an empty cell past its end.
  void SetInfo(int32_t iStartIndex, const StackItem::List* pList, StackItemContainer* pContainer);

  int32_t m_iDataIndex = -1;
  bool m_bActiveGO = false;
  std::array<std::unique_ptr<StackItemCell>, 4> m_pStackItemCellArray{
      std::make_unique<StackItemCell>(), std::make_unique<StackItemCell>(), std::make_unique<StackItemCell>(),
      std::make_unique<StackItemCell>()};
};

}  // namespace torvane
