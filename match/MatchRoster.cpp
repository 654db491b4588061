// Match: the roster set-up of a battle and the kill-all waves.

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PlayerProfile.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "core/StaticInfo.h"
#include "match/Flag.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// Kill-all teams without a level-select count.
constexpr int32_t kKillAllDefaultCount = 50;

// The list must not be empty: there would be no entry to index, so callers test for that first.
// The upper bound passed to Range is the size, one past the last index. The result refers into the
// list and lasts as long as the list is left unchanged.
template <class T>
const T& DrawFrom(const std::vector<T>& pList) {
  return pList[static_cast<size_t>(Random::Range(0, static_cast<int>(pList.size())))];
}

// The flags a team holds, in the match's order.
std::vector<Flag*> FlagsOf(const std::vector<Flag*>& pAllFlags, ETeam eTeam) {
  std::vector<Flag*> pFlags;
  for (Flag* pFlag : pAllFlags)
    if (pFlag != nullptr && pFlag->m_eTeam == eTeam) pFlags.push_back(pFlag);
  return pFlags;
}

// Callers pass on whether the scene has roster pairs and stay silent when it has none, since
// MatchReady has already dealt with that case.
void ReportEmptyRoster(ETeam eTeam) {
  Report(Severity::Error, "Match", Format("{0} has an empty roster; it fields nobody", EnumToString(eTeam)));
}

// A flag that yields no spawn transform still works as a place: its own position is used.
Vector3 SpawnPosition(Flag* pFlag) {
  Transform* pSpawn = pFlag->GetRandomSpawnPos();
  return pSpawn ? pSpawn->position() : pFlag->transform()->position();
}

}  // namespace

// These lists serve the level selection's type End and are independent of the scene's rosters. A
// side other than TeamA gets the second list. Both are built once, so the returned reference stays
// valid.
const std::vector<ECharacterType>& Match::RandomCharacterList(ETeam eTeam) {
  static const std::vector<ECharacterType> s_pTeamA{ECharacterType::KnightTeamA,    ECharacterType::SwordmanA,
                                                    ECharacterType::ArcherTeamA,    ECharacterType::EriSchooluniform,
                                                    ECharacterType::Riko,           ECharacterType::Zombie,
                                                    ECharacterType::NinjaA,         ECharacterType::AlienEngineer,
                                                    ECharacterType::GermanShepherd, ECharacterType::Crocodile0};
  static const std::vector<ECharacterType> s_pTeamB{ECharacterType::KnightTeamB,    ECharacterType::SwordmanB,
                                                    ECharacterType::ArcherTeamB,    ECharacterType::Soldier,
                                                    ECharacterType::BlackSwat,      ECharacterType::Zombie,
                                                    ECharacterType::NinjaB,         ECharacterType::AlienEngineer,
                                                    ECharacterType::GermanShepherd, ECharacterType::Crocodile1};
  return eTeam == ETeam::TeamA ? s_pTeamA : s_pTeamB;
}

