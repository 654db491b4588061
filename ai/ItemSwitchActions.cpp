/*
 * Finds a backpack slot of the wanted family and sends the switch trigger for it.
 * SwitchItem::OnRoleStart does the gating and the cool-down for all variants, which replace only
 * ChooseSlot. The outcome is left in m_eResult, and m_fDurationTime carries the cool-down from one
 * start to the next.
 */
#include "ai/ItemSwitchActions.h"

#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "platform/EnumField.h"
#include "platform/Random.h"

namespace torvane {

namespace {

// A slot of the family with something in it; bOtherThanHeld leaves out the slot in hand.
bool IsCandidate(const Role& role, const StackItem* pSlot, ERootItemType eRootItemType, bool bOtherThanHeld) {
  if (!pSlot || pSlot->m_iCount <= 0 || !pSlot->m_pItemInitial) return false;
  // Item objects are compared, not kinds, so a second slot with the same kind of item still
  // qualifies.
  if (bOtherThanHeld && pSlot->m_pItem && pSlot->m_pItem.Get() == role.m_pAcitveItem.Get()) return false;
  return GameUtility::HasRootItemType(pSlot->m_pItemInitial->m_iRootItemType, eRootItemType);
}

}  // namespace

void SwitchItem::OnAwake() {
  BaseAction::OnAwake();
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

void SwitchItem::OnRoleStart() {
  // Every early return below reports this Failure. A refused start draws no cool-down, so the next
  // start may try again.
  m_eResult = TaskStatus::Failure;
  const float fNow = GameManager::m_fTime;
  if (fNow < m_fDurationTime || m_pRole->LoseControl()) return;
  const int32_t iSlot = ChooseSlot();
  if (iSlot < 0 || m_pRole->LoseSwitch(-1)) return;
  m_eResult = TaskStatus::Success;
  m_pRole->SynchronizeTriggerToOthers(EActionState::Switch, StaticInfo::RightArmLayer, iSlot, EActionState::None);
  // At time 50 a draw of 1.5 makes starts before 51.5 fail.
  m_fRandomDurationTime = Random::Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = fNow + m_fRandomDurationTime;
}

int32_t SwitchItem::ChooseSlot() {
  const auto& pSlots = m_pRole->m_pBackPackDataList;
  // The slot in hand is not left out here, unlike in the two variants.
  for (size_t i = 0; i < pSlots.size(); ++i)
    if (IsCandidate(*m_pRole, pSlots[i].get(), m_eRootItemType, false)) return static_cast<int32_t>(i);
  return -1;
}

int32_t SwitchItemGrade::ChooseSlot() {
  const Item* pHeld = m_pRole->m_pAcitveItem.Get();
  const EGrade eHeld = pHeld && pHeld->m_pInitialData ? pHeld->m_pInitialData->m_eGrade : EGrade::None;
  const auto& pSlots = m_pRole->m_pBackPackDataList;
  int32_t iChosen = -1;
  for (size_t i = 0; i < pSlots.size(); ++i) {
    const StackItem* pSlot = pSlots[i].get();
    // Grades are compared with the held item, not with the choice so far: a high-grade slot
    // followed by a middling one yields the middling one, if both beat the held grade.
    if (IsCandidate(*m_pRole, pSlot, m_eRootItemType, true) && pSlot->m_pItemInitial->m_eGrade > eHeld)
      iChosen = static_cast<int32_t>(i);
  }
  return iChosen;
}

int32_t SwitchItemRandom::ChooseSlot() {
  // The list is a member reused between starts, so old indices must go first.
  m_pSlotIndexList.clear();
  const auto& pSlots = m_pRole->m_pBackPackDataList;
  for (size_t i = 0; i < pSlots.size(); ++i)
    if (IsCandidate(*m_pRole, pSlots[i].get(), m_eRootItemType, true))
      m_pSlotIndexList.push_back(static_cast<int32_t>(i));
  if (m_pSlotIndexList.empty()) return -1;
  // The size is passed as the excluded upper bound: three candidates give 0, 1 or 2.
  return m_pSlotIndexList[static_cast<size_t>(Random::Range(0, static_cast<int>(m_pSlotIndexList.size())))];
}

const RegisterTask<SwitchItem> SwitchItem::s_Registration{{
    {"m_eRootItemType", &SwitchItem::m_eRootItemType, ParseEnumName<ERootItemType>},
    {"m_fMinRandomDurationTime", &SwitchItem::m_fMinRandomDurationTime},
    {"m_fMaxRandomDurationTime", &SwitchItem::m_fMaxRandomDurationTime},
}};
const RegisterTask<SwitchItemGrade, SwitchItem> SwitchItemGrade::s_Registration{};
const RegisterTask<SwitchItemRandom, SwitchItem> SwitchItemRandom::s_Registration{};

}  // namespace torvane
