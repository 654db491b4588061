/*
 * Checks that the settings panel shows the current settings when it opens and takes edits over
 * when it closes, into both the static settings and PlayerPrefs. Bad or unchanged input must leave
 * both alone. The layout editor and saving depend on whether a lobby exists: with one, the panel
 * answers with a dialog, without one the layout editor opens on the in-game panel. Stored values
 * are read after the closing frames have run.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/PersistManager.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/Lobby.h"
#include "menus/SettingPanel.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class SettingPanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    // The player count and the settings below are static, so changes outlive a test. The count's
    // old value is kept for TearDown, while the settings go back to fixed values.
    m_iOldMaxPlayerCount = StaticInfo::MaxPlayerCount;
    GameSettings::m_fSensitivityX = 40.0f;
    GameSettings::m_iQualityLevel = 2;
    GameSettings::m_bCustomInputEditing = false;
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    m_pLobby = GameObject::Create("Lobby")->AddComponent<Lobby>();
    Frames(1);
  }
  void TearDown() override {
    StaticInfo::MaxPlayerCount = m_iOldMaxPlayerCount;
    GameSettings::m_fSensitivityX = 40.0f;
    GameSettings::m_iQualityLevel = 0;
    GameSettings::m_bCustomInputEditing = false;
    test::UITestWorld::TearDown();
  }

  SettingPanel* Open() {
    m_pUi->ShowSurface(EUIType::SettingPanel);
    SettingPanel* pPanel = m_pUi->GetActiveUIBase<SettingPanel>(EUIType::SettingPanel);
    // A fatal assertion cannot be used in a function that returns a value, so this one only
    // records the failure. The tests check the pointer again before using it.
    EXPECT_NE(pPanel, nullptr);
    return pPanel;
  }

  int32_t m_iOldMaxPlayerCount = 0;
  Lobby* m_pLobby = nullptr;
};

TEST_F(SettingPanelTest, SensitivitySliderIsTheSensitivityOverForty) {
  SettingPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  // The sensitivity of 40 set in the fixture gives 40 / 40 = 1. Moving the slider to 0.5 below
  // stores 0.5 * 40 = 20.
  EXPECT_FLOAT_EQ(pPanel->m_pMouseXSensitivitySlider->value(), 1.0f);
  // The way back to the lobby is hidden while the lobby is already there.
  EXPECT_FALSE(pPanel->m_pBackToLobby->activeSelf());
  pPanel->m_pMouseXSensitivitySlider->SetValue(0.5f);
  // Nothing is taken over before the panel closes.
  EXPECT_FALSE(PlayerPrefs::HasKey("SensitivityX"));
  pPanel->OnClose();
  Frames(test::kClosingFrames);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SensitivityX"), 20.0f);
  EXPECT_FLOAT_EQ(GameSettings::m_fSensitivityX, 20.0f);
  pPanel = Open();
  EXPECT_FLOAT_EQ(pPanel->m_pMouseXSensitivitySlider->value(), 0.5f);
}

TEST_F(SettingPanelTest, QualityIsStoredCutToAWholeLevelOnlyWhenItChanges) {
  SettingPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  EXPECT_FLOAT_EQ(pPanel->m_pQualityLevelSlider->value(), 2.0f);
  // 2.9 is cut, not rounded, to 2. That equals the current level, so no key is written.
  pPanel->m_pQualityLevelSlider->SetValue(2.9f);
  pPanel->OnClose();
  Frames(test::kClosingFrames);
  EXPECT_FALSE(PlayerPrefs::HasKey("QualityLevel"));
  EXPECT_EQ(GameSettings::m_iQualityLevel, 2);

  pPanel = Open();
  // 1.7 is cut to 1, which differs from 2, so this time both the key and the live setting change.
  pPanel->m_pQualityLevelSlider->SetValue(1.7f);
  pPanel->OnClose();
  Frames(test::kClosingFrames);
  EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel", -1), 1);
  EXPECT_EQ(GameSettings::m_iQualityLevel, 1);
}

// One line of typed text and the fighter count it should lead to; a negative expectation means
// that the input is rejected.
struct PlayerCountCase {
  const char* sInput;
  int32_t iExpected;  // -1: unchanged
};

class SettingPanelPlayerCountTest : public SettingPanelTest, public testing::WithParamInterface<PlayerCountCase> {};

TEST_P(SettingPanelPlayerCountTest, FighterCountIsHalfTheInputOfAtLeastAHundred) {
  const PlayerCountCase& c = GetParam();
  // 33 cannot result from accepted input, because the smallest count is 100 / 2 = 50. Finding it
  // afterwards proves that nothing was written.
  StaticInfo::MaxPlayerCount = 33;
  SettingPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  pPanel->m_pMaxPlayerCountInputField->SetText(c.sInput);
  pPanel->OnClose();
  Frames(test::kClosingFrames);
  if (c.iExpected < 0) {
    EXPECT_EQ(StaticInfo::MaxPlayerCount, 33);
    EXPECT_FALSE(PlayerPrefs::HasKey("MaxPlayerCount"));
  } else {
    EXPECT_EQ(StaticInfo::MaxPlayerCount, c.iExpected);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxPlayerCount"), c.iExpected);
  }
}

// "50" is raised to 100 and halved to 50, "300" gives 150, and "101" gives 50 because the half is
// cut to a whole number. Empty text, trailing letters and a number too large for 32 bits are
// rejected.
INSTANTIATE_TEST_SUITE_P(Inputs, SettingPanelPlayerCountTest,
                         testing::Values(PlayerCountCase{"50", 50}, PlayerCountCase{"300", 150},
                                         PlayerCountCase{"101", 50}, PlayerCountCase{"", -1},
                                         PlayerCountCase{"12a", -1}, PlayerCountCase{"99999999999", -1}));

TEST_F(SettingPanelTest, LayoutEditorAndSavingWaitForABattle) {
  SettingPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  // With the lobby present the button still closes the panel, but a dialog explains the refusal
  // and editing mode stays off.
  pPanel->OnCustomInputButton();
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::SettingPanel));
  ASSERT_NE(m_pUi->m_pDialog.Get(), nullptr);
  EXPECT_EQ(m_pUi->m_pDialog->m_pContentText->text(), Translation::YouCanCustomizeButtonsAfterGameBeginning());
  EXPECT_FALSE(GameSettings::m_bCustomInputEditing);

  // Called on the panel after it has closed. The text in the dialog changes to the saving message,
  // and no save key may appear.
  pPanel->OnSaveGame();
  EXPECT_EQ(m_pUi->m_pDialog->m_pContentText->text(), Translation::YouCanSaveGameAfterGameBeginning());
  EXPECT_FALSE(PlayerPrefs::HasKey(StaticInfo::SaveDataGameName));
}

TEST_F(SettingPanelTest, InABattleTheLayoutEditorOpens) {
  // Removing the lobby is what makes this count as a battle. It is destroyed immediately, because
  // the panel opens next with no frame in between.
  DestroyImmediate(m_pLobby->gameObject());
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  SettingPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  EXPECT_TRUE(pPanel->m_pBackToLobby->activeSelf());
  pPanel->OnCustomInputButton();
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::SettingPanel));
  EXPECT_TRUE(GameSettings::m_bCustomInputEditing);
  // Editing mode is visible on the in-game panel: its reset and confirm buttons become active, and
  // no dialog is created.
  EXPECT_TRUE(pHud->m_pCustomInputResetButton->m_bActive);
  EXPECT_TRUE(pHud->m_pCustomInputConfirmButton->m_bActive);
  EXPECT_EQ(m_pUi->m_pDialog.Get(), nullptr);
}

}  // namespace
}  // namespace torvane
