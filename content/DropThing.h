#pragma once
// Something that hangs still in a scene until a character's body touches it,
// then falls under physics a moment later and vanishes. Drop things that
// still hang are in the match's set, where AI finds them to walk to.

#include "actors/Unit.h"
#include "core/Clock.h"
#include "platform/Object.h"

namespace torvane {

class Rigidbody;

class DropThing : public Unit {
  TORVANE_COMPONENT(DropThing)
  DropThing();
  ~DropThing() override;

  // Seconds between the first touch and the fall for a ladder score: 1 below
  // 2430, 0.3 from 2430 up (strong players get less time to react).
  static float FallDelay(int32_t iLadderScore);

  // Between the (last) touch and the fall.
  Clock m_pFallClock{0.0f};
  // Between the fall and the removal; a new clock will not fire until restarted.
  Clock m_pDestroyClock{0.7f};
  Ref<Rigidbody> m_pRigidbody;

 protected:
  // Holds the body in place, sets the fall delay and joins the match's set.
  void Start() override;
  // Falls when the fall delay fires, is removed when the removal delay does.
  void Update() override;
  // A character's body or ragdoll starts (or restarts) the fall delay.
  void OnCollisionEnter(const Collision& collision) override;
  // Never left in the match's set once gone.
  void OnDestroy() override;

 private:
  static const RegisterComponent<DropThing, Unit> s_Registration;
};

}  // namespace torvane
