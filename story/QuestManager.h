#pragma once
// Owns every quest for the whole run and keeps the player's quest log. It
// starts quests on request, evaluates the log once per frame while a battle
// with a player runs, completes or fails them, and keeps the save's running
// and completed quest lists in step with the log.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "story/Quest.h"
#include "story/StoryEnums.h"

namespace torvane {

class QuestManager : public SingletonComponent<QuestManager> {
  TORVANE_COMPONENT(QuestManager)

  // Starts the quest of that type. A quest in the log already, or one the
  // save lists as completed, is left alone. Otherwise its delay clocks are
  // restarted and its start conditions run in order, stopping at the first
  // that fails: then the quest does not start, except that a quest the save
  // lists as running is held in the log in state None. A started quest runs
  // its undelayed timed actions, is recorded as running in the save and
  // joins the log. Unless bSilent, its pop message and quest text are left to
  // show when the current conversation or narration finishes. A type without
  // a built quest is refused with a message.
  void AddQuest(EQuestType eQuestType, bool bSilent);
  void AddQuest(EQuestType eQuestType) { AddQuest(eQuestType, false); }

  // Evaluates the log, last quest first, while a battle with a player runs:
  // due delayed actions, then every objective check. A completed quest
  // leaves the log and moves from the save's running list to its completed
  // list before its completion actions run; a failed one runs its failure
  // actions once and stays in the log, skipped from then on.
  void TickQuest();

  // The pop message and the quest text of a newly started quest.
  void ShowQuestUI(Quest* pQuest);
  // The quest is first in the log (or the quest panel, once there is one,
  // is open).
  bool IsCurrentQuest(const Quest* pQuest) const;

  // Adds to the army experience of the profile (stored at once).
  void AddArmyExp(int32_t iAmount);

  // Every quest the scripts built (Quest::Create puts them here); never shrinks.
  std::map<EQuestType, std::unique_ptr<Quest>> m_pAllQuestDict;
  // The quest log; element 0 is the current quest.
  std::vector<Quest*> m_pPlayerQuestList;
  // The quest started last.
  Quest* m_pLastQuest = nullptr;

 protected:
  // Becomes the one quest manager and lets the battle scenes start quests
  // through it (the save's running quests, then the level's own).
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void CompleteQuest(Quest* pQuest, std::size_t iIndex);

  static const RegisterComponent<QuestManager> s_Registration;
};

}  // namespace torvane
