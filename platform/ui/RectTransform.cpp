/*
 * Computes widget rectangles from anchors, pivot and size, and maps screen points into them.
 * Rectangles are not stored: each query climbs to the canvas and resolves the parents again, so a
 * changed anchor or size needs no follow-up call. A screen point is divided by the canvas scale,
 * then taken through the chain of rectangles. The anchored position places a widget in that
 * mapping, while the Transform supplies only rotation and scale.
 */
#include "platform/ui/RectTransform.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<RectTransform> RectTransform::s_Registration{{
    {"anchorMin", &RectTransform::m_vAnchorMin},
    {"anchorMax", &RectTransform::m_vAnchorMax},
    {"pivot", &RectTransform::m_vPivot},
    {"anchoredPosition", &RectTransform::m_vAnchoredPosition},
    {"sizeDelta", &RectTransform::m_vSizeDelta},
}};
const RegisterComponent<Canvas> Canvas::s_Registration{{
    {"scaleFactor", &Canvas::m_fScaleFactor},
    {"size", &Canvas::m_vSize},
    {"sortingOrder", &Canvas::m_iSortingOrder},
}};
const RegisterComponent<LayoutGroup> LayoutGroup::s_Registration{{
    {"paddingLeft", &LayoutGroup::m_fPaddingLeft},
    {"paddingRight", &LayoutGroup::m_fPaddingRight},
    {"paddingTop", &LayoutGroup::m_fPaddingTop},
    {"paddingBottom", &LayoutGroup::m_fPaddingBottom},
    {"spacing", &LayoutGroup::m_fSpacing},
}};
const RegisterComponent<HorizontalLayoutGroup, LayoutGroup> HorizontalLayoutGroup::s_Registration{{}};
const RegisterComponent<VerticalLayoutGroup, LayoutGroup> VerticalLayoutGroup::s_Registration{{}};
const RegisterComponent<LayoutElement> LayoutElement::s_Registration{{
    {"minHeight", &LayoutElement::m_fMinHeight},
    {"minWidth", &LayoutElement::m_fMinWidth},
}};

namespace {
// Widget trees deeper than this are not walked for screen points.
constexpr std::size_t kMaxDepth = 64;
}  // namespace

// ---- RectTransform ----------------------------------------------------------

Vector3 RectTransform::anchoredPosition3D() const {
  return {m_vAnchoredPosition.x, m_vAnchoredPosition.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  m_vAnchoredPosition = {v.x, v.y};
  Vector3 p = transform()->localPosition();
  p.z = v.z;
  transform()->SetLocalPosition(p);
}

// The canvas test comes first, so an object that is both a canvas and a rectangle ends the search
// as the root.
RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    GameObject* pObject = t->gameObject();
    if (pObject->GetComponent<Canvas>()) return nullptr;
    if (RectTransform* pRect = pObject->GetComponent<RectTransform>()) return pRect;
  }
  return nullptr;
}

UIRect RectTransform::ParentRect() const {
  if (RectTransform* pParent = parentRect()) return pParent->rect();
  // With no rectangle above it, a widget on the canvas object itself gets an empty parent, which
  // leaves its size to the size delta alone.
  if (Canvas* pCanvas = Canvas::Of(gameObject()); pCanvas && pCanvas->gameObject() != gameObject()) {
    const Vector2 vSize = pCanvas->size();
    return {0.0f, 0.0f, vSize.x, vSize.y};
  }
  return {};
}

UIRect RectTransform::rect() const { return RectIn(ParentRect()); }

// The anchors take a share of the parent and the size delta is added. Stretched from 0 to 1 across
// a parent 400 wide, a delta of -20 gives 380; a pivot of 0.5 then puts the left edge at -190.
UIRect RectTransform::RectIn(const UIRect& pParent) const {
  const float fWidth = (m_vAnchorMax.x - m_vAnchorMin.x) * pParent.width + m_vSizeDelta.x;
  const float fHeight = (m_vAnchorMax.y - m_vAnchorMin.y) * pParent.height + m_vSizeDelta.y;
  return {-m_vPivot.x * fWidth, -m_vPivot.y * fHeight, fWidth, fHeight};
}

Vector2 RectTransform::PivotInParent() const { return PivotIn(ParentRect()); }

