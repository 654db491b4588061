#pragma once
// The saved record of one persistent character: the player's own character,
// the recruited mates and the reserve player characters. The save keeps a
// list of them; the short member names are the keys of the saved JSON, in
// the order listed at the bottom.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/StackItem.h"
#include "match/MatchEnums.h"
#include "platform/JsonRecord.h"
#include "platform/Math.h"

namespace torvane {

class CharacterPersist {
 public:
  // For readers that fill the record afterwards: health ratio 1, the rest
  // zero or empty.
  CharacterPersist() = default;
  // A new record: health, stamina and mana from the type's definition (0
  // when the type has none), level, experience and talent points 0.
  CharacterPersist(int32_t iId, ECharacterType eCharacterType, StackItem::List pBackPackDataList, ETeam eTeam,
                   std::vector<ECharacterType> pFollowerList, float fHealthRatio, int32_t iCi);

  // 0 the player, -1 down to above StaticInfo::PlayerHeroStartID the mates,
  // below it the reserve player characters (PlayerHeroStartID minus the type).
  int32_t m_iId = 0;
  // Health, stamina and mana at the last save.
  float Hl = 0.0f;
  float Sm = 0.0f;
  float Ma = 0.0f;
  // Position at the last save in a match, cut toward zero.
  Vector3Int Pos;
  int32_t Lv = 0;
  // Experience gathered toward the next level.
  int32_t Ex = 0;
  // Talent points spent on health, stamina, mana, strength, agility,
  // intellect, glamour and fortune, and those not spent yet.
  uint8_t HlSP = 0;
  uint8_t SmSP = 0;
  uint8_t MaSP = 0;
  uint8_t SgSP = 0;
  uint8_t AgSP = 0;
  uint8_t ItSP = 0;
  uint8_t GgSP = 0;
  uint8_t FtSP = 0;
  uint8_t TaSP = 0;
  // Yaw at the last save in a match, whole degrees 0 to 359.
  int32_t Rot = 0;
  // Backpack slots; the slot index is the position.
  StackItem::List m_pBackPackDataList;
  ECharacterType m_eCharacterType = ECharacterType::None;
  ETeam Tm = ETeam::None;
  // Troops that follow the character on the large map.
  std::vector<ECharacterType> FlLi;
  float HlRa = 1.0f;
  int32_t Ci = 0;

  TORVANE_JSON_RECORD(m_iId, Hl, Sm, Ma, Pos, Lv, Ex, HlSP, SmSP, MaSP, SgSP, AgSP, ItSP, GgSP, FtSP, TaSP, Rot,
                      m_pBackPackDataList, m_eCharacterType, Tm, FlLi, HlRa, Ci)
};

// Characters hold their record by shared pointer, so the saved list does too:
// a missing record is written as a fresh one and a read record is made new.
template <>
struct JsonFields<std::shared_ptr<CharacterPersist>> {
  template <class S, class V>
  static void Visit(S& pRecord, V&& visit) {
    if constexpr (std::is_const_v<S>) {
      if (pRecord) {
        CharacterPersist::VisitJsonFields(*pRecord, visit);
      } else {
        const CharacterPersist empty;
        CharacterPersist::VisitJsonFields(empty, visit);
      }
    } else {
      if (!pRecord) pRecord = std::make_shared<CharacterPersist>();
      CharacterPersist::VisitJsonFields(*pRecord, visit);
    }
  }
};

}  // namespace torvane
