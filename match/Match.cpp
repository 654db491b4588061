#include "match/Match.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Role.h"
#include "core/ActionClock.h"
#include "core/GameManager.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "menus/ChoosePartnerPanel.h"
#include "platform/GameObject.h"

namespace torvane {

namespace {
constexpr ETeam kTeamKeys[] = {ETeam::None, ETeam::TeamA, ETeam::TeamB};
}  // namespace

// ---- MatchBase --------------------------------------------------------------

void MatchBase::InitData() {
  for (ETeam eTeam : kTeamKeys) {
    m_pAllCharacterDict.try_emplace(eTeam);
    m_pInvisibleCharacterDict.try_emplace(eTeam);
  }
}

std::vector<Character*>& MatchBase::RefreshUsableCharacterList(ETeam eTeam, bool bMates, bool bIncludeInvisible) {
  m_pResultCharacterList.clear();
  for (const auto& [eKey, pList] : m_pAllCharacterDict) {
    if ((eKey == eTeam) == bMates)
      m_pResultCharacterList.insert(m_pResultCharacterList.end(), pList.begin(), pList.end());
  }
  if (!bIncludeInvisible) {
    const auto found = m_pInvisibleCharacterDict.find(eTeam);
    if (found != m_pInvisibleCharacterDict.end() && !found->second.Empty())
      std::erase_if(m_pResultCharacterList, [&](Character* p) { return found->second.Contains(p); });
  }
  return m_pResultCharacterList;
}

Character* MatchBase::FindSpecialCharacter(ESpecialCharacter eSpecialCharacter) const {
  for (ETeam eTeam : kTeamKeys) {
    const auto found = m_pAllCharacterDict.find(eTeam);
    if (found == m_pAllCharacterDict.end()) continue;
    for (Character* pCharacter : found->second)
      if (pCharacter->m_pInitialData && pCharacter->m_pInitialData->m_eSpecialCharacter == eSpecialCharacter)
        return pCharacter;
  }
  return nullptr;
}

// ---- Match ------------------------------------------------------------------

const RegisterComponent<Match> Match::s_Registration{"Match", {}};

Match::Match() = default;
Match::~Match() = default;

void Match::Awake() {
  ResourceCache::UnloadUnused();
  if (Instance) {
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  m_pAllDropThingList = std::make_unique<OrderedSet<DropThing*>>();
}

void Match::Start() {
  if (Instance != this) return;
  ChoosePartnerPanel::m_iSelectedId = 0;
  if (GameManager* pGameManager = GameManager::Instance) {
    if (pGameManager->m_pPointSaveClock) pGameManager->m_pPointSaveClock->Restart();
    if (pGameManager->m_pAutoSaveClock) pGameManager->m_pAutoSaveClock->Restart();
    pGameManager->m_pMatchSettleDataDict.clear();
    const bool bLargeMap = pGameManager->m_iSceneNumberName == StaticInfo::LargeMapSceneId;
    StaticInfo::FOV = bLargeMap ? 10.0f : 60.0f;
    StaticInfo::StatetInfoImageDistance = bLargeMap ? 30.0f : 5.0f;
  } else {
    StaticInfo::FOV = 60.0f;
    StaticInfo::StatetInfoImageDistance = 5.0f;
  }
  InitData();
  StartDelay();
}

void Match::StartDelay() { m_eMatchState = EMatchState::Start; }

void Match::Update() {
  if (m_eMatchState != EMatchState::Start) return;
  TickActionClocks();
}

void Match::TickActionClocks() {
  // Actions may arm, stop, make or destroy clocks: walk the clocks registered
  // when the tick began, skipping any that left the set meanwhile (a clock
  // destroyed during the walk takes itself out of it).
  m_pActionClockTickList.assign(m_pActionClockBaseHashSet.begin(), m_pActionClockBaseHashSet.end());
  for (ActionClockBase* pClock : m_pActionClockTickList) {
    if (!m_pActionClockBaseHashSet.Contains(pClock)) continue;
    if (pClock->FireOnce()) pClock->Invoke();
  }
  m_pActionClockTickList.clear();
  for (ActionClockBase* pClock : m_pActionClockCleanHashSet) m_pActionClockBaseHashSet.Remove(pClock);
  m_pActionClockCleanHashSet.Clear();
}

void Match::OnDestroy() {
  if (Instance != this) return;
  m_pAllCharacterDict.clear();
  m_pInvisibleCharacterDict.clear();
  m_pAllNoOwnerItemHashSet.Clear();
  m_pCharacterPoolDict.clear();
  m_pItemTypePoolDict.clear();
  m_pActionClockBaseHashSet.Clear();
  m_pActionClockCleanHashSet.Clear();
  m_pAllDropThingList.reset();
  Instance = nullptr;
}

}  // namespace torvane
