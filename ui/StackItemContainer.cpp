/*
 * Opening clears the selection, binds the list from the arguments and reloads; the scroller then
 * asks back for each row it shows. The selected entry is static, so opening one list panel clears
 * it for the others too. Closing hides the panel, then either runs one pending return of the
 * partner chooser or shows the surfaces behind again.
 */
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

const RegisterComponent<StackItemContainer, ScrollViewUIBase> StackItemContainer::s_Registration{{
    {"m_pItemDetailSubPanel", &StackItemContainer::m_pItemDetailSubPanel},
    {"m_pCoinText", &StackItemContainer::m_pCoinText},
    {"m_pArrangementText", &StackItemContainer::m_pArrangementText},
}};

const RegisterUIEvents<StackItemContainer, UIBase> StackItemContainer::s_UIEvents{{
    {"OnSwap", &StackItemContainer::OnSwap},
}};

StackItemContainer::StackItemContainer() { BindList(&m_pOwnEmptyList); }

StackItemContainer::~StackItemContainer() = default;

void StackItemContainer::BindList(StackItem::List* pList) {
  m_pStackItemList = pList;
  // Static because SetScrollData keeps a reference to the collection; a local list would dangle
  // once this method returns.
  static const StackItem::List s_Empty;
  SetScrollData(pList ? *pList : s_Empty, CellsPerRow);
}

void StackItemContainer::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  m_pSelectedStackItem.reset();
  if (m_pArrangementText) m_pArrangementText->SetText(Translation::Sort());
  if (ItemDetailSubPanel* pDetail = m_pItemDetailSubPanel.Get()) pDetail->gameObject()->SetActive(false);
  StackItem::List* pList = nullptr;
  if (!pArgs.empty()) {
    // The pointer form of any_cast gives null instead of throwing when the type differs. The match
    // is exact, so a pointer to a const list counts as no list.
    if (StackItem::List* const* ppList = std::any_cast<StackItem::List*>(&pArgs[0])) pList = *ppList;
  }
  BindList(pList);
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveAllBGPanel(false);
  // Must follow BindList, since the reload counts and fills rows from the list bound at that
  // moment.
  RefreshUI();
}

void StackItemContainer::RefreshUI() {
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
  ReloadKeepingPosition();
}

CellView* StackItemContainer::GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t /*iCellIndex*/) {
  auto* pRow = dynamic_cast<StackItemRow*>(pScroller ? pScroller->GetCellView(m_pCellTemplate.Get()) : nullptr);
  if (!pRow) return nullptr;
  pRow->m_iDataIndex = iDataIndex;
  // Row 2 starts at entry 8 with four cells a row. The list pointer may be null here.
  pRow->SetInfo(iDataIndex * m_iCellsPerRow, m_pStackItemList, this);
  return pRow;
}

void StackItemContainer::DisablePanel() {
  UIBase::DisablePanel();
  UIManager* pManager = UIManager::Instance();
  if (!pManager) return;
  // Checked in a fixed order: storage, shop, work table. A return that runs skips the lines at the
  // end, so the HUD, lobby and minimap are not activated here; without a chooser those lines run.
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
  // Without a selection there is nothing to swap, so the player gets a message and the captions
  // stay. With one, only the captions change, on whichever of the two panels exist.
  if (!m_pSelectedStackItem) {
    pManager->ShowPopMessage(Translation::SelectAnySupplyFirst());
    return;
  }
  // The swap itself is the next tap on a cell, which puts the captions back.
  for (EUIType eType : {EUIType::BackPackPanel, EUIType::DepositoryPanel}) {
    StackItemContainer* pPanel = pManager->GetUIBase<StackItemContainer>(eType);
    if (pPanel && pPanel->m_pArrangementText) pPanel->m_pArrangementText->SetText(Translation::ClickAnyGrid());
  }
}

// ---- List view --------------------------------------------------------------------

void StackItemContainer::ReloadData(float fScrollPosition) {
  if (Scroller* pScroller = m_pScroller.Get()) pScroller->ReloadData(fScrollPosition);
}

StackItemRow* StackItemContainer::GetVisibleRowView(int32_t iRow) const {
  // dynamic_cast of null is null, so a row off screen and a view of another type both give null.
  const Scroller* pScroller = m_pScroller.Get();
  return pScroller ? dynamic_cast<StackItemRow*>(pScroller->GetCellViewAtDataIndex(iRow)) : nullptr;
}

}  // namespace torvane
