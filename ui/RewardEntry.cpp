/*
 * The item and character constructors fix scale, base type and count, then leave the type and its
 * definition to the setters; a coin entry has neither.
 */
#include "ui/RewardEntry.h"

#include "core/GameUtility.h"

namespace torvane {

RewardEntry::RewardEntry(EItemType eItemType, int32_t iCount)
    : m_fIconScale(1.0f), m_eBaseType(EBaseType::Item), m_iCount(iCount) {
  SetItemType(eItemType);
}

RewardEntry::RewardEntry(ECharacterType eCharacterType, int32_t iCount)
    : m_fIconScale(1.0f), m_eBaseType(EBaseType::Character), m_iCount(iCount) {
  SetCharacterType(eCharacterType);
}

RewardEntry::RewardEntry(int32_t iCount) : m_fIconScale(0.4f), m_eBaseType(EBaseType::Coin), m_iCount(iCount) {}

void RewardEntry::SetItemType(EItemType eType) {
  // The type starts as None with a null definition, so constructing with None returns here and the
  // pointer stays null.
  if (eType == m_eItemType) return;
  m_eItemType = eType;
  m_pItemInitial = eType == EItemType::None ? nullptr : GameUtility::TryGetItemInitial(eType);
}

void RewardEntry::SetCharacterType(ECharacterType eType) {
  if (eType == m_eCharacterType) return;
  m_eCharacterType = eType;
  m_pCharacterInitial = eType == ECharacterType::None ? nullptr : GameUtility::TryGetCharacterInitial(eType);
}

}  // namespace torvane
