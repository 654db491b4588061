/*
 * Implements the widgets' behaviour and lists the fields that templates can name. In Toggle,
 * Slider and Dropdown, setters and pointer input end in Apply, which stores the value and updates
 * the linked object before it tells anyone. Code listeners run first, then the template's handler
 * through SendAuthored. Since a listener may destroy the widget, a Ref to itself is held across
 * the call and tested before any member is read again.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace torvane {

const RegisterComponent<Graphic> Graphic::s_Registration{{
    {"color", &Graphic::m_cColor},
    {"raycastTarget", &Graphic::m_bRaycastTarget},
}};
const RegisterComponent<Text, Graphic> Text::s_Registration{{
    {"text", &Text::m_sText},
    {"fontSize", &Text::m_iFontSize},
}};
const RegisterComponent<Image, Graphic> Image::s_Registration{{
    {"sprite", &Image::m_sSprite},
    {"fillAmount", &Image::m_fFillAmount},
}};
const RegisterComponent<RawImage, Graphic> RawImage::s_Registration{{}};
const RegisterComponent<Selectable> Selectable::s_Registration{{
    {"interactable", &Selectable::m_bInteractable},
}};
const RegisterComponent<Button, Selectable> Button::s_Registration{{
    {"onClickTarget", &Button::m_pOnClickTarget},
    {"onClick", &Button::m_sOnClick},
    {"onClickArgument", &Button::m_iOnClickArgument},
}};
const RegisterComponent<ToggleGroup> ToggleGroup::s_Registration{{
    {"allowSwitchOff", &ToggleGroup::m_bAllowSwitchOff},
}};
const RegisterComponent<Toggle, Selectable> Toggle::s_Registration{{
    {"isOn", &Toggle::m_bIsOn},
    {"group", &Toggle::m_pGroup},
    {"graphic", &Toggle::m_pGraphic},
    {"onValueChangedTarget", &Toggle::m_pOnValueChangedTarget},
    {"onValueChanged", &Toggle::m_sOnValueChanged},
}};
const RegisterComponent<Slider, Selectable> Slider::s_Registration{{
    {"minValue", &Slider::m_fMinValue},
    {"maxValue", &Slider::m_fMaxValue},
    {"value", &Slider::m_fValue},
    {"wholeNumbers", &Slider::m_bWholeNumbers},
    {"fillImage", &Slider::m_pFillImage},
    {"onValueChangedTarget", &Slider::m_pOnValueChangedTarget},
    {"onValueChanged", &Slider::m_sOnValueChanged},
}};
const RegisterComponent<Dropdown, Selectable> Dropdown::s_Registration{{
    {"options", &Dropdown::m_pOptions},
    {"value", &Dropdown::m_iValue},
    {"captionText", &Dropdown::m_pCaptionText},
    {"onValueChangedTarget", &Dropdown::m_pOnValueChangedTarget},
    {"onValueChanged", &Dropdown::m_sOnValueChanged},
}};
const RegisterComponent<InputField, Selectable> InputField::s_Registration{{
    {"text", &InputField::m_sText},
    {"characterLimit", &InputField::m_iCharacterLimit},
    {"textComponent", &InputField::m_pTextComponent},
    {"onEndEditTarget", &InputField::m_pOnEndEditTarget},
    {"onEndEdit", &InputField::m_sOnEndEdit},
}};
const RegisterComponent<ScrollRect, Selectable> ScrollRect::s_Registration{{
    {"content", &ScrollRect::m_pContent},
    {"vertical", &ScrollRect::m_bVertical},
}};

namespace {

// Code points of a UTF-8 text (continuation bytes are not counted).
std::size_t CodePoints(const std::string& s) {
  // The top two bits tell the bytes apart: for the two bytes 0xC3 0xA9 of one accented letter, the
  // first masks to 0xC0 and counts, the second masks to 0x80 and does not.
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// The first iLimit code points of s.
std::string CutToCodePoints(const std::string& s, std::size_t iLimit) {
  std::size_t iSeen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) continue;
    // The cut falls on the first byte of the code point after the limit, so no sequence is split.
    // With a limit of 2 and the bytes 'a', 0xC3, 0xA9, 'b', it happens at index 3 and keeps three
    // bytes.
    if (iSeen == iLimit) return s.substr(0, i);
    ++iSeen;
  }
  return s;
}

}  // namespace

// ---- Graphics ---------------------------------------------------------------

bool Graphic::IsShown() const { return enabled() && Canvas::IsShown(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Text::preferredWidth() const {
  // Five code points at font size 14 give 5 * 14 * 1.0 = 70.
  return static_cast<float>(CodePoints(m_sText)) * static_cast<float>(m_iFontSize) * kAdvancePerFontSize;
}

void Image::Awake() {
  // A sprite set by code before Awake wins over the authored name.
  if (!m_sSprite.empty() && !m_pSprite) m_pSprite = std::make_shared<const Sprite>(m_sSprite);
}

const std::string& Image::spriteName() const {
  // Static, because the caller receives a reference that must outlive this call.
  static const std::string kNone;
  return m_pSprite ? m_pSprite->name() : kNone;
}

void Image::SetFillAmount(float f) { m_fFillAmount = Mathf::Clamp01(f); }

// ---- Selectable -------------------------------------------------------------

bool Selectable::IsInteractable() const {
  return m_bInteractable && enabled() && !IsDestroying() && gameObject()->activeInHierarchy();
}

void Selectable::OnPointerDown(const PointerEventData&) { m_bPressed = true; }
void Selectable::OnPointerUp(const PointerEventData&) { m_bPressed = false; }
void Selectable::OnDrag(const PointerEventData&) {}
void Selectable::OnPointerClick(const PointerEventData&) {}

void Selectable::SendAuthored(const Ref<GameObject>& pTarget, const std::string& sMethod, const UIEventArgs& args) {
  if (sMethod.empty()) return;
  GameObject* pObject = pTarget ? pTarget.Get() : gameObject();
  if (pObject) UIEvents::Send(*pObject, sMethod, args);
}

// ---- Button -----------------------------------------------------------------

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  const Ref<Button> pSelf(this);
  onClick.Invoke();
  // Only destruction stops the authored handler; a listener that merely makes the button
  // non-interactable does not, as that was checked once at the start.
  if (!pSelf) return;
  UIEventArgs args;
  args.intParameter = m_iOnClickArgument;
  SendAuthored(m_pOnClickTarget, m_sOnClick, args);
}

// ---- Toggle -----------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* pToggle) {
  // A toggle can arrive twice, from SetGroup and later from its own Awake, and must be listed
  // once.
  for (const Ref<Toggle>& p : m_pToggles)
    if (p == pToggle) return;
  m_pToggles.emplace_back(pToggle);
}

void ToggleGroup::UnregisterToggle(Toggle* pToggle) {
  // Entries whose toggle is gone are swept out on the same pass.
  std::erase_if(m_pToggles, [pToggle](const Ref<Toggle>& p) { return !p || p == pToggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* pToggle) {
  // A copy: the listeners of the toggles turned off may change the group.
  const std::vector<Ref<Toggle>> pToggles = m_pToggles;
  // Turning a toggle off never calls back into the group, so this does not recurse by itself. Each
  // toggle turned off tells its own listeners.
  for (const Ref<Toggle>& p : pToggles)
    if (p && p.Get() != pToggle && p->isOn()) p->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_pToggles.begin(), m_pToggles.end(), [](const Ref<Toggle>& p) { return p && p->isOn(); });
}

void Toggle::Awake() {
  if (m_pGroup) m_pGroup->RegisterToggle(this);
  if (m_pGraphic) m_pGraphic->SetActive(m_bIsOn);
}

void Toggle::OnDestroy() {
  if (m_pGroup) m_pGroup->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* pGroup) {
  // The old group is left first, so the toggle is not listed in two groups. A null group just
  // leaves; a toggle that is on when it joins turns the others off.
  if (m_pGroup) m_pGroup->UnregisterToggle(this);
  m_pGroup = pGroup;
  if (pGroup) {
    pGroup->RegisterToggle(this);
    if (m_bIsOn) pGroup->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool b) { Apply(b, true); }
void Toggle::SetIsOnWithoutNotify(bool b) { Apply(b, false); }

void Toggle::Apply(bool b, bool bNotify) {
  // Setting the current value again is silent and also ends the loop when a listener sets the same
  // value back.
  if (m_bIsOn == b) return;
  m_bIsOn = b;
  if (m_pGraphic) m_pGraphic->SetActive(b);
  const Ref<Toggle> pSelf(this);
  // The others go off before this toggle reports. If A is on and B is clicked, A's listeners hear
  // false, then B's hear true. This happens for SetIsOnWithoutNotify too, and A's listeners still
  // hear it. They may destroy this toggle, hence the Ref taken above.
  if (b && m_pGroup) m_pGroup->NotifyToggleOn(this);
  if (!bNotify || !pSelf) return;
  onValueChanged.Invoke(b);
  if (!pSelf) return;
  UIEventArgs args;
  args.boolParameter = b;
  args.intParameter = b ? 1 : 0;
  SendAuthored(m_pOnValueChangedTarget, m_sOnValueChanged, args);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  // Holds back clicks only; code can still turn the last toggle off with SetIsOn(false).
  if (m_bIsOn && m_pGroup && !m_pGroup->m_bAllowSwitchOff) return;
  SetIsOn(!m_bIsOn);
}

// ---- Slider -----------------------------------------------------------------

void Slider::Awake() { Apply(m_fValue, false); }

float Slider::normalizedValue() const {
  const float fRange = m_fMaxValue - m_fMinValue;
  // An empty range would divide by zero, so it reads as 0. A reversed range works: from 10 to 0,
  // the value 7.5 gives -2.5 / -10 = 0.25.
  return fRange == 0.0f ? 0.0f : (m_fValue - m_fMinValue) / fRange;
}

void Slider::SetValue(float f) { Apply(f, true); }
void Slider::SetValueWithoutNotify(float f) { Apply(f, false); }

void Slider::Apply(float f, bool bNotify) {
  // std::clamp needs its low bound not above the high one, and the minimum may be set above the
  // maximum.
  const float fLow = std::min(m_fMinValue, m_fMaxValue);
  const float fHigh = std::max(m_fMinValue, m_fMaxValue);
  f = std::clamp(f, fLow, fHigh);
  if (m_bWholeNumbers) f = std::round(f);
  const bool bChanged = f != m_fValue;
  m_fValue = f;
  // Done before the change check, so Awake or a new range refreshes the fill even when the value
  // stays the same.
  if (m_pFillImage) m_pFillImage->SetFillAmount(normalizedValue());
  if (!bChanged || !bNotify) return;
  const Ref<Slider> pSelf(this);
  onValueChanged.Invoke(f);
  if (!pSelf) return;
  UIEventArgs args;
  args.floatParameter = f;
  // The int argument drops the fraction: 2.75 is passed as 2.
  args.intParameter = static_cast<int32_t>(f);
  SendAuthored(m_pOnValueChangedTarget, m_sOnValueChanged, args);
}

void Slider::SetFromPointer(const PointerEventData& data) {
  RectTransform* pRect = GetComponent<RectTransform>();
  Vector2 vLocal;
  if (!pRect || !pRect->ScreenToLocal(data.position, vLocal)) return;
  const UIRect r = pRect->rect();
  // Without a width there is nothing to divide by, and the value stays as it was.
  if (r.width <= 0.0f) return;
  // With r.x at -50 and a width of 200, a local x of 0 gives 50 / 200 = 0.25. A pointer dragged
  // past either edge holds the slider at that end.
  SetNormalizedValue(Mathf::Clamp01((vLocal.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEventData& data) {
  // The pressed state is kept even when the slider is not interactable; only the value change
  // depends on that.
  Selectable::OnPointerDown(data);
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data);
}

// ---- Dropdown ---------------------------------------------------------------

void Dropdown::SetValue(int32_t i) { Apply(i, true); }
void Dropdown::SetValueWithoutNotify(int32_t i) { Apply(i, false); }

void Dropdown::Apply(int32_t i, bool bNotify) {
  const int32_t iLast = static_cast<int32_t>(m_pOptions.size()) - 1;
  // With three options, 7 becomes 2 and -1 becomes 0. With no options iLast is -1, and the inner
  // max keeps the upper bound at 0 so that the clamp stays valid.
  i = std::clamp(i, 0, std::max(0, iLast));
  const bool bChanged = i != m_iValue;
  m_iValue = i;
  RefreshShownValue();
  if (!bChanged || !bNotify) return;
  const Ref<Dropdown> pSelf(this);
  onValueChanged.Invoke(i);
  if (!pSelf) return;
  UIEventArgs args;
  args.intParameter = i;
  SendAuthored(m_pOnValueChangedTarget, m_sOnValueChanged, args);
}

void Dropdown::ClearOptions() {
  m_pOptions.clear();
  // The selection goes back to 0 without telling listeners, so options added next show their first
  // entry in the caption.
  m_iValue = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& pOptions) {
  m_pOptions.insert(m_pOptions.end(), pOptions.begin(), pOptions.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (!m_pCaptionText) return;
  // The index can lie outside the list, as 0 does when there are no options; the caption is then
  // blank.
  const bool bValid = m_iValue >= 0 && m_iValue < static_cast<int32_t>(m_pOptions.size());
  m_pCaptionText->SetText(bValid ? m_pOptions[static_cast<std::size_t>(m_iValue)] : std::string());
}

// ---- InputField -------------------------------------------------------------

void InputField::Awake() {
  if (m_pTextComponent) m_pTextComponent->SetText(m_sText);
}

void InputField::SetText(std::string s) {
  if (m_iCharacterLimit > 0) s = CutToCodePoints(s, static_cast<std::size_t>(m_iCharacterLimit));
  // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" changes nothing and
  // stays silent.
  if (s == m_sText) return;
  m_sText = std::move(s);
  if (m_pTextComponent) m_pTextComponent->SetText(m_sText);
  // Listeners receive a reference, and one of them may set the text again or destroy the field;
  // the copy keeps the value steady for those that follow.
  const std::string sCopy = m_sText;
  onValueChanged.Invoke(sCopy);
}

void InputField::EndEdit() {
  const Ref<InputField> pSelf(this);
  // Code listeners and the authored handler get the same text, even if a listener changes the
  // field in between.
  const std::string sCopy = m_sText;
  onEndEdit.Invoke(sCopy);
  if (!pSelf) return;
  UIEventArgs args;
  args.stringParameter = sCopy;
  SendAuthored(m_pOnEndEditTarget, m_sOnEndEdit, args);
}

// ---- ScrollRect -------------------------------------------------------------

float ScrollRect::Range() const {
  RectTransform* pView = GetComponent<RectTransform>();
  if (!pView || !m_pContent) return 0.0f;
  // A content 500 high in a view 200 high can move 300; a content that fits cannot move at all.
  return std::max(0.0f, m_pContent->rect().height - pView->rect().height);
}

float ScrollRect::verticalNormalizedPosition() const {
  const float fRange = Range();
  // A content that cannot scroll counts as being at the top, which also avoids dividing by zero.
  if (fRange <= 0.0f || !m_pContent) return 1.0f;
  return 1.0f - Mathf::Clamp01(m_pContent->anchoredPosition().y / fRange);
}

void ScrollRect::SetVerticalNormalizedPosition(float f) {
  if (!m_pContent) return;
  const float fBefore = verticalNormalizedPosition();
  Vector2 p = m_pContent->anchoredPosition();
  // The offset grows downwards through the list while the position falls: with a range of 300,
  // position 0.25 puts y at 0.75 * 300 = 225.
  p.y = (1.0f - Mathf::Clamp01(f)) * Range();
  m_pContent->SetAnchoredPosition(p);
  const float fNow = verticalNormalizedPosition();
  // Positions are read back before and after the move, so a request that ends where it began, such
  // as 1.5 at the top, tells no one.
  if (fNow != fBefore) onValueChanged.Invoke(fNow);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!IsInteractable() || !m_bVertical || !m_pContent) return;
  const float fRange = Range();
  if (fRange <= 0.0f) return;
  // Dragging up moves the content up: towards the end of the list.
  const float fY = std::clamp(m_pContent->anchoredPosition().y + data.delta.y, 0.0f, fRange);
  SetVerticalNormalizedPosition(1.0f - fY / fRange);
}

}  // namespace torvane
