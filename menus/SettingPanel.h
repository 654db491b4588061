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

#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"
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

  // Widgets (template); any may be absent.
  Ref<Slider> m_pMouseXSensitivitySlider;
  Ref<Slider> m_pQualityLevelSlider;
  Ref<InputField> m_pMaxPlayerCountInputField;
  Ref<GameObject> m_pBackToLobby;
  Ref<GameObject> m_pSaveGameButton;

 private:
  static const RegisterComponent<SettingPanel, UIBase> s_Registration;
  static const RegisterUIEvents<SettingPanel> s_UIEvents;
};

}  // namespace torvane
