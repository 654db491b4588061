#pragma once
// The in-match HUD: one per battle scene. Other subsystems push the player's
// state into it through small setters that change the screen only when the
// value changes.
//
// Until the UI toolkit is in, the bars and buttons are plain state: the
// health and mana bar fills, and whether buttons C and H are shown. The
// crosshairs and the root container are scene objects already.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "content/ItemEnums.h"

#include "core/ActionClock.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace torvane {

class Character;
class Role;
class StackItem;
class Transform;

// An on-screen control's placement, as plain state until the UI toolkit is
// in: its anchored position, its local scale and whether it shows. An
// Object, so that the layout editor's handle to it notices when it goes.
class HudControl : public Object {
 public:
  Vector2 m_vAnchoredPosition;
  Vector3 m_vLocalScale = Vector3::one();
  bool m_bActive = true;
};

// The layout editor's size slider.
class HudSlider : public HudControl {
 public:
  float m_fValue = 1.0f;
};

class InGamePanel : public SingletonComponent<InGamePanel> {
  TORVANE_COMPONENT(InGamePanel)

  // The health bar: the player's current over maximum health (the vehicle's
  // while the player drives one).
  void RefreshInfoHealth();
  // Full refresh after the player's items or state changed; for now the
  // health bar, the slot buttons join it with the HUD's item slots.
  void RefreshInfo();
  // One item slot button (slots 0 to 5: Z, Y, X, W, U, T): shown or hidden,
  // and its label: rounds in the magazine over the stock for a gun, the
  // count of a stack, the body slot of worn equipment. Icons come with the
  // HUD's item slots.
  void RefreshInfoSlot(const std::shared_ptr<StackItem>& pStackItem, int32_t iSlot);

  // Change-only setters.
  void SetActiveAimCrosshair(bool bActive);
  void SetActiveNormalCrosshair(bool bActive);
  void SetActiveButtonC(bool bActive);
  void SetActiveButtonH(bool bActive);
  // Button K, the interaction prompt: shown or hidden, and its text (both
  // texts of the button carry it) in the colour of a grade.
  void ActiveButtonK(bool bActive);
  void GradeButtonK(const std::string& sText, EGrade eGrade);

  // The layout editor: confirm stores the layout and closes the editor;
  // reset puts every control back to the built layout (nothing stored yet);
  // the slider sizes the chosen control.
  void OnCustomInputConfirmButton();
  void OnCustomInputResetButton();
  void OnCustomInputScaleSlider(float fValue);

  // ---- Driving: the leave button ----
  // Button J ("离开"), shown while the player drives; the layout's control
  // follows when the HUD has one.
  void SetActiveButtonJ(bool bActive);
  bool m_bActiveButtonJ = false;

  // ---- Flying: the pictures of buttons D and E ----
  // Jump and crouch on foot, climb and descend in a helicopter; the scene
  // names them, and D and E show jump and crouch from the start.
  SpriteHandle m_pJumpSprite;
  SpriteHandle m_pCrouchSprite;
  SpriteHandle m_pVehicleUpSprite;
  SpriteHandle m_pVehicleDownSprite;
  SpriteHandle m_pButtonDImage;
  SpriteHandle m_pButtonEImage;

  // The head-shot mark: shown for the seconds given, then hidden by its clock.
  void ShowHeadHit(float fSeconds);
  void HideHeadHit();
  Ref<GameObject> m_pHeadHitGo;
  std::unique_ptr<ActionClock> m_pHeadHitActionClock;

  // Holds every HUD widget (shown and hidden by the UI manager).
  Ref<GameObject> m_pRootContainer;
  Ref<GameObject> m_pNormalCrosshair;
  Ref<GameObject> m_pAimCrosshair;
  // Parent of the labels over characters.
  Ref<Transform> m_pCharacterHeadUIRoot;
  bool m_bActiveNormalCrosshair = true;
  bool m_bActiveAimCrosshair = false;
  bool m_bActiveButtonC = true;
  bool m_bActiveButtonH = true;
  bool m_bActiveButtonK = false;
  std::string m_sButtonKText;
  EGrade m_eButtonKGrade = EGrade::None;
  // Fills of the health bar and of the mana bar (0..1); the character code
  // writes the mana fill directly.
  float m_fHealthBarFillAmount = 1.0f;
  float m_fManaBarFillAmount = 1.0f;
  // The six item slot buttons: shown, and their labels.
  static constexpr int32_t ItemSlotCount = 6;
  std::array<bool, ItemSlotCount> m_pItemSlotActiveArray{};
  std::array<std::string, ItemSlotCount> m_pItemSlotTextArray;

