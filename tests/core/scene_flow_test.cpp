/*
 * Runs the game's scene switches and its Back key question on a test engine, one frame at a time.
 * The fixture registers empty scenes and starts in Lobby, and each test then makes the managers it
 * works with. A switch only records the wanted name in the game manager, while the scene that
 * becomes active is World, so tests check the name and the active scene separately. Loads and key
 * presses take effect when frames run, which is why Frames stands between an action and most of
 * its checks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

const std::string kSaveKey(StaticInfo::SaveDataGameName);

class SceneFlowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // The resource root is shared by the whole process, so the old value is kept for TearDown to
    // put back.
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    // Build order: the intermission scene sits at its build index.
    for (const char* sName : {"Loading", "Lobby", "World", "Road_16"})
      engine().sceneManager().AddScene(sName, [](Scene&) {});
    // The index follows from the order of the list above. A scene inserted before World would
    // shift it, and this assert then stops the test before its body runs.
    ASSERT_EQ(engine().sceneManager().BuildIndexOf("World"), StaticInfo::WorldSceneId);
    engine().sceneManager().LoadScene("Lobby");
    Frames(1);
  }
  void TearDown() override {
    Resources::SetRoot(m_sOldRoot);
    test::EngineTest::TearDown();
  }

  // The run-long managers, kept across scene loads.
  void MakeManagers() {
    // The pointers are used after World has replaced Lobby, so their objects must outlive the
    // load.
    m_pGameManager = Keep(GameObject::Create("GameManager"))->AddComponent<GameManager>();
    m_pUIManager = Keep(GameObject::Create("UIManager"))->AddComponent<UIManager>();
    m_pPersist = Keep(GameObject::Create("PersistManager"))->AddComponent<PersistManager>();
  }
  static GameObject* Keep(GameObject* pObject) {
    DontDestroyOnLoad(pObject);
    return pObject;
  }
  std::string ActiveScene() { return engine().activeScene() ? engine().activeScene()->name() : ""; }
  // Presses and releases the Back key over two frames.
  void PressBack() {
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    // The release needs a frame of its own, or the next press would not count as the key going
    // down again.
    Input::SetKey(KeyCode::Escape, false);
    Frames(1);
  }
  // The dialog object outlives its closing, so its existence alone does not mean that it is on
  // screen.
  bool DialogShown() const {
    const Dialog* pDialog = m_pUIManager->m_pDialog.Get();
    return pDialog && pDialog->gameObject()->activeSelf();
  }

  std::string m_sOldRoot;
  GameManager* m_pGameManager = nullptr;
  UIManager* m_pUIManager = nullptr;
  PersistManager* m_pPersist = nullptr;
};

TEST_F(SceneFlowTest, GameStartResetsTheRun) {
  MakeManagers();
  // Both values differ from the reset state, so the checks below can only pass if GameStart
  // changes them.
  m_pGameManager->m_iMatchAICount = 12;
  m_pGameManager->m_pPlayedSceneNameHashSet = {"Road_16", "MedievalVillage_16"};
  m_pGameManager->GameStart();
  EXPECT_EQ(m_pGameManager->m_iMatchAICount, -1);
  EXPECT_TRUE(m_pGameManager->m_pPlayedSceneNameHashSet.empty());
}

TEST_F(SceneFlowTest, SwitchWithAnEmptyNameSavesAndStillGoesThroughTheIntermission) {
  MakeManagers();
  m_pPersist->Init();
  m_pGameManager->m_sSceneName = "Road_16";
  m_pGameManager->LoadSceneAndSave("");
  EXPECT_TRUE(PlayerPrefs::HasKey(kSaveKey)) << "saved before the switch";
  EXPECT_EQ(m_pUIManager->PopMessageText(), "已保存");
  // The switch moves the current name to the previous one and then stores the new name, even an
  // empty one.
  EXPECT_EQ(m_pGameManager->m_sSceneName, "");
  EXPECT_EQ(m_pGameManager->m_sPreSceneName, "Road_16");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "World");
  EXPECT_EQ(GameManager::Instance, m_pGameManager);
}

TEST_F(SceneFlowTest, SwitchWithoutSavingWritesNothingAndNeverLoadsTheSceneDirectly) {
  MakeManagers();
  // The persist manager is as ready here as in the saving test, so a missing key means that
  // LoadScene did not save.
  m_pPersist->Init();
  // Road_16 is a registered scene, so a direct load would show up as the active scene below.
  m_pGameManager->LoadScene("Road_16");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "World");
  EXPECT_EQ(m_pGameManager->m_sSceneName, "Road_16");
  EXPECT_FALSE(PlayerPrefs::HasKey(kSaveKey));
}

TEST_F(SceneFlowTest, TwoSwitchesKeepTheFirstAsThePreviousScene) {
  MakeManagers();
  m_pGameManager->m_sSceneName = "Lobby";
  // After this call the names are Lobby and Road_16. The next call shifts Road_16 into the
  // previous place and Lobby drops out.
  m_pGameManager->LoadScene("Road_16");
  m_pGameManager->LoadScene("MedievalVillage_16");
  EXPECT_EQ(m_pGameManager->m_sPreSceneName, "Road_16");
  EXPECT_EQ(m_pGameManager->m_sSceneName, "MedievalVillage_16");
  Frames(1);
  EXPECT_EQ(ActiveScene(), "World");
}

TEST_F(SceneFlowTest, ReloadAfterThreeSecondsOfGameTime) {
  MakeManagers();
  m_pGameManager->StartCoroutine(m_pGameManager->ReloadWorld());
  // At 30 frames a second this is 85 frames, about 2.8 seconds. The ten frames further down bring
  // it to 95, just past three seconds.
  Frames(30 * 3 - 5);
  EXPECT_EQ(ActiveScene(), "Lobby");
  Frames(10);
  EXPECT_EQ(ActiveScene(), "World");
}

TEST_F(SceneFlowTest, DelayedReloadHoldsTheLoadUntilTheDelayEnds) {
  MakeManagers();
  m_pGameManager->StartCoroutine(m_pGameManager->ReloadWorld(1.0f));
  // The load exists before any frame has run: the coroutine starts it at once and delays only the
  // activation.
  ASSERT_NE(m_pGameManager->m_pWorldSceneLoad, nullptr);
  EXPECT_FALSE(m_pGameManager->m_pWorldSceneLoad->allowSceneActivation());
  Frames(20);
  EXPECT_EQ(ActiveScene(), "Lobby") << "loaded but held back";
  ASSERT_NE(m_pGameManager->m_pWorldSceneLoad, nullptr);
  EXPECT_FALSE(m_pGameManager->m_pWorldSceneLoad->isDone());
  // 50 frames in all, about 1.7 seconds, which is well past the delay of one second.
  Frames(30);
  EXPECT_EQ(ActiveScene(), "World");
  EXPECT_EQ(m_pGameManager->m_pWorldSceneLoad, nullptr);
}

TEST_F(SceneFlowTest, BackKeyDoesNothingAwayFromAndroid) {
  for (RuntimePlatform ePlatform : {RuntimePlatform::WindowsPlayer, RuntimePlatform::IPhonePlayer,
                                    RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsEditor}) {
    Application::SetPlatform(ePlatform);
    MakeManagers();
    PressBack();
    EXPECT_FALSE(DialogShown()) << static_cast<int>(ePlatform);
    // Destroyed at once, so that the next platform starts with new managers and none left over
    // from this pass.
    DestroyImmediate(m_pGameManager->gameObject());
    DestroyImmediate(m_pUIManager->gameObject());
    DestroyImmediate(m_pPersist->gameObject());
  }
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(SceneFlowTest, BackKeyOnAndroidAsksEachTimeItGoesDown) {
  Application::SetPlatform(RuntimePlatform::Android);
  MakeManagers();
  Frames(2);
  EXPECT_FALSE(DialogShown()) << "not without the key";

  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  ASSERT_TRUE(DialogShown());
  Dialog* pDialog = m_pUIManager->m_pDialog.Get();
  EXPECT_EQ(pDialog->m_pContentText->text(), "是否退出？");
  EXPECT_EQ(pDialog->m_sYesText, "");
  EXPECT_EQ(pDialog->m_sNoText, "");
  // Held down, the key does not ask again.
  pDialog->m_pContentText->SetText("");
  // A new question would write the text again, so text that is still empty after three frames
  // shows that none was asked.
  Frames(3);
  EXPECT_EQ(pDialog->m_pContentText->text(), "");
  Input::SetKey(KeyCode::Escape, false);
  pDialog->No();
  // Closing gets some frames to finish, so the test does not depend on No hiding the dialog at
  // once.
  Frames(30);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(Application::IsQuitRequested());

  PressBack();
  ASSERT_TRUE(DialogShown());
  // The pointer from the first question is still good: the second one reuses the same dialog and
  // writes its text anew.
  EXPECT_EQ(pDialog->m_pContentText->text(), "是否退出？");
  pDialog->Yes();
  EXPECT_TRUE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace torvane
