/*
 * Fills the cells of inventory rows from a list of entries and turns a tap on a cell into
 * selecting, deselecting or swapping entries. The row hands each cell an index and an entry; the
 * cell keeps both together with the owning container, and its tap handler later works from what
 * was last drawn. The selection is one static entry on StackItemContainer shared by the cells,
 * which lets a tap pair entries of two panels. A tap that changes the selection ends by refreshing
 * the open panels, so that the marks can follow it.
 */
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

const RegisterComponent<StackItemCell, IndexGradeStackItemCellView> StackItemCell::s_Registration{{
    {"m_pNameText", &StackItemCell::m_pNameText},
    {"m_pCountText", &StackItemCell::m_pCountText},
    {"m_pContainer", &StackItemCell::m_pContainer},
    {"m_pBackGroundGo", &StackItemCell::m_pBackGroundGo},
    {"m_pSelectedImageGo", &StackItemCell::m_pSelectedImageGo},
    {"m_pEquipTypeText", &StackItemCell::m_pEquipTypeText},
    {"m_pEndureText", &StackItemCell::m_pEndureText},
    {"m_pWarnningImage", &StackItemCell::m_pWarnningImage},
}};
const RegisterUIEvents<StackItemCell> StackItemCell::s_UIEvents{{
    {"OnClick", &StackItemCell::OnClick},
}};
const RegisterComponent<StackItemRow, IndexActiveRowView> StackItemRow::s_Registration{{
    {"m_pStackItemCellArray", &StackItemRow::m_pStackItemCellArray},
}};

namespace {

bool InAnyBackPack(const StackItem& entry) { return entry.m_bOwnerIsBackPack || entry.m_bOwnerIsPartnerBackPack; }

// A worn entry whose bag slots hold items: warned on its backpack.
bool WornBagBlocked(StackItem::List* pList, const std::shared_ptr<StackItem>& pEntry) {
  // A result of -1 from the check means blocked; an entry that is not worn, or a null list, does
  // not block.
  if (!pList || !pEntry->m_bEquip || BagItem::DecreaseSpaceCheck(*pList, pEntry) != -1) return false;
  BackPackPanel::ShowWarnningCell(*pList, pEntry);
  return true;
}

// Puts the moved entry on when it beats what its new owner wears.
void WearWhenBetter(const std::shared_ptr<StackItem>& pEntry) {
  // This runs after a swap, when the slot may have received empty content, and an entry outside
  // both kinds of backpack is not put on.
  if (pEntry->ItemType() == EItemType::None || !InAnyBackPack(*pEntry)) return;
  StackItem::List* pList = pEntry->ItemOwnerList();
  if (!pList || !StackItem::IsBetterThanEquipped(*pList, pEntry, true)) return;
  StackItem::ToggleEquip(pEntry, *pList, pEntry->GetOwnerRole());
}

}  // namespace

// ---- Row --------------------------------------------------------------------------

void StackItemRow::SetInfo(int32_t iStartIndex, const StackItem::List* pList, StackItemContainer* pContainer) {
  SetActiveGO(true);
  for (std::size_t i = 0; i < m_pStackItemCellArray.size(); ++i) {
    StackItemCell* pCell = m_pStackItemCellArray[i].Get();
    if (!pCell) continue;
    // A missing cell still uses up its position, so the others keep their index. With iStartIndex
    // 4 the third cell draws index 6, which in a list of 6 entries is past the end and gives null.
    const std::size_t iIndex = static_cast<std::size_t>(iStartIndex) + i;
    const std::shared_ptr<StackItem> pEntry = pList && iIndex < pList->size() ? (*pList)[iIndex] : nullptr;
    pCell->SetInfo(static_cast<int32_t>(iIndex), pEntry, pContainer);
  }
}

// ---- Cell -------------------------------------------------------------------------

void StackItemCell::Awake() {
  // The caches have to start from the real widget states: Apply skips a value equal to its cache,
  // so a wrong start would swallow the first change. A missing widget counts as inactive.
  auto ActiveOf = [](GameObject* p) { return p && p->activeSelf(); };
  m_bActiveContainerGo = ActiveOf(m_pContainer.Get());
  m_bActiveBackGroundGo = ActiveOf(m_pBackGroundGo.Get());
  m_bActiveSelectedImageGo = ActiveOf(m_pSelectedImageGo.Get());
  m_pCountTextGo = m_pCountText ? m_pCountText->gameObject() : nullptr;
  m_bActiveCountTextGo = ActiveOf(m_pCountTextGo.Get());
  m_bActiveEndureTextGo = m_pEndureText && m_pEndureText->gameObject()->activeSelf();
  m_bHasEquipTypeText = static_cast<bool>(m_pEquipTypeText);
  if (m_bHasEquipTypeText) m_bActiveEquipTypeTextGo = m_pEquipTypeText->gameObject()->activeSelf();
  if (m_pWarnningImage) {
    m_pWarnningImageGo = m_pWarnningImage->gameObject();
    m_bActiveWarnningImageGo = m_pWarnningImageGo->activeSelf();
  }
}