  // The controls the player may rearrange. The joystick and A, C, D, E, F
  // and H are always there; the others exist only where the HUD has them.
  std::unique_ptr<HudControl> m_pFixedJoystick = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonA = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonB;
  std::unique_ptr<HudControl> m_pButtonC = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonD = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonE = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonF = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonG;
  std::unique_ptr<HudControl> m_pButtonH = std::make_unique<HudControl>();
  std::unique_ptr<HudControl> m_pButtonI;
  std::unique_ptr<HudControl> m_pButtonJ;
  std::unique_ptr<HudControl> m_pButtonK;
  std::unique_ptr<HudControl> m_pButtonL;
  std::unique_ptr<HudControl> m_pButtonM;
  std::unique_ptr<HudControl> m_pButtonN;
  std::unique_ptr<HudControl> m_pButtonO;
  std::unique_ptr<HudControl> m_pButtonP;
  std::unique_ptr<HudControl> m_pButtonQ;
  std::unique_ptr<HudControl> m_pButtonR;
  std::unique_ptr<HudControl> m_pButtonAA;
  std::unique_ptr<HudControl> m_pButtonAB;
  std::unique_ptr<HudControl> m_pButtonAC;
  std::unique_ptr<HudControl> m_pButtonAD;
  // The layout editor's widgets, hidden outside the editor.
  std::unique_ptr<HudSlider> m_pCustomInputScaleSlider = MakeHidden<HudSlider>();
  std::unique_ptr<HudControl> m_pCustomInputResetButton = MakeHidden<HudControl>();
  std::unique_ptr<HudControl> m_pCustomInputConfirmButton = MakeHidden<HudControl>();

  // ---- Skill buttons AA to AD: pictures and cool-down fills
  static constexpr int32_t MagicButtonCount = 4;
  // Hides the four skill buttons, then shows the button of each of the
  // character's skill slots 0 to 3 with its skill's picture.
  void RefreshMagicSprite(Character* pCharacter);
  // Each button with a skill picture shows the silence picture instead.
  void ShowSilenceSprite();
  // The cool-down overlays of the player's skill slots: the share of the
  // skill's cool-down still to run, empty for a skill without one. Each frame.
  void RefreshMagicCoolDown();
  // The skill picture of each button (null: no skill there).
  std::array<SpriteHandle, MagicButtonCount> m_pMagicSpriteList{};
  // What each skill button's image shows.
  std::array<SpriteHandle, MagicButtonCount> m_pMagicImageList{};
  SpriteHandle m_pSilenceSprite;
  // Fill of each button's cool-down overlay (0..1).
  std::array<float, MagicButtonCount> m_pMagicCoolDownFillArray{};

 protected:
  // Captures the built layout, then lays the player's own over it.
  void Awake() override;
  // The skill buttons' cool-down overlays follow the clock.
  void Update() override;

 private:
  // The driven vehicle's health on the bar; false when the player drives none.
  bool RefreshDrivenVehicleHealth(Role& player);

  // The authored names of the D and E pictures.
  AssetPath m_sJumpSpritePath;
  AssetPath m_sCrouchSpritePath;
  AssetPath m_sVehicleUpSpritePath;
  AssetPath m_sVehicleDownSpritePath;

  template <class T>
  static std::unique_ptr<T> MakeHidden() {
    auto pWidget = std::make_unique<T>();
    pWidget->m_bActive = false;
    return pWidget;
  }

  static const RegisterComponent<InGamePanel> s_Registration;
};

}  // namespace torvane
