#pragma once
// Definition of an army composition that a leader commands on the large map.
// Nothing in this product fills the army dictionary; the record exists so the
// garrison and might look-ups have a type to find.

#include <cstdint>
#include <optional>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/ItemWeight.h"

namespace torvane {

class ArmyInitial {
 public:
  ArmyInitial() = default;

  // Sets the yield count and gives the record new empty item lists.
  void InitItems(uint16_t ustItemCount);

  std::optional<std::vector<CharacterWeight>> m_pCharacterWeightList;
  // The rows expanded by weight, one entry per unit: garrisons are drawn from
  // it and a leader's might sums over its non-None entries.
  std::optional<std::vector<ECharacterType>> m_pCharacterTypeList;
  std::optional<std::vector<ItemWeight>> m_pItemWeightList;
  std::optional<std::vector<EItemType>> m_pItemTypeList;
  uint16_t m_ustItemCount = 0;
};

}  // namespace torvane
