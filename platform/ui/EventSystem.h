#pragma once
// The pointer side of the headless UI. One EventSystem per scene routes the
// primary pointer (id 0; other pointers are ignored) from tests or from the
// program's input to the topmost ray-cast target under it, found by the
// GraphicRaycaster of each canvas:
//
//   EventSystem* pEvents = EventSystem::current();
//   pEvents->PointerDown({960, 540});   // down on the button at the centre
//   pEvents->PointerUp({960, 540});     // up over it: one click
//   pEvents->Click({960, 540});         // the same in one call
//
// Down goes to the first Selectable on the hit object or above it; drags go
// to the one pressed; up goes to it as well, and a click follows when the
// pointer comes up over the same selectable. Each frame the event system also
// reads Input (mouse button 0 and the pointer position) and routes its changes
// the same way. Topmost means: the canvas with the highest sorting order,
// then the last drawn (later in the hierarchy walk). A handler may destroy
// or deactivate anything.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Graphic;
class Selectable;
class Canvas;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int32_t sortingOrder = 0;
  int32_t depth = 0;  // walk order within its canvas; higher is on top
};

struct PointerEventData {
  int32_t pointerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  bool dragging = false;
  // The selectable the pointer went down on, until it comes up.
  Ref<Selectable> pointerPress;
};

class GraphicRaycaster final : public Component {
  TORVANE_COMPONENT(GraphicRaycaster)

  // Appends the ray-cast targets of this canvas under the screen point, in
  // walk order; nothing when the canvas is disabled or inactive.
  void Raycast(Vector2 vScreen, std::vector<RaycastResult>& pResults) const;

  // Enabled raycasters of the loaded scenes.
  static const std::vector<GraphicRaycaster*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<GraphicRaycaster> s_Registration;
};

class EventSystem final : public Component {
  TORVANE_COMPONENT(EventSystem)

  // The enabled event system made last, null when none.
  static EventSystem* current();

  // Every target under the point, topmost first. The list is cleared first.
  void RaycastAll(Vector2 vScreen, std::vector<RaycastResult>& pResults) const;

  // The primary pointer. False when the call was ignored (another pointer,
  // a down while down, a move or up with nothing down).
  bool PointerDown(Vector2 vScreen, int32_t iPointerId = 0);
  bool PointerMove(Vector2 vScreen, int32_t iPointerId = 0);
  bool PointerUp(Vector2 vScreen, int32_t iPointerId = 0);
  // Down and up at the same point.
  void Click(Vector2 vScreen);

  // Whether a ray-cast target lies under the pointer's last position.
  bool IsPointerOverGameObject() const;
  const PointerEventData& pointer() const { return m_Pointer; }
  bool pointerDown() const { return m_bDown; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Routes the changes of Input's pointer since the last frame.
  void Update() override;

 private:
  // The first interactable selectable at or above the object.
  static Selectable* SelectableOf(GameObject* pObject);
  Selectable* TopmostSelectable(Vector2 vScreen);

  PointerEventData m_Pointer;
  bool m_bDown = false;
  bool m_bInputDown = false;
  Vector2 m_vInputPosition;
  // Reused for every ray cast.
  mutable std::vector<RaycastResult> m_pResults;

  static const RegisterComponent<EventSystem> s_Registration;
};

}  // namespace torvane
