/*
 * Picks what a talk leads to, runs the end actions of dialogue nodes and tracks whether a
 * narration is showing. Quest starts go through the quest manager, which binds its pop message to
 * m_pDialogueFinishAction; NarratFinish then runs and drops that binding. Managers are looked up
 * at each use, and a missing one skips its step.
 */
#include "story/DialogueManager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "platform/EnumNames.h"
#include "story/QuestManager.h"
#include "story/StoryEnums.h"

namespace torvane {

const RegisterComponent<DialogueManager> DialogueManager::s_Registration{{}};

namespace {

// The parts point into sText, so its characters must outlive them. There is at least one part, so
// front() is valid: "Q_GuideA" gives "Q" and "GuideA", an empty text gives one empty part.
std::vector<std::string_view> SplitParts(std::string_view sText) {
  std::vector<std::string_view> pParts;
  std::size_t iStart = 0;
  for (;;) {
    const std::size_t iEnd = sText.find('_', iStart);
    pParts.push_back(sText.substr(iStart, iEnd == std::string_view::npos ? std::string_view::npos : iEnd - iStart));
    if (iEnd == std::string_view::npos) return pParts;
    iStart = iEnd + 1;
  }
}

bool IsListed(const std::vector<EQuestType>& pList, EQuestType eQuestType) {
  return std::find(pList.begin(), pList.end(), eQuestType) != pList.end();
}

void SaveAll() {
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
}

void AddQuest(EQuestType eQuestType) {
  if (QuestManager* pQuests = QuestManager::Instance()) pQuests->AddQuest(eQuestType);
}

}  // namespace

void DialogueManager::ShowTalk(Character* pCharacter) {
  // Set before the checks below, so a character that is no role clears the role of the previous
  // talk.
  m_pTalkRole = dynamic_cast<Role*>(pCharacter);
  if (!pCharacter || !pCharacter->m_pInitialData || !pCharacter->m_pInitialData->m_pTalkList) return;
  PersistManager* pPersist = PersistManager::Instance();

  ChoiceEntry* pTaken = nullptr;
  for (ChoiceEntry& entry : *pCharacter->m_pInitialData->m_pTalkList) {
    if (const std::optional<EQuestType> eQuest = EnumNames<EQuestType>::ParseIgnoreCase(entry.m_sName)) {
      // With GuideA completed, a list of GuideA then GuideB goes on to GuideB. Without a save no
      // quest counts as taken, and a quest entry's own condition is not looked at.
      if (pPersist && (IsListed(pPersist->m_pCompleteQuestPersistList, *eQuest) ||
                       IsListed(pPersist->m_pRunningQuestPersistList, *eQuest)))
        continue;
      AddQuest(*eQuest);
      // Comes after the start, so the running list being saved already names the quest if it did
      // start.
      SaveAll();
      pTaken = &entry;
      break;
    }
    // An entry without a condition is taken at once, so entries behind it are not reached.
    if (entry.m_pCondition && !entry.m_pCondition->Invoke()) continue;
    pTaken = &entry;
    break;
  }
  if (!pTaken) return;
  // TODO(dialogue graphs): fetch the graph named by the entry, run the
  // entry's action and open the talk panel on the graph's entry node. No
  // graph can be found yet, so the talk ends here.
}

void DialogueManager::CallBackAction(const std::string& sEndAction) {
  if (!sEndAction.empty()) EndMethod(sEndAction);
}

void DialogueManager::EndMethod(const std::string& sEndAction) {
  const std::vector<std::string_view> pParts = SplitParts(sEndAction);
  const std::string_view sKeyword = pParts.front();
  if (sKeyword == "SaveGame") {
    SaveAll();
  } else if (sKeyword == "Q") {
    if (pParts.size() < 2) return;
    // No quest type name contains '_', so the second part holds the whole name; further parts are
    // ignored.
    const std::optional<EQuestType> eQuest = EnumNames<EQuestType>::ParseIgnoreCase(pParts[1]);
    if (!eQuest) return;
    AddQuest(*eQuest);
    SaveAll();
  }
  // TODO(dialogue keywords): the behaviour-tree, recruiting, dismissing,
  // inn and shop keywords come with the talk panel and the menus they open.
}

void DialogueManager::ShowTalkCore(const AssetPath& pDialogueContainer, int32_t iNodeId) {
  m_pTalkDialogue = pDialogueContainer;
  m_iTalkNodeId = iNodeId;
  m_bNarratIsFinish = false;
}

void DialogueManager::NarratFinish() {
  // Set first, so the callback already sees the narration as over.
  m_bNarratIsFinish = true;
  if (m_pDialogueFinishAction.HasAction()) {
    m_pDialogueFinishAction.Invoke();
    m_pDialogueFinishAction.Clear();
  }
}

void DialogueManager::EndConversation(int32_t iSpeakerId, int32_t iOtherSpeakerId, bool bSceneSwitch) {
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager) return;
  pGameManager->m_pMatchSettleDataDict.erase(iSpeakerId);
  pGameManager->m_pMatchSettleDataDict.erase(iOtherSpeakerId);
  if (bSceneSwitch) pGameManager->StartCoroutine(pGameManager->ReloadWorld(1.0f));
}

int32_t DialogueManager::RenewMateId(Role* pRole) {
  if (!pRole) return 0;
  PersistManager* pPersist = PersistManager::Instance();
  if (!pPersist) return pRole->m_iId;
  // The record is keyed by the old id, so it has to go before the id changes.
  if (GameManager* pGameManager = GameManager::Instance) pGameManager->m_pMatchSettleDataDict.erase(pRole->m_iId);
  pRole->m_iId = pPersist->GeneratorMateId();
  return pRole->m_iId;
}

}  // namespace torvane
