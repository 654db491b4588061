#include "story/QuestManager.h"

#include <algorithm>

#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/SceneData.h"
#include "core/StringFormat.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "story/DialogueManager.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<QuestManager> QuestManager::s_Registration{{}};

namespace {

using QuestTypeList = std::vector<EQuestType>;

// The save's quest lists; none before the save is there.
QuestTypeList* RunningQuestList() {
  PersistManager* pPersist = PersistManager::Instance();
  return pPersist ? &pPersist->m_pRunningQuestPersistList : nullptr;
}
QuestTypeList* CompleteQuestList() {
  PersistManager* pPersist = PersistManager::Instance();
  return pPersist ? &pPersist->m_pCompleteQuestPersistList : nullptr;
}

bool Contains(const QuestTypeList* pList, EQuestType eQuestType) {
  return pList && std::find(pList->begin(), pList->end(), eQuestType) != pList->end();
}

void AppendOnce(QuestTypeList* pList, EQuestType eQuestType) {
  if (pList && !Contains(pList, eQuestType)) pList->push_back(eQuestType);
}

// Lists may grow while they run (a call registering more), so they are
// walked by index against their current length.
void RunActions(Quest::ActionList* pList) {
  if (!pList) return;
  for (std::size_t i = 0; i < pList->size(); ++i) (*pList)[i]->Invoke();
}

// The scene's way to the quest log while a quest manager runs.
class QuestLogSceneSeam final : public SceneQuestSeam {
 public:
  void StartSceneQuest(EQuestType eQuestType, bool bSilent) override {
    if (QuestManager* pManager = QuestManager::Instance()) pManager->AddQuest(eQuestType, bSilent);
  }
  std::vector<EQuestType> RunningSceneQuests() const override {
    const QuestTypeList* pRunning = RunningQuestList();
    return pRunning ? *pRunning : QuestTypeList();
  }
};
QuestLogSceneSeam s_SceneSeam;

}  // namespace

void QuestManager::Awake() {
  SingletonComponent<QuestManager>::Awake();
  if (!IsInstance()) return;
  SceneData::SetQuestSeam(&s_SceneSeam);
}

void QuestManager::OnDestroy() {
  if (IsInstance()) SceneData::SetQuestSeam(nullptr);
  SingletonComponent<QuestManager>::OnDestroy();
}

void QuestManager::Update() {
  if (IsInstance()) TickQuest();
}

void QuestManager::AddQuest(EQuestType eQuestType, bool bSilent) {
  const auto found = m_pAllQuestDict.find(eQuestType);
  if (found == m_pAllQuestDict.end() || !found->second) {
    Report(Severity::Error, "QuestManager",
           Format("no quest is built for {0}; not started", EnumNames<EQuestType>::ToString(eQuestType)));
    return;
  }
  Quest* pQuest = found->second.get();
  if (std::find(m_pPlayerQuestList.begin(), m_pPlayerQuestList.end(), pQuest) != m_pPlayerQuestList.end()) return;
  if (Contains(CompleteQuestList(), eQuestType)) return;

  // A new start: the countdown arms again and every delay counts from now.
  pQuest->m_bCountdownStarted = false;
  if (pQuest->m_pTimedActionClockList)
    for (const std::unique_ptr<Clock>& pClock : *pQuest->m_pTimedActionClockList)
      if (pClock) pClock->Restart();

  pQuest->SetQuestText(pQuest->m_sName);

  // Conditions may act on their own, so those before a failing one stay run.
  if (Quest::ConditionList* pConditions = pQuest->m_pConditionList.get()) {
    for (std::size_t i = 0; i < pConditions->size(); ++i) {
      if ((*pConditions)[i]->Invoke()) continue;
      // A quest restored from the save is held, waiting, in the log.
      if (Contains(RunningQuestList(), eQuestType)) {
        pQuest->m_eQuestState = EQuestState::None;
        m_pPlayerQuestList.push_back(pQuest);
      }
      return;
    }
  }

  if (Quest::ActionList* pTimed = pQuest->m_pTimedActionList.get()) {
    for (std::size_t i = 0; i < pTimed->size(); ++i) {
      const Quest::ClockList& pClocks = *pQuest->m_pTimedActionClockList;
      if (i < pClocks.size() && !pClocks[i]) (*pTimed)[i]->Invoke();
    }
  }

  AppendOnce(RunningQuestList(), eQuestType);
  pQuest->m_eQuestState = EQuestState::Running;
  m_pPlayerQuestList.push_back(pQuest);

  // Quests held in state None go behind the others, in one pass of as many
  // steps as the log is long.
  const std::size_t iSteps = m_pPlayerQuestList.size();
  for (std::size_t i = 0; i < iSteps && i < m_pPlayerQuestList.size(); ++i) {
    Quest* pHeld = m_pPlayerQuestList[i];
    if (pHeld->m_eQuestState != EQuestState::None) continue;
    m_pPlayerQuestList.erase(m_pPlayerQuestList.begin() + static_cast<std::ptrdiff_t>(i));
    m_pPlayerQuestList.push_back(pHeld);
  }

  m_pLastQuest = pQuest;

  if (!bSilent) {
    // Shown when the current conversation or narration ends; replaces what
    // was waiting there.
    if (DialogueManager* pDialogue = DialogueManager::Instance())
      pDialogue->m_pDialogueFinishAction.Bind({this, &QuestManager::ShowQuestUI}, pQuest);
  }
}

