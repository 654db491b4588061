/*
 * Shows one item's details and carries out the buttons on it. Each SetInfo overload selects a mode
 * by setting one of shop panel, owning container or work table and clearing the other two;
 * RefreshPrice and the actions branch on which is set. BindItem then stores the item and prices
 * the slider's count into m_iTotalPrice, which buying and selling use as it stands. Actions that
 * move or remove items do their checks first, then change the lists and coins, clear the shared
 * selection, and refresh the panels.
 */
#include "menus/ItemDetailSubPanel.h"

#include <algorithm>

#include "content/EquipItem.h"
#include "content/ItemInitial.h"
#include "content/ShopItemData.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "menus/BackPackPanel.h"
#include "menus/ShopPanel.h"
#include "menus/WorkTablePanel.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "ui/StackItemContainer.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<ItemDetailSubPanel, IndexGradeItemCellView> ItemDetailSubPanel::s_Registration{{
    {"m_pNameText", &ItemDetailSubPanel::m_pNameText},
    {"m_pTotalPriceText", &ItemDetailSubPanel::m_pTotalPriceText},
    {"m_pBuyOrSaleCountText", &ItemDetailSubPanel::m_pBuyOrSaleCountText},
    {"m_pEquipText", &ItemDetailSubPanel::m_pEquipText},
    {"m_pBuyCountSlider", &ItemDetailSubPanel::m_pBuyCountSlider},
    {"m_pBuyOrSaleCountGo", &ItemDetailSubPanel::m_pBuyOrSaleCountGo},
}};
const RegisterUIEvents<ItemDetailSubPanel> ItemDetailSubPanel::s_UIEvents{{
    {"RefreshPrice", &ItemDetailSubPanel::RefreshPrice},
    {"OnAdd", &ItemDetailSubPanel::OnAdd},
    {"OnSubtract", &ItemDetailSubPanel::OnSubtract},
    {"OnBuyOrSale", &ItemDetailSubPanel::OnBuyOrSale},
    {"OnSell", &ItemDetailSubPanel::OnSell},
    {"OnThrow", &ItemDetailSubPanel::OnThrow},
    {"OnDeposit", &ItemDetailSubPanel::OnDeposit},
    {"OnTake", &ItemDetailSubPanel::OnTake},
    {"OnEquip", &ItemDetailSubPanel::OnEquip},
    {"OnMake", &ItemDetailSubPanel::OnMake},
}};

namespace {

UIManager* Ui() { return UIManager::Instance(); }

void Pop(const std::string& sText) {
  if (UIManager* pManager = Ui()) pManager->ShowPopMessage(sText);
}

void SaveAll() {
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
}

void Hide(ItemDetailSubPanel* pDetail) {
  if (pDetail) pDetail->gameObject()->SetActive(false);
}

// Whether AddToBackPack would place the whole count. Adding stops at the
// first empty slot (which takes any rest) and tops up same-type stacks on the
// way; a count that does not fit whole is refused here, so that no coins are
// paid and no entry is emptied for items that found no room.
bool FitsWhole(const StackItem::List& list, EItemType eType, int32_t iCount) {
  // With a stack limit of 10, a stack of 7 and 5 items to place, iRoom is 3 and 2 are left; a
  // later empty slot makes it fit, otherwise the loop runs out and the answer is false. The 64-bit
  // counts keep the subtraction from overflowing.
  int64_t iLeft = iCount;
  for (const std::shared_ptr<StackItem>& pSlot : list) {
    if (!pSlot) continue;
    if (pSlot->ItemType() == EItemType::None) return true;
    if (pSlot->ItemType() != eType) continue;
    // Without a definition the limit counts as 0, so such a stack offers no room.
    const int64_t iRoom = (pSlot->m_pItemInitial ? pSlot->m_pItemInitial->m_iStackLimit : 0) - int64_t{pSlot->m_iCount};
    if (iLeft <= iRoom) return true;
    if (iRoom > 0) iLeft -= iRoom;
  }
  return false;
}

// A worn entry whose bag slots still hold items may not leave its list:
// warns and says so. True when refused.
bool RefuseWornBag(StackItem::List* pList, const std::shared_ptr<StackItem>& pEntry) {
  // A result of -1 from DecreaseSpaceCheck means nothing stands in the way. Entries that are not
  // worn pass unchecked, as does a missing list. pEntry itself must not be null, so callers test
  // it first.
  if (!pList || !pEntry->m_bEquip || BagItem::DecreaseSpaceCheck(*pList, pEntry) != -1) return false;
  BackPackPanel::ShowWarnningCell(*pList, pEntry);
  Pop(Translation::ThereAreItemsInTheBackpackGrid());
  return true;
}

// Accepts null, so the result of AddToBackPack can be passed straight in.
void WearWhenBetter(StackItem::List& list, const std::shared_ptr<StackItem>& pEntry) {
  if (pEntry && StackItem::IsBetterThanEquipped(list, pEntry, true))
    StackItem::ToggleEquip(pEntry, list, pEntry->GetOwnerRole());
}

}  // namespace

