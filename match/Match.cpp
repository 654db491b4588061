#include "match/Match.h"

#include <algorithm>
#include <string>

#include "actors/Character.h"
#include "actors/CharacterGenerator.h"
#include "actors/PropGenerator.h"
#include "actors/Role.h"
#include "actors/VehicleGenerator.h"
#include "combat/LevelUp.h"
#include "content/ItemGenerator.h"
#include "content/TreasureBox.h"
#include "core/ActionClock.h"
#include "core/AssetPathTool.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/ResourceCache.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "core/StaticInfo.h"
#include "menus/ChoosePartnerPanel.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Transform.h"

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

const RegisterComponent<Match> Match::s_Registration{{}};

Match::Match() = default;
Match::~Match() = default;

void Match::Awake() {
  ResourceCache::UnloadUnused();
  // Single-instance kinds count per battle.
  CharacterGenerator::m_pSingletonCharacterHashSet.clear();
  ItemGenerator::m_pSingletonItemHashSet.clear();
  PropGenerator::m_pSingletonPropHashSet.clear();
  VehicleGenerator::m_pSingletonVehicleHashSet.clear();
  if (Instance) {
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  m_pAllDropThingList = std::make_unique<OrderedSet<DropThing*>>();
  m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("Common/TreasureBox");
  m_pLevelUpPool = std::make_shared<UnitPool<LevelUp>>(AssetPathTool::GetProjectilePath("LevelUp"));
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

void Match::StartDelay() {
  MatchReady();
  m_eMatchState = EMatchState::Start;
}

void Match::MatchReady() {
  StaticInfo::PlayerId = PlayerProfile::Instance().m_iPlayerId;
  GameManager* pGameManager = GameManager::Instance;
  const SceneData* pSceneData = SceneData::Instance();
  if (pSceneData) m_fRoundEndTime = pSceneData->m_fRoundEndTime;
  if (pGameManager && pSceneData && pGameManager->m_iMatchAICount == -1)
    pGameManager->m_iMatchAICount = pSceneData->m_iMatchDefaultAICount;

  // The scene's roster pair for the two sides; a player's first battles get
  // the first pair, some scenes always give team A the second list.
  m_pTeamARosterList.clear();
  m_pTeamBRosterList.clear();
  const SceneDataManager* pSceneTable = SceneDataManager::Instance();
  const std::string sScene = pGameManager ? pGameManager->m_sSceneName : std::string();
  const std::vector<SceneDataEntity>* pEntities =
      pSceneTable ? pSceneTable->m_pSceneDataEntityDict.Find(sScene) : nullptr;
  if (pSceneTable && (!pEntities || pEntities->empty())) {
    Report(Severity::Error, "Match",
           Format("scene \"{0}\" has no roster pairs; both sides' rosters stay empty", sScene));
  } else if (pEntities) {
    const int32_t iPlayed = PlayerPrefs::GetInt(StaticInfo::PlayedCount);
    size_t iEntity = static_cast<size_t>(Random::Range(0, static_cast<int>(pEntities->size())));
    if (iPlayed <= 1 || (sScene == "FrozenFortress_14" && iPlayed <= 3) || (sScene == "Wasteland_22" && iPlayed <= 7))
      iEntity = 0;
    const SceneDataEntity& entity = (*pEntities)[iEntity];
    const bool bSwapSides = Random::Range(0, 2) != 0;
    const bool bFixedSides = sScene == "JapaneseStreet_15" || sScene == "Wasteland_22" ||
                             (sScene == "MedievalVillage_16" && iPlayed <= 3);
    const bool bTeamATakesSecond = bFixedSides || bSwapSides;
    m_pTeamARosterList = bTeamATakesSecond ? entity.m_pCharacterTypeListB : entity.m_pCharacterTypeListA;
    m_pTeamBRosterList = bTeamATakesSecond ? entity.m_pCharacterTypeListA : entity.m_pCharacterTypeListB;
  }

  // A level selection's per-team counts and kinds serve one battle; the
  // next one uses the scene's rosters again unless chosen anew.
  if (pGameManager) {
    pGameManager->m_iLevelSelectTeamACount = -1;
    pGameManager->m_iLevelSelectTeamBCount = -1;
    pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::None;
    pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::None;
  }
  // The match object stands on the level's start point and faces its way.
  if (CameraManager* pRig = CameraManager::Instance()) pRig->SetCameraX(transform()->eulerAngles().y);
  // The quality preset hides the level's blocks, which the scene settings
  // count in their own first-frame hook; applied now, the blocks would be
  // hidden before they are counted and never shown again. So the first
  // running frame applies it, once every first-frame hook has run.
  m_bApplyQualityLevel = true;
}

void Match::Revive(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                   std::shared_ptr<std::vector<std::shared_ptr<StackItem>>> pStackItemList) {
  // The place: where the given position says until the level's flags place
  // revivals; in the kill-all mode next to the first living team A fighter.
  Vector3 vPlace = vPosition;
  const GameManager* pGameManager = GameManager::Instance;
  if (pGameManager && pGameManager->m_eMatchConditionFinish == EMatchCondition::KillAll) {
    const auto found = m_pAllCharacterDict.find(ETeam::TeamA);
    if (found != m_pAllCharacterDict.end()) {
      for (Character* pCharacter : found->second) {
        if (!pCharacter || pCharacter->IsDie()) continue;
        vPlace = pCharacter->LocalPosCache();
        break;
      }
    }
  }
  const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eCharacterType);
  if (!pInitial) {
    Report(Severity::Error, "Match",
           Format("no definition to revive character {0} of kind {1:D}", iId, eCharacterType));
    return;
  }
  auto found = m_pCharacterPoolDict.find(pInitial->m_eAssetCharacterType);
  if (found == m_pCharacterPoolDict.end() || !found->second) found = m_pCharacterPoolDict.find(eCharacterType);
  if (found == m_pCharacterPoolDict.end() || !found->second) {
    Report(Severity::Error, "Match",
           Format("no character pool to revive character {0} of kind {1:D}", iId, eCharacterType));
    return;
  }
  Character* pCharacter = found->second->TakeInactive(0.0f);
  if (!pCharacter) return;
  pCharacter->Init(iId, eCharacterType, eTeam, vPlace, qRotation, true, false, pStackItemList.get(), nullptr, false,
                   false);
}

void Match::Update() {
  if (m_eMatchState != EMatchState::Start) return;
  if (m_bApplyQualityLevel) {
    m_bApplyQualityLevel = false;
    GameSettings::Instance().ApplyQualityLevel();
  }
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
  m_pTreasureBoxPool.reset();
  m_pLevelUpPool.reset();
  m_pActionClockBaseHashSet.Clear();
  m_pActionClockCleanHashSet.Clear();
  m_pAllDropThingList.reset();
  Instance = nullptr;
}

}  // namespace torvane
