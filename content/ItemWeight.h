#pragma once
// Weighted rows of the generators and of the prop and army definitions: a kind,
// written by the level designer as the exact name of an enumeration value, and
// how many entries of it a draw list gets.

#include <cstdint>
#include <string>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"

namespace torvane {

class ItemWeight {
 public:
  ItemWeight() = default;
  ItemWeight(EItemType eItemType, int32_t iWeight) : m_eItemType(eItemType), m_iWeight(iWeight) {}

  std::string m_sItemType;
  // Parsed from m_sItemType when the draw list is built.
  EItemType m_eItemType = EItemType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

class CharacterWeight {
 public:
  CharacterWeight() = default;
  CharacterWeight(ECharacterType eCharacterType, int32_t iWeight)
      : m_eCharacterType(eCharacterType), m_iWeight(iWeight) {}

  std::string m_sCharacterType;
  // Parsed from m_sCharacterType when the draw list is built.
  ECharacterType m_eCharacterType = ECharacterType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

}  // namespace torvane
