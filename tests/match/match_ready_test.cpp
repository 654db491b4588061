#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "content/StackItem.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"

namespace torvane {
namespace {

using Types = std::vector<ECharacterType>;

class MatchReadyTest : public test::RoleTestWorld {
 protected:
  void BeforeMatch() override {
    GameObject* pObject = GameObject::Create("SceneData");
    pObject->SetActive(false);
    m_pSceneData = pObject->AddComponent<SceneData>();
    m_pSceneData->m_fRoundEndTime = 90.0f;
    m_pSceneData->m_iMatchDefaultAICount = 24;
    pObject->SetActive(true);
    m_pScenes = GameObject::Create("SceneDataManager")->AddComponent<SceneDataManager>();
    m_pGameManager->m_iMatchAICount = -1;
    m_pGameManager->m_iLevelSelectTeamACount = 3;
    m_pGameManager->m_iLevelSelectTeamBCount = 4;
    m_pGameManager->m_eLevelSelectTeamACharacterType = ECharacterType::Zombie;
    m_pGameManager->m_eLevelSelectTeamBCharacterType = ECharacterType::End;
    PlayerProfile::Instance().m_iPlayerId = 7;
  }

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
  EXPECT_FLOAT_EQ(m_pMatch->m_fRoundEndTime, 90.0f);
  EXPECT_EQ(m_pGameManager->m_iMatchAICount, 24);
  // A count the level selection chose is kept.
  m_pGameManager->m_iMatchAICount = 5;
  m_pMatch->MatchReady();
  EXPECT_EQ(m_pGameManager->m_iMatchAICount, 5);
}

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

TEST_P(RosterTest, TheScenesRosterPairGoesToTheTwoSides) {
  const RosterCase& c = GetParam();
  AddScene(c.sScene);
  m_pGameManager->m_sSceneName = c.sScene;
  PlayerPrefs::SetInt(StaticInfo::PlayedCount, c.iPlayed);
  const std::vector<SceneDataEntity>& pEntities = *m_pScenes->m_pSceneDataEntityDict.Find(c.sScene);
  for (int iSeed : {3, 8, 21, 99}) {
    Random::InitState(iSeed);
    const Random::State start = Random::state();
    const int iDrawn = Random::Range(0, 3);
    const bool bSwap = Random::Range(0, 2) != 0;
    const SceneDataEntity& entity = pEntities[static_cast<size_t>(c.bFirstEntry ? 0 : iDrawn)];
    const bool bSecond = c.bFixedSides || bSwap;
    Random::SetState(start);
    m_pMatch->MatchReady();
    EXPECT_EQ(m_pMatch->m_pTeamARosterList, bSecond ? entity.m_pCharacterTypeListB : entity.m_pCharacterTypeListA)
        << "seed " << iSeed;
    EXPECT_EQ(m_pMatch->m_pTeamBRosterList, bSecond ? entity.m_pCharacterTypeListA : entity.m_pCharacterTypeListB)
        << "seed " << iSeed;
  }
}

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

class ReviveTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    CharacterInitial& soldier = DefineCharacter(ECharacterType::Soldier);
    soldier.m_iBackPackCount = 4;
    // Alive once revived: a character without health is removed by its next step.
    soldier.m_fHealth = 100.0f;
    m_pMatch->m_pCharacterPoolDict[ECharacterType::Soldier] = std::make_shared<UnitPool<Character>>("Fighter");
    m_pFallen = MakeRole("Fallen");
  }

  UnitPool<Character>& Pool() { return *m_pMatch->m_pCharacterPoolDict[ECharacterType::Soldier]; }
  void RunUntil(float fTime) {
    while (GameManager::m_fTime < fTime - 1e-4f) Frames(1);
  }
  Role* Revived(ETeam eTeam, int32_t iId) {
    for (Character* pCharacter : m_pMatch->m_pAllCharacterDict[eTeam])
      if (pCharacter->m_iId == iId) return dynamic_cast<Role*>(pCharacter);
    return nullptr;
  }

  Role* m_pFallen = nullptr;
};

TEST_F(ReviveTest, TheReviveClockBringsTheCharacterBackAfterItsDelay) {
  DefineItem(EItemType::AK47).m_iStackLimit = 1;
  auto pItems = std::make_shared<Role::BackPackList>();
  pItems->push_back(std::make_shared<StackItem>(0, EItemType::AK47, 1, 0));
  pItems->push_back(std::make_shared<StackItem>(1));
  const Quaternion qFacing = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  const float fStart = GameManager::m_fTime;
  m_pFallen->m_pReviveActionClock->Begin(3.0f, 1, 42, ECharacterType::Soldier, ETeam::TeamB, Vector3(4.0f, 0.0f, 6.0f),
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
  EXPECT_EQ(pRole->LocalPosCache(), Vector3(4.0f, 0.0f, 6.0f));
  EXPECT_NEAR(pRole->LocalQuaternionCache().eulerAngles().y, 90.0f, 0.01f);
  ASSERT_EQ(pRole->m_pBackPackDataList.size(), 2u);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47);
  // Once only.
  RunUntil(fStart + 7.0f);
  EXPECT_EQ(Pool().MadeCount(), 1u);
}

TEST_F(ReviveTest, InTheKillAllModeTheRevivedJoinTheFirstLivingTeamAFighter) {
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  Role* pDead = MakeRole("Dead");
  pDead->m_iId = 101;
  pDead->m_pCurrentData->m_fHealth = 0.0f;
  Role* pAlive = MakeRole("Alive");
  pAlive->m_iId = 102;
  pAlive->m_pCurrentData->m_fHealth = 50.0f;
  pAlive->transform()->SetLocalPosition({9.0f, 0.0f, 9.0f});
  m_pMatch->m_pAllCharacterDict[ETeam::TeamA] = {pDead, pAlive};
  m_pMatch->Revive(0, ECharacterType::Soldier, ETeam::TeamA, StaticInfo::InvalidPos, Quaternion::identity(), nullptr);
  Role* pPlayer = Revived(ETeam::TeamA, 0);
  ASSERT_NE(pPlayer, nullptr);
  EXPECT_EQ(pPlayer->LocalPosCache(), Vector3(9.0f, 0.0f, 9.0f));
}

TEST_F(ReviveTest, AKindWithoutDefinitionOrPoolRevivesNobody) {
  m_pMatch->Revive(5, ECharacterType::Horse, ETeam::TeamA, {}, Quaternion::identity(), nullptr);
  DefineCharacter(ECharacterType::Riko);
  m_pMatch->Revive(6, ECharacterType::Riko, ETeam::TeamA, {}, Quaternion::identity(), nullptr);
  EXPECT_EQ(Pool().MadeCount(), 0u);
  EXPECT_TRUE(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].empty());
}

}  // namespace
}  // namespace torvane
