#include "match/MatchConditionGenerator.h"

#include "core/GameManager.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"

namespace torvane {

const RegisterComponent<MatchConditionGenerator> MatchConditionGenerator::s_Registration{{
    {"m_eMatchConditionFinish", &MatchConditionGenerator::m_eMatchConditionFinish, ParseEnumName<EMatchCondition>},
}};

void MatchConditionGenerator::Awake() {
  // The battle's mode is the level selection's, kept by the game manager;
  // without one the battle has no mode (None).
  const GameManager* pGameManager = GameManager::Instance;
  const EMatchCondition eMode = pGameManager ? pGameManager->m_eMatchConditionFinish : EMatchCondition::None;
  if (eMode != m_eMatchConditionFinish) gameObject()->SetActive(false);
}

}  // namespace torvane