void QuestManager::TickQuest() {
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pPlayer) return;

  // Backwards, so that a completion removes only what was walked; quests
  // added meanwhile are first evaluated next frame.
  for (std::size_t iIndex = m_pPlayerQuestList.size(); iIndex-- > 0;) {
    if (iIndex >= m_pPlayerQuestList.size()) continue;
    Quest* pQuest = m_pPlayerQuestList[iIndex];
    if (pQuest->m_eQuestState == EQuestState::Failure) continue;

    if (Quest::ActionList* pTimed = pQuest->m_pTimedActionList.get()) {
      for (std::size_t i = 0; i < pTimed->size(); ++i) {
        Quest::ClockList& pClocks = *pQuest->m_pTimedActionClockList;
        if (i < pClocks.size() && pClocks[i] && pClocks[i]->FireOnce()) (*pTimed)[i]->Invoke();
      }
    }

    if (Quest::ObjectiveList* pObjectives = pQuest->m_pObjectiveList.get()) {
      for (std::size_t i = 0; i < pObjectives->size(); ++i) {
        const EQuestState eResult = (*pObjectives)[i]->Invoke();
        if (eResult == EQuestState::Running) continue;
        // The first check decides the state; later ones can only fail it.
        if (i == 0 || eResult == EQuestState::Failure) pQuest->m_eQuestState = eResult;
      }
    }

    if (pQuest->m_eQuestState == EQuestState::Failure) {
      RunActions(pQuest->m_pFailureActionList.get());
    } else if (pQuest->m_eQuestState == EQuestState::Complete) {
      CompleteQuest(pQuest, iIndex);
    }
  }
}

void QuestManager::CompleteQuest(Quest* pQuest, std::size_t iIndex) {
  pQuest->m_pMarkUnit.Reset();
  if (m_pLastQuest) m_pLastQuest->m_pMarkUnit.Reset();
  // The quest's own place: this frame's actions may have moved it.
  if (iIndex >= m_pPlayerQuestList.size() || m_pPlayerQuestList[iIndex] != pQuest) {
    const auto found = std::find(m_pPlayerQuestList.begin(), m_pPlayerQuestList.end(), pQuest);
    iIndex = static_cast<std::size_t>(found - m_pPlayerQuestList.begin());
  }
  if (iIndex < m_pPlayerQuestList.size())
    m_pPlayerQuestList.erase(m_pPlayerQuestList.begin() + static_cast<std::ptrdiff_t>(iIndex));
  if (!m_pPlayerQuestList.empty()) {
    Quest* pFirst = m_pPlayerQuestList.front();
    pFirst->SetQuestText(pFirst->m_sName);
  }
  if (QuestTypeList* pRunning = RunningQuestList())
    pRunning->erase(std::remove(pRunning->begin(), pRunning->end(), pQuest->m_eQuestType), pRunning->end());
  AppendOnce(CompleteQuestList(), pQuest->m_eQuestType);
  // The actions find the quest out of the log and completed in the save.
  RunActions(pQuest->m_pCompleteActionList.get());
}

bool QuestManager::IsCurrentQuest(const Quest* pQuest) const {
  if (m_pPlayerQuestList.empty()) return false;
  // TODO(quest panel): also true while the quest panel is open.
  return m_pPlayerQuestList.front() == pQuest;
}

void QuestManager::ShowQuestUI(Quest* pQuest) {
  if (!pQuest) return;
  if (!pQuest->m_bHiddenPopMessage) {
    if (UIManager* pUI = UIManager::Instance()) {
      if (IsCurrentQuest(pQuest))
        pUI->ShowPopMessage(pQuest->m_sName);
      else
        pUI->ShowPopMessage(StringFormat::Format(Translation::HasBeenAddedToTheTaskLog(), pQuest->m_sName));
    }
  }
  pQuest->SetQuestText(pQuest->m_sName);
}

void QuestManager::AddArmyExp(int32_t iAmount) {
  PlayerProfile& profile = PlayerProfile::Instance();
  profile.SetArmyExp(profile.GetArmyExp() + iAmount);
}

}  // namespace torvane
