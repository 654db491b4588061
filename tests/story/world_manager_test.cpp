/*
 * Checks which battle scene the intermission picks, that the choice is recorded in the game
 * manager and counted in the preferences, and that the scene is then loaded. Each test sets the
 * inputs first, adds a WorldManager and runs frames. The shorter wait of 62 frames ends after the
 * choice but before the scene change, the longer ones after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "story/WorldManager.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class WorldManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The scenes are empty, as only their names matter. Loading, Lobby, World and LargeMap_3 are
    // there to be left out of the random choice.
    for (const char* sName : {"Loading", "Lobby", "World", "MedievalVillage_16", "Road_16", "DesertAssault_18",
                              "LargeMap_3", "FieldOfBattle_13"})
      engine().sceneManager().AddScene(sName, [](Scene&) {});
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
  }
  // Runs the intermission until the battle scene has replaced it.
  void RunIntermission() {
    GameObject::Create("WorldManager")->AddComponent<WorldManager>();
    Frames(30 * 8 + 10);
  }
  GameManager* m_pGameManager = nullptr;
};

TEST_F(WorldManagerTest, FirstBattleOfANewPlayerIsTheVillage) {
  // No played count is set, and the preferences start empty for each test, so this counts as a new
  // player.
  m_pGameManager->m_iSceneNumberName = 1;
  RunIntermission();
  EXPECT_EQ(engine().activeScene()->name(), "MedievalVillage_16");
  EXPECT_EQ(PlayerPrefs::GetInt(StaticInfo::PlayedCount), 1);
}

TEST_F(WorldManagerTest, PickedLevelIsLoadedAndCounted) {
  PlayerPrefs::SetInt(StaticInfo::PlayedCount, 4);
  m_pGameManager->m_sSceneNameForShow = "DesertAssault_18";
  // Added here instead of through RunIntermission, which would run past the moment between choice
  // and scene change.
  GameObject::Create("WorldManager")->AddComponent<WorldManager>();
  Frames(2 * 30 + 2);
  // Chosen and counted before the scene appears.
  EXPECT_EQ(m_pGameManager->m_sSceneName, "DesertAssault_18");
  EXPECT_EQ(m_pGameManager->m_iSceneNumberName, 18);
  EXPECT_EQ(m_pGameManager->m_pPlayedSceneNameHashSet.count("DesertAssault_18"), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(StaticInfo::PlayedCount), 5);
  EXPECT_NE(engine().activeScene()->name(), "DesertAssault_18");
  Frames(30 * 6);
  EXPECT_EQ(engine().activeScene()->name(), "DesertAssault_18");
}

TEST_F(WorldManagerTest, RandomChoiceIsABattleSceneOfTheBuild) {
  // A count above zero and no picked scene name leave the choice to chance.
  PlayerPrefs::SetInt(StaticInfo::PlayedCount, 10);
  WorldManager* pWorld = GameObject::Create("WorldManager")->AddComponent<WorldManager>();
  Frames(2 * 30 + 2);
  EXPECT_EQ(pWorld->m_pSceneNameList,
            (std::vector<std::string>{"MedievalVillage_16", "Road_16", "DesertAssault_18", "FieldOfBattle_13"}));
  const std::string sChosen = m_pGameManager->m_sSceneName;
  // Checks membership only, so the test does not depend on which scene the seed gives.
  EXPECT_NE(std::find(pWorld->m_pSceneNameList.begin(), pWorld->m_pSceneNameList.end(), sChosen),
            pWorld->m_pSceneNameList.end());
  EXPECT_EQ(m_pGameManager->m_iSceneNumberName, WorldManager::SceneNumberOf(sChosen));
}

TEST(WorldManagerSceneNumberTest, NumberAfterTheFirstUnderscore) {
  EXPECT_EQ(WorldManager::SceneNumberOf("MedievalVillage_16"), 16);
  EXPECT_EQ(WorldManager::SceneNumberOf("LargeMap_3"), 3);
  // Reading stops at the second underscore, so the 2 is ignored. A name without an underscore, or
  // without a number after it, gives 0.
  EXPECT_EQ(WorldManager::SceneNumberOf("A_7_2"), 7);
  EXPECT_EQ(WorldManager::SceneNumberOf("Lobby"), 0);
  EXPECT_EQ(WorldManager::SceneNumberOf("Broken_x"), 0);
}

}  // namespace
}  // namespace torvane
