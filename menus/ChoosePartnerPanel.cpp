/*
 * Leads from the choice of a partner to the storage, shop or work table and prepares the way back.
 * The type of the first argument to InitArgs decides which list is set, and ChoosePartner reads
 * that list to bind the return and open the matching panel. InitArgs sets one list without
 * clearing the others, so ResetData has to drop an old one before the chooser serves another
 * panel.
 */
#include "menus/ChoosePartnerPanel.h"

#include <any>

#include "core/Translation.h"
#include "menus/DepositoryPanel.h"
#include "menus/ShopPanel.h"
#include "menus/WorkTablePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<ChoosePartnerPanel, UIBase> ChoosePartnerPanel::s_Registration{{}};

void ChoosePartnerPanel::ResetData() {
  m_pDepositoryPersistList = nullptr;
  m_pShopItemDataList.reset();
  m_pWorkTableItemTypeList.reset();
  m_pBackToDepositoryPanelActionParam.Clear();
  m_pBackToShopPanelActionParam.Clear();
  m_pBackToWorkTablePanelActionParam.Clear();
}

void ChoosePartnerPanel::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  if (!pArgs.empty()) {
    // Each cast gives null when the argument holds another type, so the chain stops at the one
    // that fits. With no match, the lists stay as they were.
    if (StackItem::List* const* ppStorage = std::any_cast<StackItem::List*>(&pArgs[0]))
      m_pDepositoryPersistList = *ppStorage;
    else if (const auto* ppOffers = std::any_cast<std::shared_ptr<ShopItemDataList>>(&pArgs[0]))
      m_pShopItemDataList = *ppOffers;
    else if (const auto* ppTypes = std::any_cast<std::shared_ptr<ItemTypeList>>(&pArgs[0]))
      m_pWorkTableItemTypeList = *ppTypes;
  }
  if (pArgs.size() > 1)
    if (const int32_t* piId = std::any_cast<int32_t>(&pArgs[1])) m_iId = *piId;
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveAllBGPanel(false);
}

void ChoosePartnerPanel::DisablePanel() {
  UIBase::DisablePanel();
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveAllBGPanel(true);
}

void ChoosePartnerPanel::ChoosePartner(int32_t iId) {
  UIManager* pManager = UIManager::Instance();
  if (!pManager) return;
  // The lookup below takes no id, so the choice has to be stored before it.
  m_iSelectedId = iId;
  StackItem::List* pBackPack = StackItem::GetSelectedPartnerBackPack();
  // Leaves before anything is bound or opened, so the chooser stays up for another choice.
  if (!pBackPack) {
    pManager->ShowPopMessage(Translation::TheCharacterIsDead());
    return;
  }
  // The shop is tested first, then the work table; storage is the remaining case and needs no list
  // of its own to be picked.
  if (m_pShopItemDataList) {
    // List and id are bound by value, so the return keeps them even if the fields change later.
    m_pBackToShopPanelActionParam.Bind([](std::shared_ptr<ShopItemDataList> pOffers, int32_t iShopId,
                                          bool bKeep) { ShopPanel::ShowShopPanel(std::move(pOffers), iShopId, bKeep); },
                                       m_pShopItemDataList, m_iId, true);
    pManager->ShowSurface(EUIType::ShopPanel, {std::any(m_pShopItemDataList), std::any(m_iId)});
  } else if (m_pWorkTableItemTypeList) {
    m_pBackToWorkTablePanelActionParam.Bind(
        [](std::shared_ptr<ItemTypeList> pTypes, bool bKeep) {
          WorkTablePanel::ShowWorkTablePanel(std::move(pTypes), bKeep);
        },
        m_pWorkTableItemTypeList, true);
    pManager->ShowSurface(EUIType::WorkTablePanel, {std::any(m_pWorkTableItemTypeList)});
  } else {
    m_pBackToDepositoryPanelActionParam.Bind([](bool bKeep) { DepositoryPanel::ShowDepositoryPanel(bKeep); }, true);
    pManager->ShowSurface(EUIType::DepositoryPanel, {std::any(m_pDepositoryPersistList)});
  }
  pManager->ShowSurface(EUIType::BackPackPanel, {std::any(pBackPack)});
  pManager->HideSurface(EUIType::ChoosePartnerPanel);
}

}  // namespace torvane