// Settles ids, round time, AI count and both rosters before handing over to KillAllSetUp or
// NormalSetUp, because both set-ups draw from the roster lists filled here.
void Match::MatchReady() {
  // Battle ids start at 20001 in every battle.
  GameUtility::ResetInstanceId();
  StaticInfo::PlayerId = PlayerProfile::Instance().m_iPlayerId;
  GameManager* pGameManager = GameManager::Instance;
  const SceneData* pSceneData = SceneData::Instance();
  m_fRoundStartTime = GameManager::m_fTime;
  // This is time left, not a moment: CheckMatchCondition subtracts the frame time from it until it
  // reaches 0. The start time above is a reading of the game clock.
  if (pSceneData) m_fRoundEndTime = pSceneData->m_fRoundEndTime;
  // -1 marks a count nobody has set; another value is kept over the scene's default.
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
  // Handed to the set-ups so that a scene without pairs is reported once here and not again for
  // each side.
  const bool bRosterKnown = pEntities && !pEntities->empty();
  // Bare scenes without a scene table field nobody and say nothing.
  if (!bRosterKnown && pSceneTable) {
    Report(Severity::Error, "Match",
           Format("scene \"{0}\" has no roster pairs; both sides' rosters stay empty", sScene));
  } else if (bRosterKnown) {
    const int32_t iPlayed = PlayerPrefs::GetInt(StaticInfo::PlayedCount);
    size_t iEntity = static_cast<size_t>(Random::Range(0, static_cast<int>(pEntities->size())));
    // The early-battle rule overrides the draw above. In Wasteland_22, for example, a played count
    // of 7 still gives pair 0, while 8 leaves the drawn pair in place; in most other scenes the
    // drawn pair stands from 2 on.
    if (iPlayed <= 1 || (sScene == "FrozenFortress_14" && iPlayed <= 3) || (sScene == "Wasteland_22" && iPlayed <= 7))
      iEntity = 0;
    const SceneDataEntity& entity = (*pEntities)[iEntity];
    const bool bSwapSides = Random::Range(0, 2) != 0;
    const bool bFixedSides =
        sScene == "JapaneseStreet_15" || sScene == "Wasteland_22" || (sScene == "MedievalVillage_16" && iPlayed <= 3);
    // Either condition alone gives team A the second list, so in a fixed scene the coin toss has
    // no effect. MedievalVillage_16 is fixed only up to a played count of 3 and is tossed for
    // after that.
    const bool bTeamATakesSecond = bFixedSides || bSwapSides;
    m_pTeamARosterList = bTeamATakesSecond ? entity.m_pCharacterTypeListB : entity.m_pCharacterTypeListA;
    m_pTeamBRosterList = bTeamATakesSecond ? entity.m_pCharacterTypeListA : entity.m_pCharacterTypeListB;
  }

  // The match object stands on the level's start point and faces its way
  // (the kill-all set-up turns the camera to the player's flag instead).
  if (CameraManager* pRig = CameraManager::Instance()) pRig->SetCameraX(transform()->eulerAngles().y);
  if (pGameManager && pGameManager->m_eMatchConditionFinish == EMatchCondition::KillAll)
    KillAllSetUp(bRosterKnown);
  else
    NormalSetUp(bRosterKnown);

  if (InGamePanel* pHud = InGamePanel::Instance()) pHud->RefreshInfo();
  // The quality preset hides the level's blocks, which the scene settings
  // count in their own first-frame hook; applied now, the blocks would be
  // hidden before they are counted and never shown again. So the first
  // running frame applies it, once every first-frame hook has run.
  m_bApplyQualityLevel = true;
}

// Taking a count also clears it to -1 through the reference, so a choice serves one battle. The
// fallback applies only to -1; a chosen 0 stays 0 and fields nobody. The cap covers the fallback
// too: with a MaxPlayerCount of 10, a count of 50 becomes 40.
int32_t Match::TakeLevelSelectCount(int32_t& iLevelSelectCount, int32_t iFallback, ETeam eTeam) {
  int32_t iCount = iFallback;
  if (iLevelSelectCount != -1) {
    iCount = iLevelSelectCount;
    iLevelSelectCount = -1;
  }
  // The player types the level selection's counts.
  const int32_t iMost = 4 * std::max(StaticInfo::MaxPlayerCount, 0);
  if (iCount > iMost) {
    Report(Severity::Warning, "Match",
           Format("{0} count {1} is more than {2}; {2} are fielded", EnumToString(eTeam), iCount, iMost));
    iCount = iMost;
  }
  return iCount;
}

// The level selection's type decides the source: End draws from the built-in lists, a named type
// is returned as it is, and None draws from the scene's roster. None as the result tells the
// caller to stop fielding. Callers that loop use bReport to keep an empty roster from being
// reported at every step.
ECharacterType Match::DrawRosterType(ETeam eTeam, ECharacterType eChosen, bool bReport) {
  if (eChosen == ECharacterType::End) return DrawFrom(RandomCharacterList(eTeam));
  if (eChosen != ECharacterType::None) return eChosen;
  const std::vector<ECharacterType>& pRoster = eTeam == ETeam::TeamA ? m_pTeamARosterList : m_pTeamBRosterList;
  if (!pRoster.empty()) return DrawFrom(pRoster);
  if (bReport) ReportEmptyRoster(eTeam);
  return ECharacterType::None;
}

