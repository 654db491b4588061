/*
 * Runs Loading with its manager objects in place and checks how many records it puts into the
 * StaticInfo tables and the scene tables. Each test calls LoadingComplete itself: the first call
 * fills the tables and returns true, a repeat returns false and changes nothing. StaticInfo is a
 * singleton, so its tables have to be emptied between tests.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/SceneDataManager.h"
#include "core/StaticInfo.h"
#include "platform/GameObject.h"
#include "story/DialogueManager.h"
#include "support/EngineFixture.h"
#include "ui/Loading.h"

namespace torvane {
namespace {

class LoadingTest : public test::EngineTest {
 protected:
  // The managers are created before Loading, and one frame runs so that all of them have started
  // before a test calls LoadingComplete.
  void SetUp() override {
    test::EngineTest::SetUp();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pSceneData = GameObject::Create("SceneDataManager")->AddComponent<SceneDataManager>();
    GameObject::Create("DialogueManager")->AddComponent<DialogueManager>();
    m_pLoading = GameObject::Create("Loading")->AddComponent<Loading>();
    Frames(1);
  }
  void TearDown() override {
    test::EngineTest::TearDown();
    // The tables are process-wide; leave them empty for the next test.
    StaticInfo::Instance().Init();
  }

  SceneDataManager* m_pSceneData = nullptr;
  Loading* m_pLoading = nullptr;
};

TEST_F(LoadingTest, FillsTheDefinitionTablesAndTheSceneTables) {
  ASSERT_TRUE(m_pLoading->LoadingComplete());
  const StaticInfo& info = StaticInfo::Instance();
  EXPECT_EQ(info.m_pItemInitialData.Count(), 465u);
  EXPECT_EQ(info.m_pVehicleInitialData.Count(), 2u);
  EXPECT_EQ(info.m_pMagicInitialData.Count(), 49u);
  EXPECT_EQ(info.m_pCharacterInitialData.Count(), 21u);
  EXPECT_EQ(m_pSceneData->m_pSceneNameDict.Count(), 11u);
  EXPECT_EQ(m_pSceneData->m_pSceneDataEntityDict.Count(), 10u);
}

// Compares the address of the first character record as well as the counts, because a second fill
// that replaced the records could leave every count the same.
TEST_F(LoadingTest, SecondCallLeavesEveryRecordInPlace) {
  ASSERT_TRUE(m_pLoading->LoadingComplete());
  const StaticInfo& info = StaticInfo::Instance();
  // A record the game would already hold must survive.
  const auto* pFirstCharacter = &*info.m_pCharacterInitialData.begin()->second;
  const std::size_t iItems = info.m_pItemInitialData.Count();

  EXPECT_FALSE(m_pLoading->LoadingComplete());
  EXPECT_EQ(&*info.m_pCharacterInitialData.begin()->second, pFirstCharacter);
  EXPECT_EQ(info.m_pItemInitialData.Count(), iItems);
  EXPECT_EQ(m_pSceneData->m_pSceneNameDict.Count(), 11u);
  EXPECT_EQ(m_pSceneData->m_pSceneDataEntityDict.Count(), 10u);
}

TEST_F(LoadingTest, RunsWithoutTheSceneSingletons) {
  // DestroyImmediate takes effect without waiting for a frame, which the next assertion confirms.
  // m_pSceneData must not be used after this; only the definition tables are left to check.
  DestroyImmediate(m_pSceneData->gameObject());
  ASSERT_EQ(SceneDataManager::Instance(), nullptr);
  EXPECT_TRUE(m_pLoading->LoadingComplete());
  EXPECT_EQ(StaticInfo::Instance().m_pCharacterInitialData.Count(), 21u);
}

}  // namespace
}  // namespace torvane
