// The program's first scene, as the program builds it from resources/.

#include <gtest/gtest.h>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/SceneDataManager.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "support/EngineFixture.h"
#include "ui/Loading.h"

namespace torvane {
namespace {

// Builds the scene anew for the running test. The resource root is static state that outlives the
// fixture, so TearDown has to put it back for the tests that follow.
class FirstSceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base goes first, because BuildScene below fills the active scene of Engine::Current().
    test::EngineTest::SetUp();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    const TemplateHandle scene = Resources::Load("Scenes/Loading");
    // A fatal failure here makes GoogleTest skip the test body, which would otherwise go through a
    // GameManager::Instance that was not built. TearDown still runs.
    ASSERT_TRUE(scene) << Resources::LastError();
    ASSERT_TRUE(BuildScene(*scene, *Engine::Current()->activeScene()));
  }
  void TearDown() override {
    Resources::SetRoot("resources");
    test::EngineTest::TearDown();
  }
};

TEST_F(FirstSceneTest, HoldsTheRunLongServices) {
  ASSERT_NE(GameManager::Instance, nullptr);
  EXPECT_NE(SceneDataManager::Instance(), nullptr);
  EXPECT_NE(AssetPathTool::Instance(), nullptr);
  EXPECT_NE(Loading::Instance(), nullptr);
  EXPECT_FALSE(GameManager::Instance->m_bSiege);
}

TEST_F(FirstSceneTest, SharedAndProductPathsResolveToTheirFolders) {
  // Through the paths of the tool the scene holds.
  const std::string sShared = AssetPathTool::GetUITypePath(EUIType::BackPackPanel);
  const std::string sProduct = AssetPathTool::GetUITypePath(EUIType::ShopPanel);
  EXPECT_EQ(sShared, "UI/BackPackPanel");
  EXPECT_EQ(sProduct, "Torvane/UI/ShopPanel");
  EXPECT_TRUE(Resources::Load(sShared)) << Resources::LastError();
  EXPECT_TRUE(Resources::Load(sProduct)) << Resources::LastError();
}

TEST_F(FirstSceneTest, TheRendererFeatureOfTheScenesRendererIsSwitched) {
  ScriptableRendererData* pRenderer = GameManager::Instance->m_pForwardRendererData;
  ASSERT_NE(pRenderer, nullptr);
  ASSERT_FALSE(pRenderer->rendererFeatures.empty());
  ScriptableRendererFeature* pFeature = pRenderer->rendererFeatures.front().get();
  GameSettings& settings = GameSettings::Instance();
  // The setter does nothing when asked for the state it already holds, and the settings object is
  // shared by the whole process, so the test flips whatever value it finds. Starting from false
  // the calls are true, then false, which also leaves the setting as it was.
  settings.SetRendererFeatureActive(!settings.m_bRendererFeatureActive);
  const bool bOn = settings.m_bRendererFeatureActive;
  EXPECT_EQ(GameManager::Instance->m_pScriptableRendererFeature, pFeature);
  EXPECT_EQ(pFeature->isActive(), bOn);
  settings.SetRendererFeatureActive(!bOn);
  EXPECT_EQ(pFeature->isActive(), !bOn);
}

}  // namespace
}  // namespace torvane
