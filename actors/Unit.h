#pragma once
// Base component of everything the battle code places and reasons about:
// characters, vehicles, props, items, projectiles, skill objects, points and
// spawners. It carries the unit id, the aiming height, the removal protocol's
// state and per-frame caches of the local position and rotation, so the many
// distance and direction queries of a frame read the engine once per unit.

#include <cstdint>
#include <limits>

#include "actors/ActorEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Transform;
class UnitGenerator;

class Unit : public Component {
  TORVANE_COMPONENT(Unit)

  // The local position, read from the engine at most once per game frame: a
  // move made later in the frame shows from the next frame on.
  Vector3 LocalPosCache();
  // The local rotation with the same once-per-frame cache. Writing sets the
  // engine's rotation and makes the next read fetch it again.
  Quaternion LocalQuaternionCache();
  void SetLocalQuaternionCache(Quaternion qRotation);
  // Forward direction of the cached rotation; writing turns the object.
  Vector3 ForwardCache();
  void SetForwardCache(Vector3 vForward);

  // True when the unit is dead; units that cannot die never are.
  virtual bool IsDie() { return false; }
  // Entry of the removal protocol; subclasses add their death handling.
  virtual void SetToInactive() { m_eCollectState = ECollectState::Inactive; }
  // Leaves the generator that made the unit, if any: the unit drops out of
  // its generated set, a generator that waits for its units starts its next
  // interval, and the link is cleared.
  virtual void RemoveFromGenerator();

  // The unit's transform; a character points it at its model.
  Transform* m_pTransform = nullptr;
  int32_t m_iId = 0;
  float m_fFocusOffset = 0.0f;
  // Game time at which an inactive unit is removed; nothing pending by default.
  float m_fDestoryTime = std::numeric_limits<float>::lowest();
  ECollectState m_eCollectState = ECollectState::None;
  Ref<UnitGenerator> m_pUnitGenerator;
  bool m_bIsCrouch = false;
  Vector3 m_vLocalPosCache;
  // Marks a per-frame cache stale: a frame count never reaches it.
  static constexpr int32_t StaleFrame = -9999;
  int32_t m_iLocalPosFrameCount = StaleFrame;
  Quaternion m_vLocalQuaternionCache = Quaternion::identity();
  int32_t m_iLocalQuaternionFrameCount = StaleFrame;

 protected:
  // Caches the transform and marks the unit active.
  void Awake() override;

 private:
  static const RegisterComponent<Unit> s_Registration;
};

}  // namespace torvane
