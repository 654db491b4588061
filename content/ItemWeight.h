#pragma once
// Weighted rows of the generators and of the prop and army definitions: a kind,
// written by the level designer as the exact name of an enumeration value, and
// how many entries of it a draw list gets. A draw list holds one entry per
// unit of weight, so a uniform pick from it is a weighted pick of the rows.

#include <cstdint>
#include <string>
#include <vector>

#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "content/VehicleEnums.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class ItemWeight {
  TORVANE_RECORD(ItemWeight)

  ItemWeight() = default;
  ItemWeight(EItemType eItemType, int32_t iWeight) : m_eItemType(eItemType), m_iWeight(iWeight) {}

  // Parses each row's name and appends its kind m_iWeight times. The list is
  // not cleared first. A name that is no item type draws None (and says so on
  // the error stream, naming the row); a row without a name, as the
  // constructor makes it, keeps the kind it was given.
  static void FillWeightedList(std::vector<ItemWeight>& pRows, std::vector<EItemType>& pDrawList);

  std::string m_sItemType;
  // Parsed from m_sItemType when the draw list is built.
  EItemType m_eItemType = EItemType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

class CharacterWeight {
  TORVANE_RECORD(CharacterWeight)

  CharacterWeight() = default;
  CharacterWeight(ECharacterType eCharacterType, int32_t iWeight)
      : m_eCharacterType(eCharacterType), m_iWeight(iWeight) {}

  static void FillWeightedList(std::vector<CharacterWeight>& pRows, std::vector<ECharacterType>& pDrawList);
  // n uniform draws from the list (repeats allowed); None draws are left
  // out, so the result may be shorter than n. An empty list gives nothing.
  static std::vector<ECharacterType> PickRandomTypes(const std::vector<ECharacterType>& pDrawList, int32_t n);

  std::string m_sCharacterType;
  // Parsed from m_sCharacterType when the draw list is built.
  ECharacterType m_eCharacterType = ECharacterType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

class PropWeight {
  TORVANE_RECORD(PropWeight)

  PropWeight() = default;
  PropWeight(EPropType ePropType, int32_t iWeight) : m_ePropType(ePropType), m_iWeight(iWeight) {}

  static void FillWeightedList(std::vector<PropWeight>& pRows, std::vector<EPropType>& pDrawList);

  std::string m_sPropType;
  // Parsed from m_sPropType when the draw list is built.
  EPropType m_ePropType = EPropType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

class VehicleWeight {
  TORVANE_RECORD(VehicleWeight)

  VehicleWeight() = default;
  VehicleWeight(EVehicleType eVehicleType, int32_t iWeight) : m_eVehicleType(eVehicleType), m_iWeight(iWeight) {}

  static void FillWeightedList(std::vector<VehicleWeight>& pRows, std::vector<EVehicleType>& pDrawList);

  std::string m_sVehicleType;
  // Parsed from m_sVehicleType when the draw list is built.
  EVehicleType m_eVehicleType = EVehicleType::None;
  int32_t m_iWeight = 0;
  // Cumulative bound of the row within its list; nothing uses it.
  int32_t m_iWidth = 0;
};

}  // namespace torvane