// ---- Opening ----------------------------------------------------------------------

void ItemDetailSubPanel::SetInfo(int32_t iIndex, StackItemContainer* pContainer,
                                 const std::shared_ptr<StackItem>& pEntry) {
  // The other modes are cleared first because RefreshPrice looks at the shop panel before the
  // container; a leftover shop pointer would price an owned item as a purchase.
  m_pShopPanel = nullptr;
  m_pShopItemData.reset();
  m_pWorkTablePanel = nullptr;
  m_pOwnerContainer = pContainer;
  m_pStackItem = pEntry;
  const ItemInitial* pInitial = pEntry ? pEntry->m_pItemInitial : nullptr;
  const int32_t iCount = pEntry ? pEntry->m_iCount : 0;
  // The slider starts at its maximum, so the whole stack is chosen unless the player lowers it.
  SetSliderRange(static_cast<float>(iCount), static_cast<float>(iCount));
  UIManager* pManager = Ui();
  // The count control appears only while the shop is open and the entry is a stack of more than
  // one; elsewhere the full count stays selected.
  if (m_pBuyOrSaleCountGo)
    m_pBuyOrSaleCountGo->SetActive(pManager && pManager->UIBaseIsActive(EUIType::ShopPanel) && iCount > 1 && pInitial &&
                                   pInitial->m_iStackLimit > 1);
  if (m_pEquipText) m_pEquipText->SetText(pEntry && pEntry->m_bEquip ? Translation::Unequip() : Translation::Equip());
  BindItem(iIndex, pInitial);
}

// The toggle compares iIndex with the index of the previous binding, so it has to run before
// BindItem overwrites m_iDataIndex. With row 2 open, tapping row 2 hides the sub-panel, while
// tapping row 3 keeps it shown and rebinds it.
void ItemDetailSubPanel::SetInfo(int32_t iIndex, ShopPanel* pShop, const ItemInitial* pInitial,
                                 const std::shared_ptr<ShopItemData>& pOffer) {
  m_pOwnerContainer = nullptr;
  m_pStackItem.reset();
  m_pWorkTablePanel = nullptr;
  m_pShopPanel = pShop;
  m_pShopItemData = pOffer;
  // A second tap on the same row closes the sub-panel.
  gameObject()->SetActive(iIndex == m_iDataIndex ? !gameObject()->activeSelf() : true);
  const int32_t iLimit = pInitial ? pInitial->m_iStackLimit : 1;
  // A purchase can be at most one full stack and starts at the item's pick-up count; without a
  // definition both are 1.
  SetSliderRange(static_cast<float>(iLimit), pInitial ? static_cast<float>(pInitial->m_ustPickUpCount) : 1.0f);
  if (m_pBuyOrSaleCountGo) m_pBuyOrSaleCountGo->SetActive(iLimit > 1);
  BindItem(iIndex, pInitial);
}

