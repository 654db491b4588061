/*
 * Tests the player settings kept in GameSettings: sensitivity, quality level and the HUD control
 * layout, and what applying them does to the engine. Layout values travel from PlayerPrefs through
 * LoadSettings into the layout array, and from there onto a HUD when it is activated;
 * SaveControlLayout takes them back from the HUD to the store. The quality tests set
 * m_iQualityLevel, call ApplyQualityLevel, and then look at engine values, renderers, shaders and
 * scene objects. Settings and engine values are shared by the whole process, so the fixtures reset
 * them around the tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/SceneData.h"
#include "match/Match.h"
#include "match/QualityLevelActive.h"
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Renderer.h"
#include "platform/Rendering.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

class GameSettingsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    ResetSettings();
  }
  // ApplyQualityLevel writes engine-wide values that outlive the test's engine objects. They are
  // put back here, or a later test would start with, say, one solver iteration and a physics step
  // of 0.03.
  void TearDown() override {
    ResetSettings();
    Physics::SetDefaultSolverIterations(6);
    Time::SetFixedDeltaTime(0.02f);
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
    QualitySettings::SetLodBias(1.0f);
    test::EngineTest::TearDown();
  }
  // Resets what is held in memory and leaves PlayerPrefs alone. That lets a test clear the
  // settings and then prove that LoadSettings brought a value back from the store.
  static void ResetSettings() {
    GameSettings& settings = GameSettings::Instance();
    GameSettings::m_fSensitivityX = 40.0f;
    GameSettings::m_iQualityLevel = 0;
    GameSettings::m_bCustomInputEditing = false;
    settings.m_pControlLayoutArray = {};
    settings.m_bRendererFeatureActive = false;
    settings.m_pScaleTarget = nullptr;
  }
  static GameSettings& Settings() { return GameSettings::Instance(); }

  // A HUD built with the joystick and every button placed at (10 i, 5 i).
  InGamePanel* MakeHud(bool bWithOptionalButtons) {
    GameObject* pObject = GameObject::Create("InGamePanel");
    // Kept inactive while the positions are set. Activation is when the panel captures its built
    // positions as defaults and applies the loaded layout, so on an active object it would capture
    // the wrong ones.
    pObject->SetActive(false);
    InGamePanel* pPanel = pObject->AddComponent<InGamePanel>();
    for (int i = 0; i < GameSettings::ControlCount; ++i) {
      std::unique_ptr<HudControl>* pSlot = Slot(*pPanel, i);
      // A slot still empty after AddComponent belongs to an optional button. It is filled on
      // request, and otherwise stays null to stand for a HUD without that button.
      if (!*pSlot && bWithOptionalButtons) *pSlot = std::make_unique<HudControl>();
      if (*pSlot) (*pSlot)->m_vAnchoredPosition = BuiltPosition(i);
    }
    pObject->SetActive(true);
    return pPanel;
  }
  // Counts from one, so that no control is built at the origin, a position the layout code treats
  // as nothing stored. Control 0 is at (10, 5) and control 4 at (50, 25).
  static Vector2 BuiltPosition(int i) {
    return Vector2(10.0f * static_cast<float>(i + 1), 5.0f * static_cast<float>(i + 1));
  }
  // The storage of control i, in key order.
  static std::unique_ptr<HudControl>* Slot(InGamePanel& panel, int i) {
    // Pointers to members, indexed like the key stems: 0 is the joystick, 1 to 18 are A to R, 19
    // to 22 are AA to AD. A new control must take the same place here as in ControlKeyStem, and an
    // index beyond the table is undefined behaviour.
    static std::unique_ptr<HudControl> InGamePanel::*const kSlots[] = {
        &InGamePanel::m_pFixedJoystick, &InGamePanel::m_pButtonA,  &InGamePanel::m_pButtonB,  &InGamePanel::m_pButtonC,
        &InGamePanel::m_pButtonD,       &InGamePanel::m_pButtonE,  &InGamePanel::m_pButtonF,  &InGamePanel::m_pButtonG,
        &InGamePanel::m_pButtonH,       &InGamePanel::m_pButtonI,  &InGamePanel::m_pButtonJ,  &InGamePanel::m_pButtonK,
        &InGamePanel::m_pButtonL,       &InGamePanel::m_pButtonM,  &InGamePanel::m_pButtonN,  &InGamePanel::m_pButtonO,
        &InGamePanel::m_pButtonP,       &InGamePanel::m_pButtonQ,  &InGamePanel::m_pButtonR,  &InGamePanel::m_pButtonAA,
        &InGamePanel::m_pButtonAB,      &InGamePanel::m_pButtonAC, &InGamePanel::m_pButtonAD,
    };
    return &(panel.*kSlots[i]);
  }
};

TEST_F(GameSettingsTest, ControlKeysFollowTheStoredForm) {
  EXPECT_EQ(GameSettings::ControlKeyStem(0), "CIFixedJoystick");
  EXPECT_EQ(GameSettings::ControlKeyStem(1), "CIButtonA");
  EXPECT_EQ(GameSettings::ControlKeyStem(18), "CIButtonR");
  EXPECT_EQ(GameSettings::ControlKeyStem(19), "CIButtonAA");
  EXPECT_EQ(GameSettings::ControlKeyStem(22), "CIButtonAD");
  // Each stem names the HUD's control of that letter.
  InGamePanel* pPanel = MakeHud(true);
  // Compares pointers, so a stem paired with the wrong button fails even though the buttons are
  // otherwise alike.
  for (int i = 0; i < GameSettings::ControlCount; ++i)
    EXPECT_EQ(GameSettings::FindControl(*pPanel, i), Slot(*pPanel, i)->get()) << GameSettings::ControlKeyStem(i);
}

TEST_F(GameSettingsTest, AFreshStoreGivesTheDefaults) {
  // Values other than the defaults go in first. Without them the test could not tell a
  // LoadSettings that writes defaults for missing keys from one that skips those keys.
  GameSettings::m_fSensitivityX = 7.0f;
  GameSettings::m_iQualityLevel = 3;
  Settings().m_pControlLayoutArray[4].m_vPosition = Vector2(1, 1);
  Settings().m_pControlLayoutArray[4].m_fScale = 3.0f;
  Settings().LoadSettings();
  EXPECT_FLOAT_EQ(GameSettings::m_fSensitivityX, 40.0f);
  EXPECT_EQ(GameSettings::m_iQualityLevel, 0);
  for (const auto& layout : Settings().m_pControlLayoutArray) {
    EXPECT_EQ(layout.m_vPosition, Vector2(0, 0));
    EXPECT_FLOAT_EQ(layout.m_fScale, 1.0f);
  }
  // The HUD keeps its built layout.
  InGamePanel* pPanel = MakeHud(false);
  // Index 4 is button D. Its loaded position is (0, 0), which counts as nothing stored, so it
  // stays at (50, 25) instead of jumping to the origin.
  EXPECT_EQ(pPanel->m_pButtonD->m_vAnchoredPosition, BuiltPosition(4));
  EXPECT_EQ(pPanel->m_pButtonD->m_vLocalScale, Vector3::one());
}

TEST_F(GameSettingsTest, LoadsTheStoredValues) {
  PlayerPrefs::SetFloat("SensitivityX", 22.5f);
  // Negative levels are valid and come through the load without being clamped.
  PlayerPrefs::SetInt("QualityLevel", -2);
  // A key is the stem followed by X, Y or S, so this one is stem CIButtonAA with X, the control at
  // index 19.
  PlayerPrefs::SetFloat("CIButtonAAX", 120.0f);
  PlayerPrefs::SetFloat("CIButtonAAY", -40.0f);
  PlayerPrefs::SetFloat("CIButtonAAS", 1.5f);
  PlayerPrefs::SetFloat("CIFixedJoystickY", 3.0f);
  Settings().LoadSettings();
  EXPECT_FLOAT_EQ(GameSettings::m_fSensitivityX, 22.5f);
  EXPECT_EQ(GameSettings::m_iQualityLevel, -2);
  // Keys of a button the HUD may lack are read all the same.
  EXPECT_EQ(Settings().m_pControlLayoutArray[19].m_vPosition, Vector2(120.0f, -40.0f));
  EXPECT_FLOAT_EQ(Settings().m_pControlLayoutArray[19].m_fScale, 1.5f);
  // Only Y was stored for the joystick. The three keys are read independently: X falls back to 0
  // and the scale to 1.
  EXPECT_EQ(Settings().m_pControlLayoutArray[0].m_vPosition, Vector2(0.0f, 3.0f));
  EXPECT_FLOAT_EQ(Settings().m_pControlLayoutArray[0].m_fScale, 1.0f);
}

TEST_F(GameSettingsTest, SavedLayoutComesBackOnTheNextHud) {
  InGamePanel* pPanel = MakeHud(true);
  pPanel->m_pButtonA->m_vAnchoredPosition = Vector2(300.0f, 40.0f);
  pPanel->m_pButtonA->m_vLocalScale = Vector3(1.25f, 1.25f, 1.0f);
  pPanel->m_pButtonAD->m_vAnchoredPosition = Vector2(-5.0f, 0.0f);
  pPanel->m_pButtonAD->m_vLocalScale = Vector3(0.5f, 0.5f, 1.0f);
  // Saving reads the live controls of the HUD, so the edits above need no other step to reach the
  // store.
  ASSERT_TRUE(Settings().SaveControlLayout());
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonAX"), 300.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonAY"), 40.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonAS"), 1.25f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonADX"), -5.0f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonADS"), 0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIFixedJoystickX"), BuiltPosition(0).x);

  // Next start: a new HUD at the built layout picks up the stored one.
  Destroy(pPanel->gameObject());
  // Destroy is deferred; this frame lets the old HUD go before the new one is made.
  Frames(1);
  // Wipes the layout held in memory, so that the positions found below can only have come from
  // PlayerPrefs.
  ResetSettings();
  Settings().LoadSettings();
  InGamePanel* pNext = MakeHud(true);
  EXPECT_EQ(pNext->m_pButtonA->m_vAnchoredPosition, Vector2(300.0f, 40.0f));
  EXPECT_EQ(pNext->m_pButtonA->m_vLocalScale, Vector3(1.25f, 1.25f, 1.0f));
  EXPECT_EQ(pNext->m_pButtonAD->m_vAnchoredPosition, Vector2(-5.0f, 0.0f));
  EXPECT_EQ(pNext->m_pButtonAD->m_vLocalScale, Vector3(0.5f, 0.5f, 1.0f));
  // The defaults are the built positions, captured before applying.
  EXPECT_EQ(Settings().m_pControlLayoutArray[1].m_vDefaultPosition, BuiltPosition(1));
}

// A position at or very near the origin means nothing was stored for the control, and then the
// stored scale is ignored as well.
TEST_F(GameSettingsTest, AControlSavedAtTheOriginKeepsTheBuiltLayout) {
  PlayerPrefs::SetFloat("CIButtonCX", 0.0f);
  PlayerPrefs::SetFloat("CIButtonCY", 0.0f);
  PlayerPrefs::SetFloat("CIButtonCS", 2.0f);
  // 1e-6 squared is 1e-12, which is under the limit. The limit on the distance itself is about
  // 1e-5, so the test for zero is not an exact comparison.
  PlayerPrefs::SetFloat("CIButtonEX", 1e-6f);  // squared length below 1e-10
  PlayerPrefs::SetFloat("CIButtonES", 2.0f);
  Settings().LoadSettings();
  InGamePanel* pPanel = MakeHud(false);
  EXPECT_EQ(pPanel->m_pButtonC->m_vAnchoredPosition, BuiltPosition(3));
  EXPECT_EQ(pPanel->m_pButtonC->m_vLocalScale, Vector3::one());
  EXPECT_EQ(pPanel->m_pButtonE->m_vAnchoredPosition, BuiltPosition(5));
  EXPECT_EQ(pPanel->m_pButtonE->m_vLocalScale, Vector3::one());
}

TEST_F(GameSettingsTest, ResetGoesBackToTheBuiltLayoutWithoutStoring) {
  PlayerPrefs::SetFloat("CIButtonHX", 50.0f);
  PlayerPrefs::SetFloat("CIButtonHY", 60.0f);
  PlayerPrefs::SetFloat("CIButtonHS", 1.8f);
  Settings().LoadSettings();
  InGamePanel* pPanel = MakeHud(false);
  ASSERT_EQ(pPanel->m_pButtonH->m_vAnchoredPosition, Vector2(50.0f, 60.0f));
  // Changed on the HUD alone, with nothing stored for it, so the reset has to go over all present
  // controls and not just those with a saved layout.
  pPanel->m_pFixedJoystick->m_vLocalScale = Vector3(3.0f, 3.0f, 1.0f);

  pPanel->OnCustomInputResetButton();
  EXPECT_EQ(pPanel->m_pButtonH->m_vAnchoredPosition, BuiltPosition(8));
  EXPECT_EQ(pPanel->m_pButtonH->m_vLocalScale, Vector3::one());
  EXPECT_EQ(pPanel->m_pFixedJoystick->m_vLocalScale, Vector3::one());
  EXPECT_FALSE(pPanel->m_pCustomInputScaleSlider->m_bActive);
  // The reset touches the HUD but not the store: 50 stays there until the player confirms.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonHX"), 50.0f);

  // Confirming now stores the defaults, scale 1 everywhere.
  GameSettings::m_bCustomInputEditing = true;
  pPanel->m_pCustomInputConfirmButton->m_bActive = true;
  pPanel->m_pCustomInputResetButton->m_bActive = true;
  pPanel->OnCustomInputConfirmButton();
  EXPECT_FALSE(GameSettings::m_bCustomInputEditing);
  EXPECT_FALSE(pPanel->m_pCustomInputConfirmButton->m_bActive);
  EXPECT_FALSE(pPanel->m_pCustomInputResetButton->m_bActive);
  // Confirming saves what the HUD shows after the reset. For index 8 that is (90, 45), which
  // replaces the stored (50, 60).
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonHX"), BuiltPosition(8).x);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonHY"), BuiltPosition(8).y);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonHS"), 1.0f);
}

TEST_F(GameSettingsTest, AbsentButtonsAreSkippedByEveryStep) {
  PlayerPrefs::SetFloat("CIButtonBX", 90.0f);
  PlayerPrefs::SetFloat("CIButtonBY", 90.0f);
  Settings().LoadSettings();
  InGamePanel* pPanel = MakeHud(false);
  // The optional buttons are null on this HUD, so the reset and the save below must test each slot
  // before using it.
  ASSERT_EQ(pPanel->m_pButtonB, nullptr);
  pPanel->OnCustomInputResetButton();
  ASSERT_TRUE(Settings().SaveControlLayout());
  // The absent button's stored value stays; the present ones are written.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("CIButtonBX"), 90.0f);
  // G and AD are absent and had nothing stored. Saving must not invent keys for them, since a HUD
  // that does have those buttons would later read them.
  EXPECT_FALSE(PlayerPrefs::HasKey("CIButtonGX"));
  EXPECT_FALSE(PlayerPrefs::HasKey("CIButtonADS"));
  // The controls a panel has without being given the optional ones. The scale key stands for the
  // whole set of a control.
  for (const char* sStem :
       {"CIFixedJoystick", "CIButtonA", "CIButtonC", "CIButtonD", "CIButtonE", "CIButtonF", "CIButtonH"})
    EXPECT_TRUE(PlayerPrefs::HasKey(std::string(sStem) + "S")) << sStem;
}

TEST_F(GameSettingsTest, TheSliderSizesOnlyTheChosenControl) {
  InGamePanel* pPanel = MakeHud(false);
  // No control has been chosen yet, so the slider's value goes nowhere.
  pPanel->OnCustomInputScaleSlider(2.0f);
  EXPECT_EQ(pPanel->m_pButtonA->m_vLocalScale, Vector3::one());
  // The target is a handle that does not own the control; the panel's unique_ptr does. That is why
  // it can read null once the panel is gone.
  Settings().m_pScaleTarget = pPanel->m_pButtonF.get();
  pPanel->OnCustomInputScaleSlider(1.4f);
  // The slider scales x and y alike and leaves z at 1.
  EXPECT_EQ(pPanel->m_pButtonF->m_vLocalScale, Vector3(1.4f, 1.4f, 1.0f));
  // A HUD that goes takes its controls with it; the handle reads null.
  Destroy(pPanel->gameObject());
  Frames(1);
  EXPECT_FALSE(Settings().m_pScaleTarget);
}

// ---- Quality presets ----------------------------------------------------------

class QualityLevelTest : public GameSettingsTest {
 protected:
  // Puts one of everything ApplyQualityLevel acts on into the scene: pipeline asset, renderer
  // feature, camera with volume, sun and match. The tests keep pointers to them and read the
  // results directly.
  void SetUp() override {
    GameSettingsTest::SetUp();
    m_pPipeline = std::make_shared<UniversalRenderPipelineAsset>();
    GraphicsSettings::SetRenderPipeline(m_pPipeline);
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pRendererData.rendererFeatures.push_back(std::make_shared<ScriptableRendererFeature>());
    // A plain pointer into the fixture. The renderer data is not owned by the manager, which is
    // why TearDown takes the pointer away again.
    m_pGameManager->m_pForwardRendererData = &m_pRendererData;

    GameObject* pCamera = GameObject::Create("MainCamera");
    // Inactive until its components are complete, so that CameraManager wakes up with the camera
    // data and the volume already beside it.
    pCamera->SetActive(false);
    m_pCameraData = pCamera->AddComponent<UniversalAdditionalCameraData>();
    m_pVolume = pCamera->AddComponent<Volume>();
    pCamera->AddComponent<CameraManager>();
    pCamera->SetActive(true);

    m_pSun = GameObject::Create("Sun")->AddComponent<Light>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
  }
  void TearDown() override {
    // Both pointers lead into this fixture's own data, so they are cleared before the base fixture
    // takes the scene down.
    m_pGameManager->m_pForwardRendererData = nullptr;
    m_pGameManager->m_pScriptableRendererFeature = nullptr;
    // The pipeline is a global setting. A fresh asset keeps the sample count and HDR flag set here
    // from reaching later tests.
    GraphicsSettings::SetRenderPipeline(std::make_shared<UniversalRenderPipelineAsset>());
    GameSettingsTest::TearDown();
  }
  ScriptableRendererFeature& Feature() { return *m_pRendererData.rendererFeatures.front(); }

  // A character of the given kind with a skinned mesh of its own material.
  Character* AddCharacter(ECharacterType eType, Shader* pShader) {
    GameObject* pObject = GameObject::Create("Character");
    Character* pCharacter = pObject->AddComponent<Character>();
    pCharacter->m_eCharacterType = eType;
    GameObject* pModel = GameObject::Create("Model");
    pModel->transform()->SetParent(pObject->transform());
    SkinnedMeshRenderer* pMesh = pModel->AddComponent<SkinnedMeshRenderer>();
    // A material of its own for each character, because a shader swap on a shared one would show
    // on all of them at once.
    pMesh->SetSharedMaterial(std::make_shared<Material>(pShader));
    // Entered in the match by hand, as nothing spawns characters here.
    m_pMatch->m_pAllCharacterDict[ETeam::TeamA].push_back(pCharacter);
    return pCharacter;
  }
  static SkinnedMeshRenderer* Mesh(Character* pCharacter) {
    // The argument true includes inactive children in the search.
    return pCharacter->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
  }

  std::shared_ptr<UniversalRenderPipelineAsset> m_pPipeline;
  ScriptableRendererData m_pRendererData;
  GameManager* m_pGameManager = nullptr;
  UniversalAdditionalCameraData* m_pCameraData = nullptr;
  Volume* m_pVolume = nullptr;
  Light* m_pSun = nullptr;
  Match* m_pMatch = nullptr;
};

TEST_F(QualityLevelTest, EachLevelSetsItsPreset) {
  // The rows give the thresholds. LOD bias is 0.5 from level 4, 0.3 from 0 to 3, and 0.2 below 0;
  // HDR, feature and post-processing come on at 3, mesh shadows at 2, the full physics rate at 1,
  // and 60 frames with light shadows at 0. Levels 7 and -9 show that values past the ends behave
  // like the nearest preset.
  struct Case {
    int32_t iLevel;
    float fLodBias;
    int iMsaa;
    bool bHDR, bFeature, bPost, bShadows;
    int iFps;
    LightShadows eLights;
    int iIterations;
    float fMaxStep, fPhysicsStep;
  };
  const Case kCases[] = {
      {7, 0.5f, 4, true, true, true, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
      {4, 0.5f, 4, true, true, true, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
      {3, 0.3f, 1, true, true, true, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
      {2, 0.3f, 1, false, false, false, true, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
      {1, 0.3f, 1, false, false, false, false, 60, LightShadows::Soft, 6, 0.3333333f, 0.02f},
      {0, 0.3f, 1, false, false, false, false, 60, LightShadows::Soft, 1, 0.6666666f, 0.03f},
      {-1, 0.2f, 1, false, false, false, false, 30, LightShadows::None, 1, 0.6666666f, 0.03f},
      {-2, 0.2f, 1, false, false, false, false, 30, LightShadows::None, 1, 0.6666666f, 0.03f},
      {-9, 0.2f, 1, false, false, false, false, 30, LightShadows::None, 1, 0.6666666f, 0.03f},
  };
  Character* pSoldier = AddCharacter(ECharacterType::Soldier, Shader::Find("Universal Render Pipeline/Lit"));
  // All rows run on one scene from high to low, so a preset must also undo what the previous one
  // set. The first row matters: the feature starts active while the setting starts at false, and a
  // request for false is ignored until one for true has come.
  for (const Case& c : kCases) {
    GameSettings::m_iQualityLevel = c.iLevel;
    Settings().ApplyQualityLevel();
    SCOPED_TRACE(c.iLevel);
    EXPECT_FLOAT_EQ(QualitySettings::lodBias(), c.fLodBias);
    EXPECT_EQ(m_pPipeline->msaaSampleCount, c.iMsaa);
    EXPECT_EQ(m_pPipeline->supportsHDR, c.bHDR);
    EXPECT_EQ(Feature().isActive(), c.bFeature);
    EXPECT_EQ(m_pCameraData->renderPostProcessing(), c.bPost);
    EXPECT_EQ(m_pVolume->enabled(), c.bPost);
    EXPECT_EQ(Mesh(pSoldier)->shadowCastingMode(), c.bShadows ? ShadowCastingMode::On : ShadowCastingMode::Off);
    EXPECT_EQ(Application::targetFrameRate(), c.iFps);
    EXPECT_EQ(m_pSun->shadows(), c.eLights);
    EXPECT_EQ(Physics::defaultSolverIterations(), c.iIterations);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), c.fMaxStep);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.fPhysicsStep);
  }
}

// The setter compares the request with m_bRendererFeatureActive, not with the feature itself. The
// two disagree at the start, when the setting is false and the feature active, and they agree from
// the first real change on.
TEST_F(QualityLevelTest, TheRendererFeatureOnlyChangesOnADifferentState) {
  // The first call with false after start-up finds the state unchanged.
  ASSERT_TRUE(Feature().isActive());
  Settings().SetRendererFeatureActive(false);
  EXPECT_TRUE(Feature().isActive());
  Settings().SetRendererFeatureActive(true);
  EXPECT_TRUE(Feature().isActive());
  // The change is also what fills in the manager's feature pointer.
  EXPECT_EQ(m_pGameManager->m_pScriptableRendererFeature, &Feature());
  Settings().SetRendererFeatureActive(false);
  EXPECT_FALSE(Feature().isActive());
}

TEST_F(QualityLevelTest, QualityBoundObjectsShowAtOrAboveTheirLevel) {
  QualityLevelActive* pGrass = GameObject::Create("Grass")->AddComponent<QualityLevelActive>();
  pGrass->m_iQualityLevel = 2;
  QualityLevelActive* pRocks = GameObject::Create("Rocks")->AddComponent<QualityLevelActive>();
  pRocks->m_iQualityLevel = -1;
  // Rising order: both objects are hidden at -2 and have to come back later, so applying a level
  // must also reach objects that are inactive. Rocks return at -1, grass at 2.
  for (int32_t iLevel : {-2, -1, 1, 2, 4}) {
    GameSettings::m_iQualityLevel = iLevel;
    Settings().ApplyQualityLevel();
    EXPECT_EQ(pGrass->gameObject()->activeSelf(), iLevel >= 2) << iLevel;
    EXPECT_EQ(pRocks->gameObject()->activeSelf(), iLevel >= -1) << iLevel;
  }
}

TEST_F(QualityLevelTest, TheLowestLevelSwapsShadersAndAHigherOneGivesThemBack) {
  Shader* pLit = Shader::Find("Universal Render Pipeline/Lit");
  Shader* pWater = Shader::Find("Custom/Water");
  Shader* pCloth = Shader::Find("Custom/Cloth");
  GameObject* pSceneObject = GameObject::Create("Scene");
  // Inactive until the material list is filled, so that SceneData does not wake up with an empty
  // one.
  pSceneObject->SetActive(false);
  SceneData* pSceneData = pSceneObject->AddComponent<SceneData>();
  pSceneData->m_pMaterialList = {std::make_shared<Material>(pWater), std::make_shared<Material>(pLit)};
  pSceneObject->SetActive(true);

  Character* pSoldier = AddCharacter(ECharacterType::Soldier, pCloth);
  // These three types, and any character whose magic list holds Stealth, keep their own shaders at
  // the lowest level. The soldier has neither trait and is swapped.
  Character* pRiko = AddCharacter(ECharacterType::Riko, pCloth);
  Character* pNaoko = AddCharacter(ECharacterType::Naoko, pCloth);
  Character* pEri = AddCharacter(ECharacterType::EriSchooluniform, pCloth);
  Character* pStealthy = AddCharacter(ECharacterType::BlackSwat, pCloth);
  CharacterInitial stealth;
  stealth.m_pMagicList = std::vector<EMagic>{EMagic::HealSelf, EMagic::Stealth};
  pStealthy->m_pInitialData = &stealth;

  GameSettings::m_iQualityLevel = -2;
  Settings().ApplyQualityLevel();
  Shader* pSimple = Shader::Find("Universal Render Pipeline/Simple Lit");
  ASSERT_TRUE(pSceneData->m_bSetUpMaterial);
  EXPECT_EQ(pSceneData->m_pSimpleShader, pSimple);
  EXPECT_EQ(pSceneData->m_pLitShader, pLit);
  // Runs parallel to the material list: entry i is the shader material i had before the swap,
  // which is what the way back relies on.
  EXPECT_EQ(pSceneData->m_pShaderList, (std::vector<Shader*>{pWater, pLit}));
  EXPECT_EQ(pSceneData->m_pMaterialList[0]->shader(), pSimple);
  EXPECT_EQ(pSceneData->m_pMaterialList[1]->shader(), pSimple);
  EXPECT_EQ(Mesh(pSoldier)->sharedMaterial()->shader(), pSimple);
  for (Character* pOwn : {pRiko, pNaoko, pEri, pStealthy})
    EXPECT_EQ(Mesh(pOwn)->sharedMaterial()->shader(), pCloth) << static_cast<int>(pOwn->m_eCharacterType);

  // Again at -2: the shaders first found are kept, not the simple ones.
  Settings().ApplyQualityLevel();
  // By now the materials carry the simple shader. Collecting the shaders a second time would
  // overwrite the originals, and the water could not be restored.
  EXPECT_EQ(pSceneData->m_pShaderList, (std::vector<Shader*>{pWater, pLit}));

  GameSettings::m_iQualityLevel = 0;
  Settings().ApplyQualityLevel();
  EXPECT_EQ(pSceneData->m_pMaterialList[0]->shader(), pWater);
  EXPECT_EQ(pSceneData->m_pMaterialList[1]->shader(), pLit);
  // Scene materials return to the shader recorded for them, but for characters none is recorded:
  // the soldier began with the cloth shader and comes back with the lit one.
  EXPECT_EQ(Mesh(pSoldier)->sharedMaterial()->shader(), pLit);
  EXPECT_EQ(Mesh(pRiko)->sharedMaterial()->shader(), pCloth);
}

TEST_F(QualityLevelTest, ApplyingHidesManagedBlocksAndShowsTheOthers) {
  GameObject* pSceneObject = GameObject::Create("Scene");
  pSceneObject->SetActive(false);
  SceneData* pSceneData = pSceneObject->AddComponent<SceneData>();
  GameObject* pWall = GameObject::Create("Wall");
  GameObject* pLamp = GameObject::Create("Lamp");
  PhysicsBlock seen;
  // The first block has a check point to be judged by, the second has none. That difference
  // decides below whether its object is hidden.
  seen.m_pDisableObjectArray = {pWall};
  seen.m_pCheckPointArray = {GameObject::Create("Check")->transform()};
  PhysicsBlock always;
  always.m_pDisableObjectArray = {pLamp};
  pSceneData->m_pPhysicsBlockList.push_back(std::move(seen));
  pSceneData->m_pLightBlockList.push_back(std::move(always));
  pSceneObject->SetActive(true);
  Frames(1);
  // Blocks begin active, so the false seen after applying is a real change.
  ASSERT_TRUE(pSceneData->m_pPhysicsBlockList[0].m_bActive);

  Settings().ApplyQualityLevel();
  EXPECT_FALSE(pSceneData->m_pPhysicsBlockList[0].m_bActive);
  // The flag is cleared for this block as well, although its lamp stays visible; the flag alone
  // does not tell whether the objects are shown.
  EXPECT_FALSE(pSceneData->m_pLightBlockList[0].m_bActive);
  EXPECT_FALSE(pWall->activeSelf());
  // Without check points it is on whenever it is checked, so it stays.
  EXPECT_TRUE(pLamp->activeSelf());

  // Below the blocks' level nothing manages them: they come back and stay.
  pSceneData->m_iPhysicsBlockQualityLevel = 2;
  Settings().ApplyQualityLevel();
  EXPECT_TRUE(pSceneData->m_pPhysicsBlockList[0].m_bActive);
  EXPECT_TRUE(pWall->activeSelf());
}

// Uses the base fixture, which creates no scene objects, so every object the settings look for is
// missing. Level -3 takes the shader swap path and level 0 the way back.
TEST_F(GameSettingsTest, EveryStepIsSafeWithNothingAround) {
  // No HUD, no match, no rig, no scene settings, no game manager.
  GameSettings::m_iQualityLevel = -3;
  GameSettings::Instance().ApplyQualityLevel();
  GameSettings::Instance().CaptureDefaultLayout();
  GameSettings::Instance().ApplyControlLayout();
  GameSettings::Instance().ResetControlLayout();
  // Having no HUD to read from still counts as a successful save.
  EXPECT_TRUE(GameSettings::Instance().SaveControlLayout());
  GameSettings::m_iQualityLevel = 0;
  GameSettings::Instance().ApplyQualityLevel();
  // Engine-wide values are set even with an empty scene: level 0 asks for one iteration.
  EXPECT_EQ(Physics::defaultSolverIterations(), 1);
}

}  // namespace
}  // namespace torvane
