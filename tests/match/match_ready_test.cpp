/*
 * Checks what a match takes over when it is readied and how a fallen character returns to it. The
 * first fixture plants scene values and level-selection choices before the match's own set-up, so
 * its tests see that set-up's result as well as that of further MatchReady calls. The roster tests
 * predict the sides' lists by replaying the random draws from a saved state. The revive tests
 * trigger a revive by clock or direct call and judge it by a pool's count and the team's character
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/RoleTestWorld.h"
#include "content/StackItem.h"
#include "core/PersistManager.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "match/MatchLoopWorld.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"

namespace torvane {
namespace {

using TypeList = std::vector<ECharacterType>;

class MatchReadyTest : public test::RoleTestWorld {
 protected:
  void BeforeMatch() override {
    GameObject* pObject = GameObject::Create("SceneData");
    // Kept inactive until its fields are filled, so that the object goes live with these values
    // and not with the defaults.
    pObject->SetActive(false);
    m_pSceneData = pObject->AddComponent<SceneData>();
    m_pSceneData->m_fRoundEndTime = 90.0f;
    m_pSceneData->m_iMatchDefaultAICount = 24;
    pObject->SetActive(true);
    m_pScenes = GameObject::Create("SceneDataManager")->AddComponent<SceneDataManager>();
    // -1 stands for no chosen count and lets the scene's default of 24 through; a chosen 5 would
    // stay.
    m_pGameManager->m_iMatchAICount = -1;
    m_pGameManager->m_iLevelSelectTeamACount = 3;
    m_pGameManager->m_iLevelSelectTeamBCount = 4;
    m_pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::Zombie;
    m_pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::End;
    PlayerProfile::Instance().m_iPlayerId = 7;
  }

  // Replaces the scene's entry, so a name can be given again. The six lists all differ, which lets
  // one comparison tell both the entry and the side.
  void AddScene(const std::string& sScene) {
    std::vector<SceneDataEntity> pEntities(3);
    pEntities[0] = {{ECharacterType::Soldier}, {ECharacterType::Riko}};
    pEntities[1] = {{ECharacterType::Zombie, ECharacterType::Zombie}, {ECharacterType::NinjaA}};
    pEntities[2] = {{ECharacterType::KnightTeamA}, {ECharacterType::KnightTeamB}};
    m_pScenes->m_pSceneDataEntityDict.Remove(sScene);
    m_pScenes->m_pSceneDataEntityDict.Add(sScene, pEntities);
  }

  SceneData* m_pSceneData = nullptr;
  SceneDataManager* m_pScenes = nullptr;
};

TEST_F(MatchReadyTest, TheSetUpTakesThePlayerRoundTimeAndDefaultAICount) {
  EXPECT_EQ(StaticInfo::PlayerId, 7);
  // The running match counts the round time down from the first frame on.
  EXPECT_LT(m_pMatch->m_fRoundEndTime, 90.0f);
  m_pMatch->MatchReady();
  EXPECT_FLOAT_EQ(m_pMatch->m_fRoundEndTime, 90.0f);
  EXPECT_EQ(m_pGameManager->m_iMatchAICount, 24);
  // A count the level selection chose is kept.
  m_pGameManager->m_iMatchAICount = 5;
  m_pMatch->MatchReady();
  EXPECT_EQ(m_pGameManager->m_iMatchAICount, 5);
}

// No call is needed here: the match's set-up has already consumed the planted 3, 4, Zombie and
// End. -1 and None mean that nothing is chosen.
TEST_F(MatchReadyTest, TheLevelSelectionsTeamChoicesServeOneBattle) {
  EXPECT_EQ(m_pGameManager->m_iLevelSelectTeamACount, -1);
  EXPECT_EQ(m_pGameManager->m_iLevelSelectTeamBCount, -1);
  EXPECT_EQ(m_pGameManager->m_eLevelSelectTeamACharacterType, ECharacterType::None);
  EXPECT_EQ(m_pGameManager->m_eLevelSelectTeamBCharacterType, ECharacterType::None);
}

struct RosterCase {
  const char* sName;
  const char* sScene;
  int32_t iPlayed;
  bool bFirstEntry;  // else the drawn one
  bool bFixedSides;  // team A always takes the second list
};

class RosterTest : public MatchReadyTest, public testing::WithParamInterface<RosterCase> {};

// Makes the two expected draws first, then rewinds the generator so that MatchReady meets the same
// numbers. This ties the match to an order: entry first, side swap second. An extra draw ahead of
// them would shift both results.
TEST_P(RosterTest, TheScenesRosterPairGoesToTheTwoSides) {
  const RosterCase& c = GetParam();
  AddScene(c.sScene);
  m_pGameManager->m_sSceneName = c.sScene;
  PlayerPrefs::SetInt(StaticInfo::PlayedCount, c.iPlayed);
  const std::vector<SceneDataEntity>& pEntities = *m_pScenes->m_pSceneDataEntityDict.Find(c.sScene);
  for (int iSeed : {3, 8, 21, 99}) {
    Random::InitState(iSeed);
    const Random::State start = Random::state();
    // Drawn even where the first entry is expected, since the swap must still be the second
    // number. The upper bound is exclusive, so 0 to 2 covers the three entries.
    const int iDrawn = Random::Range(0, 3);
    const bool bSwap = Random::Range(0, 2) != 0;
    const SceneDataEntity& entity = pEntities[static_cast<size_t>(c.bFirstEntry ? 0 : iDrawn)];
    // Wasteland_22 at a count of 7 takes entry 0 with fixed sides: team A gets Riko and team B
    // Soldier, whatever the seed.
    const bool bSecond = c.bFixedSides || bSwap;
    Random::SetState(start);
    m_pMatch->MatchReady();
    EXPECT_EQ(m_pMatch->m_pTeamARosterList, bSecond ? entity.m_pCharacterTypeListB : entity.m_pCharacterTypeListA)
        << "seed " << iSeed;
    EXPECT_EQ(m_pMatch->m_pTeamBRosterList, bSecond ? entity.m_pCharacterTypeListA : entity.m_pCharacterTypeListB)
        << "seed " << iSeed;
  }
}

// The counts straddle each change: the first entry gives way to a drawn one between 1 and 2 for
// Road_16, 3 and 4 for FrozenFortress_14, 7 and 8 for Wasteland_22. For MedievalVillage_16 the
// step from 3 to 4 frees the sides instead.
INSTANTIATE_TEST_SUITE_P(Cases, RosterTest,
                         testing::Values(RosterCase{"FirstBattle", "Road_16", 1, true, false},
                                         RosterCase{"LaterBattle", "Road_16", 2, false, false},
                                         RosterCase{"FrozenFortressEarly", "FrozenFortress_14", 3, true, false},
                                         RosterCase{"FrozenFortressLater", "FrozenFortress_14", 4, false, false},
                                         RosterCase{"WastelandEarly", "Wasteland_22", 7, true, true},
                                         RosterCase{"WastelandLater", "Wasteland_22", 8, false, true},
                                         RosterCase{"JapaneseStreet", "JapaneseStreet_15", 9, false, true},
                                         RosterCase{"MedievalVillageEarly", "MedievalVillage_16", 3, false, true},
                                         RosterCase{"MedievalVillageLater", "MedievalVillage_16", 4, false, false}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(MatchReadyTest, ASceneWithoutRosterPairsLeavesBothSidesEmpty) {
  // A leftover entry, so that an empty list afterwards shows that MatchReady cleared it.
  m_pMatch->m_pTeamARosterList = {ECharacterType::Soldier};
  m_pGameManager->m_sSceneName = "NoSuchScene";
  m_pMatch->MatchReady();
  EXPECT_TRUE(m_pMatch->m_pTeamARosterList.empty());
  EXPECT_TRUE(m_pMatch->m_pTeamBRosterList.empty());
  m_pScenes->m_pSceneDataEntityDict.Add("Empty", {});
  m_pGameManager->m_sSceneName = "Empty";
  m_pMatch->MatchReady();
  EXPECT_TRUE(m_pMatch->m_pTeamARosterList.empty());
}

// ---- Revival ---------------------------------------------------------------------

class ReviveTest : public test::MatchLoopWorld {
 protected:
  void SetUp() override {
    MatchLoopWorld::SetUp();
    CharacterInitial& soldier = DefineCharacter(ECharacterType::Soldier);
    soldier.m_iBackPackCount = 4;
    // Alive once revived: a character without health is removed by its next step.
    soldier.m_fHealth = 100.0f;
    // Soldier is the one kind that gets a pool here, so this pool's MadeCount shows whether a
    // revive produced anybody.
    m_pMatch->m_pCharacterPoolDict[ECharacterType::Soldier] = std::make_shared<UnitPool<Character>>("Fighter");
    m_pFallen = MakeRole("Fallen");
  }

  UnitPool<Character>& Pool() { return *m_pMatch->m_pCharacterPoolDict[ECharacterType::Soldier]; }
  // Steps frame by frame on the game clock. The small tolerance keeps rounding in the summed time
  // from adding a frame too many.
  void RunUntil(float fTime) {
    while (GameManager::m_fTime < fTime - 1e-4f) Frames(1);
  }
  // Searches the given team's list, so a hit also proves which team the character joined. Null
  // means no such id there, or a character that is not a Role.
  Role* Revived(ETeam eTeam, int32_t iId) {
    for (Character* pCharacter : m_pMatch->m_pAllCharacterDict[eTeam])
      if (pCharacter->m_iId == iId) return dynamic_cast<Role*>(pCharacter);
    return nullptr;
  }
  // Adds the 1 m offset without turning it by the flag, which fits flags placed without a
  // rotation, as in these tests.
  static Vector3 SpawnOf(const Flag* pFlag) { return pFlag->m_vLocalPosCache + Vector3(1.0f, 0.0f, 0.0f); }

  Role* m_pFallen = nullptr;
};

TEST_F(ReviveTest, TheReviveClockBringsTheCharacterBackAtItsTeamsFlagAfterItsDelay) {
  MakeFlag("FlagA", ETeam::TeamA, {-20.0f, 0.0f, 0.0f});
  Flag* pFlagB = MakeFlag("FlagB", ETeam::TeamB, {3.0f, 0.0f, 6.0f});
  DefineItem(EItemType::AK47).m_iStackLimit = 1;
  auto pItems = std::make_shared<Role::BackPackList>();
  // One filled and one empty entry. Both must come back: 2 entries are expected, though the
  // definition's m_iBackPackCount is 4.
  pItems->push_back(std::make_shared<StackItem>(0, EItemType::AK47, 1, 0));
  pItems->push_back(std::make_shared<StackItem>(1));
  const Quaternion qFacing = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const float fStart = GameManager::m_fTime;
  // The position it fell at is not where it comes back.
  m_pFallen->m_pReviveActionClock->Begin(3.0f, 1, 42, ECharacterType::Soldier, ETeam::TeamB, Vector3(90.0f, 0.0f, 9.0f),
                                         qFacing, pItems);
  RunUntil(fStart + 2.9f);
  EXPECT_EQ(Pool().MadeCount(), 0u);
  RunUntil(fStart + 3.1f);
  ASSERT_EQ(Pool().MadeCount(), 1u);
  Role* pRole = Revived(ETeam::TeamB, 42);
  ASSERT_NE(pRole, nullptr);
  EXPECT_TRUE(pRole->m_bRevive);
  EXPECT_TRUE(pRole->m_bIsAi);
  EXPECT_FALSE(pRole->m_bIsClone);
  EXPECT_EQ(pRole->m_eCharacterType, ECharacterType::Soldier);
  EXPECT_EQ(pRole->m_pCharacterPersist, nullptr);
  EXPECT_TRUE(pRole->gameObject()->activeSelf());
  // Flag B stands at x 3, so the place is (4, 0, 6), not the (90, 0, 9) given to the clock.
  EXPECT_EQ(pRole->LocalPosCache(), SpawnOf(pFlagB));
  EXPECT_NEAR(pRole->LocalQuaternionCache().eulerAngles().y, 90.0f, 0.01f);
  ASSERT_EQ(pRole->m_pBackPackDataList.size(), 2u);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47);
  // Once only.
  RunUntil(fStart + 7.0f);
  // Seven seconds hold two full delays, so a repeating clock would have made a second character at
  // about 6.
  EXPECT_EQ(Pool().MadeCount(), 1u);
}

TEST_F(ReviveTest, ATeamWithoutFlagsComesBackAtTheScenesFirstFlag) {
  Flag* pFirst = MakeFlag("First", ETeam::None, {5.0f, 0.0f, 5.0f});
  MakeFlag("FlagB", ETeam::TeamB, {-5.0f, 0.0f, 5.0f});
  m_pMatch->Revive(7, ECharacterType::Soldier, ETeam::TeamA, {}, Quaternion::identity(), nullptr);
  Role* pRole = Revived(ETeam::TeamA, 7);
  ASSERT_NE(pRole, nullptr);
  EXPECT_EQ(pRole->LocalPosCache(), SpawnOf(pFirst));
}

TEST_F(ReviveTest, InTheKillAllModeTheRevivedJoinTheFirstLivingTeamAFighter) {
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  MakeFlag("FlagB", ETeam::TeamB, {-5.0f, 0.0f, 5.0f});
  Role* pDead = MakeRole("Dead");
  pDead->m_iId = 101;
  // First in the list but without health, so simply taking the front entry would give the wrong
  // place.
  pDead->m_pCurrentData->m_fHealth = 0.0f;
  Role* pAlive = MakeRole("Alive");
  pAlive->m_iId = 102;
  pAlive->m_pCurrentData->m_fHealth = 50.0f;
  pAlive->transform()->SetLocalPosition({9.0f, 0.0f, 9.0f});
  m_pMatch->m_pAllCharacterDict[ETeam::TeamA] = {pDead, pAlive};
  // Whatever its team, and whatever flags there are.
  m_pMatch->Revive(103, ECharacterType::Soldier, ETeam::TeamB, StaticInfo::InvalidPos, Quaternion::identity(), nullptr);
  // Searched under team B: only the place comes from the team A fighter, and the revived character
  // keeps its own team.
  Role* pRevived = Revived(ETeam::TeamB, 103);
  ASSERT_NE(pRevived, nullptr);
  EXPECT_EQ(pRevived->LocalPosCache(), Vector3(9.0f, 0.0f, 9.0f));
  // Without flags too.
  DestroyImmediate(GameObject::Find("FlagB"));
  m_pMatch->Revive(104, ECharacterType::Soldier, ETeam::TeamA, StaticInfo::InvalidPos, Quaternion::identity(), nullptr);
  ASSERT_NE(Revived(ETeam::TeamA, 104), nullptr);
  EXPECT_EQ(Revived(ETeam::TeamA, 104)->LocalPosCache(), Vector3(9.0f, 0.0f, 9.0f));
}

// The (1, 0, 1) passed in does not serve as a fallback: with neither flag nor fighter the call
// makes nobody and reports the id.
TEST_F(ReviveTest, WithNoPlaceToComeBackTheReviveIsSkippedAndSaidSo) {
  m_pMatch->Revive(8, ECharacterType::Soldier, ETeam::TeamA, {1.0f, 0.0f, 1.0f}, Quaternion::identity(), nullptr);
  EXPECT_EQ(Pool().MadeCount(), 0u);
  EXPECT_TRUE(m_Reports.Contains("character 8 cannot revive"));
  // Kill-all without a living team A fighter has no place either.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  m_pMatch->Revive(9, ECharacterType::Soldier, ETeam::TeamA, {1.0f, 0.0f, 1.0f}, Quaternion::identity(), nullptr);
  EXPECT_EQ(Pool().MadeCount(), 0u);
  EXPECT_TRUE(m_Reports.Contains("character 9 cannot revive"));
}

TEST_F(ReviveTest, ThePlayerAndSavedMatesComeBackWithTheirSavedRecord) {
  MakeFlag("FlagA", ETeam::TeamA, {});
  PersistManager* pPersist = GameObject::Create("PersistManager")->AddComponent<PersistManager>();
  // All three ids get a record, so its absence on 42 later comes from the id and not from an empty
  // save.
  for (int32_t iId : {0, -3, 42}) {
    auto pRecord = std::make_shared<CharacterPersist>();
    pRecord->m_iId = iId;
    pRecord->m_eCharacterType = ECharacterType::Soldier;
    pRecord->Lv = 6;
    pRecord->GgSP = 4;
    pRecord->Hl = 30.0f;
    pPersist->m_pCharacterPersistList.push_back(pRecord);
  }
  auto pItems = std::make_shared<Role::BackPackList>();
  pItems->push_back(std::make_shared<StackItem>(0));
  for (int32_t iId : {0, -3, 42})
    m_pMatch->Revive(iId, ECharacterType::Soldier, ETeam::TeamA, {}, Quaternion::identity(), pItems);
  for (int32_t iId : {0, -3}) {
    Role* pRole = Revived(ETeam::TeamA, iId);
    ASSERT_NE(pRole, nullptr) << iId;
    // Compares pointers: the character must hold the manager's own record, not a copy with equal
    // values.
    EXPECT_EQ(pRole->m_pCharacterPersist, pPersist->FindCharacterPersist(iId)) << iId;
    ASSERT_NE(pRole->m_pCharacterPersist, nullptr);
    EXPECT_EQ(pRole->m_pCharacterPersist->Lv, 6);
    // The saved talents count again.
    EXPECT_EQ(pRole->m_pCurrentData->m_iGlamour, 4) << iId;
    EXPECT_TRUE(pRole->m_bRevive);
  }
  // A battle id has no saved record, whatever the save holds.
  ASSERT_NE(Revived(ETeam::TeamA, 42), nullptr);
  EXPECT_EQ(Revived(ETeam::TeamA, 42)->m_pCharacterPersist, nullptr);
}

TEST_F(ReviveTest, AKindWithoutDefinitionOrPoolRevivesNobody) {
  MakeFlag("FlagA", ETeam::TeamA, {});
  // Horse gets neither definition nor pool in this test; Riko, below, gets the definition alone,
  // which separates the two conditions.
  m_pMatch->Revive(5, ECharacterType::Horse, ETeam::TeamA, {}, Quaternion::identity(), nullptr);
  DefineCharacter(ECharacterType::Riko);
  m_pMatch->Revive(6, ECharacterType::Riko, ETeam::TeamA, {}, Quaternion::identity(), nullptr);
  EXPECT_EQ(Pool().MadeCount(), 0u);
  EXPECT_TRUE(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].empty());
}

}  // namespace
}  // namespace torvane