// The cache is updated even when the object is missing. It stays true only while the object is
// switched through these setters; after a change made elsewhere, a later call could be skipped as
// already applied.
void StackItemCell::Apply(bool& bCache, bool b, GameObject* pObject) {
  if (bCache == b) return;
  bCache = b;
  if (pObject) pObject->SetActive(b);
}

void StackItemCell::SetActiveBackGroundGo(bool b) { Apply(m_bActiveBackGroundGo, b, m_pBackGroundGo.Get()); }
void StackItemCell::SetActiveContainerGo(bool b) { Apply(m_bActiveContainerGo, b, m_pContainer.Get()); }
void StackItemCell::SetActiveSelectedImageGo(bool b) { Apply(m_bActiveSelectedImageGo, b, m_pSelectedImageGo.Get()); }
void StackItemCell::SetActiveCountTextGo(bool b) { Apply(m_bActiveCountTextGo, b, m_pCountTextGo.Get()); }
void StackItemCell::SetActiveWarnningImageGo(bool b) { Apply(m_bActiveWarnningImageGo, b, m_pWarnningImageGo.Get()); }

void StackItemCell::SetActiveEquipTypeTextGo(bool b) {
  Apply(m_bActiveEquipTypeTextGo, b, m_pEquipTypeText ? m_pEquipTypeText->gameObject() : nullptr);
}

void StackItemCell::SetActiveEndureTextGo(bool b) {
  Apply(m_bActiveEndureTextGo, b, m_pEndureText ? m_pEndureText->gameObject() : nullptr);
}

void StackItemCell::SetStringCountText(int32_t iCount) {
  // m_iCount starts at -1, so a first count of 0 or more is always written.
  if (m_iCount == iCount) return;
  m_iCount = iCount;
  if (m_pCountText) m_pCountText->SetText("x" + std::to_string(iCount));
}

void StackItemCell::RefreshSelected() {
  // The null test keeps an empty cell unmarked while nothing is selected, when both pointers would
  // be null and compare equal.
  SetActiveSelectedImageGo(m_pStackItem && m_pStackItem == StackItemContainer::m_pSelectedStackItem);
}

void StackItemCell::SetEquipType(EEquipType eType) {
  if (m_eEquipType == eType) return;
  m_eEquipType = eType;
  if (const std::string* pWord = Translation::EquipTypeName(eType); pWord && m_pEquipTypeText)
    m_pEquipTypeText->SetText(*pWord);
}

// There are three outcomes: a null entry hides the background, an entry without a count or
// definition keeps the background but hides the content, and a filled entry draws everything. In
// each, m_pStackItem is set before RefreshSelected, which compares it with the selection.
void StackItemCell::SetInfo(int32_t iIndex, const std::shared_ptr<StackItem>& pEntry, StackItemContainer* pContainer) {
  SetActiveBackGroundGo(pEntry != nullptr);
  m_pOwnerContainer = pContainer;
  m_iDataIndex = iIndex;
  if (!pEntry) {
    m_pStackItem.reset();
    RefreshSelected();
    SetGrade(EGrade::None);
    return;
  }
  m_pStackItem = pEntry;
  RefreshSelected();
  if (pEntry->m_iCount <= 0 || !pEntry->m_pItemInitial) {
    SetActiveContainerGo(false);
    SetGrade(EGrade::None);
    return;
  }
  const ItemInitial& initial = *pEntry->m_pItemInitial;
  SetActiveContainerGo(true);
  SetStringCountText(pEntry->m_iCount);
  // A single item shows no number; from two on the count appears, as in "x2".
  SetActiveCountTextGo(pEntry->m_iCount > 1);
  SetGrade(initial.m_eGrade);
  SetActiveEndureTextGo(false);
  if (m_bHasEquipTypeText && dynamic_cast<BackPackPanel*>(pContainer)) {
    // For an unworn entry only the cached type is reset, while its text is hidden, so the next
    // worn entry drawn here writes its word again.
    SetActiveEquipTypeTextGo(pEntry->m_bEquip);
    if (pEntry->m_bEquip)
      SetEquipType(initial.m_eEquipType);
    else
      m_eEquipType = EEquipType::None;
  } else {
    // Outside a backpack nothing counts as worn.
    pEntry->m_bEquip = false;
  }
  // The name is keyed by item type. A cell that was empty in between keeps both the type and the
  // text, so they still agree when the same type comes back.
  if (m_eNameItemType != initial.m_eItemType) {
    m_eNameItemType = initial.m_eItemType;
    if (m_pNameText) m_pNameText->SetText(initial.m_sName);
  }
  SetIconImageInfo();
}

