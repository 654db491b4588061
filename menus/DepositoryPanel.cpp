/*
 * Sells extra storage slots and opens the storage beside a backpack. The enlarge button goes
 * through OnDepositoryCapacity, which only asks; the dialog's yes runs BuyCapacity, which checks
 * the coins, pays, appends and saves. The panels receive a pointer to the persisted list itself,
 * so what they change is what SaveAll finds when the panel closes.
 */
#include "menus/DepositoryPanel.h"

#include <algorithm>
#include <any>

#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "menus/ChoosePartnerPanel.h"
#include "platform/Format.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<DepositoryPanel, StackItemContainer> DepositoryPanel::s_Registration{{
    {"m_pTitleNameText", &DepositoryPanel::m_pTitleNameText},
    {"m_pDepositoryCapacityText", &DepositoryPanel::m_pDepositoryCapacityText},
}};
const RegisterUIEvents<DepositoryPanel> DepositoryPanel::s_UIEvents{{
    {"OnDepositoryCapacity", &DepositoryPanel::OnDepositoryCapacity},
}};

void DepositoryPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::Depository());
  if (m_pDepositoryCapacityText) m_pDepositoryCapacityText->SetText(Translation::AddCapacity());
}

void DepositoryPanel::DisablePanel() {
  StackItemContainer::DisablePanel();
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
}

// With 30 slots this is 300 - 290 = 10 coins; with 20 it would be 200 - 290 = -90, which max
// raises to 0 so that a purchase never adds coins.
int32_t DepositoryPanel::CapacityPrice(int32_t iSlots) { return std::max(0, 10 * iSlots - 290); }

void DepositoryPanel::OnDepositoryCapacity() {
  UIManager* pManager = UIManager::Instance();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pManager || !pPersist) return;
  const int32_t iPrice = CapacityPrice(static_cast<int32_t>(pPersist->m_pDepositoryPersistList.size()));
  // The answer comes later, so the callback holds a Ref and tests it instead of trusting a raw
  // this.
  pManager->ShowDialog(
      Format(Translation::SpendCoinsOrNot(), iPrice),
      [pSelf = Ref<DepositoryPanel>(this)] {
        if (pSelf) pSelf->BuyCapacity();
      },
      [] {
        if (UIManager* p = UIManager::Instance()) p->HideDialog();
      });
}

void DepositoryPanel::BuyCapacity() {
  UIManager* pManager = UIManager::Instance();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pManager || !pPersist) return;
  StackItem::List& storage = pPersist->m_pDepositoryPersistList;
  // Priced again: the storage may have changed since the question.
  const int32_t iPrice = CapacityPrice(static_cast<int32_t>(storage.size()));
  PlayerProfile& profile = PlayerProfile::Instance();
  if (profile.m_iCoin < iPrice) {
    pManager->ShowPopMessage(Translation::CoinsAreNotEnough());
    return;
  }
  profile.SetCoin(profile.m_iCoin - iPrice);
  pManager->ShowPopMessage(Translation::InventoryCapacityHasBeenIncreased());
  // The argument is built before the list grows, so the new slot gets the old size, which is its
  // own index: 30 for the 31st slot.
  storage.push_back(std::make_shared<StackItem>(static_cast<int32_t>(storage.size())));
  // Saved after the append so that the new slot is in the written list.
  pPersist->WriteToPlayerPrefs(false);
  RefreshUI();
  pManager->HideDialog();
}

void DepositoryPanel::ShowDepositoryPanel(bool bKeepChooser) {
  UIManager* pManager = UIManager::Instance();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pManager || !pPersist) return;
  ChoosePartnerPanel* pChooser = pManager->GetUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel);
  if (!bKeepChooser && pChooser) pChooser->ResetData();
  // The address of the list member, not of an element, so it stays valid when BuyCapacity makes
  // the list grow. It travels inside a std::any, so a receiver has to cast to exactly
  // StackItem::List*.
  StackItem::List* pStorage = &pPersist->m_pDepositoryPersistList;
  if (pPersist->PlayerNotHaveMate()) {
    pManager->ShowSurface(EUIType::DepositoryPanel, {std::any(pStorage)});
    pManager->ShowSurface(EUIType::BackPackPanel, {std::any(StackItem::GetSelectedPartnerBackPack())});
  } else {
    pManager->ShowSurface(EUIType::ChoosePartnerPanel, {std::any(pStorage)});
  }
}

}  // namespace torvane
