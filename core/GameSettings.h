#pragma once
// The player's device-side settings: look sensitivity, the graphics quality
// level with the render, physics and timing preset it stands for, and the
// player's own layout of the on-screen controls. Everything lives in the
// preferences store, one key per value.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class HudControl;
class InGamePanel;
class QualityLevelActive;

class GameSettings : public Singleton<GameSettings> {
 public:
  // The fixed joystick and the touch buttons A to R and AA to AD.
  static constexpr int ControlCount = 23;

  static inline float m_fSensitivityX = 40.0f;
  static inline int32_t m_iQualityLevel = 0;
  // The HUD's layout editor is open.
  static inline bool m_bCustomInputEditing = false;

  // Sensitivity, quality level and the stored layout; missing keys give the
  // defaults (40, 0, positions 0, scales 1).
  void LoadSettings();

  // The preset of m_iQualityLevel: render, shadows, frame rate, physics and
  // timing, the quality-bound objects and the scene's materials.
  void ApplyQualityLevel();
  void SetRendererFeatureActive(bool bOn);
  // Shadow casting of every character's skinned mesh in the current match.
  void SetCharacterShadows(bool bOn);
  // The simple (on) or lit (off) shader of the scene settings on every
  // character's skinned mesh, except stealth-skill holders and the three
  // kinds whose materials are their own.
  void SetCharacterSimpleShader(bool bOn);

  // Layout of the scene's HUD; nothing without one. Absent optional buttons
  // are skipped.
  void CaptureDefaultLayout();
  void ApplyControlLayout();
  void ResetControlLayout();
  // Writes every present control's X, Y and S keys; false when a write failed.
  bool SaveControlLayout();

  // The preference key stem of control i ("CIFixedJoystick", "CIButtonA" ...).
  static const std::string& ControlKeyStem(int iIndex);
  // Control i of the HUD, null when the HUD lacks it.
  static HudControl* FindControl(InGamePanel& pPanel, int iIndex);

  // What is kept per control.
  struct ControlLayout {
    Vector2 m_vDefaultPosition;
    Vector2 m_vPosition;
    float m_fScale = 1.0f;
  };
  std::array<ControlLayout, ControlCount> m_pControlLayoutArray{};

  // The scene's quality-bound objects; each adds itself when created and
  // removes itself when destroyed. Held as handles so that an object whose
  // scene went without its destruction callback reads null, not dangling.
  std::vector<Ref<QualityLevelActive>> m_pQualityLevelActiveList;
  // The last state given to the renderer feature.
  bool m_bRendererFeatureActive = false;
  // The control chosen in the layout editor, whose size the slider sets.
  Ref<HudControl> m_pScaleTarget;

 private:
  friend class Singleton<GameSettings>;
  GameSettings() = default;
};

}  // namespace torvane