void StackItemCell::OnClick() {
  if (!StackItem::CanUseInventory()) return;
  UIManager* pManager = UIManager::Instance();
  StackItemContainer* pOwner = m_pOwnerContainer.Get();
  if (!pManager || !pOwner) return;
  BackPackPanel* pBackPack = pManager->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  StackItemContainer* pOther = pManager->GetActiveUIBase<StackItemContainer>(EUIType::DepositoryPanel);
  // The partner's backpack is looked up only when no depository is open, so at most one list
  // besides the player's backpack takes part in a tap.
  if (!pOther) pOther = pManager->GetActiveUIBase<StackItemContainer>(EUIType::PartnerBackPackPanel);
  for (StackItemContainer* pPanel : {static_cast<StackItemContainer*>(pBackPack), pOther})
    if (pPanel && pPanel->m_pArrangementText) pPanel->m_pArrangementText->SetText(Translation::Sort());

  // Held here: the swap below may clear the static selection's last owner.
  const std::shared_ptr<StackItem> pSelected = StackItemContainer::m_pSelectedStackItem;
  const std::shared_ptr<StackItem> pThis = m_pStackItem;
  bool bMoved = false;
  if (pSelected && pThis) {
    // A swap within one list skips the bag, pool and equip handling below. Tapping the selected
    // entry again also comes through here, with both pointers equal, and ends with the selection
    // cleared.
    const bool bCrossList = pSelected->m_bOwnerIsBackPack != pThis->m_bOwnerIsBackPack;
    if (bCrossList) {
      // A worn bag may only leave its backpack with its own slots empty.
      const bool bThisBlocked = WornBagBlocked(pOwner->m_pStackItemList, pThis);
      const bool bSelectedBlocked = WornBagBlocked(pSelected->ItemOwnerList(), pSelected);
      // Both checks have run by now, so two blocked bags both get their warning. Returning here
      // leaves the entries and the selection as they were.
      if (bThisBlocked || bSelectedBlocked) {
        pManager->ShowPopMessage(Translation::ThereAreItemsInTheBackpackGrid());
        return;
      }
    }
    bMoved = true;
    // Both lists are fetched before the swap, because space is later withdrawn from the list that
    // each content came from.
    StackItem::List* pThisList = pOwner->m_pStackItemList;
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
      // The test and the action are on different entries because the contents have changed places:
      // what pSelected holds now came out of the list pThis belongs to.
      if (InAnyBackPack(*pThis))
        if (Item* pItem = pSelected->m_pItem.Get()) pItem->CollectInBackPack();
      // The worn flags are cleared only after the space handling above has read them, and before
      // WearWhenBetter, which may put the arrivals on for their new owner.
      pThis->m_bEquip = false;
      pSelected->m_bEquip = false;
      WearWhenBetter(pThis);
      WearWhenBetter(pSelected);
    }
    StackItemContainer::m_pSelectedStackItem.reset();
  } else if (!pSelected) {
    // An entry of type None cannot become the selection, so an empty slot can be the target of a
    // swap but not its start.
    if (pThis && pThis->ItemType() != EItemType::None)
      StackItemContainer::m_pSelectedStackItem = pThis;
    else
      StackItemContainer::m_pSelectedStackItem.reset();
  } else {
    // A selection and a tap past the end of the list: nothing to swap with.
    StackItemContainer::m_pSelectedStackItem.reset();
  }

  if (ItemDetailSubPanel* pDetail = pOwner->m_pItemDetailSubPanel.Get()) {
    // After a swap the selection is null and the detail closes. Testing pThis first keeps a cell
    // without an entry from matching that cleared selection.
    const bool bSelected = pThis && StackItemContainer::m_pSelectedStackItem == pThis;
    pDetail->gameObject()->SetActive(bSelected);
    if (bSelected) pDetail->SetInfo(m_iDataIndex, pOwner, pThis);
  }
  for (StackItemContainer* pPanel : {static_cast<StackItemContainer*>(pBackPack), pOther}) {
    if (!pPanel) continue;
    // After a move the details of both panels are hidden, since either could still describe an
    // entry whose content has just changed.
    if (bMoved)
      if (ItemDetailSubPanel* pDetail = pPanel->m_pItemDetailSubPanel.Get()) pDetail->gameObject()->SetActive(false);
    pPanel->RefreshUI();
  }
}

}  // namespace torvane
