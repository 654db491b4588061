/*
 * Answers yes-or-no questions for the behaviour tree about the actor's held item, its spare rounds
 * and its mana. Each tick reads the role's active item afresh, works out a bool and passes it
 * through Result, so these tasks finish at once and never stay Running. Staffs and BoltWeapon
 * items are sorted out before the magazine count is read, because that count does not decide for
 * them. The only value prepared ahead of the ticks is the family mask built at wake.
 */
#include "ai/ItemConditions.h"

#include "actors/Role.h"
#include "ai/TargetQueries.h"
#include "combat/BoltWeapon.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "platform/EnumField.h"

namespace torvane {

namespace {

// Below this much mana an actor without a staff counts as out of it.
constexpr float kLeastMana = 10.0f;

TaskStatus Result(bool bSuccess) { return bSuccess ? TaskStatus::Success : TaskStatus::Failure; }

// An item without initial data is not a staff, so the conditions go on to treat it as an ordinary
// weapon.
bool IsStaff(const Item& item) {
  return item.m_pInitialData &&
         GameUtility::HasTrunkItemType(item.m_pInitialData->m_iTrunkItemType, ETrunkItemType::Staff);
}

bool HasNoRounds(const Role& role, const Item& item) { return !role.BackPackHaveConsumeItemType(item.m_pInitialData); }

// A role without current data counts as having 0 mana, which is below any positive cost.
float Mana(const Role& role) { return role.m_pCurrentData ? role.m_pCurrentData->m_fMana : 0.0f; }

}  // namespace

TaskStatus IsActiveItemRootType::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!pItem) return Result(m_eRootItemType == ERootItemType::None);
  return Result(GameUtility::HasRootItemType(pItem->m_iRootItemType, m_eRootItemType));
}

void IsActiveItemRootTypeIn::OnAwake() {
  BaseConditional::OnAwake();
  // Later edits of the list have no effect until the next wake, since the ticks read only the
  // mask.
  m_iRootItemMask = GameUtility::MakeRootItemTypeMask(m_pRootItemTypeList);
}

TaskStatus IsActiveItemRootTypeIn::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  return Result(pItem && GameUtility::HasRootItemType(pItem->m_iRootItemType, m_iRootItemMask));
}

TaskStatus IsBackPackAmmoFull::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!pItem || !pItem->m_pInitialData) return TaskStatus::Failure;
  const EItemType eRounds = pItem->m_pInitialData->m_eConsumeItemType;
  int32_t iCount = 0;
  // Rounds may lie in several slots, so the counts are added up: with a total of 90, slots of 60
  // and 30 pass and 60 and 20 fail. A total of 0 passes even with an empty backpack.
  for (const auto& pSlot : m_pRole->m_pBackPackDataList)
    if (pSlot && pSlot->m_eItemType != EItemType::None && pSlot->m_pItemInitial &&
        pSlot->m_pItemInitial->m_eItemType == eRounds)
      iCount += pSlot->m_iCount;
  return Result(iCount >= pItem->m_pInitialData->m_iTotalAmmo);
}

TaskStatus IsBackPackAmmoUseUp::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!pItem || IsStaff(*pItem)) return TaskStatus::Failure;
  return Result(HasNoRounds(*m_pRole, *pItem));
}

TaskStatus IsMagAmmoUseUp::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!pItem) return TaskStatus::Failure;
  if (dynamic_cast<const BoltWeapon*>(pItem)) return Result(HasNoRounds(*m_pRole, *pItem));
  if (IsStaff(*pItem)) {
    // With a full value of 100, mana of 99 passes and 100 fails. Without initial data full counts
    // as 0.
    const CharacterInitial* pInitial = m_pRole->m_pInitialData;
    return Result(Mana(*m_pRole) < (pInitial ? pInitial->m_fMana : 0.0f));
  }
  return Result(pItem->m_pCurrentData.m_iMagAmmo <= 0);
}

TaskStatus IsTotalAmmoUseUp::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!pItem) return TaskStatus::Failure;
  // An empty magazine with 30 spare rounds fails here, though IsMagAmmoUseUp passes for an
  // ordinary gun.
  return Result(!IsStaff(*pItem) && HasNoRounds(*m_pRole, *pItem) && pItem->m_pCurrentData.m_iMagAmmo <= 0);
}

TaskStatus IsRivalAmmoUseUp::OnRoleTick() {
  const Character* pWatched = ai::NearestCharacter(*m_pRole, m_bMate);
  if (!pWatched) return TaskStatus::Failure;
  const Item* pTheirs = pWatched->m_pAcitveItem.Get();
  if (!pTheirs) return TaskStatus::Success;
  // The actor's own weapon is looked at before the watched magazine: a BoltWeapon answers from the
  // actor's own backpack and a staff fails. With empty hands or any other item the watched
  // magazine decides.
  if (const Item* pOwn = m_pRole->m_pAcitveItem.Get()) {
    if (dynamic_cast<const BoltWeapon*>(pOwn)) return Result(HasNoRounds(*m_pRole, *pOwn));
    if (IsStaff(*pOwn)) return TaskStatus::Failure;
  }
  return Result(pTheirs->m_pCurrentData.m_iMagAmmo <= 0);
}

TaskStatus IsManaUseUp::OnRoleTick() {
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  // With a staff costing 25, mana of 24 passes and 25 fails.
  const float fCost = pItem && IsStaff(*pItem) && pItem->m_pInitialData ? pItem->m_pInitialData->Mana() : kLeastMana;
  return Result(Mana(*m_pRole) < fCost);
}

const RegisterTask<IsActiveItemRootType> IsActiveItemRootType::s_Registration{{
    {"m_eRootItemType", &IsActiveItemRootType::m_eRootItemType, ParseEnumName<ERootItemType>},
}};
const RegisterTask<IsActiveItemRootTypeIn> IsActiveItemRootTypeIn::s_Registration{{
    {"m_pRootItemTypeList", &IsActiveItemRootTypeIn::m_pRootItemTypeList, ParseEnumName<ERootItemType>},
}};
const RegisterTask<IsBackPackAmmoFull> IsBackPackAmmoFull::s_Registration{};
const RegisterTask<IsBackPackAmmoUseUp> IsBackPackAmmoUseUp::s_Registration{};
const RegisterTask<IsMagAmmoUseUp> IsMagAmmoUseUp::s_Registration{};
const RegisterTask<IsTotalAmmoUseUp> IsTotalAmmoUseUp::s_Registration{};
const RegisterTask<IsRivalAmmoUseUp, MateBaseConditional> IsRivalAmmoUseUp::s_Registration{};
const RegisterTask<IsManaUseUp> IsManaUseUp::s_Registration{};

}  // namespace torvane
