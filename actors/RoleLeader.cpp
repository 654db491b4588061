// Whom a role follows, and the might of the army it leads on the large map.

#include "actors/CharacterPersist.h"
#include "actors/Role.h"
#include "content/ArmyInitial.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"

namespace torvane {

// On other teams the first usable mate leads. On the player's team only roles with a mate id
// follow the player. In the remaining cases, such as an empty list, the old leader stays.
void Role::ElectionLeader() {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  if (m_eTeam != pMatch->m_ePlayerTeam) {
    const std::vector<Character*>& pMates = pMatch->RefreshUsableCharacterList(m_eTeam, true, true);
    if (!pMates.empty()) m_pLeaderCharacter = pMates.front();
  } else if (GameUtility::IsMateId(m_iId)) {
    m_pLeaderCharacter = pMatch->m_pPlayer.Get();
  }
}

// Sums the followers' might, from the saved list if there is one, else from the army type in the
// initial data. With neither the might becomes 0. Outside the large map the old value is kept.
void Role::SetMight(const CharacterPersist* pCharacterPersist) {
  const GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager || pGameManager->m_iSceneNumberName != StaticInfo::LargeMapSceneId || !m_pCurrentData) return;
  float fMight = 0.0f;
  // None and unknown types add nothing: 10, 10 and None make 20.
  const auto add = [&fMight](ECharacterType eType) {
    if (eType == ECharacterType::None) return;
    if (const CharacterInitial* pFollower = GameUtility::TryGetCharacterInitial(eType)) fMight += pFollower->m_fMight;
  };
  if (pCharacterPersist) {
    for (ECharacterType eType : pCharacterPersist->FlLi) add(eType);
  } else if (m_pInitialData) {
    const RecordPtr<ArmyInitial>* pArmy = StaticInfo::Instance().m_pArmyInitialData.Find(m_pInitialData->m_eArmyType);
    if (pArmy && *pArmy && (*pArmy)->m_pCharacterTypeList)
      for (ECharacterType eType : *(*pArmy)->m_pCharacterTypeList) add(eType);
  }
  m_pCurrentData->m_fMight = fMight;
}

}  // namespace torvane
