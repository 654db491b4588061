/*
 * Enters each quest in the quest manager's map as it is built, keeps timed actions paired with
 * their clocks and works out the shown text.
 */
#include "story/Quest.h"

#include "core/StringFormat.h"
#include "core/Translation.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "story/QuestManager.h"

namespace torvane {

Quest* Quest::Create(EQuestType eQuestType) {
  QuestManager* pManager = QuestManager::Instance();
  if (!pManager) {
    Report(Severity::Error, "Quest",
           Format("no quest manager to hold the quest {0}", EnumNames<EQuestType>::ToString(eQuestType)));
    return nullptr;
  }
  // One lookup both reserves the slot and detects a duplicate, leaving the existing quest
  // untouched.
  auto [found, bAdded] = pManager->m_pAllQuestDict.try_emplace(eQuestType, nullptr);
  if (!bAdded) {
    Report(Severity::Error, "Quest",
           Format("the quest {0} is built twice", EnumNames<EQuestType>::ToString(eQuestType)));
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  found->second.reset(new Quest(eQuestType));
  return found->second.get();
}

void Quest::AppendTimed(std::unique_ptr<ActionCall> pAction, float fDelay) {
  // Both lists must grow together, as the quest manager pairs them by index: a null clock means
  // run at the start.
  Append(m_pTimedActionList, std::move(pAction));
  // A new clock counts as already fired: it cannot fire before the quest has
  // been started and its clocks restarted.
  Append(m_pTimedActionClockList, fDelay == 0.0f ? std::unique_ptr<Clock>() : std::make_unique<Clock>(fDelay));
}

void Quest::SetQuestText(const std::string& sText) {
  if (m_eQuestState == EQuestState::WaitingReport && !m_bHideWaitingReport)
    m_sShowText = StringFormat::Format(Translation::NameForShowComplete(), sText);
  else
    m_sShowText = sText;
}

}  // namespace torvane
