#pragma once
// The grid of the inventory panels: a row of four cells, each drawing one
// inventory entry and handling the tap that selects an entry or moves it.
// Tapping an entry selects it and opens its detail sub-panel; tapping another
// cell of the same or of the other open list then swaps the two (an empty
// target receives the entry) and clears the selection.
//
// Rows are recycled by the list view: a cell's setters remember what they
// last applied and touch their widget only when it changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "platform/Math.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"
#include "ui/ListCellViews.h"

namespace torvane {

class StackItemContainer;

class StackItemCell : public IndexGradeStackItemCellView {
  TORVANE_COMPONENT(StackItemCell)

  // Red at 83 of 255, the warning's starting alpha.
  static constexpr float WarningAlpha = 0.3254902f;

  // Draws the entry (null: an empty cell past the end of the list).
  void SetInfo(int32_t iIndex, const std::shared_ptr<StackItem>& pEntry, StackItemContainer* pContainer);
  // The tap (the cell's button).
  virtual void OnClick();
  // Shows the selection mark exactly when this is the selected entry.
  void RefreshSelected();

  // ---- Setters: each applies only a change ------------------------------------
  void SetActiveBackGroundGo(bool b);
  void SetActiveContainerGo(bool b);
  void SetActiveSelectedImageGo(bool b);
  void SetActiveCountTextGo(bool b);
  void SetActiveEquipTypeTextGo(bool b);
  void SetActiveEndureTextGo(bool b);
  void SetActiveWarnningImageGo(bool b);
  // "x{0}" with the count.
  void SetStringCountText(int32_t iCount);
  // The worn item's slot word; None and other values leave the text as it is.
  void SetEquipType(EEquipType eType);

  // Widgets (template); the equip text and the warning image may be absent.
  Ref<Text> m_pNameText;
  Ref<Text> m_pCountText;
  Ref<GameObject> m_pContainer;
  Ref<GameObject> m_pBackGroundGo;
  Ref<GameObject> m_pSelectedImageGo;
  Ref<Text> m_pEquipTypeText;
  Ref<Text> m_pEndureText;
  Ref<Image> m_pWarnningImage;

  Ref<StackItemContainer> m_pOwnerContainer;
  bool m_bHasEquipTypeText = false;
  EEquipType m_eEquipType = EEquipType::None;

 protected:
  // Reads the widgets' active states into the setters' caches.
  void Awake() override;

 private:
  static void Apply(bool& bCache, bool b, GameObject* pObject);

  Ref<GameObject> m_pCountTextGo;
  Ref<GameObject> m_pWarnningImageGo;
  bool m_bActiveBackGroundGo = false;
  bool m_bActiveContainerGo = false;
  bool m_bActiveSelectedImageGo = false;
  bool m_bActiveCountTextGo = false;
  bool m_bActiveEquipTypeTextGo = false;
  bool m_bActiveEndureTextGo = false;
  bool m_bActiveWarnningImageGo = false;
  int32_t m_iCount = -1;
  // The type whose name the cell shows.
  EItemType m_eNameItemType = EItemType::None;

  static const RegisterComponent<StackItemCell, IndexGradeStackItemCellView> s_Registration;
  static const RegisterUIEvents<StackItemCell> s_UIEvents;
};

class StackItemRow : public IndexActiveRowView {
  TORVANE_COMPONENT(StackItemRow)

  // Shows the row; cell i draws the entry at iStartIndex + i of the list
  // (read when the row is filled), or an empty cell past its end.
  void SetInfo(int32_t iStartIndex, const StackItem::List* pList, StackItemContainer* pContainer);

  // The row's cells (template), four in every inventory panel.
  std::vector<Ref<StackItemCell>> m_pStackItemCellArray;

 private:
  static const RegisterComponent<StackItemRow, IndexActiveRowView> s_Registration;
};

}  // namespace torvane
