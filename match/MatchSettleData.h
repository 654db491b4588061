#pragma once
// One participant's result in the current battle, kept by the game manager
// under the participant's character id.

#include <cstdint>
#include <map>
#include <string>

#include "content/CharacterEnums.h"
#include "match/MatchEnums.h"

namespace torvane {

struct MatchSettleData {
  int32_t m_iId = 0;
  ETeam m_eTeam = ETeam::None;
  std::string m_sName;
  int32_t m_iKillStreak = 0;
  int32_t m_iEnemyKillCount = 0;
  int32_t m_iHeadshotKillCount = 0;
  int32_t m_iMeleeKillCount = 0;
  // Declared by the record but read by nothing.
  int32_t m_iUnused0 = 0;
  int32_t m_iUnused1 = 0;
  std::map<ECharacterType, int32_t> m_pCharacterTypeCountDict;
};

}  // namespace torvane