void ItemDetailSubPanel::SetInfo(int32_t iIndex, WorkTablePanel* pTable, const ItemInitial* pRecipe) {
  m_pOwnerContainer = nullptr;
  m_pStackItem.reset();
  m_pShopPanel = nullptr;
  m_pShopItemData.reset();
  m_pWorkTablePanel = pTable;
  // Same toggle as for shop rows, and again ahead of BindItem for the sake of the old index.
  gameObject()->SetActive(iIndex == m_iDataIndex ? !gameObject()->activeSelf() : true);
  SetSliderRange(pRecipe ? static_cast<float>(pRecipe->m_iStackLimit) : 1.0f, 1.0f);
  if (m_pBuyOrSaleCountGo) m_pBuyOrSaleCountGo->SetActive(false);
  BindItem(iIndex, pRecipe);
}

void ItemDetailSubPanel::BindItem(int32_t iIndex, const ItemInitial* pInitial) {
  m_iDataIndex = iIndex;
  m_pItemInitial = pInitial;
  // Hiding here overrides the toggle of the calling SetInfo, so a row without a definition never
  // leaves the sub-panel open.
  if (!pInitial) {
    gameObject()->SetActive(false);
    return;
  }
  SetGrade(pInitial->m_eGrade);
  // The name is set again only when the type changes; grade, icon and price are redone on every
  // binding.
  if (m_eItemType != pInitial->m_eItemType) {
    m_eItemType = pInitial->m_eItemType;
    if (m_pNameText) m_pNameText->SetText(pInitial->m_sName);
  }
  SetIconImageInfo();
  // Comes last because pricing needs the mode, the slider range and m_pItemInitial to be in place.
  RefreshPrice(SliderValue());
}

void ItemDetailSubPanel::SetSliderRange(float fMax, float fValue) {
  Slider* pSlider = m_pBuyCountSlider.Get();
  if (!pSlider) return;
  pSlider->m_fMinValue = 1.0f;
  pSlider->m_fMaxValue = fMax;
  // Set without notifying, so no price is worked out from the item bound before. Callers have to
  // refresh the price themselves.
  pSlider->SetValueWithoutNotify(fValue);
}

void ItemDetailSubPanel::SetSliderValue(float fValue) {
  Slider* pSlider = m_pBuyCountSlider.Get();
  if (!pSlider) return;
  const float fMin = pSlider->m_fMinValue;
  // An empty entry leaves the maximum at 0 below the minimum of 1, and std::clamp is undefined
  // when its bounds are reversed. Raising the upper bound to fMin gives 1 in that case.
  pSlider->SetValueWithoutNotify(std::clamp(fValue, fMin, std::max(fMin, pSlider->m_fMaxValue)));
  RefreshPrice(SliderValue());
}

// At either end of the range the clamp in SetSliderValue holds the value, so the buttons need no
// check of their own.
void ItemDetailSubPanel::OnAdd() { SetSliderValue(SliderValue() + 1.0f); }

void ItemDetailSubPanel::OnSubtract() { SetSliderValue(SliderValue() - 1.0f); }

void ItemDetailSubPanel::RefreshPrice(float fValue) {
  // In work table mode neither branch below applies, so the total and the texts keep their earlier
  // values.
  if (!m_pItemInitial) return;
  const int32_t iCount = static_cast<int32_t>(fValue);
  const int32_t iPrice = m_pItemInitial->m_iPrice;
  if (m_pShopPanel) {
    // Three units at 20 coins make 60, and the count text reads 3/10 for a stack limit of 10.
    m_iTotalPrice = iPrice * iCount;
    if (m_pBuyOrSaleCountText) m_pBuyOrSaleCountText->SetText(Format("{0}/{1}", iCount, m_pItemInitial->m_iStackLimit));
    if (m_pTotalPriceText) m_pTotalPriceText->SetText(Format(Translation::CoinsPurchase(), m_iTotalPrice));
  } else if (m_pOwnerContainer) {
    // In single precision and cut, as the players know it: 1 unit at 5 pays 1.
    m_iTotalPrice = static_cast<int32_t>(fValue * static_cast<float>(iPrice) * StaticInfo::LossOnSaleRate);
    if (m_pBuyOrSaleCountText)
      m_pBuyOrSaleCountText->SetText(Format("{0}/{1}", iCount, m_pStackItem ? m_pStackItem->m_iCount : 0));
    if (m_pTotalPriceText) m_pTotalPriceText->SetText(Format(Translation::CoinsForSale(), m_iTotalPrice));
  }
}

