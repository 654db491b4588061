/*
 * Drives SceneData through engine frames and checks what it does to a level's objects: delayed and
 * random appearance, level select overrides, visibility, distance and trigger blocks, quests, and
 * settings loaded from resources. Tests build it through MakeSceneData, place a player with
 * PlayerAt where one is needed, then let time pass. RunFor suits the delays, which follow the game
 * clock; RunToNextCheck suits the blocks, which are checked on frames whose count divides by
 * BlockCheckFrames. The ground mask, quest seam, quality level and resource root are static and
 * outlive a test, so SetUp and TearDown between them reset these.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/Role.h"
#include "content/ItemGenerator.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/SceneData.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Becomes the mask 1 << 8 = 256 in SetUp, so walls made on this layer count as ground in the sight
// checks.
constexpr int kGroundLayer = 8;

// Stands in for the quest code: records what the scene starts.
struct QuestLog final : SceneQuestSeam {
  void StartSceneQuest(EQuestType eQuest, bool bSilent) override { pStarted.emplace_back(eQuest, bSilent); }
  std::vector<EQuestType> RunningSceneQuests() const override { return pRunning; }
  std::vector<EQuestType> pRunning;
  std::vector<std::pair<EQuestType, bool>> pStarted;
};

class SceneDataTest : public test::EngineTest {
 protected:
  // The two frames at the end use up the match's quality preset, so a level that a test sets later
  // isn't overwritten by it.
  void SetUp() override {
    test::EngineTest::SetUp();
    m_iOldGroundMask = StaticInfo::GroundLayerMask;
    StaticInfo::GroundLayerMask = 1 << kGroundLayer;
    GameSettings::m_iQualityLevel = 0;
    SceneData::SetQuestSeam(nullptr);
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_pPlayer = GameObject::Create("Player")->AddComponent<Role>();
    // The distance and trigger tests put their targets at y = 1.5 to match this offset, so that
    // the heights cancel out and the distance is just the gap along the ground.
    m_pPlayer->m_fFocusOffset = 1.5f;
    // The match applies the quality preset on its first running frame.
    Frames(2);
  }
  // A QuestLog lives on the test's stack and is gone by now, so the seam is cleared before the
  // engine is torn down.
  void TearDown() override {
    StaticInfo::GroundLayerMask = m_iOldGroundMask;
    SceneData::SetQuestSeam(nullptr);
    Resources::SetRoot("resources");
    test::EngineTest::TearDown();
  }

  // The scene settings, woken once fill() has authored them.
  template <class Fill>
  SceneData* MakeSceneData(Fill&& fill) {
    // A value written after waking would miss the work done there, such as hiding the delayed
    // objects and applying the level select choices.
    return test::MakeAuthored<SceneData>("SceneData", fill);
  }
  static GameObject* Object(const char* sName) { return GameObject::Create(sName); }
  static Transform* Point(Vector3 vPosition) {
    Transform* pPoint = GameObject::Create("CheckPoint")->transform();
    pPoint->SetPosition(vPosition);
    return pPoint;
  }
  // A wall of ground across the x axis at z, or out of the way.
  GameObject* MakeWall(float fZ) {
    GameObject* pWall = GameObject::Create("Wall");
    pWall->SetLayer(kGroundLayer);
    pWall->AddComponent<BoxCollider>()->SetSize({200.0f, 50.0f, 1.0f});
    pWall->transform()->SetPosition(Vector3(0.0f, 0.0f, fZ));
    return pWall;
  }
  // Runs up to and including the next frame whose block check runs.
  void RunToNextCheck() {
    // Advances at least one frame, so a call made on a check frame goes on to the following check
    // instead of returning at once.
    do Frames(1);
    while (GameManager::m_iTimeframeCount % SceneData::BlockCheckFrames != 0);
  }
  void RunFor(float fSeconds) {
    // The small tolerance in the loop absorbs rounding in the summed frame times, which could
    // otherwise cost an extra frame and carry a test past a delay.
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd - 1e-4f) Frames(1);
  }
  // Also sets the match's player; a test that doesn't call this leaves the match without one.
  void PlayerAt(Vector3 vPosition) {
    m_pMatch->m_pPlayer = m_pPlayer;
    m_pPlayer->transform()->SetPosition(vPosition);
  }
  // Fills just the authored fields. The lengths, check positions and clocks are left for SceneData
  // to prepare on its first frame.
  static PhysicsBlock Block(std::vector<Ref<GameObject>> pObjects, std::vector<Ref<Transform>> pPoints, float fRetain) {
    PhysicsBlock block;
    block.m_pDisableObjectArray = std::move(pObjects);
    block.m_pCheckPointArray = std::move(pPoints);
    block.m_fRetainEnableTime = fRetain;
    return block;
  }

  int32_t m_iOldGroundMask = 0;
  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
  Role* m_pPlayer = nullptr;
};

// The longer delay is listed first, so the test fails if entries are taken in list order instead
// of by their own times. The samples fall at 0.2, 0.4 and 1.1 s, around delays of 0.3 and 1.0 s,
// and an entry leaves the list once its object is shown.
TEST_F(SceneDataTest, DelayedObjectsAppearAfterTheirDelay) {
  GameObject* pSoon = Object("Soon");
  GameObject* pLater = Object("Later");
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    data.m_pTimeActiveList.resize(2);
    data.m_pTimeActiveList[0].m_pGameObject = pLater;
    data.m_pTimeActiveList[0].m_fTime = 1.0f;
    data.m_pTimeActiveList[1].m_pGameObject = pSoon;
    data.m_pTimeActiveList[1].m_fTime = 0.3f;
  });
  EXPECT_FALSE(pSoon->activeSelf());
  EXPECT_FALSE(pLater->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(pSoon->activeSelf());
  RunFor(0.2f);
  EXPECT_TRUE(pSoon->activeSelf());
  EXPECT_FALSE(pLater->activeSelf());
  ASSERT_EQ(pSceneData->m_pTimeActiveList.size(), 1u);
  RunFor(0.7f);
  EXPECT_TRUE(pLater->activeSelf());
  EXPECT_TRUE(pSceneData->m_pTimeActiveList.empty());
}

// Which object comes first is random, so the test counts the shown ones at 0.3, 0.6 and 0.9 s,
// each 0.1 s after one of the delays.
TEST_F(SceneDataTest, RandomObjectsAppearOneAtEachDelay) {
  std::vector<GameObject*> pObjects = {Object("A"), Object("B"), Object("C")};
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    for (GameObject* p : pObjects) data.m_pRandomActiveList.push_back(p);
    data.m_pRandomActiveTimeList = {0.2f, 0.5f, 0.8f};
  });
  const auto ShownCount = [&] {
    return std::ranges::count_if(pObjects, [](GameObject* p) { return p->activeSelf(); });
  };
  EXPECT_EQ(ShownCount(), 0);
  EXPECT_EQ(pSceneData->m_pRandomActiveClockList.size(), 3u);
  // Whichever comes first was shuffled to the first delay's place.
  const GameObject* pFirst = pSceneData->m_pRandomActiveList[0].Get();
  RunFor(0.3f);
  EXPECT_EQ(ShownCount(), 1);
  EXPECT_TRUE(pFirst->activeSelf());
  RunFor(0.3f);
  EXPECT_EQ(ShownCount(), 2);
  RunFor(0.3f);
  EXPECT_EQ(ShownCount(), 3);
  EXPECT_TRUE(pSceneData->m_pRandomActiveList.empty());
  EXPECT_TRUE(pSceneData->m_pRandomActiveTimeList.empty());
  EXPECT_TRUE(pSceneData->m_pRandomActiveClockList.empty());
}

TEST_F(SceneDataTest, MoreDelaysThanRandomObjectsShowWhatThereIs) {
  GameObject* pOnly = Object("Only");
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    data.m_pRandomActiveList = {pOnly};
    data.m_pRandomActiveTimeList = {0.1f, 0.2f, 0.3f};
  });
  RunFor(0.5f);
  EXPECT_TRUE(pOnly->activeSelf());
  EXPECT_TRUE(pSceneData->m_pRandomActiveClockList.empty());
  EXPECT_TRUE(pSceneData->m_pRandomActiveTimeList.empty());
}

// -1 means that no choice was made. A count from 0 up decides each tank by its index: with 2,
// tanks 0 and 1 are switched on and tank 2 off. A count beyond the array switches on what is
// there.
TEST_F(SceneDataTest, LevelSelectChoicesSwitchTheLevelsObjects) {
  struct Case {
    const char* sName;
    int32_t iCount;
    std::vector<bool> pExpected;
  };
  const Case kCases[] = {
      {"-1 keeps the scene's tanks", -1, {true, false, true}},
      {"0 switches every tank off", 0, {false, false, false}},
      {"2 keeps the first two", 2, {true, true, false}},
      {"more than there are", 9, {true, true, true}},
  };
  for (const Case& c : kCases) {
    std::vector<GameObject*> pTanks = {Object("Tank0"), Object("Tank1"), Object("Tank2")};
    // One tank starts switched off, so that leaving the tanks alone gives a different result from
    // switching them all on.
    pTanks[1]->SetActive(false);
    m_pGameManager->m_iLevelSelectTankCount = c.iCount;
    m_pGameManager->m_iLevelSelectFlagCount = -1;
    SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
      for (GameObject* p : pTanks) data.m_pTankArray.push_back(p);
    });
    for (size_t i = 0; i < pTanks.size(); ++i)
      EXPECT_EQ(pTanks[i]->activeSelf(), c.pExpected[i]) << c.sName << ", tank " << i;
    // Removed at once, so that the next case doesn't wake its own SceneData beside this one.
    DestroyImmediate(pSceneData->gameObject());
  }
}

// Chosen values replace the authored 1200 and Flag. -1 and None count as unchosen, and since the
// second scene authors no round time, 32000 is the field's default, as 60 is for the AI count.
TEST_F(SceneDataTest, LevelSelectRoundTimeAndFinishConditionWin) {
  m_pGameManager->m_iRoundEndTime = 300;
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::Survival;
  SceneData* pSceneData = MakeSceneData([](SceneData& data) {
    data.m_eMatchConditionFinish = EMatchCondition::Flag;
    data.m_fRoundEndTime = 1200.0f;
  });
  EXPECT_FLOAT_EQ(pSceneData->m_fRoundEndTime, 300.0f);
  EXPECT_EQ(pSceneData->m_eMatchConditionFinish, EMatchCondition::Survival);
  DestroyImmediate(pSceneData->gameObject());

  // Unchosen values leave the scene's own.
  m_pGameManager->m_iRoundEndTime = -1;
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::None;
  pSceneData = MakeSceneData([](SceneData& data) { data.m_eMatchConditionFinish = EMatchCondition::Flag; });
  EXPECT_FLOAT_EQ(pSceneData->m_fRoundEndTime, 32000.0f);
  EXPECT_EQ(pSceneData->m_eMatchConditionFinish, EMatchCondition::Flag);
  EXPECT_EQ(pSceneData->m_iMatchDefaultAICount, 60);
}

// Preparing stores the check points' positions, (1, 2, 3) here, and makes one clock for each
// object. The block count includes the empty block although it is skipped.
TEST_F(SceneDataTest, BlocksArePreparedOnTheFirstFrame) {
  GameObject* pCrate = Object("Crate");
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    data.m_pPhysicsBlockList.push_back(Block({pCrate, Object("Barrel")}, {Point({1, 2, 3})}, 2.0f));
    data.m_pPhysicsBlockList.push_back(Block({}, {Point({0, 0, 0})}, 2.0f));
    data.m_pLightBlockList.push_back(Block({Object("Lamp")}, {}, 1.0f));
  });
  Frames(1);
  EXPECT_EQ(pSceneData->m_iPhysicsBlockCount, 2);
  EXPECT_EQ(pSceneData->m_iLightBlockCount, 1);
  const PhysicsBlock& prepared = pSceneData->m_pPhysicsBlockList[0];
  EXPECT_TRUE(prepared.m_bActive);
  EXPECT_EQ(prepared.m_iDisableObjectLength, 2);
  EXPECT_EQ(prepared.m_iCheckPointLength, 1);
  EXPECT_EQ(prepared.m_pCheckPosArray, (std::vector<Vector3>{{1, 2, 3}}));
  EXPECT_EQ(prepared.m_pClockArray.size(), 2u);
  // A block without objects is never prepared.
  const PhysicsBlock& empty = pSceneData->m_pPhysicsBlockList[1];
  EXPECT_FALSE(empty.m_bActive);
  EXPECT_EQ(empty.m_iCheckPointLength, 0);
}

// Without check points nothing can count as hidden, so even a retain time of 0 and a player some
// 700 m away must not switch the block off.
TEST_F(SceneDataTest, ABlockWithoutCheckPointsStaysOn) {
  GameObject* pHouse = Object("House");
  PlayerAt({500, 0, 500});
  MakeSceneData([&](SceneData& data) { data.m_pPhysicsBlockList.push_back(Block({pHouse}, {}, 0.0f)); });
  for (int i = 0; i < 4; ++i) {
    RunToNextCheck();
    EXPECT_TRUE(pHouse->activeSelf()) << "check " << i;
  }
}

TEST_F(SceneDataTest, HiddenBlocksGoOffOnlyAfterTheirRetainTime) {
  // Checks come every 0.7 s; the retain time covers one check, not two.
  GameObject* pRoom = Object("Room");
  GameObject* pDoor = Object("Door");
  PlayerAt({0, 0, 0});
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    data.m_pPhysicsBlockList.push_back(Block({pRoom, pDoor}, {Point({0, 1, 20}), Point({5, 1, 20})}, 1.0f));
  });
  RunToNextCheck();  // seen: the clocks start
  PhysicsBlock& block = pSceneData->m_pPhysicsBlockList[0];
  EXPECT_TRUE(block.m_bActive);

  GameObject* pWall = MakeWall(10.0f);
  RunToNextCheck();  // hidden for 0.7 s: still within the retain time
  // The flag drops on the first check that finds both points hidden, and the objects follow later:
  // 0.7 s is below the retain time of 1.0 s, 1.4 s is above it.
  EXPECT_FALSE(block.m_bActive);
  EXPECT_TRUE(pRoom->activeSelf());
  EXPECT_TRUE(pDoor->activeSelf());
  RunToNextCheck();  // 1.4 s since last seen
  EXPECT_FALSE(pRoom->activeSelf());
  EXPECT_FALSE(pDoor->activeSelf());

  // One check point in sight again brings everything back.
  pWall->transform()->SetPosition(Vector3(0.0f, 0.0f, -50.0f));
  RunToNextCheck();
  EXPECT_TRUE(block.m_bActive);
  EXPECT_TRUE(pRoom->activeSelf());
  EXPECT_TRUE(pDoor->activeSelf());
}

// A list is checked once the quality level reaches the list's own level. At 0 the lights are
// checked and the physics blocks, which ask for 1, are not; at 1 the tree goes too. The retain
// time of 0 lets a hidden block go off on its first check.
TEST_F(SceneDataTest, BlocksBelowTheirQualityLevelAreLeftAlone) {
  GameObject* pTree = Object("Tree");
  GameObject* pLight = Object("Light");
  PlayerAt({0, 0, 0});
  MakeWall(10.0f);
  MakeSceneData([&](SceneData& data) {
    data.m_iPhysicsBlockQualityLevel = 1;
    data.m_iLightBlockQualityLevel = 0;
    data.m_pPhysicsBlockList.push_back(Block({pTree}, {Point({0, 1, 20})}, 0.0f));
    data.m_pLightBlockList.push_back(Block({pLight}, {Point({0, 1, 20})}, 0.0f));
  });
  RunToNextCheck();
  EXPECT_TRUE(pTree->activeSelf());
  EXPECT_FALSE(pLight->activeSelf());
  GameSettings::m_iQualityLevel = 1;
  RunToNextCheck();
  EXPECT_FALSE(pTree->activeSelf());
}

// The limit is a squared distance, 40 * 40 = 1600. With the target 30, 50 and 35 m away the
// squares are 900, 2500 and 1225, so the camp is on, off and on again.
TEST_F(SceneDataTest, DistanceBlocksFollowThePlayersDistance) {
  GameObject* pCamp = Object("Camp");
  PlayerAt({0, 0, 0});
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    DistanceActive block;
    block.m_pDisableObjectArray = {pCamp};
    block.m_pCheckPointArray = {Point({0, 1.5f, 30})};
    block.m_fOutSqrDistance = 40.0f * 40.0f;
    data.m_pDistanceActiveList.push_back(std::move(block));
    MakeWall(10.0f);  // ground in between does not matter here
  });
  RunToNextCheck();
  EXPECT_TRUE(pCamp->activeSelf());
  EXPECT_EQ(pSceneData->m_iDistanceActiveCount, 1);
  PlayerAt({0, 0, -20});  // 50 m away
  RunToNextCheck();
  EXPECT_FALSE(pCamp->activeSelf());
  PlayerAt({0, 0, -5});  // exactly 35 m: within
  RunToNextCheck();
  EXPECT_TRUE(pCamp->activeSelf());
}

// A check brings back at most one object, searching from the end of the list: AlsoNear at index 2
// comes first, Near at index 1 on the next check.
TEST_F(SceneDataTest, TriggerBlocksComeBackOneAtATimeHighestIndexFirst) {
  GameObject* pNear = Object("Near");
  GameObject* pAlsoNear = Object("AlsoNear");
  GameObject* pFar = Object("Far");
  pNear->transform()->SetPosition({0, 1.5f, 5});
  pAlsoNear->transform()->SetPosition({3, 1.5f, 5});
  pFar->transform()->SetPosition({0, 1.5f, 90});
  PlayerAt({0, 0, 0});
  SceneData* pSceneData = MakeSceneData([](SceneData&) {});
  // The null entry is dropped from both lists, so objects and their recorded positions stay paired
  // by index.
  pSceneData->AddToTriggerPhysicsBlockList({pFar, nullptr, pNear, pAlsoNear});
  EXPECT_FALSE(pNear->activeSelf());
  EXPECT_FALSE(pFar->activeSelf());
  ASSERT_EQ(pSceneData->m_pTriggerPhysicsBlockList.size(), 3u);
  ASSERT_EQ(pSceneData->m_pTriggerPhysicsBlockPosList.size(), 3u);
  EXPECT_EQ(pSceneData->m_pTriggerPhysicsBlockPosList[0], Vector3(0, 1.5f, 90));

  RunToNextCheck();
  EXPECT_TRUE(pAlsoNear->activeSelf());
  EXPECT_FALSE(pNear->activeSelf());
  RunToNextCheck();
  EXPECT_TRUE(pNear->activeSelf());
  RunToNextCheck();
  EXPECT_FALSE(pFar->activeSelf());  // 90 m: beyond the 80 m range
  EXPECT_EQ(pSceneData->m_pTriggerPhysicsBlockList.size(), 1u);

  // A new list replaces what waited.
  pSceneData->AddToTriggerPhysicsBlockList({pNear});
  EXPECT_FALSE(pNear->activeSelf());
  EXPECT_EQ(pSceneData->m_pTriggerPhysicsBlockList.size(), 1u);
}

// At 20 m the cellar is well inside the 80 m range, so on the first check it is the wall that
// keeps it hidden.
TEST_F(SceneDataTest, TriggerBlocksBehindGroundWaitUntilVeryNear) {
  GameObject* pCellar = Object("Cellar");
  pCellar->transform()->SetPosition({0, 1.5f, 20});
  PlayerAt({0, 0, 0});
  MakeWall(10.0f);
  SceneData* pSceneData = MakeSceneData([](SceneData&) {});
  pSceneData->AddToTriggerPhysicsBlockList({pCellar});
  RunToNextCheck();
  EXPECT_FALSE(pCellar->activeSelf());
  PlayerAt({0, 0, 14});  // 6 m: near enough through the ground
  RunToNextCheck();
  EXPECT_TRUE(pCellar->activeSelf());
  EXPECT_TRUE(pSceneData->m_pTriggerPhysicsBlockList.empty());
}

TEST_F(SceneDataTest, WithoutAPlayerBlocksWaitWhileDelayedObjectsAppear) {
  GameObject* pRoom = Object("Room");
  GameObject* pBanner = Object("Banner");
  GameObject* pCrate = Object("Crate");
  MakeWall(10.0f);
  SceneData* pSceneData = MakeSceneData([&](SceneData& data) {
    data.m_pPhysicsBlockList.push_back(Block({pRoom}, {Point({0, 1, 20})}, 0.0f));
    data.m_pTimeActiveList.resize(1);
    data.m_pTimeActiveList[0].m_pGameObject = pBanner;
    data.m_pTimeActiveList[0].m_fTime = 0.5f;
    data.m_pRandomActiveList = {pCrate};
    data.m_pRandomActiveTimeList = {0.5f};
  });
  pSceneData->AddToTriggerPhysicsBlockList({Object("Trigger")});
  RunToNextCheck();
  RunToNextCheck();
  EXPECT_TRUE(pRoom->activeSelf());
  EXPECT_TRUE(pSceneData->m_pPhysicsBlockList[0].m_bActive);
  EXPECT_EQ(pSceneData->m_pTriggerPhysicsBlockList.size(), 1u);
  EXPECT_TRUE(pBanner->activeSelf());
  EXPECT_TRUE(pCrate->activeSelf());
}

// The saved quests start in the order the seam reports them, with the silent flag set; the level's
// own quest is found by its name and comes last, not silent. Three frames are run so that a
// repeated start would show up as extra records.
TEST_F(SceneDataTest, TheFirstFrameStartsTheSavedQuestsSilentlyThenTheLevelsQuest) {
  QuestLog quests;
  quests.pRunning = {EQuestType::GuideA, EQuestType::RunToTrap};
  SceneData::SetQuestSeam(&quests);
  SceneData* pSceneData = MakeSceneData([](SceneData& data) { data.m_sQuestType = "HoldPositionB"; });
  EXPECT_FALSE(pSceneData->m_bQuestsStarted);
  Frames(3);
  EXPECT_TRUE(pSceneData->m_bQuestsStarted);
  const std::vector<std::pair<EQuestType, bool>> pExpected = {
      {EQuestType::GuideA, true}, {EQuestType::RunToTrap, true}, {EQuestType::HoldPositionB, false}};
  EXPECT_EQ(quests.pStarted, pExpected);
}

// A name that matches no quest type is passed over, but the step still counts as done.
TEST_F(SceneDataTest, AnUnknownLevelQuestStartsNothing) {
  QuestLog quests;
  SceneData::SetQuestSeam(&quests);
  SceneData* pSceneData = MakeSceneData([](SceneData& data) { data.m_sQuestType = "NoSuchQuest"; });
  Frames(2);
  EXPECT_TRUE(pSceneData->m_bQuestsStarted);
  EXPECT_TRUE(quests.pStarted.empty());
}

// The tank count must be set before Instantiate, because the component applies it while waking.
// With 1 chosen, Tank0 stays on and the other two go off.
TEST_F(SceneDataTest, ALevelTemplateCarriesItsSettings) {
  Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
  m_pGameManager->m_iLevelSelectTankCount = 1;
  TemplateHandle pLevel = Resources::Load("scene/Level");
  ASSERT_TRUE(pLevel) << Resources::LastError();
  GameObject* pRoot = Instantiate(*pLevel);
  ASSERT_NE(pRoot, nullptr);
  SceneData* pSceneData = pRoot->GetComponent<SceneData>();
  ASSERT_EQ(SceneData::Instance(), pSceneData);
  EXPECT_EQ(pSceneData->m_iMatchDefaultAICount, 24);
  EXPECT_EQ(pSceneData->m_eMatchConditionFinish, EMatchCondition::KillAll);
  EXPECT_FLOAT_EQ(pSceneData->m_fRoundEndTime, 600.0f);
  EXPECT_EQ(pSceneData->m_iPhysicsBlockQualityLevel, 1);
  EXPECT_EQ(pSceneData->m_iLightBlockQualityLevel, 2);
  EXPECT_EQ(pSceneData->m_sQuestType, "HoldPositionA");
  ASSERT_EQ(pSceneData->m_pTankArray.size(), 3u);
  EXPECT_TRUE(pRoot->transform()->Find("Tank0")->gameObject()->activeSelf());
  EXPECT_FALSE(pRoot->transform()->Find("Tank1")->gameObject()->activeSelf());
  EXPECT_FALSE(pRoot->transform()->Find("Tank2")->gameObject()->activeSelf());
  EXPECT_TRUE(pRoot->transform()->Find("Flag0")->gameObject()->activeSelf());
  EXPECT_FALSE(pRoot->transform()->Find("Crate0")->gameObject()->activeSelf());
  EXPECT_EQ(pSceneData->m_pRandomActiveClockList.size(), 2u);
}

TEST_F(SceneDataTest, ASceneFileAuthorsTheBlocksDelaysAndWeightRows) {
  Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
  TemplateHandle pLevel = Resources::Load("scene/BlockLevel");
  ASSERT_TRUE(pLevel) << Resources::LastError();
  ASSERT_TRUE(pLevel->isScene());
  PlayerAt({0, 0, 0});
  ASSERT_TRUE(BuildScene(*pLevel, *Engine::Current()->activeScene()));
  // Hidden objects too, unlike GameObject::Find.
  const auto Named = [](std::string_view sName) -> GameObject* {
    // Looks at root objects alone, so Door has to be fetched through Room's transform.
    for (GameObject* pRoot : Engine::Current()->activeScene()->rootGameObjects())
      if (pRoot->name() == sName) return pRoot;
    return nullptr;
  };
  SceneData* pSceneData = SceneData::Instance();
  ASSERT_NE(pSceneData, nullptr);
  GameObject* pRoom = Named("Room");
  GameObject* pDoor = pRoom->transform()->Find("Door")->gameObject();
  GameObject* pTower = Named("Tower");

  // The delayed objects: hidden until their delay.
  EXPECT_FALSE(Named("Soon")->activeSelf());
  EXPECT_FALSE(Named("Later")->activeSelf());
  RunFor(0.4f);
  EXPECT_TRUE(Named("Soon")->activeSelf());
  EXPECT_FALSE(Named("Later")->activeSelf());
  RunFor(0.7f);
  EXPECT_TRUE(Named("Later")->activeSelf());

  // The physics block: on while a check point is seen, off a retain time
  // after both are hidden.
  ASSERT_EQ(pSceneData->m_iPhysicsBlockCount, 1);
  EXPECT_EQ(pSceneData->m_pPhysicsBlockList[0].m_iCheckPointLength, 2);
  RunToNextCheck();
  EXPECT_TRUE(pSceneData->m_pPhysicsBlockList[0].m_bActive);
  // The first check behind the wall leaves the door on and the second switches it off, so the
  // retain time in the scene file must lie between one and two check intervals.
  GameObject* pWall = MakeWall(10.0f);
  RunToNextCheck();
  EXPECT_TRUE(pDoor->activeSelf());
  RunToNextCheck();
  EXPECT_FALSE(pRoom->activeSelf());
  EXPECT_FALSE(pDoor->activeSelf());
  pWall->transform()->SetPosition(Vector3(0.0f, 0.0f, -50.0f));
  RunToNextCheck();
  EXPECT_TRUE(pRoom->activeSelf());
  EXPECT_TRUE(pDoor->activeSelf());

  // The distance block: within 20 m of the tower it stays, beyond it goes.
  EXPECT_EQ(pSceneData->m_iDistanceActiveCount, 1);
  EXPECT_TRUE(pTower->activeSelf());
  PlayerAt({0, 0, 40});
  RunToNextCheck();
  EXPECT_FALSE(pTower->activeSelf());
  PlayerAt({0, 0, 10});
  RunToNextCheck();
  EXPECT_TRUE(pTower->activeSelf());

  // The scene's materials and the replacement shader are its assets.
  ASSERT_EQ(pSceneData->m_pMaterialList.size(), 1u);
  ASSERT_NE(pSceneData->m_pMaterialList[0], nullptr);
  EXPECT_EQ(pSceneData->m_pMaterialList[0]->shader(), Shader::Find("Universal Render Pipeline/Lit"));
  EXPECT_EQ(pSceneData->m_pSimpleShader, Shader::Find("Universal Render Pipeline/Simple Lit"));
  EXPECT_EQ(pSceneData->m_pLitShader, nullptr);

  // The generator's rows build its draw list.
  auto* pGenerator = Named("Spawner")->GetComponent<ItemGenerator>();
  ASSERT_NE(pGenerator, nullptr);
  // A row repeats its type by its weight: with three AK47 entries and one Medkit, an even draw
  // from the list gives AK47 three times in four.
  EXPECT_EQ(pGenerator->m_pItemTypeList,
            (std::vector<EItemType>{EItemType::AK47, EItemType::AK47, EItemType::AK47, EItemType::Medkit}));
}

}  // namespace
}  // namespace torvane
