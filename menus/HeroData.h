#pragma once
// One entry of the hero panel's list: the hero and how it is paid for (Coin
// shows the definition's price, AD none). The price itself stays on the
// character definition.

#include <vector>

#include "content/CharacterEnums.h"
#include "core/ProfileEnums.h"

namespace torvane {

class HeroData {
 public:
  HeroData(ECharacterType eCharacterType, EBaseType eBaseType)
      : m_eCharacterType(eCharacterType), m_eBaseType(eBaseType) {}

  // Makes an entry and appends it to the list; returns the new last element
  // (valid until the list grows again).
  static HeroData& AddTo(std::vector<HeroData>& list, ECharacterType eCharacterType, EBaseType eBaseType) {
    return list.emplace_back(eCharacterType, eBaseType);
  }

  // The hero panel raises it to the highest grade the player owns.
  ECharacterType m_eCharacterType = ECharacterType::None;
  EBaseType m_eBaseType = EBaseType::None;
};

}  // namespace torvane