// Null in shop and work table mode, where no container is set; callers have to test for it.
StackItem::List* ItemDetailSubPanel::GetStackItemList() const {
  const StackItemContainer* pContainer = m_pOwnerContainer.Get();
  return pContainer ? pContainer->m_pStackItemList : nullptr;
}

// ---- Actions ----------------------------------------------------------------------

void ItemDetailSubPanel::OnBuyOrSale() {
  if (!StackItem::CanUseInventory()) return;
  UIManager* pManager = Ui();
  PlayerProfile& profile = PlayerProfile::Instance();

  if (ShopPanel* pShop = m_pShopPanel.Get()) {
    // Having exactly the price is enough.
    if (!m_pItemInitial || profile.m_iCoin < m_iTotalPrice) {
      Pop(Translation::CoinsAreNotEnough());
      SaveAll();
      return;
    }
    BackPackPanel* pBackPack = pManager ? pManager->GetUIBase<BackPackPanel>(EUIType::BackPackPanel) : nullptr;
    StackItem::List* pList = pBackPack ? pBackPack->m_pStackItemList : nullptr;
    const int32_t iCount = SliderCount();
    // The last check before anything changes: from here on the purchase is counted, paid and
    // delivered without another way out.
    if (!pList || !FitsWhole(*pList, m_pItemInitial->m_eItemType, iCount)) {
      Pop(Translation::InsufficientSpaceForBackpack());
      SaveAll();
      return;
    }
    // One purchase of a limited offer, whatever the count bought.
    const bool bSoldOut = pShop->TakePurchase(m_pShopItemData);
    profile.SetCoin(profile.m_iCoin - m_iTotalPrice);
    // The bought items go in first, because only the entry that AddToBackPack returns can be
    // compared with what is worn.
    WearWhenBetter(*pList,
                   StackItem::AddToBackPack(*pList, m_pItemInitial->m_eItemType, iCount, m_pItemInitial->m_iEndure));
    Pop(Translation::SuccessfulPurchase());
    if (bSoldOut) {
      Hide(this);
      Pop(Translation::SellOut());
    }
    pShop->RefreshUI();
    // pBackPack cannot be null here, since without it pList would have been null and the purchase
    // refused.
    pBackPack->RefreshUI();
    pShop->SaveData();
    SaveAll();
    return;
  }

  if (StackItemContainer* pContainer = m_pOwnerContainer.Get()) {
    StackItem::List* pList = pContainer->m_pStackItemList;
    // The index dates from the binding and the list may have changed since, so it is checked
    // against the current size.
    if (!pList || m_iDataIndex < 0 || static_cast<std::size_t>(m_iDataIndex) >= pList->size()) return;
    const std::shared_ptr<StackItem> pEntry = (*pList)[static_cast<std::size_t>(m_iDataIndex)];
    if (!pEntry || pEntry->ItemType() == EItemType::None) return;
    if (RefuseWornBag(pList, pEntry)) return;
    // A worn bag gives up its extra slots before the entry is changed, while it still has its
    // type; RefuseWornBag has made sure that they are empty.
    if (pEntry->m_bEquip) BagItem::DecreaseSpace(*pList, pEntry);
    profile.SetCoin(profile.m_iCoin + m_iTotalPrice);
    // Selling 3 of 5 leaves a stack of 2; selling all 5 brings the count to 0 and turns the slot
    // into an empty one. The slot itself stays in the list, so other entries keep their indices.
    pEntry->m_iCount -= SliderCount();
    if (pEntry->m_iCount <= 0) pEntry->ItemType(EItemType::None);
    pEntry->m_bEquip = false;
    Pop(Translation::SuccessfulSale());
    StackItemContainer::m_pSelectedStackItem.reset();
    pContainer->RefreshUI();
    if (pManager) pManager->RefreshUIBase(EUIType::ShopPanel);
    Hide(this);
    SaveAll();
    return;
  }
  // Reached when neither a shop nor a container is set; nothing is traded and only the save runs.
  SaveAll();
}

