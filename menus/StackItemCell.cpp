#include "menus/StackItemCell.h"

#include "content/EquipItem.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/Translation.h"
#include "menus/BackPackPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "platform/GameObject.h"
#include "ui/StackItemContainer.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

bool InAnyBackPack(const StackItem& entry) { return entry.m_bOwnerIsBackPack || entry.m_bOwnerIsPartnerBackPack; }

const std::string* EquipWord(EEquipType eType) {
  switch (eType) {
    case EEquipType::Head: return &Translation::Head();
    case EEquipType::Arm: return &Translation::Hand();
    case EEquipType::Chest: return &Translation::Chest();
    case EEquipType::Foot: return &Translation::Feet();
    case EEquipType::Shield: return &Translation::Shield();
    case EEquipType::Bag: return &Translation::Back();
    default: return nullptr;
  }
}

// A worn entry whose bag slots hold items: warned on its backpack.
bool WornBagBlocked(StackItem::List* pList, const std::shared_ptr<StackItem>& pEntry) {
  if (!pList || !pEntry->m_bEquip || BagItem::DecreaseSpaceCheck(*pList, pEntry) != -1) return false;
  BackPackPanel::ShowWarnningCell(*pList, pEntry);
  return true;
}

// Puts the moved entry on when it beats what its new owner wears.
void WearWhenBetter(const std::shared_ptr<StackItem>& pEntry) {
  if (pEntry->ItemType() == EItemType::None || !InAnyBackPack(*pEntry)) return;
  StackItem::List* pList = pEntry->ItemOwnerList();
  if (!pList || !StackItem::IsBetterThanEquipped(*pList, pEntry, true)) return;
  StackItem::ToggleEquip(pEntry, *pList, pEntry->GetOwnerRole());
}

}  // namespace

// ---- Row --------------------------------------------------------------------------

void StackItemRow::SetInfo(int32_t iStartIndex, const StackItem::List* pList, StackItemContainer* pContainer) {
  m_bActiveGO = true;
  for (std::size_t i = 0; i < m_pStackItemCellArray.size(); ++i) {
    const std::size_t iIndex = static_cast<std::size_t>(iStartIndex) + i;
    const std::shared_ptr<StackItem> pEntry = pList && iIndex < pList->size() ? (*pList)[iIndex] : nullptr;
    m_pStackItemCellArray[i]->SetInfo(static_cast<int32_t>(iIndex), pEntry, pContainer);
  }
}

// ---- Cell -------------------------------------------------------------------------

void StackItemCell::RefreshSelected() {
  m_bActiveSelectedImageGo = m_pStackItem && m_pStackItem == StackItemContainer::m_pSelectedStackItem;
}

void StackItemCell::SetEquipType(EEquipType eType) {
  if (const std::string* pWord = EquipWord(eType)) m_sEquipTypeText = *pWord;
  m_eEquipType = eType;
}

void StackItemCell::SetInfo(int32_t iIndex, const std::shared_ptr<StackItem>& pEntry, StackItemContainer* pContainer) {
  m_bActiveBackGroundGo = pEntry != nullptr;
  m_pOwnerContainer = pContainer;
  m_iDataIndex = iIndex;
  m_pStackItem = pEntry;
  RefreshSelected();
  if (!pEntry) {
    m_eGrade = EGrade::None;
    return;
  }
  if (pEntry->m_iCount <= 0 || !pEntry->m_pItemInitial) {
    m_bActiveContainerGo = false;
    m_eGrade = EGrade::None;
    return;
  }
  const ItemInitial& initial = *pEntry->m_pItemInitial;
  m_bActiveContainerGo = true;
  m_sCountText = "x" + std::to_string(pEntry->m_iCount);
  m_bActiveCountTextGo = pEntry->m_iCount > 1;
  m_eGrade = initial.m_eGrade;
  m_bActiveEndureTextGo = false;
  if (m_bHasEquipTypeText && dynamic_cast<BackPackPanel*>(pContainer)) {
    m_bActiveEquipTypeTextGo = pEntry->m_bEquip;
    if (pEntry->m_bEquip)
      SetEquipType(initial.m_eEquipType);
    else
      m_eEquipType = EEquipType::None;
  } else {
    // Outside a backpack nothing counts as worn.
    pEntry->m_bEquip = false;
  }
  if (m_eNameItemType != initial.m_eItemType) {
    m_eNameItemType = initial.m_eItemType;
    m_sNameText = initial.m_sName;
  }
}

