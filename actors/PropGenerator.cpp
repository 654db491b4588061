/*
 * Draws a prop kind from a list weighted at Awake, instantiates the template for that kind and
 * links its first Unit to the generator.
 */
#include "actors/PropGenerator.h"

#include "actors/Unit.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"

namespace torvane {

const RegisterComponent<PropGenerator, UnitGenerator> PropGenerator::s_Registration{{
    {"m_pPropWeightList", &PropGenerator::m_pPropWeightList},
}};

void PropGenerator::Awake() {
  UnitGenerator::Awake();
  if (IsRemoved()) return;
  m_pPropTypeList.clear();
  PropWeight::FillWeightedList(m_pPropWeightList, m_pPropTypeList);
}

void PropGenerator::Generate() {
  EPropType eType = EPropType::None;
  if (!PickType(m_pPropTypeList, eType)) return;
  // TakeSingleton runs before the None test, and a kind it refuses is not replaced by another draw
  // here.
  if (!TakeSingleton(m_pSingletonPropHashSet, eType) || eType == EPropType::None) return;
  GameObject* pObject = InstantiateAtSpawn(Format("Prop/{0}", EnumToString(eType)));
  if (!pObject) return;
  if (Unit* pUnit = pObject->GetComponent<Unit>()) AddToGenerator(pUnit);
}

}  // namespace torvane
