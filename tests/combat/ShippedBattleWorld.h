#pragma once
// The game booted as it ships: the shipped resources, the first scene whose
// start-up fills the tables and keeps the run-long services, and a battle
// scene picked as the level selection picks it.

#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "support/EngineFixture.h"
#include "ui/Loading.h"

namespace torvane::test {

class ShippedBattleWorld : public EngineTest {
 protected:
  // Simulated frames allowed for a battle: ten minutes of game time at the
  // headless frame rate.
  static constexpr int kMostFrames = 30 * 600;

  explicit ShippedBattleWorld(int iSeed) : m_iSeed(iSeed) {}

  void SetUp() override {
    EngineTest::SetUp();
    Random::InitState(m_iSeed);
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    const TemplateHandle pFirst = Resources::Load("Scenes/Loading");
    ASSERT_TRUE(pFirst) << Resources::LastError();
    ASSERT_TRUE(BuildScene(*pFirst, *engine().activeScene()));
    ASSERT_NE(Loading::Instance(), nullptr);
    ASSERT_TRUE(Loading::Instance()->LoadingComplete());
  }
  void TearDown() override {
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }

  // What the level selection leaves for a kill-all battle of iSide a side.
  static void SelectLevel(const std::string& sScene, int32_t iSide) {
    GameManager* pManager = GameManager::Instance;
    ASSERT_NE(pManager, nullptr);
    pManager->m_sSceneName = sScene;
    pManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
    pManager->m_iLevelSelectTeamACount = iSide;
    pManager->m_iLevelSelectTeamBCount = iSide;
  }

  // The level selected and its scene built into the active one; the match
  // it made, or null with the failure noted.
  Match* BuildBattle(const std::string& sScene, int32_t iSide) {
    SelectLevel(sScene, iSide);
    if (::testing::Test::HasFatalFailure()) return nullptr;
    const TemplateHandle pScene = Resources::Load("Scenes/" + sScene);
    if (!pScene) {
      ADD_FAILURE() << Resources::LastError();
      return nullptr;
    }
    if (!BuildScene(*pScene, *engine().activeScene())) {
      ADD_FAILURE() << "the scene " << sScene << " did not build";
      return nullptr;
    }
    return Match::Instance;
  }

  std::string m_sOldRoot;

 private:
  int m_iSeed;
};

}  // namespace torvane::test