// Fields both sides outside the kill-all mode. Without a chosen count a side gets as many
// characters as its roster has entries, but each type is drawn afresh, so a roster of 8 gives 8
// characters in which some types may repeat and others be absent.
void Match::NormalSetUp(bool bRosterKnown) {
  GameManager* pGameManager = GameManager::Instance;
  const std::string sScene = pGameManager ? pGameManager->m_sSceneName : std::string();
  const bool bKeepFlags = Random::Range(0, 2) == 0 || sScene == "JapaneseStreet_15";
  const std::vector<Flag*> pTeamAFlags = FlagsOf(m_pAllFlagList, ETeam::TeamA);
  const std::vector<Flag*> pTeamBFlags = FlagsOf(m_pAllFlagList, ETeam::TeamB);

  const auto spawnSide = [&](ETeam eSide, int32_t* pLevelSelectCount, ECharacterType* pLevelSelectType,
                             const std::vector<Flag*>& pPlaces) {
    const std::vector<ECharacterType>& pRoster = eSide == ETeam::TeamA ? m_pTeamARosterList : m_pTeamBRosterList;
    // Stands in for the level selection's count when there is no game manager:
    // TakeLevelSelectCount needs something it can write to, and -1 makes it use the roster's size.
    int32_t iUnset = -1;
    const int32_t iCount = TakeLevelSelectCount(pLevelSelectCount ? *pLevelSelectCount : iUnset,
                                                static_cast<int32_t>(pRoster.size()), eSide);
    const ECharacterType eChosen = pLevelSelectType ? *pLevelSelectType : ECharacterType::None;
    // Cleared before the early returns below, so the choice does not carry over to the next battle
    // even when this side fields nobody.
    if (pLevelSelectType) *pLevelSelectType = ECharacterType::None;
    // An empty roster matters only when no type was chosen, as End and named types do not draw
    // from it. The count still falls back to the roster's size, so with an empty roster such a
    // side needs a chosen count as well.
    if (eChosen == ECharacterType::None && pRoster.empty()) {
      if (bRosterKnown) ReportEmptyRoster(eSide);
      return;
    }
    // Tested before the flags, so a side that is meant to be empty does not report missing ones.
    if (iCount <= 0) return;
    if (pPlaces.empty()) {
      Report(Severity::Error, "Match", Format("{0} has no flags to spawn at; it fields nobody", EnumToString(eSide)));
      return;
    }
    for (int32_t i = 0; i < iCount; ++i) {
      const ECharacterType eType = DrawRosterType(eSide, eChosen, bRosterKnown);
      if (eType == ECharacterType::None) return;
      Flag* pFlag = DrawFrom(pPlaces);
      const Vector3 vPosition = SpawnPosition(pFlag);
      const Quaternion qRotation = Quaternion::Euler(0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f);
      // The team comes from the flag, not from eSide; this is what makes a side with swapped
      // places join the other team.
      CreateCharacter(m_iCharacterIdIndex, eType, pFlag->m_eTeam, vPosition, qRotation, true, false, nullptr, nullptr,
                      false, false);
      ++m_iCharacterIdIndex;
    }
  };
  // With swapped places each side spawns at the other's flags and joins that team.
  spawnSide(ETeam::TeamA, pGameManager ? &pGameManager->m_iLevelSelectTeamACount : nullptr,
            pGameManager ? &pGameManager->m_eLevelSelectTeamACharacterType : nullptr,
            bKeepFlags ? pTeamAFlags : pTeamBFlags);
  spawnSide(ETeam::TeamB, pGameManager ? &pGameManager->m_iLevelSelectTeamBCount : nullptr,
            pGameManager ? &pGameManager->m_eLevelSelectTeamBCharacterType : nullptr,
            bKeepFlags ? pTeamBFlags : pTeamAFlags);
}

