/*
 * Keeps one process-wide table of key states, with mouse buttons as ordinary slots at its end,
 * next to the axes, pointer and touch count. SetKey records the raw level and latches presses and
 * releases; BeginFrame copies these into the fields that the queries read, then clears the
 * latches. Queries made between two BeginFrame calls therefore agree with each other.
 */
#include "platform/Input.h"

#include <array>
#include <map>
#include <string>

namespace torvane {

namespace {

// Mouse0 is 323, so Mouse6 is 329 and the table has 330 slots, indexed directly by key code.
constexpr int kKeySlots = static_cast<int>(KeyCode::Mouse6) + 1;
constexpr int kMouseButtons = static_cast<int>(KeyCode::Mouse6) - static_cast<int>(KeyCode::Mouse0) + 1;

struct KeyState {
  bool m_bRaw = false;       // as scripted right now
  bool m_bPressed = false;   // went down since the last frame began
  bool m_bReleased = false;  // went up since the last frame began
  bool m_bHeld = false;      // this frame
  bool m_bDown = false;      // edge, this frame only
  bool m_bUp = false;        // edge, this frame only
};

struct InputState {
  std::array<KeyState, kKeySlots> m_pKeys{};
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, float, std::less<>> m_pAxes;
  Vector3 m_vMousePosition;
  int m_iTouchCount = 0;
};

InputState& State() {
  static InputState s_state;
  return s_state;
}

KeyState* Slot(KeyCode key) {
  const int i = static_cast<int>(key);
  // Slot 0 is KeyCode::None, refused here so that an invalid mouse button, mapped to None, reads
  // false and cannot be set.
  if (i <= 0 || i >= kKeySlots) return nullptr;
  return &State().m_pKeys[static_cast<size_t>(i)];
}

KeyCode MouseKey(int button) {
  if (button < 0 || button >= kMouseButtons) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  const KeyState* k = Slot(key);
  return k != nullptr && k->m_bHeld;
}

bool Input::GetKeyDown(KeyCode key) {
  const KeyState* k = Slot(key);
  return k != nullptr && k->m_bDown;
}

bool Input::GetKeyUp(KeyCode key) {
  const KeyState* k = Slot(key);
  return k != nullptr && k->m_bUp;
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  const auto& axes = State().m_pAxes;
  auto it = axes.find(name);
  return it == axes.end() ? 0.0f : it->second;
}

Vector3 Input::mousePosition() { return State().m_vMousePosition; }

int Input::touchCount() { return State().m_iTouchCount; }

void Input::SetKey(KeyCode key, bool down) {
  KeyState* k = Slot(key);
  // Repeating the current level adds no edge, so a key held down by repeated calls gives one down
  // edge.
  if (k == nullptr || k->m_bRaw == down) return;
  k->m_bRaw = down;
  if (down)
    k->m_bPressed = true;
  else
    k->m_bReleased = true;
}

void Input::SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }

void Input::SetAxis(std::string_view name, float value) {
  auto& axes = State().m_pAxes;
  auto it = axes.find(name);
  if (it == axes.end())
    axes.emplace(std::string(name), value);
  else
    it->second = value;
}

void Input::SetMousePosition(Vector3 position) { State().m_vMousePosition = position; }

void Input::SetTouchCount(int count) { State().m_iTouchCount = count < 0 ? 0 : count; }

// A tap between two frames leaves m_bRaw false with both latches set: the next frame has down and
// up true, held false. The frame after has all three false.
void Input::BeginFrame() {
  for (KeyState& k : State().m_pKeys) {
    k.m_bHeld = k.m_bRaw;
    k.m_bDown = k.m_bPressed;
    k.m_bUp = k.m_bReleased;
    k.m_bPressed = false;
    k.m_bReleased = false;
  }
}

// The raw levels go too, so a key held across a reset gives no up edge.
void Input::Reset() { State() = InputState{}; }

}  // namespace torvane
