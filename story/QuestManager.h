#pragma once
// Owns every quest for the whole run and keeps the player's quest log.

#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "story/Quest.h"
#include "story/StoryEnums.h"

namespace torvane {

class QuestManager : public SingletonComponent<QuestManager> {
 public:
  const char* TypeName() const override { return "QuestManager"; }

  // Every quest the scripts built (Quest::Create puts them here); never shrinks.
  std::map<EQuestType, std::unique_ptr<Quest>> m_pAllQuestDict;
  // The quest log; element 0 is the current quest.
  std::vector<Quest*> m_pPlayerQuestList;
  // The quest started last.
  Quest* m_pLastQuest = nullptr;

 private:
  static const RegisterComponent<QuestManager> s_Registration;
};

}  // namespace torvane