// The pivot picks a point between the two anchors. In a 200 x 80 parent with a centred pivot,
// whose corner is (-100, -40), both anchors at (0, 0) give (-100, -40) before the anchored
// position is added.
Vector2 RectTransform::PivotIn(const UIRect& pParent) const {
  const Vector2 vMin{pParent.x + m_vAnchorMin.x * pParent.width, pParent.y + m_vAnchorMin.y * pParent.height};
  const Vector2 vMax{pParent.x + m_vAnchorMax.x * pParent.width, pParent.y + m_vAnchorMax.y * pParent.height};
  const Vector2 vRef{vMin.x + (vMax.x - vMin.x) * m_vPivot.x, vMin.y + (vMax.y - vMin.y) * m_vPivot.y};
  return vRef + m_vAnchoredPosition;
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // Zeroed first so that PivotInParent returns the bare anchor reference. Centred on a 1920 x 1080
  // canvas that is (960, 540), so a p of (1000, 500) stores (40, -40).
  m_vAnchoredPosition = {0.0f, 0.0f};
  const Vector2 vRef = PivotInParent();
  m_vAnchoredPosition = Vector2{p.x, p.y} - vRef;
  transform()->SetLocalPosition(p);
}

Vector2 RectTransform::ParentToLocal(Vector2 p) const { return ParentToLocalIn(p, ParentRect()); }

Vector2 RectTransform::ParentToLocalIn(Vector2 p, const UIRect& pParent) const {
  const Transform* t = transform();
  // Placement is undone from the outside in: pivot offset, rotation, then scale. The order matters
  // for a turned widget with unequal x and y scales.
  const Vector2 d = p - PivotIn(pParent);
  const Quaternion q = t->localRotation();
  // Most widgets are not turned: skip the rotation then.
  const bool bTurned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
  const Vector3 v = bTurned ? Quaternion::Inverse(q) * Vector3(d.x, d.y, 0.0f) : Vector3(d.x, d.y, 0.0f);
  // The infinite point returned for a zero scale lies in no finite rectangle, so Contains fails
  // for it.
  const Vector3 s = t->localScale();
  // A widget scaled to nothing has no inside.
  if (s.x == 0.0f || s.y == 0.0f) return {Mathf::Infinity, Mathf::Infinity};
  return {v.x / s.x, v.y / s.y};
}

bool RectTransform::ScreenToLocal(Vector2 vScreen, Vector2& vLocal) const {
  const Canvas* pCanvas = Canvas::Of(gameObject());
  if (!pCanvas) return false;
  std::array<const RectTransform*, kMaxDepth> pChain{};
  std::size_t iCount = 0;
  // Collected from this widget up but applied from the outermost down, since each result is the
  // parent-coordinate input of the next rectangle.
  for (const RectTransform* r = this; r && iCount < kMaxDepth; r = r->parentRect()) pChain[iCount++] = r;
  Vector2 p = pCanvas->ScreenToCanvas(vScreen);
  while (iCount > 0) p = pChain[--iCount]->ParentToLocal(p);
  vLocal = p;
  return true;
}

bool RectTransform::ScreenPointInside(Vector2 vScreen) const {
  Vector2 vLocal;
  return ScreenToLocal(vScreen, vLocal) && rect().Contains(vLocal);
}

// ---- Canvas -----------------------------------------------------------------

Vector2 Canvas::size() const {
  // An authored size needs both sides above 0. Otherwise the screen decides: 1920 x 1080 at a
  // scale factor of 2 is 960 x 540 canvas units.
  if (m_vSize.x > 0.0f && m_vSize.y > 0.0f) return m_vSize;
  const float f = scaleFactor() > 0.0f ? scaleFactor() : 1.0f;
  return {static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f};
}

Vector2 Canvas::ScreenToCanvas(Vector2 vScreen) const {
  const float f = m_fScaleFactor > 0.0f ? m_fScaleFactor : 1.0f;
  return vScreen / f;
}

Vector2 Canvas::CanvasToScreen(Vector2 vCanvas) const {
  const float f = m_fScaleFactor > 0.0f ? m_fScaleFactor : 1.0f;
  return vCanvas * f;
}

Canvas* Canvas::Of(const GameObject* pObject) {
  for (Transform* t = pObject ? pObject->transform() : nullptr; t; t = t->parent())
    if (Canvas* pCanvas = t->gameObject()->GetComponent<Canvas>()) return pCanvas;
  return nullptr;
}

// Climbs past the nearest canvas to the top, so a disabled canvas further up also hides the
// widgets of a nested one.
bool Canvas::IsShown(const GameObject* pObject) {
  if (!pObject || !pObject->activeInHierarchy()) return false;
  bool bUnderCanvas = false;
  for (Transform* t = pObject->transform(); t; t = t->parent()) {
    if (Canvas* pCanvas = t->gameObject()->GetComponent<Canvas>()) {
      if (!pCanvas->enabled()) return false;
      bUnderCanvas = true;
    }
  }
  return bUnderCanvas;
}

}  // namespace torvane
