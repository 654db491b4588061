#pragma once
// Saved state of the large map: one record per town (owner, garrison,
// population, health rate) and one per country (the sides it is at war
// with). The save keeps them in its town and country dictionaries; the
// member names are the keys of the saved JSON, in the listed order.

#include <cstdint>
#include <vector>

#include "content/CharacterEnums.h"
#include "match/MatchEnums.h"
#include "platform/JsonRecord.h"

namespace torvane {

class TownPersist {
 public:
  TownPersist() = default;

  // The side that holds the town.
  ETeam Tm = ETeam::None;
  // The garrison, one entry per character.
  std::vector<ECharacterType> FlLi;
  int32_t Pop = 0;
  // Health rate of the garrison.
  float HlRa = 0.0f;
  // The garrison's might, worked out when the town starts; not saved.
  float m_fMight = 0.0f;

  TORVANE_JSON_RECORD(Tm, FlLi, Pop, HlRa)
};

class CountryPersist {
 public:
  CountryPersist() = default;

  // Bit n set: at war with the side whose value is n (n taken modulo 32).
  bool IsAtWarWith(ETeam eTeam) const;

  int32_t m_iAtWarTeam = 0;

  TORVANE_JSON_RECORD(m_iAtWarTeam)
};

}  // namespace torvane
