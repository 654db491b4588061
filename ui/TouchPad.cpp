/*
 * Drags store scaled deltas; a read compares its axis with the value last handed out and gives 0
 * if they match.
 */
#include "ui/TouchPad.h"

namespace torvane {

const RegisterComponent<TouchPad> TouchPad::s_Registration{{}};

namespace {

float HandOutOnce(float fDelta, float& fRead) {
  if (fRead == fDelta) return 0.0f;
  fRead = fDelta;
  return fDelta;
}

}  // namespace

float TouchPad::HorizontalValue() { return HandOutOnce(m_fDeltaX, m_fReadX); }

float TouchPad::VerticalValue() { return HandOutOnce(m_fDeltaY, m_fReadY); }

void TouchPad::OnPointerDown() { m_bPressed = true; }

void TouchPad::OnDrag(const Vector2& vDelta) {
  // Each event replaces the delta, never adds to it: 100 units become 0.61.
  m_fDeltaX = vDelta.x * DragScale;
  m_fDeltaY = vDelta.y * DragScale;
}

void TouchPad::OnPointerUp() {
  m_bPressed = false;
  m_fDeltaX = 0.0f;
  m_fDeltaY = 0.0f;
}

}  // namespace torvane
