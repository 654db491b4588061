/*
 * Applies a level's settings when the scene wakes and then switches scene objects on and off while
 * it runs. Awake hides the delayed objects, starts their clocks and lets GameManager's
 * level-select values override the scene's; Start then measures the blocks. Update fires elapsed
 * delays, starts the quests once, and on every 21st frame has CheckBlocks compare the blocks with
 * the player's position. Physics, light and distance blocks share PrepareBlock and SwitchBlock and
 * differ in the test passed in, while trigger blocks are handled apart and leave their lists once
 * shown.
 */
#include "core/SceneData.h"

#include <algorithm>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/SceneDataManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "ui/UIManager.h"

namespace torvane {

// Binds the scene's field names to members. Block counts, check positions, clocks and the trigger
// lists are absent because Awake, Start or AddToTriggerPhysicsBlockList fills them at run time.
const RegisterComponent<SceneData> SceneData::s_Registration{{
    {"m_iMatchDefaultAICount", &SceneData::m_iMatchDefaultAICount},
    {"m_eMatchConditionFinish", &SceneData::m_eMatchConditionFinish, ParseEnumName<EMatchCondition>},
    {"m_fRoundEndTime", &SceneData::m_fRoundEndTime},
    {"m_iPhysicsBlockQualityLevel", &SceneData::m_iPhysicsBlockQualityLevel},
    {"m_pPhysicsBlockList", &SceneData::m_pPhysicsBlockList},
    {"m_iLightBlockQualityLevel", &SceneData::m_iLightBlockQualityLevel},
    {"m_pLightBlockList", &SceneData::m_pLightBlockList},
    {"m_pDistanceActiveList", &SceneData::m_pDistanceActiveList},
    {"m_pTimeActiveList", &SceneData::m_pTimeActiveList},
    {"m_pRandomActiveList", &SceneData::m_pRandomActiveList},
    {"m_pRandomActiveTimeList", &SceneData::m_pRandomActiveTimeList},
    {"m_pTankArray", &SceneData::m_pTankArray},
    {"m_pFlagArray", &SceneData::m_pFlagArray},
    {"m_pHorseArray", &SceneData::m_pHorseArray},
    {"m_pItemGeneratorArray", &SceneData::m_pItemGeneratorArray},
    {"m_sQuestType", &SceneData::m_sQuestType},
    {"m_pMaterialList", &SceneData::m_pMaterialList},
    {"m_pSimpleShader", &SceneData::m_pSimpleShader},
    {"m_pLitShader", &SceneData::m_pLitShader},
}};

// What a block's entry in the scene gives; the rest is set on the first frame.
TORVANE_RECORD_FIELDS(PhysicsBlock, {"m_pDisableObjectArray", &PhysicsBlock::m_pDisableObjectArray},
                      {"m_pCheckPointArray", &PhysicsBlock::m_pCheckPointArray},
                      {"m_fRetainEnableTime", &PhysicsBlock::m_fRetainEnableTime})

TORVANE_RECORD_FIELDS_OF(DistanceActive, PhysicsBlock, {"m_fOutSqrDistance", &DistanceActive::m_fOutSqrDistance})

TORVANE_RECORD_FIELDS(TimeActive, {"m_pGameObject", &TimeActive::m_pGameObject}, {"m_fTime", &TimeActive::m_fTime})

namespace {

void SetActive(const Ref<GameObject>& pObject, bool bActive) {
  if (pObject) pObject->SetActive(bActive);
}

// The first iCount objects on, the rest off; -1 leaves the scene's choice.
void ApplyLevelSelectCount(const std::vector<Ref<GameObject>>& pArray, int32_t iCount) {
  // With five objects and iCount 2, indices 0 and 1 go on and 2 to 4 go off; 0 turns all of them
  // off. The index is widened to a signed type so that a negative count is not converted to a huge
  // unsigned one.
  if (iCount == -1) return;
  for (size_t i = 0; i < pArray.size(); ++i) SetActive(pArray[i], static_cast<int64_t>(i) < iCount);
}

// Readies a block for SwitchBlock. A block without objects returns early and keeps its object
// length of 0, which is the value SwitchBlock skips on.
template <class Block>
void PrepareBlock(Block& block) {
  if (block.m_pDisableObjectArray.empty()) return;
  block.m_pClockArray.assign(block.m_pDisableObjectArray.size(), Clock(block.m_fRetainEnableTime));
  block.m_pCheckPosArray.clear();
  // Positions are copied once, so a check point that moves later is still tested at its first
  // place. Empty references are dropped; if none remain, the length is 0 and the block counts as
  // seen at each check.
  for (const Ref<Transform>& pPoint : block.m_pCheckPointArray)
    if (pPoint) block.m_pCheckPosArray.push_back(pPoint->position());
  block.m_iCheckPointLength = static_cast<int32_t>(block.m_pCheckPosArray.size());
  block.m_iDisableObjectLength = static_cast<int32_t>(block.m_pDisableObjectArray.size());
  // Objects are taken to be on already. SwitchBlock turns them on only after the block has first
  // gone unseen, so an object the scene left off stays off until then.
  block.m_bActive = true;
}

// One block by the counting test: any check point counting (or none to
// test) keeps everything on and the clocks fresh; otherwise objects whose
// retain time has passed go off.
template <class Block, class Counts>
void SwitchBlock(Block& block, Counts&& fnCounts) {
  if (block.m_iDisableObjectLength == 0) return;
  bool bSeen = block.m_iCheckPointLength == 0;
  // Stops at the first check point that counts, which saves the remaining line casts.
  for (int32_t i = 0; !bSeen && i < block.m_iCheckPointLength; ++i)
    bSeen = fnCounts(block, block.m_pCheckPosArray[static_cast<size_t>(i)]);
  if (bSeen) {
    // Restarting at each check that sees the block makes the retain time run from the last
    // sighting, not the first.
    for (int32_t i = 0; i < block.m_iDisableObjectLength; ++i) block.m_pClockArray[static_cast<size_t>(i)].Restart();
    if (!block.m_bActive) {
      block.m_bActive = true;
      for (int32_t i = 0; i < block.m_iDisableObjectLength; ++i)
        SetActive(block.m_pDisableObjectArray[static_cast<size_t>(i)], true);
    }
    return;
  }
  for (int32_t i = 0; i < block.m_iDisableObjectLength; ++i)
    if (block.m_pClockArray[static_cast<size_t>(i)].IsElapsed())
      SetActive(block.m_pDisableObjectArray[static_cast<size_t>(i)], false);
  // Cleared at the first unseen check, even while retained objects are still on. The next sighting
  // therefore switches the whole block on again, including objects that had already gone off.
  block.m_bActive = false;
}

// A negative count is treated as 0 and a count above the list's size is cut to it, so a list that
// has shrunk since Start is not read past its end.
template <class Block, class Counts>
void SwitchBlocks(std::vector<Block>& pBlockList, int32_t iCount, Counts&& fnCounts) {
  // Counted on the first frame; blocks added later are not managed.
  const size_t iEnd = std::min(static_cast<size_t>(iCount < 0 ? 0 : iCount), pBlockList.size());
  for (size_t i = 0; i < iEnd; ++i) SwitchBlock(pBlockList[i], fnCounts);
}

// True when no collider on the ground layers crosses the segment; trigger colliders are ignored
// and do not hide anything.
bool NoGroundBetween(Vector3 vFrom, Vector3 vTo) {
  return !Physics::Linecast(vFrom, vTo, StaticInfo::GroundLayerMask, QueryTriggerInteraction::Ignore);
}

}  // namespace

void SceneData::Awake() {
  SingletonComponent<SceneData>::Awake();
  // Awake, Start and Update all stop here for a component that is not the singleton instance, so a
  // duplicate does not switch the scene's objects.
  if (!IsInstance()) return;

  for (TimeActive& entry : m_pTimeActiveList) {
    entry.m_pClock.emplace(entry.m_fTime);
    entry.m_pClock->Restart();
    SetActive(entry.m_pGameObject, false);
  }

  m_pRandomActiveClockList.clear();
  for (float fDelay : m_pRandomActiveTimeList) {
    m_pRandomActiveClockList.emplace_back(fDelay);
    m_pRandomActiveClockList.back().Restart();
  }
  for (const Ref<GameObject>& pObject : m_pRandomActiveList) SetActive(pObject, false);
  // Only the objects are shuffled, not the delays, so each delay gets a random object. From here
  // on, object i, delay i and clock i belong together.
  GameUtility::Shuffle(m_pRandomActiveList);

  // None for the finish condition and -1 for the numbers mean no choice was made, which leaves the
  // scene's own value. Without a GameManager, all the scene's values stand.
  if (GameManager* pGameManager = GameManager::Instance) {
    if (pGameManager->m_eMatchConditionFinish != EMatchCondition::None)
      m_eMatchConditionFinish = pGameManager->m_eMatchConditionFinish;
    ApplyLevelSelectCount(m_pTankArray, pGameManager->m_iLevelSelectTankCount);
    ApplyLevelSelectCount(m_pFlagArray, pGameManager->m_iLevelSelectFlagCount);
    ApplyLevelSelectCount(m_pHorseArray, pGameManager->m_iLevelSelectHorseCount);
    ApplyLevelSelectCount(m_pItemGeneratorArray, pGameManager->m_iLevelSelectItemGeneratorCount);
    if (pGameManager->m_iRoundEndTime != -1) m_fRoundEndTime = static_cast<float>(pGameManager->m_iRoundEndTime);
  }
}

void SceneData::Start() {
  if (!IsInstance()) return;
  m_iPhysicsBlockCount = static_cast<int32_t>(m_pPhysicsBlockList.size());
  for (PhysicsBlock& block : m_pPhysicsBlockList) PrepareBlock(block);
  m_iLightBlockCount = static_cast<int32_t>(m_pLightBlockList.size());
  for (PhysicsBlock& block : m_pLightBlockList) PrepareBlock(block);
  m_iDistanceActiveCount = static_cast<int32_t>(m_pDistanceActiveList.size());
  for (DistanceActive& block : m_pDistanceActiveList) PrepareBlock(block);
}

void SceneData::Update() {
  if (!IsInstance()) return;

  // Walking from the back lets an entry be erased without shifting those still to be visited. An
  // entry added after Awake has no clock and stays hidden.
  for (size_t i = m_pTimeActiveList.size(); i-- > 0;) {
    TimeActive& entry = m_pTimeActiveList[i];
    if (entry.m_pClock && entry.m_pClock->FireOnce()) {
      SetActive(entry.m_pGameObject, true);
      m_pTimeActiveList.erase(m_pTimeActiveList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // A delay without an object (more delays than objects in the scene) shows
  // nothing; an object without a delay never shows.
  for (size_t i = m_pRandomActiveClockList.size(); i-- > 0;) {
    if (!m_pRandomActiveClockList[i].FireOnce()) continue;
    const auto iAt = static_cast<std::ptrdiff_t>(i);
    if (i < m_pRandomActiveList.size()) {
      SetActive(m_pRandomActiveList[i], true);
      m_pRandomActiveList.erase(m_pRandomActiveList.begin() + iAt);
    }
    // The delay and the clock leave at the same index as the object; erasing from just one list
    // would pair the remaining objects with the wrong clocks.
    if (i < m_pRandomActiveTimeList.size()) m_pRandomActiveTimeList.erase(m_pRandomActiveTimeList.begin() + iAt);
    m_pRandomActiveClockList.erase(m_pRandomActiveClockList.begin() + iAt);
  }

  if (!m_bQuestsStarted) StartQuests();

  // Line casts for each check point are too costly for every frame. At 60 frames a second this is
  // a check about every 0.35 seconds, so blocks may switch that much late.
  if (GameManager::m_iTimeframeCount % BlockCheckFrames == 0) CheckBlocks();
}

void SceneData::StartQuests() {
  // Set before the seam is tested, so the attempt is made once: a seam registered after this frame
  // does not start the quests here.
  m_bQuestsStarted = true;
  SceneQuestSeam* pQuests = s_pQuestSeam;
  if (!pQuests) return;
  // A copy: starting a quest adds to the save's running list.
  const std::vector<EQuestType> pRunning = pQuests->RunningSceneQuests();
  // Quests carried over from the save restart silently; the level's own quest below is started
  // with the silent flag off.
  for (EQuestType eQuest : pRunning) pQuests->StartSceneQuest(eQuest, true);
  if (m_sQuestType.empty()) return;
  EQuestType eQuest = EQuestType::None;
  if (!EnumNames<EQuestType>::TryParse(m_sQuestType, eQuest)) {
    Report(Severity::Error, "SceneData", Format("unknown quest type \"{0}\"; the level starts no quest", m_sQuestType));
    return;
  }
  pQuests->StartSceneQuest(eQuest, false);
}

void SceneData::CheckBlocks() {
  Role* pPlayer = Match::Instance ? Match::Instance->m_pPlayer.Get() : nullptr;
  // Without a match or a player there is no point to measure from, so blocks keep their present
  // state.
  if (!pPlayer) return;
  // Sight and distance are both measured to a point raised above the player's position by the
  // focus offset, not to the position itself.
  const Vector3 vFocus = pPlayer->LocalPosCache() + StaticInfo::m_vUp * pPlayer->m_fFocusOffset;
  const auto fnVisible = [&](const PhysicsBlock&, Vector3 vPoint) { return NoGroundBetween(vPoint, vFocus); };

  // When the current quality is below a group's level, the group is not switched at all and its
  // objects stay as they are. Distance blocks have no such condition.
  if (GameSettings::m_iQualityLevel >= m_iPhysicsBlockQualityLevel)
    SwitchBlocks(m_pPhysicsBlockList, m_iPhysicsBlockCount, fnVisible);
  if (GameSettings::m_iQualityLevel >= m_iLightBlockQualityLevel)
    SwitchBlocks(m_pLightBlockList, m_iLightBlockCount, fnVisible);
  // The limit is compared squared, which avoids a square root: a value of 400 keeps the block on
  // within 20 units of a check point.
  SwitchBlocks(m_pDistanceActiveList, m_iDistanceActiveCount, [&](const DistanceActive& block, Vector3 vPoint) {
    return (vPoint - vFocus).sqrMagnitude() <= block.m_fOutSqrDistance;
  });

  // The squared limits 6400 and 49 are 80 and 7 units. At 5 units (25) a block returns even behind
  // ground, at 10 units (100) it needs a clear line, and at 80 or more it is passed over.
  for (size_t i = m_pTriggerPhysicsBlockPosList.size(); i-- > 0;) {
    const Vector3 vPoint = m_pTriggerPhysicsBlockPosList[i];
    const float fSqr = (vPoint - vFocus).sqrMagnitude();
    if (fSqr >= TriggerOutSqrDistance) continue;
    if (fSqr >= TriggerNearSqrDistance && !NoGroundBetween(vPoint, vFocus)) continue;
    if (i < m_pTriggerPhysicsBlockList.size()) {
      SetActive(m_pTriggerPhysicsBlockList[i], true);
      m_pTriggerPhysicsBlockList.erase(m_pTriggerPhysicsBlockList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_pTriggerPhysicsBlockPosList.erase(m_pTriggerPhysicsBlockPosList.begin() + static_cast<std::ptrdiff_t>(i));
    // At most one trigger block returns per check, which spreads the cost of activation. Ten
    // blocks in reach need ten checks, spanning at least 189 frames.
    break;
  }
}

void SceneData::AddToTriggerPhysicsBlockList(const std::vector<Ref<GameObject>>& pObjectList) {
  // Each call replaces the previous set, so objects still waiting from an earlier call are no
  // longer brought back by CheckBlocks.
  m_pTriggerPhysicsBlockList.clear();
  m_pTriggerPhysicsBlockPosList.clear();
  for (const Ref<GameObject>& pObject : pObjectList) {
    // The two lists stay index for index: a gone object takes no place.
    if (!pObject) continue;
    pObject->SetActive(false);
    m_pTriggerPhysicsBlockPosList.push_back(pObject->transform()->position());
    m_pTriggerPhysicsBlockList.push_back(pObject);
  }
}

Routine SceneData::ShowSceneName() {
  co_await WaitForSeconds(1.0f);
  // The singletons are looked up after the wait, because pointers taken before it could be stale a
  // second later.
  SceneDataManager* pScenes = SceneDataManager::Instance();
  UIManager* pUI = UIManager::Instance();
  if (!pScenes || !pUI || !GameManager::Instance) co_return;
  // A scene without a display name shows nothing.
  if (const std::string* pName = pScenes->m_pSceneNameDict.Find(GameManager::Instance->m_sSceneName))
    pUI->ShowPopMessage(*pName, 3.0f, false);
}

Routine SceneData::ShowTownName() {
  co_await WaitForSeconds(1.0f);
  // Shows the enumerator's name instead of a dictionary entry; without a GameManager that is the
  // name of None.
  const ETown eTown = GameManager::Instance ? GameManager::Instance->m_eTown : ETown::None;
  if (UIManager* pUI = UIManager::Instance()) pUI->ShowPopMessage(EnumNames<ETown>::ToString(eTown), 3.0f, false);
}

}  // namespace torvane
