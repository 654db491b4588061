#pragma once
// The settings panel, opened from the lobby and from the battle HUD: look
// sensitivity and graphics quality (taken over when the panel closes), the
// largest number of fighters, the start of the on-screen layout editor in a
// battle, and saving the game.
//
// Until the UI toolkit is in, the sliders, the input field and the labels
// are plain state.

#include <cstdint>
#include <string>

#include "ui/UIBase.h"

namespace torvane {

class SettingPanel : public UIBase {
  TORVANE_COMPONENT(SettingPanel)
  // The sensitivity slider runs 0..1 over sensitivities 0..40.
  static constexpr float SensitivityScale = 40.0f;
  // The fighter count field takes at least this many.
  static constexpr int32_t MinMaxPlayerCountInput = 100;

  void InitArgs(const UIArgs& pArgs) override;
  // Hiding takes the sliders over, then the fighter count when the field
  // holds a whole number.
  void DisablePanel() override;

  // Sensitivity = slider x 40, stored under "SensitivityX"; the quality
  // level, cut to a whole number, is stored under "QualityLevel" and its
  // preset applied, only when it differs from the current one.
  void ApplySettings();
  // Closes the panel; in the lobby only says the layout can be changed in a
  // battle, in a battle opens the HUD's layout editor.
  void OnCustomInputButton();
  // In the lobby only says saving comes in a battle; else saves.
  void OnSaveGame();

  float m_fMouseXSensitivitySliderValue = 1.0f;
  float m_fQualityLevelSliderValue = 0.0f;
  std::string m_pMaxPlayerCountInputFieldText;
  bool m_bActiveBackToLobby = true;
  bool m_bActiveSaveGameButton = true;
  bool m_bActiveMaxPlayerCountInputField = true;

 private:
  static const RegisterComponent<SettingPanel, UIBase> s_Registration;
};

}  // namespace torvane
