/*
 * Applies and reverses what a worn item changes on its wearer. Equip and UnEquip are mirror
 * images: both read the amounts from the shared definition, so a bonus added on one side has to be
 * subtracted on the other under the same condition. BagItem runs the base step first and then
 * resizes the wearer's backpack list. Because emptying backpack slots can lead back into taking an
 * item off, m_bUnEquipping marks a take-off in progress.
 */
#include "content/EquipItem.h"

#include <algorithm>

#include "actors/Role.h"
#include "content/StackItem.h"
#include "match/Match.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<EquipItem, Item> EquipItem::s_Registration{{}};
const RegisterComponent<BagItem, EquipItem> BagItem::s_Registration{{}};

namespace {

// Hangs the item on a visible holder at its authored offsets.
void AttachShown(Item& item, Transform* pHolder) {
  if (!pHolder) return;
  item.transform()->SetParent(pHolder, false);
  item.transform()->SetLocalPositionAndRotation(item.m_vPosOffset, item.m_qRotOffset);
}

// The hidden holder keeps the world placement: nothing shows there anyway.
void AttachHidden(Item& item, Role& wearer) {
  if (Transform* pHidden = wearer.m_pHiddenSlot.Get()) item.transform()->SetParent(pHidden, true);
}

// Resets the flag on every way out of a take-off.
class UnEquipGuard {
 public:
  explicit UnEquipGuard(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~UnEquipGuard() { m_bFlag = false; }
  UnEquipGuard(const UnEquipGuard&) = delete;
  UnEquipGuard& operator=(const UnEquipGuard&) = delete;

 private:
  bool& m_bFlag;
};

bool IsEmptyEntry(const std::shared_ptr<StackItem>& pStackItem) {
  return !pStackItem || pStackItem->m_eItemType == EItemType::None;
}

// The bag's space, 0 for an empty entry or a definition without one.
int32_t SpaceOf(const std::shared_ptr<StackItem>& pStackItem) {
  if (IsEmptyEntry(pStackItem) || !pStackItem->m_pItemInitial) return 0;
  // A negative space in a definition counts as 0, so neither growing nor shrinking acts on it.
  return std::max(pStackItem->m_pItemInitial->m_iSpace, 0);
}

}  // namespace

// ---- EquipItem ---------------------------------------------------------------------

void EquipItem::Equip() {
  Role* pWearer = m_pOwner.Get();
  const ItemInitial* pData = m_pInitialData;
  if (!pWearer || !pData) return;

  // Bonuses go straight into the wearer's running totals, with no record of who contributed what;
  // attack is skipped while the wearer has no current data.
  if (pWearer->m_pCurrentData) pWearer->m_pCurrentData->m_fAttack += pData->m_fAttack;
  pWearer->m_fAdditionalSpeed += pData->m_fBoltFlySpeed;
  pWearer->m_fAdditionalReloadTime += pData->m_fReloadTime;

  if (pData->m_eEquipType == EEquipType::Shield) {
    AttachShown(*this, pWearer->m_pLeftHand.Get());
  } else {
    pWearer->m_fAdditionalHealth += pData->m_fHealth;
    switch (pData->m_eEquipType) {
      case EEquipType::Head:
        pWearer->m_pHeadEquip = this;
        // Armor is subtracted when worn and added back in UnEquip: a head value of 1.0 with an
        // armor of 0.25 becomes 0.75. Keep the signs paired in both methods.
        pWearer->m_fHeadArmor -= pData->m_fArmor;
        pWearer->m_fAdditionalHeal += pData->m_fHealOrLossRate;
        AttachShown(*this, pWearer->m_pHeadAim.Get());
        break;
      case EEquipType::Arm:
        pWearer->m_pArmEquip = this;
        pWearer->m_fLimbArmor -= pData->m_fArmor;
        AttachHidden(*this, *pWearer);
        break;
      case EEquipType::Chest:
        pWearer->m_pChestEquip = this;
        pWearer->m_fBodyArmor -= pData->m_fArmor;
        AttachHidden(*this, *pWearer);
        break;
      case EEquipType::Foot:
        pWearer->m_pFootEquip = this;
        if (pWearer->m_pCurrentData) pWearer->m_pCurrentData->m_fJumpForce += pData->m_fJumpForce;
        AttachHidden(*this, *pWearer);
        break;
      case EEquipType::Bag:
        pWearer->m_pBagEquip = this;
        AttachShown(*this, pWearer->m_pBackPack0.Get());
        break;
      // Types without a slot of their own get just the shared modifiers and are hidden.
      default: AttachHidden(*this, *pWearer); break;
    }
  }

  if (pWearer->m_pAcitveItem == this) pWearer->m_pAcitveItem.Reset();
}

void EquipItem::UnEquip() {
  Role* pWearer = m_pOwner.Get();
  const ItemInitial* pData = m_pInitialData;
  if (!pWearer || !pData) return;
  UnEquipGuard guard(m_bUnEquipping);

  const bool bShield = pData->m_eEquipType == EEquipType::Shield;
  // These shared changes are reversed whatever the slot reference says; the armor, heal and jump
  // values below depend on it.
  if (pWearer->m_pCurrentData) pWearer->m_pCurrentData->m_fAttack -= pData->m_fAttack;
  pWearer->m_fAdditionalSpeed -= pData->m_fBoltFlySpeed;
  pWearer->m_fAdditionalReloadTime -= pData->m_fReloadTime;
  if (!bShield) pWearer->m_fAdditionalHealth -= pData->m_fHealth;

  AttachHidden(*this, *pWearer);

  switch (pData->m_eEquipType) {
    case EEquipType::Head:
      if (pWearer->m_pHeadEquip != this) break;
      pWearer->m_pHeadEquip.Reset();
      pWearer->m_fHeadArmor += pData->m_fArmor;
      pWearer->m_fAdditionalHeal -= pData->m_fHealOrLossRate;
      break;
    case EEquipType::Arm:
      if (pWearer->m_pArmEquip != this) break;
      pWearer->m_pArmEquip.Reset();
      pWearer->m_fLimbArmor += pData->m_fArmor;
      break;
    case EEquipType::Chest:
      if (pWearer->m_pChestEquip != this) break;
      pWearer->m_pChestEquip.Reset();
      pWearer->m_fBodyArmor += pData->m_fArmor;
      break;
    case EEquipType::Foot:
      if (pWearer->m_pFootEquip != this) break;
      pWearer->m_pFootEquip.Reset();
      if (pWearer->m_pCurrentData) pWearer->m_pCurrentData->m_fJumpForce -= pData->m_fJumpForce;
      break;
    case EEquipType::Bag:
      if (pWearer->m_pBagEquip == this) pWearer->m_pBagEquip.Reset();
      break;
    default: break;
  }
}

void EquipItem::DetachFromOwner() {
  Role* pOwner = m_pOwner.Get();
  // Must come before the base call, which clears m_pOwner: UnEquip does nothing without an owner.
  // The call is virtual, so a worn bag also gives back its slots here. m_bUnEquipping stops a
  // detach that happens inside a take-off from starting another.
  if (!m_bUnEquipping && m_pStackItem && m_pStackItem->m_bEquip && pOwner && !pOwner->IsDie()) UnEquip();
  Item::DetachFromOwner();
}

// ---- BagItem -------------------------------------------------------------------------

void BagItem::Equip() {
  EquipItem::Equip();
  Role* pWearer = m_pOwner.Get();
  if (!pWearer) return;
  // The flag is used up by the first bag put on in a match; a bag worn after that adds its slots
  // as usual.
  if (Match::Instance && pWearer->m_bCreateByPersist) {
    // The saved backpack the role is rebuilt from already counts these slots.
    pWearer->m_bCreateByPersist = false;
    return;
  }
  IncreaseSpace(pWearer->m_pBackPackDataList, m_pStackItem);
}

void BagItem::UnEquip() {
  if (m_bUnEquipping) return;
  Role* pWearer = m_pOwner.Get();
  // Keeps the entry alive while its own slot may be among those removed.
  const std::shared_ptr<StackItem> pEntry = m_pStackItem;
  EquipItem::UnEquip();
  if (!pWearer) return;
  // The base take-off has cleared the flag again on return, so it is set a second time while the
  // slots are emptied.
  UnEquipGuard guard(m_bUnEquipping);
  DecreaseSpace(pWearer->m_pBackPackDataList, pEntry);
}

void BagItem::IncreaseSpace(List& list, const std::shared_ptr<StackItem>& pStackItem) {
  const int32_t iSpace = SpaceOf(pStackItem);
  // The size is read before each push, so a list of 10 with a space of 4 gets entries numbered 10,
  // 11, 12 and 13.
  for (int32_t i = 0; i < iSpace; ++i) list.push_back(std::make_shared<StackItem>(static_cast<int32_t>(list.size())));
}

void BagItem::DecreaseSpace(List& list, const std::shared_ptr<StackItem>& pStackItem) {
  const int32_t iSpace = SpaceOf(pStackItem);
  if (iSpace == 0) return;
  // Copied first: the entry may be one of the slots that go.
  const std::shared_ptr<StackItem> pEntry = pStackItem;
  const int32_t iCount = static_cast<int32_t>(list.size());
  // With 14 slots and a space of 4, slots 13 down to 10 go; with 3 slots and a space of 8 the
  // floor of 0 empties the list. Going from the back keeps the remaining indices valid after each
  // erase.
  const int32_t iFirst = std::max(iCount - iSpace, 0);
  for (int32_t i = iCount - 1; i >= iFirst; --i) {
    // Emptying a slot can take a worn item off and so reach this list again;
    // the slot leaves the list before that, and a list that shrank meanwhile
    // is never read past its end.
    if (i >= static_cast<int32_t>(list.size())) continue;
    const std::shared_ptr<StackItem> pSlot = list[static_cast<size_t>(i)];
    list.erase(list.begin() + i);
    if (pSlot) pSlot->ItemType(EItemType::None);
  }
}

int32_t BagItem::DecreaseSpaceCheck(const List& list, const std::shared_ptr<StackItem>& pStackItem) {
  const int32_t iSpace = SpaceOf(pStackItem);
  if (iSpace == 0) return 0;
  const int32_t iCount = static_cast<int32_t>(list.size());
  // Looks at the same tail that DecreaseSpace would remove, so both ranges must change together. A
  // bag whose entry lies in that tail counts as an item there and gives -1.
  for (int32_t i = iCount - 1; i >= std::max(iCount - iSpace, 0); --i) {
    const std::shared_ptr<StackItem>& pSlot = list[static_cast<size_t>(i)];
    if (pSlot && pSlot->m_eItemType != EItemType::None) return -1;
  }
  return 1;
}

}  // namespace torvane