void ItemDetailSubPanel::OnSell() {
  if (!StackItem::CanUseInventory()) return;
  StackItemContainer* pContainer = m_pOwnerContainer.Get();
  StackItem::List* pList = GetStackItemList();
  if (!pContainer || !pList || m_iDataIndex < 0 || static_cast<std::size_t>(m_iDataIndex) >= pList->size()) return;
  const std::shared_ptr<StackItem> pEntry = (*pList)[static_cast<std::size_t>(m_iDataIndex)];
  if (!pEntry || pEntry->ItemType() == EItemType::None) return;
  if (RefuseWornBag(pList, pEntry)) return;
  // As in OnBuyOrSale, the bag's slots go before the type is cleared.
  if (pEntry->m_bEquip) BagItem::DecreaseSpace(*pList, pEntry);
  PlayerProfile& profile = PlayerProfile::Instance();
  profile.SetCoin(profile.m_iCoin + m_iTotalPrice);
  pEntry->m_iCount = 0;
  // The entry becomes an empty slot instead of being erased, which keeps the indices of the rest.
  pEntry->ItemType(EItemType::None);
  pEntry->m_bEquip = false;
  Pop(Translation::SuccessfulSale());
  Hide(this);
  if (UIManager* pManager = Ui()) pManager->RefreshUIBase(EUIType::BackPackPanel);
  StackItemContainer::m_pSelectedStackItem.reset();
  pContainer->RefreshUI();
  SaveAll();
}

void ItemDetailSubPanel::OnThrow() {
  if (!StackItem::CanUseInventory()) return;
  StackItemContainer* pContainer = m_pOwnerContainer.Get();
  StackItem::List* pList = GetStackItemList();
  if (!pContainer || !pList || m_iDataIndex < 0 || static_cast<std::size_t>(m_iDataIndex) >= pList->size()) return;
  const std::shared_ptr<StackItem> pEntry = (*pList)[static_cast<std::size_t>(m_iDataIndex)];
  if (!pEntry || pEntry->ItemType() == EItemType::None) return;
  if (RefuseWornBag(pList, pEntry)) return;
  if (pEntry->m_bEquip) BagItem::DecreaseSpace(*pList, pEntry);
  // Removes only the chosen count and pays nothing. What remains of a worn stack is taken off as
  // well.
  pEntry->m_iCount -= SliderCount();
  if (pEntry->m_iCount <= 0) pEntry->ItemType(EItemType::None);
  pEntry->m_bEquip = false;
  Hide(this);
  StackItemContainer::m_pSelectedStackItem.reset();
  pContainer->RefreshUI();
  // During a match the thrown items are not written to the save here.
  if (!Match::Instance)
    if (PersistManager* pPersist = PersistManager::Instance()) pPersist->WriteToPlayerPrefs(false);
}

void ItemDetailSubPanel::OnDeposit() {
  // Works on the shared selection instead of m_iDataIndex. The local copy keeps the entry alive
  // after the selection is reset below.
  const std::shared_ptr<StackItem> pSelected = StackItemContainer::m_pSelectedStackItem;
  if (!pSelected || pSelected->ItemType() == EItemType::None) return;
  UIManager* pManager = Ui();
  if (!pManager) return;
  StackItemContainer* pTarget = pManager->GetActiveUIBase<StackItemContainer>(EUIType::DepositoryPanel);
  BackPackPanel* pPartner = pManager->GetActiveUIBase<BackPackPanel>(EUIType::PartnerBackPackPanel);
  // An open storage takes precedence; the partner's backpack is the target only when the storage
  // is not active.
  if (!pTarget) pTarget = pPartner;
  if (!pTarget || !pTarget->m_pStackItemList) return;
  StackItem::List* pSource = GetStackItemList();
  if (RefuseWornBag(pSource, pSelected)) return;
  StackItem::List& target = *pTarget->m_pStackItemList;
  // The whole stack moves or none of it, whatever the slider says. Refusing here leaves both lists
  // untouched.
  if (!FitsWhole(target, pSelected->ItemType(), pSelected->m_iCount)) {
    Pop(Translation::NotEnoughSpace());
    return;
  }
  if (pSelected->m_bEquip && pSource) BagItem::DecreaseSpace(*pSource, pSelected);
  const std::shared_ptr<StackItem> pAdded =
      StackItem::AddToBackPack(target, pSelected->ItemType(), pSelected->m_iCount, pSelected->m_iEndure);
  // Emptied only after the add has read type, count and endurance from it.
  pSelected->ItemType(EItemType::None);
  StackItemContainer::m_pSelectedStackItem.reset();
  // Only a partner can wear the item, so an entry put into the storage is not compared.
  if (pPartner && pTarget == pPartner) WearWhenBetter(target, pAdded);
  pTarget->RefreshUI();
  if (BackPackPanel* pBackPack = pManager->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel)) {
    pBackPack->RefreshUI();
    Hide(pBackPack->m_pItemDetailSubPanel.Get());
  }
}

