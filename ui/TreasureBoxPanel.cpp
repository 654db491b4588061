/*
 * InitArgs leaves the bound pointer null, so the first ReloadData with a box's list binds it,
 * while repeats with the same pointer return early.
 */
#include "ui/TreasureBoxPanel.h"

namespace torvane {

const RegisterComponent<TreasureBoxPanel, StackItemContainer> TreasureBoxPanel::s_Registration{{}};

void TreasureBoxPanel::InitArgs(const UIArgs& /*pArgs*/) { BindList(nullptr); }

void TreasureBoxPanel::RefreshUI() { ReloadKeepingPosition(); }

void TreasureBoxPanel::ReloadData(StackItem::List* pList) {
  if (pList == m_pStackItemList) return;
  BindList(pList);
  StackItemContainer::ReloadData(0.0f);
}

}  // namespace torvane
