#include "actors/PropGenerator.h"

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

}  // namespace torvane