void ItemDetailSubPanel::OnTake() {
  const std::shared_ptr<StackItem> pSelected = StackItemContainer::m_pSelectedStackItem;
  if (!pSelected || pSelected->ItemType() == EItemType::None) return;
  UIManager* pManager = Ui();
  if (!pManager) return;
  StackItem::List* pSource = GetStackItemList();
  // Entries taken from the storage skip the worn-bag handling; the cast also gives false when no
  // container is set.
  const bool bFromPartner = dynamic_cast<PartnerBackPackPanel*>(m_pOwnerContainer.Get()) != nullptr;
  if (bFromPartner && RefuseWornBag(pSource, pSelected)) return;
  BackPackPanel* pBackPack = pManager->GetUIBase<BackPackPanel>(EUIType::BackPackPanel);
  if (!pBackPack || !pBackPack->m_pStackItemList) return;
  StackItem::List& target = *pBackPack->m_pStackItemList;
  if (!FitsWhole(target, pSelected->ItemType(), pSelected->m_iCount)) {
    Pop(Translation::NotEnoughSpace());
    return;
  }
  const std::shared_ptr<StackItem> pAdded =
      StackItem::AddToBackPack(target, pSelected->ItemType(), pSelected->m_iCount, pSelected->m_iEndure);
  if (bFromPartner && pSelected->m_bEquip && pSource) BagItem::DecreaseSpace(*pSource, pSelected);
  WearWhenBetter(target, pAdded);
  // Cleared after the copy and after DecreaseSpace, both of which still need the entry's type.
  pSelected->ItemType(EItemType::None);
  StackItemContainer::m_pSelectedStackItem.reset();
  pBackPack->RefreshUI();
  // Either panel may be the source, so whichever is active is redrawn and its details are closed.
  for (EUIType eType : {EUIType::DepositoryPanel, EUIType::PartnerBackPackPanel}) {
    if (StackItemContainer* pPanel = pManager->GetActiveUIBase<StackItemContainer>(eType)) {
      pPanel->RefreshUI();
      Hide(pPanel->m_pItemDetailSubPanel.Get());
    }
  }
}

void ItemDetailSubPanel::OnEquip() {
  if (!m_pStackItem) return;
  // The panel is found through the entry's owner, not m_pOwnerContainer, so the toggle works on
  // the list of the role that holds the item.
  BackPackPanel* pPanel = m_pStackItem->GetOwnerBackPackPanel();
  if (!pPanel || !pPanel->m_pStackItemList) return;
  StackItemContainer::m_pSelectedStackItem.reset();
  StackItem::ToggleEquip(m_pStackItem, *pPanel->m_pStackItemList, m_pStackItem->GetOwnerRole());
  Hide(pPanel->m_pItemDetailSubPanel.Get());
}

void ItemDetailSubPanel::OnMake() {
  if (!StackItem::CanUseInventory()) return;
  // The call needs a variable for its result, but the value is not read here; the work table does
  // the making.
  bool bCanMake = false;
  if (WorkTablePanel* pTable = m_pWorkTablePanel.Get()) pTable->OnMake(false, m_pItemInitial, bCanMake);
}

}  // namespace torvane
