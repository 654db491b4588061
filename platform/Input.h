// Laid out by hand as tables.
// clang-format off
#pragma once
// Keyboard, mouse and axis input, headless: nothing reads a device. Tests and
// the program script it with the Set... calls, and the frame loop calls
// BeginFrame once at the start of each frame. Key and button changes take
// effect at the next BeginFrame, which turns them into this frame's state and
// one-frame down/up edges. Axes, the mouse position and the touch count are
// levels and read back at once. Main thread only.

#include <cstdint>
#include <string_view>

#include "platform/Math.h"

namespace torvane {

// Printable keys carry their ASCII code (letters lower case).
enum class KeyCode : int16_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // also the phone's Back key
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  RightShift = 303, LeftShift, RightControl, LeftControl, RightAlt, LeftAlt,
  // Mouse buttons 0 (left), 1 (right), 2 (middle) and up to four more.
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};

class Input {
 public:
  Input() = delete;

  // Queries for the current frame. An out-of-range key or button reads false.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // Axis value as last set ("Horizontal", "Vertical", "Mouse X", "Mouse Y").
  // Headless there is no smoothing, so GetAxis and GetAxisRaw agree. An axis
  // never set reads 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Pointer position in screen pixels.
  static Vector3 mousePosition();
  static int touchCount();

  // Scripting. A key pressed and released between two frames still shows its
  // down and up edges in the next frame.
  static void SetKey(KeyCode key, bool down);
  static void SetMouseButton(int button, bool down);
  static void SetAxis(std::string_view name, float value);
  static void SetMousePosition(Vector3 position);
  static void SetTouchCount(int count);

  // Called by the frame loop once at the start of every frame.
  static void BeginFrame();
  // Everything released, no edges, axes cleared, pointer at the origin.
  static void Reset();
};

}  // namespace torvane
