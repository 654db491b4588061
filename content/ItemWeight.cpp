#include "content/ItemWeight.h"

#include <string_view>

#include "core/GameUtility.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/Random.h"

namespace torvane {

// A scene's row gives the kind by name and the weight; the enumeration is
// parsed from the name when the draw list is built.
TORVANE_RECORD_FIELDS(ItemWeight, {"m_sItemType", &ItemWeight::m_sItemType}, {"m_iWeight", &ItemWeight::m_iWeight},
                      {"m_iWidth", &ItemWeight::m_iWidth})

TORVANE_RECORD_FIELDS(CharacterWeight, {"m_sCharacterType", &CharacterWeight::m_sCharacterType},
                      {"m_iWeight", &CharacterWeight::m_iWeight}, {"m_iWidth", &CharacterWeight::m_iWidth})

TORVANE_RECORD_FIELDS(PropWeight, {"m_sPropType", &PropWeight::m_sPropType}, {"m_iWeight", &PropWeight::m_iWeight},
                      {"m_iWidth", &PropWeight::m_iWidth})

TORVANE_RECORD_FIELDS(VehicleWeight, {"m_sVehicleType", &VehicleWeight::m_sVehicleType},
                      {"m_iWeight", &VehicleWeight::m_iWeight}, {"m_iWidth", &VehicleWeight::m_iWidth})

namespace {

// One pass over the rows of any of the four kinds: the row type names its
// string and enumeration members, the label says what was expected.
template <class Row, class E>
void FillRows(std::vector<Row>& pRows, std::vector<E>& pDrawList, std::string Row::*pName, E Row::*pKind,
              const char* sRowType, const char* sKindLabel) {
  for (std::size_t i = 0; i < pRows.size(); ++i) {
    Row& row = pRows[i];
    const std::string& sName = row.*pName;
    // Rows made in code carry their kind and no name.
    if (!sName.empty() && !GameUtility::TryParseEnum(sName, row.*pKind)) {
      row.*pKind = E::None;
      Report(Severity::Error, "ItemWeight",
             Format("{0} row {1}: \"{2}\" is not a {3}; the row draws nothing", sRowType, i, sName, sKindLabel));
    }
    for (int32_t n = 0; n < row.m_iWeight; ++n) pDrawList.push_back(row.*pKind);
  }
}

}  // namespace

void ItemWeight::FillWeightedList(std::vector<ItemWeight>& pRows, std::vector<EItemType>& pDrawList) {
  FillRows(pRows, pDrawList, &ItemWeight::m_sItemType, &ItemWeight::m_eItemType, "ItemWeight", "item type");
}

void CharacterWeight::FillWeightedList(std::vector<CharacterWeight>& pRows, std::vector<ECharacterType>& pDrawList) {
  FillRows(pRows, pDrawList, &CharacterWeight::m_sCharacterType, &CharacterWeight::m_eCharacterType, "CharacterWeight",
           "character type");
}

void PropWeight::FillWeightedList(std::vector<PropWeight>& pRows, std::vector<EPropType>& pDrawList) {
  FillRows(pRows, pDrawList, &PropWeight::m_sPropType, &PropWeight::m_ePropType, "PropWeight", "prop type");
}

void VehicleWeight::FillWeightedList(std::vector<VehicleWeight>& pRows, std::vector<EVehicleType>& pDrawList) {
  FillRows(pRows, pDrawList, &VehicleWeight::m_sVehicleType, &VehicleWeight::m_eVehicleType, "VehicleWeight",
           "vehicle type");
}

std::vector<ECharacterType> CharacterWeight::PickRandomTypes(const std::vector<ECharacterType>& pDrawList, int32_t n) {
  std::vector<ECharacterType> pResult;
  if (pDrawList.empty()) return pResult;
  const int iCount = static_cast<int>(pDrawList.size());
  for (int32_t i = 0; i < n; ++i) {
    const ECharacterType eType = pDrawList[static_cast<std::size_t>(Random::Range(0, iCount))];
    if (eType != ECharacterType::None) pResult.push_back(eType);
  }
  return pResult;
}

}  // namespace torvane
