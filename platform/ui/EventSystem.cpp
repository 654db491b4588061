/*
 * Finds the widget under a screen point and turns the left mouse button into down, drag, up and
 * click calls on it. Enabled raycasters walk their canvases and collect hits, RaycastAll sorts
 * them topmost first, and SelectableOf climbs from the front hit to an interactable widget. Update
 * polls the mouse and feeds PointerDown, PointerMove and PointerUp, which can also be called
 * directly. They share m_bDown and m_Pointer, so a move or up counts only after an accepted down.
 * Each raycast overwrites the scratch list m_pResults.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace torvane {

const RegisterComponent<GraphicRaycaster> GraphicRaycaster::s_Registration{{}};
const RegisterComponent<EventSystem> EventSystem::s_Registration{{}};

namespace {

std::vector<GraphicRaycaster*>& Raycasters() {
  static std::vector<GraphicRaycaster*> s_pRaycasters;
  return s_pRaycasters;
}

// Kept in order of enabling: the last one is current, and disabling it hands the role back to the
// one before.
std::vector<EventSystem*>& EventSystems() {
  static std::vector<EventSystem*> s_pSystems;
  return s_pSystems;
}

// Walks the widget tree under a canvas in draw order, carrying the screen
// point in each parent's coordinates, and keeps the targets that hold it.
struct Walk {
  std::vector<RaycastResult>& pResults;
  int32_t iSortingOrder = 0;
  int32_t iDepth = 0;

  void Children(const Transform* t, Vector2 vPoint, const UIRect& pArea) {
    for (Transform* pChild : t->children()) Visit(pChild->gameObject(), vPoint, pArea);
  }

  void Visit(GameObject* pObject, Vector2 vPoint, const UIRect& pArea) {
    if (!pObject->activeSelf() || pObject->IsDestroying()) return;
    // One pass over the components, by exact type: this walk runs over every
    // widget for every pointer event. The program is linked statically, so
    // each type has one type_info and its address identifies it.
    const RectTransform* pRect = nullptr;
    // Matching is by exact type, so a class derived from Image or Text is not picked up unless it
    // is added to the test below. The first graphic found on an object is the one used.
    Graphic* pGraphic = nullptr;
    const Transform* pTransform = pObject->transform();
    for (const auto& c : pObject->components()) {
      Component* p = c.get();
      if (p == pTransform) continue;
      const std::type_info* pType = &typeid(*p);
      if (pType == &typeid(RectTransform)) {
        pRect = static_cast<const RectTransform*>(p);
      } else if (pType == &typeid(Canvas)) {
        // A nested canvas: a disabled one hides its widgets.
        if (!p->enabled()) return;
      } else if (!pGraphic && (pType == &typeid(Image) || pType == &typeid(Text) || pType == &typeid(RawImage) ||
                               pType == &typeid(Graphic))) {
        pGraphic = static_cast<Graphic*>(p);
      }
    }
    // An object without a rectangle only groups others: its children get the same point and area,
    // and it takes no depth.
    if (!pRect) {
      Children(pObject->transform(), vPoint, pArea);
      return;
    }
    const Vector2 vLocal = pRect->ParentToLocalIn(vPoint, pArea);
    const UIRect pOwn = pRect->RectIn(pArea);
    // Counts widgets whether hit or not, parents before children and earlier siblings before later
    // ones. A panel, its button and the button's label get 1, 2 and 3, so the label, drawn last,
    // ranks highest.
    ++iDepth;
    if (pGraphic && pGraphic->enabled() && pGraphic->raycastTarget() && !pGraphic->IsDestroying() &&
        pOwn.Contains(vLocal))
      pResults.push_back({pObject, pGraphic, iSortingOrder, iDepth});
    // Children are visited even when the point misses this widget, so a child reaching outside its
    // parent's rectangle can still be hit.
    Children(pObject->transform(), vLocal, pOwn);
  }
};

}  // namespace

// ---- GraphicRaycaster -------------------------------------------------------

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() { return Raycasters(); }

void GraphicRaycaster::OnEnable() { Raycasters().push_back(this); }

void GraphicRaycaster::OnDisable() { std::erase(Raycasters(), this); }

void GraphicRaycaster::Raycast(Vector2 vScreen, std::vector<RaycastResult>& pResults) const {
  const Canvas* pCanvas = GetComponent<Canvas>();
  if (!pCanvas || !Canvas::IsShown(gameObject())) return;
  const Vector2 vSize = pCanvas->size();
  Walk walk{pResults, pCanvas->sortingOrder(), 0};
  // Starts at the children, so a graphic on the canvas object itself is not a target.
  walk.Children(transform(), pCanvas->ScreenToCanvas(vScreen), UIRect{0.0f, 0.0f, vSize.x, vSize.y});
}

// ---- EventSystem ------------------------------------------------------------

EventSystem* EventSystem::current() {
  const std::vector<EventSystem*>& pSystems = EventSystems();
  return pSystems.empty() ? nullptr : pSystems.back();
}

void EventSystem::OnEnable() {
  EventSystems().push_back(this);
  // The pointer as it is now is no news.
  m_bInputDown = Input::GetMouseButton(0);
  const Vector3 p = Input::mousePosition();
  m_vInputPosition = {p.x, p.y};
}

void EventSystem::OnDisable() {
  std::erase(EventSystems(), this);
  m_bDown = false;
  m_Pointer.pointerPress.Reset();
}

void EventSystem::RaycastAll(Vector2 vScreen, std::vector<RaycastResult>& pResults) const {
  // Raycast appends, so the results of the previous query must go first.
  pResults.clear();
  for (const GraphicRaycaster* pRaycaster : GraphicRaycaster::all()) pRaycaster->Raycast(vScreen, pResults);
  // Depths are unique within a canvas, so the order is total enough for an
  // unstable sort (which needs no buffer).
  std::sort(pResults.begin(), pResults.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

// A hit on a button's label resolves to the button. A selectable that is not interactable is
// passed over and the climb goes on to its ancestors.
Selectable* EventSystem::SelectableOf(GameObject* pObject) {
  for (Transform* t = pObject ? pObject->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* pSelectable = dynamic_cast<Selectable*>(c.get()); pSelectable && pSelectable->IsInteractable())
        return pSelectable;
  return nullptr;
}

Selectable* EventSystem::TopmostSelectable(Vector2 vScreen) {
  RaycastAll(vScreen, m_pResults);
  // Only the front hit counts: a graphic on top with no selectable above it in the hierarchy
  // blocks the widgets behind it.
  return m_pResults.empty() ? nullptr : SelectableOf(m_pResults.front().gameObject);
}

bool EventSystem::PointerDown(Vector2 vScreen, int32_t iPointerId) {
  // One press at a time, and pointer 0 only. The flag is set before the handler runs, so a nested
  // PointerDown from it is refused.
  if (iPointerId != 0 || m_bDown) return false;
  m_bDown = true;
  m_Pointer.pointerId = 0;
  m_Pointer.position = vScreen;
  m_Pointer.pressPosition = vScreen;
  m_Pointer.delta = {};
  m_Pointer.dragging = false;
  Selectable* pTarget = TopmostSelectable(vScreen);
  m_Pointer.pointerPress = pTarget;
  if (pTarget) pTarget->OnPointerDown(m_Pointer);
  // A press on empty space is accepted too; its moves and release are then tracked without a
  // target.
  return true;
}

bool EventSystem::PointerMove(Vector2 vScreen, int32_t iPointerId) {
  if (iPointerId != 0 || !m_bDown) return false;
  m_Pointer.delta = vScreen - m_Pointer.position;
  m_Pointer.position = vScreen;
  m_Pointer.dragging = true;
  // The drag stays with the widget that was pressed, even when the pointer has left it.
  if (Selectable* pTarget = m_Pointer.pointerPress.Get(); pTarget && pTarget->IsInteractable())
    pTarget->OnDrag(m_Pointer);
  return true;
}

bool EventSystem::PointerUp(Vector2 vScreen, int32_t iPointerId) {
  if (iPointerId != 0 || !m_bDown) return false;
  m_bDown = false;
  m_Pointer.delta = vScreen - m_Pointer.position;
  m_Pointer.position = vScreen;
  // The copy keeps the target after the shared reference is cleared, so handlers already see the
  // press as over.
  const Ref<Selectable> pPressed = m_Pointer.pointerPress;
  m_Pointer.pointerPress.Reset();
  if (!pPressed) return true;
  pPressed->OnPointerUp(m_Pointer);
  // Tested again because the up handler may have destroyed the widget. A click needs the release
  // to land on the pressed widget; dragging is cleared afterwards, so the click handler can still
  // see that the pointer moved.
  if (pPressed && TopmostSelectable(vScreen) == pPressed.Get()) pPressed->OnPointerClick(m_Pointer);
  m_Pointer.dragging = false;
  return true;
}

void EventSystem::Click(Vector2 vScreen) {
  // If a press is already in progress the down is refused, and skipping the up leaves that press
  // alone.
  if (PointerDown(vScreen)) PointerUp(vScreen);
}

bool EventSystem::IsPointerOverGameObject() const {
  RaycastAll(m_Pointer.position, m_pResults);
  return !m_pResults.empty();
}

void EventSystem::Update() {
  const Vector3 p3 = Input::mousePosition();
  const Vector2 p{p3.x, p3.y};
  const bool bHeld = Input::GetMouseButton(0);
  // Acts on changes between frames and makes at most one call. Held at (10, 10) gives a down, held
  // at (14, 10) a move with delta (4, 0), and released there an up with delta (0, 0). A button
  // already held at OnEnable gives no down until it is released and pressed again.
  if (bHeld && !m_bInputDown)
    PointerDown(p);
  else if (bHeld && m_bDown && !(p == m_vInputPosition))
    PointerMove(p);
  else if (!bHeld && m_bInputDown)
    PointerUp(p);
  m_bInputDown = bHeld;
  m_vInputPosition = p;
}

}  // namespace torvane