// Builds the full list of types for each team and lets SpawnWave field what fits, leaving the rest
// in the reserves that CheckMatchCondition draws on. The player is created apart from the wave:
// with a count of 50 and a MaxPlayerCount of 20, team A gets the player and 20 others, and 29 wait
// in reserve.
void Match::KillAllSetUp(bool bRosterKnown) {
  GameManager* pGameManager = GameManager::Instance;
  if (pGameManager == nullptr) return;

  // Team A: the player and count - 1 others, whose first type the player takes too.
  const int32_t iTeamACount =
      TakeLevelSelectCount(pGameManager->m_iLevelSelectTeamACount, kKillAllDefaultCount, ETeam::TeamA);
  const ECharacterType eTeamAChosen = pGameManager->m_eLevelSelectTeamACharacterType;
  std::vector<ECharacterType> pTeamAWave;
  ECharacterType ePlayerType = ECharacterType::None;
  if (iTeamACount > 0) {
    for (int32_t i = 0; i < iTeamACount - 1; ++i) {
      // Only the first draw may report, and the loop ends at the first None, so an empty roster
      // gives one message.
      const ECharacterType eType = DrawRosterType(ETeam::TeamA, eTeamAChosen, bRosterKnown && i == 0);
      if (eType == ECharacterType::None) break;
      pTeamAWave.push_back(eType);
    }
    // With a count of 1 the loop above never ran, so this draw is the first and has to do the
    // reporting. With a larger count, an empty wave means the loop has already reported.
    ePlayerType = pTeamAWave.empty() ? DrawRosterType(ETeam::TeamA, eTeamAChosen, bRosterKnown && iTeamACount == 1)
                                     : pTeamAWave.front();
  }
  if (ePlayerType != ECharacterType::None) {
    const std::vector<Flag*> pPlaces = FlagsOf(m_pAllFlagList, ETeam::TeamA);
    if (pPlaces.empty()) {
      Report(Severity::Error, "Match", "TeamA has no flags to spawn at; it fields nobody");
      // Emptied so that SpawnWave below returns early and does not report the same missing flags
      // again.
      pTeamAWave.clear();
    } else {
      // Uses the index that SpawnWave also advances, so the player's flag counts as a step in team
      // A's rotation.
      Flag* pFlag = pPlaces[static_cast<size_t>(
          GameUtility::AdvanceIndex(m_iTeamAFlagIndex, static_cast<int32_t>(pPlaces.size())))];
      const Quaternion qFacing = pFlag->transform()->rotation();
      CreateCharacter(0, ePlayerType, ETeam::TeamA, pFlag->m_vLocalPosCache, qFacing, false, false, nullptr, nullptr,
                      false, false);
      if (CameraManager* pRig = CameraManager::Instance()) pRig->SetCameraX(qFacing.eulerAngles().y);
    }
  }
  SpawnWave(false, ETeam::TeamA, pTeamAWave, m_pTeamAReserveList);

  const int32_t iTeamBCount =
      TakeLevelSelectCount(pGameManager->m_iLevelSelectTeamBCount, kKillAllDefaultCount, ETeam::TeamB);
  // The counts were cleared when they were taken, but the types are cleared by hand, here and at
  // the end for team B.
  pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::None;
  const ECharacterType eTeamBChosen = pGameManager->m_eLevelSelectTeamBCharacterType;
  std::vector<ECharacterType> pTeamBWave;
  for (int32_t i = 0; i < iTeamBCount; ++i) {
    const ECharacterType eType = DrawRosterType(ETeam::TeamB, eTeamBChosen, bRosterKnown && i == 0);
    if (eType == ECharacterType::None) break;
    pTeamBWave.push_back(eType);
  }
  SpawnWave(false, ETeam::TeamB, pTeamBWave, m_pTeamBReserveList);
  pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::None;
}

// Moves types between wave and reserve so that one call never fields too many. A first wave is cut
// down to MaxPlayerCount entries; a refill goes the other way and tops the wave up from the
// reserve.
void Match::SplitWave(bool bRefill, std::vector<ECharacterType>& pWaveList, std::vector<ECharacterType>& pReserveList) {
  const size_t iField = static_cast<size_t>(std::max(StaticInfo::MaxPlayerCount, 0));
  const size_t iHalf = iField / 2;
  if (!bRefill) {
    // The wave keeps its last entries; the reserve takes the rest from the back.
    if (pWaveList.size() <= iField) return;
    const size_t iSplit = pWaveList.size() - iField;
    // Walking backwards stores the surplus reversed, so taking from the reserve's back restores
    // the original order. With room for 4, a wave of a b c d e f leaves c d e f to spawn and b a
    // in reserve, where a is at the back.
    for (size_t i = iSplit; i-- > 0;) pReserveList.push_back(pWaveList[i]);
    pWaveList.erase(pWaveList.begin(), pWaveList.begin() + static_cast<std::ptrdiff_t>(iSplit));
    return;
  }
  if (pReserveList.size() > iHalf) {
    // The test is <=, so an empty wave receives half plus one. With a MaxPlayerCount of 20 that is
    // 11, and since CheckMatchCondition refills a side only below 10, at most 9 + 11 = 20 stand on
    // the field. A reserve of 29 shrinks to 18, then 7, and the last 7 go together in the other
    // branch.
    while (!pReserveList.empty() && pWaveList.size() <= iHalf) {
      pWaveList.push_back(pReserveList.back());
      pReserveList.pop_back();
    }
  } else {
    pWaveList.insert(pWaveList.end(), pReserveList.begin(), pReserveList.end());
    pReserveList.clear();
  }
}

