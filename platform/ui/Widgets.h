#pragma once
// The widgets of the headless UI. Nothing is drawn: a widget keeps what it
// would show (text, colour, sprite, fill, value) so that tests and the game
// read it back. A widget is shown when its object is active in the hierarchy
// under an enabled canvas (Graphic::IsShown).
//
// Graphics (Text, Image, RawImage; the ray caster knows these by their exact
// type) may be ray-cast targets: the event system
// sends a pointer to the topmost target under it and from there to the first
// Selectable on that object or above it. Selectables (Button, Toggle,
// Slider, Dropdown, InputField, ScrollRect) answer pointer down, up, drag and
// click; their events go to code listeners and to the one handler a template
// may name (platform/ui/UIEvent.h):
//
//   { "type": "Button", "onClickTarget": { "ref": "" }, "onClick": "OnSwap" }
//
// A listener may destroy or deactivate anything, the widget included.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sprite.h"
#include "platform/ui/UIEvent.h"

namespace torvane {

class Texture;
class RectTransform;
struct PointerEventData;

// Listeners added by code, called in the order added.
template <class... Args>
class WidgetEvent {
 public:
  void AddListener(std::function<void(Args...)> f) { m_pListeners.push_back(std::move(f)); }
  void RemoveAllListeners() { m_pListeners.clear(); }
  size_t size() const { return m_pListeners.size(); }
  void Invoke(Args... args) const {
    // A copy: a listener may add or remove listeners.
    const std::vector<std::function<void(Args...)>> pCopy = m_pListeners;
    for (const auto& f : pCopy) f(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> m_pListeners;
};

// ---- Graphics ---------------------------------------------------------------

class Graphic : public Component {
  TORVANE_COMPONENT(Graphic)

  // Active in the hierarchy, enabled, under enabled canvases.
  bool IsShown() const;
  RectTransform* rectTransform() const;

  Color color() const { return m_cColor; }
  void SetColor(Color c) { m_cColor = c; }
  bool raycastTarget() const { return m_bRaycastTarget; }
  void SetRaycastTarget(bool b) { m_bRaycastTarget = b; }

  Color m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool m_bRaycastTarget = true;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<Graphic> s_Registration;
};

class Text final : public Graphic {
  TORVANE_COMPONENT(Text)

  // Every character advances this share of the font size.
  static constexpr float kAdvancePerFontSize = 1.0f;

  const std::string& text() const { return m_sText; }
  void SetText(std::string s) { m_sText = std::move(s); }
  int32_t fontSize() const { return m_iFontSize; }
  void SetFontSize(int32_t i) { m_iFontSize = i; }
  // Width of the text on one line: characters (UTF-8 code points) times
  // the advance.
  float preferredWidth() const;

  std::string m_sText;
  int32_t m_iFontSize = 14;

 private:
  static const RegisterComponent<Text, Graphic> s_Registration;
};

class Image final : public Graphic {
  TORVANE_COMPONENT(Image)

  const SpriteHandle& sprite() const { return m_pSprite; }
  void SetSprite(SpriteHandle p) { m_pSprite = std::move(p); }
  // Name of the sprite shown, empty for none.
  const std::string& spriteName() const;
  float fillAmount() const { return m_fFillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float f);

  std::string m_sSprite;  ///< Authored sprite name; becomes the sprite at Awake.
  float m_fFillAmount = 1.0f;

 protected:
  void Awake() override;

 private:
  SpriteHandle m_pSprite;
  static const RegisterComponent<Image, Graphic> s_Registration;
};

class RawImage final : public Graphic {
  TORVANE_COMPONENT(RawImage)

  const std::shared_ptr<Texture>& texture() const { return m_pTexture; }
  void SetTexture(std::shared_ptr<Texture> p) { m_pTexture = std::move(p); }

 private:
  std::shared_ptr<Texture> m_pTexture;
  static const RegisterComponent<RawImage, Graphic> s_Registration;
};

// ---- Selectables ------------------------------------------------------------

class Selectable : public Component {
  TORVANE_COMPONENT(Selectable)

  bool interactable() const { return m_bInteractable; }
  void SetInteractable(bool b) { m_bInteractable = b; }
  // Enabled, interactable and active in the hierarchy.
  bool IsInteractable() const;
  // While the pointer that went down on it has not come up.
  bool isPressed() const { return m_bPressed; }

  // The pointer, as the event system sends it; the base keeps the pressed
  // state and calls the hooks below.
  virtual void OnPointerDown(const PointerEventData& data);
  virtual void OnPointerUp(const PointerEventData& data);
  virtual void OnDrag(const PointerEventData& data);
  // Up over the same selectable the pointer went down on.
  virtual void OnPointerClick(const PointerEventData& data);

  bool m_bInteractable = true;

 protected:
  void OnDisable() override { m_bPressed = false; }
  bool WantsFrameCallbacks() const override { return false; }
  // Sends the authored handler to its target (this object when none).
  void SendAuthored(const Ref<GameObject>& pTarget, const std::string& sMethod, const UIEventArgs& args);

 private:
  bool m_bPressed = false;
  static const RegisterComponent<Selectable> s_Registration;
};

class Button final : public Selectable {
  TORVANE_COMPONENT(Button)

  void OnPointerClick(const PointerEventData& data) override;
  // What a click does, for code that presses the button without a pointer.
  void Press();

  WidgetEvent<> onClick;

  Ref<GameObject> m_pOnClickTarget;
  std::string m_sOnClick;
  int32_t m_iOnClickArgument = 0;

 private:
  static const RegisterComponent<Button, Selectable> s_Registration;
};

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff none may be.
class ToggleGroup final : public Component {
  TORVANE_COMPONENT(ToggleGroup)

  // Turns every other on toggle of the group off.
  void NotifyToggleOn(Toggle* pToggle);
  bool AnyTogglesOn() const;
  void RegisterToggle(Toggle* pToggle);
  void UnregisterToggle(Toggle* pToggle);

  bool m_bAllowSwitchOff = false;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  std::vector<Ref<Toggle>> m_pToggles;
  static const RegisterComponent<ToggleGroup> s_Registration;
};

class Toggle final : public Selectable {
  TORVANE_COMPONENT(Toggle)

  bool isOn() const { return m_bIsOn; }
  // Tells the listeners when the value changes; SetIsOnWithoutNotify does not.
  void SetIsOn(bool b);
  void SetIsOnWithoutNotify(bool b);
  void SetGroup(ToggleGroup* pGroup);
  ToggleGroup* group() const { return m_pGroup.Get(); }

  // A click flips it, unless it is the on toggle of a group that needs one on.
  void OnPointerClick(const PointerEventData& data) override;

  WidgetEvent<bool> onValueChanged;

  bool m_bIsOn = false;
  Ref<ToggleGroup> m_pGroup;
  Ref<GameObject> m_pGraphic;  ///< Shown while on (the check mark).
  Ref<GameObject> m_pOnValueChangedTarget;
  std::string m_sOnValueChanged;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply(bool b, bool bNotify);
  static const RegisterComponent<Toggle, Selectable> s_Registration;
};

class Slider final : public Selectable {
  TORVANE_COMPONENT(Slider)

  float value() const { return m_fValue; }
  // Clamped to the range (and rounded with whole numbers); listeners hear a change.
  void SetValue(float f);
  void SetValueWithoutNotify(float f);
  float normalizedValue() const;
  void SetNormalizedValue(float f) { SetValue(m_fMinValue + (m_fMaxValue - m_fMinValue) * f); }

  // A press or a drag puts the value under the pointer, left to right.
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

  WidgetEvent<float> onValueChanged;

  float m_fMinValue = 0.0f;
  float m_fMaxValue = 1.0f;
  float m_fValue = 0.0f;
  bool m_bWholeNumbers = false;
  Ref<Image> m_pFillImage;  ///< Its fill follows the normalised value.
  Ref<GameObject> m_pOnValueChangedTarget;
  std::string m_sOnValueChanged;

 protected:
  void Awake() override;

 private:
  void Apply(float f, bool bNotify);
  void SetFromPointer(const PointerEventData& data);
  static const RegisterComponent<Slider, Selectable> s_Registration;
};

class Dropdown final : public Selectable {
  TORVANE_COMPONENT(Dropdown)

  int32_t value() const { return m_iValue; }
  // Clamped to the options; the caption shows the chosen one.
  void SetValue(int32_t i);
  void SetValueWithoutNotify(int32_t i);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& pOptions);
  const std::vector<std::string>& options() const { return m_pOptions; }
  void RefreshShownValue();

  WidgetEvent<int32_t> onValueChanged;

  std::vector<std::string> m_pOptions;
  int32_t m_iValue = 0;
  Ref<Text> m_pCaptionText;
  Ref<GameObject> m_pOnValueChangedTarget;
  std::string m_sOnValueChanged;

 protected:
  void Awake() override { RefreshShownValue(); }

 private:
  void Apply(int32_t i, bool bNotify);
  static const RegisterComponent<Dropdown, Selectable> s_Registration;
};

class InputField final : public Selectable {
  TORVANE_COMPONENT(InputField)

  const std::string& text() const { return m_sText; }
  // Cut to the character limit (code points; 0 for none); the text widget
  // shows it and listeners hear a change.
  void SetText(std::string s);
  // The player is done with the field.
  void EndEdit();

  WidgetEvent<const std::string&> onValueChanged;
  WidgetEvent<const std::string&> onEndEdit;

  std::string m_sText;
  int32_t m_iCharacterLimit = 0;
  Ref<Text> m_pTextComponent;
  Ref<GameObject> m_pOnEndEditTarget;
  std::string m_sOnEndEdit;

 protected:
  void Awake() override;

 private:
  static const RegisterComponent<InputField, Selectable> s_Registration;
};

// A viewport over a taller content: a drag moves the content, kept inside.
class ScrollRect final : public Selectable {
  TORVANE_COMPONENT(ScrollRect)

  // 1 at the top, 0 at the bottom, as the engine counts.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float f);
  void OnDrag(const PointerEventData& data) override;

  WidgetEvent<float> onValueChanged;

  Ref<RectTransform> m_pContent;
  bool m_bVertical = true;

 private:
  // How far the content can move: its height over the viewport's.
  float Range() const;
  static const RegisterComponent<ScrollRect, Selectable> s_Registration;
};

}  // namespace torvane
