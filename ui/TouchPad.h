#pragma once
// The transparent look area of the in-match HUD: finger drags become the
// look deltas the camera rig reads each frame. Each delta is handed out once,
// so a finger that holds still turns the camera no further.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class TouchPad : public SingletonComponent<TouchPad> {
  TORVANE_COMPONENT(TouchPad)
  // Screen units of drag to look units.
  static constexpr float DragScale = 0.0061f;

  // The latest drag delta of the axis, or 0 when it was already handed out.
  float HorizontalValue();
  float VerticalValue();
  bool IsPressed() const { return m_bPressed; }

  // Pointer handlers; the talk and narration panels forward their drags to
  // OnDrag as well. vDelta is the event's drag delta in screen units.
  void OnPointerDown();
  void OnDrag(const Vector2& vDelta);
  // The deltas go; the values last handed out stay.
  void OnPointerUp();

  bool m_bPressed = false;
  float m_fDeltaX = 0.0f;
  float m_fDeltaY = 0.0f;
  float m_fReadX = 0.0f;
  float m_fReadY = 0.0f;

 private:
  static const RegisterComponent<TouchPad> s_Registration;
};

}  // namespace torvane
