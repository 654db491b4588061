#include "actors/CharacterGenerator.h"

#include "core/GameUtility.h"
#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<CharacterGenerator, UnitGenerator> CharacterGenerator::s_Registration{{
    {"m_eTeam", &CharacterGenerator::m_eTeam, ParseEnumName<ETeam>},
    {"m_bRandomCache", &CharacterGenerator::m_bRandomCache},
    {"m_pCharacterWeightList", &CharacterGenerator::m_pCharacterWeightList},
}};

const RegisterComponent<CharacterLadderGenerator, CharacterGenerator> CharacterLadderGenerator::s_Registration{{}};

void CharacterGenerator::Awake() {
  UnitGenerator::Awake();
  if (IsRemoved()) return;
  m_pCharacterTypeList.clear();
  CharacterWeight::FillWeightedList(m_pCharacterWeightList, m_pCharacterTypeList);
  if (m_eCondition != EGenerateCondition::None) {
    const std::string sKey = RecordKey('C');
    if (!sKey.empty() && GameUtility::GetPrefBool(sKey)) RemoveSelf();
  }
}

}  // namespace torvane