void StackItemCell::OnClick() {
  if (!StackItem::CanUseInventory()) return;
  UIManager* pManager = UIManager::Instance();
  if (!pManager || !m_pOwnerContainer) return;
  BackPackPanel* pBackPack = pManager->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  StackItemContainer* pOther = pManager->GetActiveUIBase<StackItemContainer>(EUIType::DepositoryPanel);
  if (!pOther) pOther = pManager->GetActiveUIBase<StackItemContainer>(EUIType::PartnerBackPackPanel);
  for (StackItemContainer* pPanel : {static_cast<StackItemContainer*>(pBackPack), pOther})
    if (pPanel && pPanel->m_pArrangementText) *pPanel->m_pArrangementText = Translation::Sort();

  // Held here: the swap below may clear the static selection's last owner.
  const std::shared_ptr<StackItem> pSelected = StackItemContainer::m_pSelectedStackItem;
  const std::shared_ptr<StackItem> pThis = m_pStackItem;
  bool bMoved = false;
  if (pSelected && pThis) {
    const bool bCrossList = pSelected->m_bOwnerIsBackPack != pThis->m_bOwnerIsBackPack;
    if (bCrossList) {
      // A worn bag may only leave its backpack with its own slots empty.
      const bool bThisBlocked = WornBagBlocked(m_pOwnerContainer->m_pStackItemList, pThis);
      const bool bSelectedBlocked = WornBagBlocked(pSelected->ItemOwnerList(), pSelected);
      if (bThisBlocked || bSelectedBlocked) {
        pManager->ShowPopMessage(Translation::ThereAreItemsInTheBackpackGrid());
        return;
      }
    }
    bMoved = true;
    StackItem::List* pThisList = m_pOwnerContainer->m_pStackItemList;
    StackItem::List* pSelectedList = pSelected->ItemOwnerList();
    StackItem::SwapSlots(pSelected, pThis);
    if (bCrossList) {
      // Each slot now holds the other's former content. A bag leaving its
      // list takes its added slots with it.
      if (pThis->m_bEquip && !pThis->m_pItem && pSelectedList) BagItem::DecreaseSpace(*pSelectedList, pThis);
      if (pSelected->m_bEquip && !pSelected->m_pItem && pThisList) BagItem::DecreaseSpace(*pThisList, pSelected);
      // The world items of entries leaving a backpack go back to their pool.
      if (InAnyBackPack(*pSelected))
        if (Item* pItem = pThis->m_pItem.Get()) pItem->CollectInBackPack();
      if (InAnyBackPack(*pThis))
        if (Item* pItem = pSelected->m_pItem.Get()) pItem->CollectInBackPack();
      pThis->m_bEquip = false;
      pSelected->m_bEquip = false;
      WearWhenBetter(pThis);
      WearWhenBetter(pSelected);
    }
    StackItemContainer::m_pSelectedStackItem.reset();
  } else if (!pSelected) {
    if (pThis && pThis->ItemType() != EItemType::None)
      StackItemContainer::m_pSelectedStackItem = pThis;
    else
      StackItemContainer::m_pSelectedStackItem.reset();
  } else {
    // A selection and a tap past the end of the list: nothing to swap with.
    StackItemContainer::m_pSelectedStackItem.reset();
  }

  if (ItemDetailSubPanel* pDetail = m_pOwnerContainer->m_pItemDetailSubPanel.Get()) {
    const bool bSelected = pThis && StackItemContainer::m_pSelectedStackItem == pThis;
    pDetail->gameObject()->SetActive(bSelected);
    if (bSelected) pDetail->SetInfo(m_iDataIndex, m_pOwnerContainer, pThis);
  }
  for (StackItemContainer* pPanel : {static_cast<StackItemContainer*>(pBackPack), pOther}) {
    if (!pPanel) continue;
    if (bMoved)
      if (ItemDetailSubPanel* pDetail = pPanel->m_pItemDetailSubPanel.Get()) pDetail->gameObject()->SetActive(false);
    pPanel->RefreshUI();
  }
}

}  // namespace torvane
