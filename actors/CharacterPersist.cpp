/*
 * Builds a new saved record from the caller's values, then takes health, stamina and mana from the
 * type's definition.
 */
#include "actors/CharacterPersist.h"

#include <utility>

#include "content/CharacterInitial.h"
#include "core/GameUtility.h"

namespace torvane {

CharacterPersist::CharacterPersist(int32_t iId, ECharacterType eCharacterType, StackItem::List pBackPackDataList,
                                   ETeam eTeam, std::vector<ECharacterType> pFollowerList, float fHealthRatio,
                                   int32_t iCi)
    : m_iId(iId),
      m_pBackPackDataList(std::move(pBackPackDataList)),
      m_eCharacterType(eCharacterType),
      Tm(eTeam),
      FlLi(std::move(pFollowerList)),
      HlRa(fHealthRatio),
      Ci(iCi) {
  // Without a definition the three stay 0. The health ratio is only stored: a ratio of 0.5 still
  // leaves Hl at the whole m_fHealth.
  if (const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eCharacterType)) {
    Hl = pInitial->m_fHealth;
    Sm = pInitial->m_fStamina;
    Ma = pInitial->m_fMana;
  }
}

}  // namespace torvane
