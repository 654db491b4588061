#pragma once
// The compiled-in catalogue of character kinds: one CharacterInitial per kind
// (KnightTeamA .. Crocodile1) added to StaticInfo::m_pCharacterInitialData
// under its ECharacterType. Filled once at start-up, after the item, vehicle
// and skill tables and before any scene creates a character.

#include "core/Singleton.h"

namespace torvane {

class CharacterInitialTable : public Singleton<CharacterInitialTable> {
 public:
  // Number of kinds the table defines.
  static constexpr int RecordCount = 21;

  // Adds every kind in the table's order. A kind already in the dictionary
  // means the table was filled before: then nothing is added and the result
  // is false, so a second fill can never leave the dictionary half replaced.
  [[nodiscard]] bool FillTable();

 private:
  friend class Singleton<CharacterInitialTable>;
  CharacterInitialTable() = default;
};

}  // namespace torvane
