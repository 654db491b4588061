#pragma once
// Level objects bound to quests. A quest-complete point marks where a quest
// of its type is completed; a quest-activated object is switched by the quest
// manager when its quest starts. Both join the match's per-quest maps and
// leave them when they go.

#include "actors/Unit.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "story/StoryEnums.h"

namespace torvane {

class QuestCompletePoint : public Unit {
  TORVANE_COMPONENT(QuestCompletePoint)

  EQuestType m_eQuestType = EQuestType::None;

 protected:
  // Joins the match's map at start.
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<QuestCompletePoint, Unit> s_Registration;
};

class QuestActiveGo : public Component {
  TORVANE_COMPONENT(QuestActiveGo)

  EQuestType m_eQuestType = EQuestType::None;

 protected:
  // Joins the match's map at wake-up, so the quests found at start see it.
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<QuestActiveGo> s_Registration;
};

}  // namespace torvane
