#pragma once
// The layout side of the headless UI: the rectangle of a widget inside its
// parent's (anchors, pivot, anchored position, size), the canvas that holds a
// tree of widgets, and the two small layout records that panels read (the
// padding and spacing of a row or column, the least height of an element).
//
// Coordinates: a canvas spans (0, 0) to its size, y up, in canvas units; one
// canvas unit is scaleFactor screen pixels. A rectangle's own coordinates have
// their origin at its pivot; scale and z rotation come from the object's
// Transform. An object without a RectTransform between two widgets is skipped.
//
//   auto* pRect = pObject->AddComponent<RectTransform>();
//   pRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
//   pRect->SetSizeDelta({200, 80});       // a 200 x 80 button at the centre
//   pRect->ScreenPointInside({960, 540}); // true on a 1920 x 1080 canvas

#include <cstdint>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"

namespace torvane {

class Canvas;

// An axis-aligned rectangle: its lower-left corner and its size.
struct UIRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Both edges count.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform final : public Component {
  TORVANE_COMPONENT(RectTransform)

  Vector2 anchorMin() const { return m_vAnchorMin; }
  Vector2 anchorMax() const { return m_vAnchorMax; }
  Vector2 pivot() const { return m_vPivot; }
  Vector2 anchoredPosition() const { return m_vAnchoredPosition; }
  // The anchored position with the Transform's local z.
  Vector3 anchoredPosition3D() const;
  Vector2 sizeDelta() const { return m_vSizeDelta; }
  void SetAnchors(Vector2 vMin, Vector2 vMax) {
    m_vAnchorMin = vMin;
    m_vAnchorMax = vMax;
  }
  void SetAnchorMin(Vector2 v) { m_vAnchorMin = v; }
  void SetAnchorMax(Vector2 v) { m_vAnchorMax = v; }
  void SetPivot(Vector2 v) { m_vPivot = v; }
  void SetAnchoredPosition(Vector2 v) { m_vAnchoredPosition = v; }
  void SetAnchoredPosition3D(Vector3 v);
  void SetSizeDelta(Vector2 v) { m_vSizeDelta = v; }

  // The rectangle in its own coordinates (origin at the pivot).
  UIRect rect() const;
  // The same for a given parent rectangle (walks that already know it).
  UIRect RectIn(const UIRect& pParent) const;
  Vector2 PivotIn(const UIRect& pParent) const;
  Vector2 ParentToLocalIn(Vector2 p, const UIRect& pParent) const;
  // Where the pivot lies in the parent's rectangle coordinates.
  Vector2 PivotInParent() const;
  // Places the pivot at a point of the parent's coordinates (the local
  // position of a widget): the anchored position follows.
  void SetLocalPosition(Vector3 p);

  // The parent's RectTransform, null at a canvas root.
  RectTransform* parentRect() const;
  // The rectangle of the parent, in the parent's own coordinates: the
  // parent's rect, or the canvas area (origin at the lower left) at the root.
  UIRect ParentRect() const;

  // A point of the parent's coordinates in this rectangle's coordinates
  // (scale and z rotation undone).
  Vector2 ParentToLocal(Vector2 p) const;
  // A screen point in this rectangle's coordinates, through every parent up
  // to the canvas; false when the widget is under no canvas.
  bool ScreenToLocal(Vector2 vScreen, Vector2& vLocal) const;
  bool ScreenPointInside(Vector2 vScreen) const;

  // Authored.
  Vector2 m_vAnchorMin{0.5f, 0.5f};
  Vector2 m_vAnchorMax{0.5f, 0.5f};
  Vector2 m_vPivot{0.5f, 0.5f};
  Vector2 m_vAnchoredPosition;
  Vector2 m_vSizeDelta{100.0f, 100.0f};

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<RectTransform> s_Registration;
};

// The root of a tree of widgets. Its area is the screen over the scale factor
// unless a size is authored. Widgets under a disabled canvas are not shown
// and take no pointer.
class Canvas final : public Component {
  TORVANE_COMPONENT(Canvas)

  float scaleFactor() const { return m_fScaleFactor > 0.0f ? m_fScaleFactor : 1.0f; }
  // Values of 0 or below read as 1.
  void SetScaleFactor(float f) { m_fScaleFactor = f; }
  // Canvas units; the screen over the scale factor when none is authored.
  Vector2 size() const;
  void SetSize(Vector2 v) { m_vSize = v; }
  // Canvases draw in this order; higher is on top.
  int32_t sortingOrder() const { return m_iSortingOrder; }
  void SetSortingOrder(int32_t i) { m_iSortingOrder = i; }

  Vector2 ScreenToCanvas(Vector2 vScreen) const;
  Vector2 CanvasToScreen(Vector2 vCanvas) const;

  // The nearest canvas at or above the object, null when none.
  static Canvas* Of(const GameObject* pObject);
  // Whether a widget on the object is shown: active in the hierarchy, under
  // a canvas, and every canvas above it enabled.
  static bool IsShown(const GameObject* pObject);

  float m_fScaleFactor = 1.0f;
  Vector2 m_vSize;  // (0, 0): follow the screen
  int32_t m_iSortingOrder = 0;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<Canvas> s_Registration;
};

// Padding and spacing of a row (horizontal) or column (vertical) of children;
// the list view copies them from the group that holds a panel's cell template.
class LayoutGroup : public Component {
  TORVANE_COMPONENT(LayoutGroup)

  float m_fPaddingLeft = 0.0f;
  float m_fPaddingRight = 0.0f;
  float m_fPaddingTop = 0.0f;
  float m_fPaddingBottom = 0.0f;
  float m_fSpacing = 0.0f;  ///< Between two children. [Limit: >= 0]

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<LayoutGroup> s_Registration;
};

class HorizontalLayoutGroup final : public LayoutGroup {
  TORVANE_COMPONENT(HorizontalLayoutGroup)
 private:
  static const RegisterComponent<HorizontalLayoutGroup, LayoutGroup> s_Registration;
};

class VerticalLayoutGroup final : public LayoutGroup {
  TORVANE_COMPONENT(VerticalLayoutGroup)
 private:
  static const RegisterComponent<VerticalLayoutGroup, LayoutGroup> s_Registration;
};

class LayoutElement final : public Component {
  TORVANE_COMPONENT(LayoutElement)

  float m_fMinHeight = -1.0f;  ///< Least height in canvas units; -1 for none.
  float m_fMinWidth = -1.0f;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<LayoutElement> s_Registration;
};

}  // namespace torvane
