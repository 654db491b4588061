#pragma once
// The bow: a bolt weapon that draws its string as a three-point line, shows
// the role's arrow model in the hand while drawing and, at the damage moment
// of the charge cycle, shoots one pooled arrow from itself toward the owner's
// aim point. The string and the sounds are kept for owners the camera sees
// (sounds within 4 m).

#include "combat/BoltWeapon.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class LineRenderer;
class Transform;

class Bow : public BoltWeapon {
  TORVANE_COMPONENT(Bow)

  // ---- Virtuals of Item --------------------------------------------------------
  // Draws direction 3, starts the charge, sounds the draw, shows the arrow in
  // the hand and starts aiming.
  void OnChargeStart() override;
  // Item's switch; the string shows while the bow is out.
  void OnSwitch(bool bOut) override;
  // The release: one arrow toward the aim point (for the local player bent
  // toward the line from the head to the bow when the bow points away).
  void OnDamage() override;

  // Change-only switch of the string.
  void EnabledLineRenderer(bool bEnabled);

  // ---- Template settings ---------------------------------------------------------
  // The string, three points: upper end, middle, lower end.
  Ref<LineRenderer> m_pLineRenderer;
  // Rest position of the string's middle point.
  Ref<Transform> m_pStringCenter;
  Ref<Transform> m_pStringAnchor0;
  Ref<Transform> m_pStringAnchor1;
  bool m_bEnabledLineRenderer = false;

 protected:
  void Awake() override;
  // Item's step and the attack push, then the string of a seen owner: its
  // middle follows the drawing hand, or rests.
  void Update() override;

 private:
  static const RegisterComponent<Bow, BoltWeapon> s_Registration;
};

}  // namespace torvane