// Fields one kill-all wave at the team's flags, in turn. Both lists are changed: afterwards
// pWaveList holds the types of this wave and pReserveList those still waiting.
void Match::SpawnWave(bool bRefill, ETeam eTeam, std::vector<ECharacterType>& pWaveList,
                      std::vector<ECharacterType>& pReserveList) {
  m_pWavePosList.clear();
  // The split comes before the search for places, so a refill that finds none has already left the
  // reserve. The reserve therefore still runs out, which the kill-all finish check waits for.
  SplitWave(bRefill, pWaveList, pReserveList);
  if (pWaveList.empty()) return;
  const std::vector<Flag*> pPlaces = FlagsOf(m_pAllFlagList, eTeam);
  if (pPlaces.empty()) {
    // Reported once, because CheckMatchCondition can ask for a refill frame after frame while a
    // side is below half strength.
    ReportOnce(Severity::Error, "Match",
               Format("{0} has no flags to spawn its wave at; the wave is lost", EnumToString(eTeam)));
    return;
  }
  // A reference to the member, so the next wave carries on in the rotation where this one stopped.
  int32_t& iIndex = eTeam == ETeam::TeamA ? m_iTeamAFlagIndex : m_iTeamBFlagIndex;
  // A copy: characters spawned on the way may change nothing of it, but the caller's list may be a member.
  const std::vector<ECharacterType> pWave = pWaveList;
  for (ECharacterType eType : pWave) {
    Flag* pFlag = pPlaces[static_cast<size_t>(GameUtility::AdvanceIndex(iIndex, static_cast<int32_t>(pPlaces.size())))];
    const Vector3 vPosition = SpawnPosition(pFlag);
    CreateCharacter(GameUtility::NextInstanceId(), eType, eTeam, vPosition, pFlag->transform()->rotation(), false,
                    false, nullptr, nullptr, false, false);
  }
}

// The siege counterpart of SpawnWave, used for refills; the first waves from KillAllSetUp go to
// the flags even in a siege. It splits the wave in the same way and shares the flag indices for
// its rotation.
void Match::SpawnWaveAtTeamPoints(bool bRefill, ETeam eTeam, std::vector<ECharacterType>& pWaveList,
                                  std::vector<ECharacterType>& pReserveList) {
  m_pWavePosList.clear();
  SplitWave(bRefill, pWaveList, pReserveList);
  if (pWaveList.empty()) return;
  // The points a team uses are looked up by a side stored in the match, which need not equal the
  // team; hence the error below names both.
  const ETeam eSide = eTeam == ETeam::TeamA ? m_eTeamAPointSide : m_eTeamBPointSide;
  const auto found = m_pAllTeamPointDict.find(eSide);
  std::vector<TeamPoint*> pPlaces;
  if (found != m_pAllTeamPointDict.end())
    for (TeamPoint* pPoint : found->second)
      if (pPoint != nullptr) pPlaces.push_back(pPoint);
  // Covers a side without an entry as well as one whose points are all null.
  if (pPlaces.empty()) {
    ReportOnce(
        Severity::Error, "Match",
        Format("no team points under {0} for {1}'s wave; the wave is lost", EnumToString(eSide), EnumToString(eTeam)));
    return;
  }
  int32_t& iIndex = eTeam == ETeam::TeamA ? m_iTeamAFlagIndex : m_iTeamBFlagIndex;
  const std::vector<ECharacterType> pWave = pWaveList;
  for (ECharacterType eType : pWave) {
    TeamPoint* pPoint =
        pPlaces[static_cast<size_t>(GameUtility::AdvanceIndex(iIndex, static_cast<int32_t>(pPlaces.size())))];
    // The character joins eTeam whatever side the point is listed under, and takes the point's
    // stored position and rotation directly.
    CreateCharacter(GameUtility::NextInstanceId(), eType, eTeam, pPoint->m_vLocalPosCache, pPoint->m_pRot, false, false,
                    nullptr, nullptr, false, false);
  }
}

}  // namespace torvane
