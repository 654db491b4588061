/*
 * Creates skill records and copies a definition into a character's slot. AddToCharacter takes the
 * next free slot of the character, lets Assign fill it from the definition, then enters it in the
 * character's dictionary and advances the free index.
 */
#include "combat/Magic.h"

#include <utility>

#include "actors/Character.h"
#include "actors/PoolUnitBase.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"

namespace torvane {

Magic::Magic(EMagic eMagic, EMagicEffect eSkillVAnimation, std::string sName, std::string sDescription, float fCD,
             int32_t iMaxUnitCount, float fAttack, float fHeal)
    : m_eMagic(eMagic),
      m_eSkillVAnimation(eSkillVAnimation),
      m_fCD(fCD),
      m_sName(std::move(sName)),
      m_iMaxUnitCount(iMaxUnitCount),
      m_fAttack(fAttack),
      m_fHeal(fHeal),
      m_sDescription(std::move(sDescription)) {}

Magic::Magic(EMagic eMagic, int32_t iIndex) : m_eMagic(eMagic), m_fCD(-9999.0f), m_iIndex(iIndex) {
  if (eMagic == EMagic::None) return;
  // A kind without a definition keeps no parameters rather than failing.
  if (const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic))
    if (*pDefinition) m_pComplexParam = (*pDefinition)->m_pComplexParam;
}

void Magic::AddToCharacter(Character* pCharacter, const Magic* pDefinition) {
  if (!pCharacter || !pDefinition) return;
  // Slots fill from 0 upward; with four slots the index reaches 4 after the fourth skill and the
  // range test below refuses a fifth.
  const int32_t iIndex = pCharacter->m_iMagicEmptyIndex;
  if (iIndex < 0 || iIndex >= static_cast<int32_t>(pCharacter->m_pMagicCacheArray.size())) return;
  if (pCharacter->m_pCurrentMagicDict.ContainsKey(pDefinition->m_eMagic)) return;
  Magic& slot = pCharacter->m_pMagicCacheArray[static_cast<size_t>(iIndex)];
  Assign(slot, *pDefinition, iIndex);
  pCharacter->m_bHaveMagic = true;
  // The dictionary keeps the slot's address, so the slot array must not reallocate while the entry
  // exists.
  pCharacter->m_pCurrentMagicDict.Add(pDefinition->m_eMagic, &slot);
  pCharacter->m_iMagicEmptyIndex = iIndex + 1;
}

void Magic::Assign(Magic& slot, const Magic& definition, int32_t iIndex) {
  slot.m_eMagic = definition.m_eMagic;
  slot.m_pComplexParam = definition.m_pComplexParam;
  // At game time 100 a cool-down of 9 gives 109.
  slot.m_fCD = GameManager::m_fTime + definition.m_fCD;
  slot.m_iIndex = iIndex;
  slot.m_fAttack = definition.m_fAttack;
  slot.m_fHeal = definition.m_fHeal;
}

}  // namespace torvane
