#include "ui/StackItemContainer.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/StackItemCell.h"
#include "platform/GameObject.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<StackItemContainer, ScrollViewUIBase> StackItemContainer::s_Registration{
    "StackItemContainer",
    {
        {"m_pItemDetailSubPanel", &StackItemContainer::m_pItemDetailSubPanel},
        {"m_iVisibleRowCount", &StackItemContainer::m_iVisibleRowCount},
    }};

StackItemContainer::StackItemContainer() { BindList(&m_pOwnEmptyList); }

StackItemContainer::~StackItemContainer() = default;

void StackItemContainer::BindList(StackItem::List* pList) {
  m_pStackItemList = pList;
  static const StackItem::List s_Empty;
  SetScrollData(pList ? *pList : s_Empty, CellsPerRow);
}

void StackItemContainer::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  m_pSelectedStackItem.reset();
  if (m_pArrangementText) *m_pArrangementText = Translation::Sort();
  if (ItemDetailSubPanel* pDetail = m_pItemDetailSubPanel.Get()) pDetail->gameObject()->SetActive(false);
  StackItem::List* pList = nullptr;
  if (!pArgs.empty()) {
    if (StackItem::List* const* ppList = std::any_cast<StackItem::List*>(&pArgs[0])) pList = *ppList;
  }
  BindList(pList);
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveAllBGPanel(false);
  RefreshUI();
}

void StackItemContainer::RefreshUI() {
  if (m_pCoinText) *m_pCoinText = std::to_string(PlayerProfile::Instance().m_iCoin);
  ReloadData(m_fScrollPosition);
}

StackItemRow* StackItemContainer::GetCellView(int32_t iDataIndex, int32_t /*iCellIndex*/) {
  StackItemRow* pRow = TakeRowView();
  pRow->m_iDataIndex = iDataIndex;
  pRow->SetInfo(iDataIndex * m_iCellsPerRow, m_pStackItemList, this);
  return pRow;
}

void StackItemContainer::DisablePanel() {
  UIBase::DisablePanel();
  UIManager* pManager = UIManager::Instance();
  if (!pManager) return;
  if (ChoosePartnerPanel* pChooser = pManager->GetUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel)) {
    // The first pending return wins; it stays bound for the next closing.
    if (pChooser->m_pBackToDepositoryPanelActionParam.HasAction()) {
      pChooser->m_pBackToDepositoryPanelActionParam.Invoke();
      return;
    }
    if (pChooser->m_pBackToShopPanelActionParam.HasAction()) {
      pChooser->m_pBackToShopPanelActionParam.Invoke();
      return;
    }
    if (pChooser->m_pBackToWorkTablePanelActionParam.HasAction()) {
      pChooser->m_pBackToWorkTablePanelActionParam.Invoke();
      return;
    }
  }
  pManager->ActiveInGamePanel(true);
  pManager->ActiveLobbyPanel(true);
  pManager->ActiveMinimap(true);
}

void StackItemContainer::OnSwap() {
  if (!StackItem::CanUseInventory()) return;
  UIManager* pManager = UIManager::Instance();
  if (!pManager) return;
  if (!m_pSelectedStackItem) {
    pManager->ShowPopMessage(Translation::SelectAnySupplyFirst());
    return;
  }
  // The swap itself is the next tap on a cell, which puts the captions back.
  for (EUIType eType : {EUIType::BackPackPanel, EUIType::DepositoryPanel}) {
    StackItemContainer* pPanel = pManager->GetUIBase<StackItemContainer>(eType);
    if (pPanel && pPanel->m_pArrangementText) *pPanel->m_pArrangementText = Translation::ClickAnyGrid();
  }
}

// ---- List view --------------------------------------------------------------------

void StackItemContainer::ReloadData(float fScrollPosition) {
  m_fScrollPosition = std::clamp(fScrollPosition, 0.0f, 1.0f);
  m_iUsedRowViews = 0;
  m_pVisibleRows.clear();
  const int32_t iRows = GetNumberOfCells(m_pScroller.Get());
  const int32_t iShown = std::max(0, std::min(iRows, m_iVisibleRowCount));
  const int32_t iFirst = static_cast<int32_t>(std::lround(m_fScrollPosition * static_cast<float>(iRows - iShown)));
  for (int32_t iRow = iFirst; iRow < iFirst + iShown; ++iRow) m_pVisibleRows.emplace_back(iRow, GetCellView(iRow, 0));
  // Views not used this time leave the screen.
  for (std::size_t i = m_iUsedRowViews; i < m_pRowViewPool.size(); ++i) m_pRowViewPool[i]->m_bActiveGO = false;
}

StackItemRow* StackItemContainer::GetVisibleRowView(int32_t iRow) const {
  for (const auto& [iIndex, pRow] : m_pVisibleRows)
    if (iIndex == iRow) return pRow;
  return nullptr;
}

StackItemRow* StackItemContainer::TakeRowView() {
  if (m_iUsedRowViews == m_pRowViewPool.size()) m_pRowViewPool.push_back(std::make_unique<StackItemRow>());
  return m_pRowViewPool[m_iUsedRowViews++].get();
}

}  // namespace torvane
