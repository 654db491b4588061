#pragma once
// Doors that cost physics only near the player. The scene places a door
// with its hinge, body and collider under a DoorTag; when the battle starts
// the match keeps the tag's object as a static door (hinge, body and
// collider taken off) and makes a hidden physical copy of it (a DoorUnit).
// Every sixth frame the match shows the physical door while the player is
// within 3 m, and the static one again once the physical door is back at rest.

#include <vector>

#include "actors/Unit.h"
#include "platform/ExecutionOrder.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class DoorUnit;
class OcclusionPortal;
class Rigidbody;
class Transform;

class DoorTag : public Unit {
  TORVANE_COMPONENT(DoorTag)

  // Shows or hides the static door, acting only on a change; the portals
  // it has are closed while it shows and open while it is hidden.
  bool ActiveGO() const { return m_bTagActive; }
  void SetActiveGO(bool bActive);

  // World position and rotation when the scene started; the rotation is the
  // door's rest rotation.
  Vector3 m_vPosCache;
  Quaternion m_vQuaternionCache{0.0f, 0.0f, 0.0f, 0.0f};
  // The physical copy, made by the match.
  Ref<DoorUnit> m_pDoorUnit;
  // Portals the closed door closes (scene setting).
  std::vector<Ref<OcclusionPortal>> m_pOcclusionPortalArray;
  bool m_bHasOcclusionPortal = false;
  bool m_bTagActive = true;

 protected:
  // Registers with the match before the match's own start, which makes the copies.
  void Start() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<DoorTag, Unit> s_Registration;
  static const ExecutionOrder<DoorTag> s_Order;
};

// The physical door: a hinged rigid body that the player can push.
class DoorUnit : public Component {
  TORVANE_COMPONENT(DoorUnit)

  // Shows or hides the physical door, acting only on a change; hidden, it
  // stops and goes back to its rest rotation.
  bool ActiveDoorUnit() const { return m_bActiveGO; }
  void SetActiveDoorUnit(bool bActive);

  Transform* m_pTransform = nullptr;
  Ref<Rigidbody> m_pRigidbody;
  // World rotation when it woke: the rest rotation.
  Quaternion m_vQuaternionCache = Quaternion::identity();
  bool m_bActiveGO = false;

 protected:
  void Awake() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<DoorUnit> s_Registration;
};

}  // namespace torvane
