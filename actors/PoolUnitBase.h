#pragma once
// A unit that lives in an object pool: taken with a lifetime, it gives itself
// back once the game clock passes its collect time, or earlier when its owner
// collects it, and waits inactive in the pool until it is taken again.
// Characters, items, projectiles, effects, buffs and skill units are pooled
// units.

#include <functional>

#include "actors/Unit.h"
#include "platform/GameObject.h"

namespace torvane {

class PoolUnitBase;

// Gives a unit back to the pool that made it.
using CollectHandler = std::function<void(PoolUnitBase*)>;

class PoolUnitBase : public Unit {
  TORVANE_COMPONENT(PoolUnitBase)

  // Gives the unit back to its pool and deactivates its object; does nothing
  // for a unit that is not out of its pool, so it is returned once per take.
  void Collect();

  // Pool hooks, empty here: a new copy was made, the unit was given back,
  // the unit was taken.
  virtual void OnNewGameObject() {}
  virtual void OnPush() {}
  virtual void OnPop() {}

  // Set by the pool that made the unit: UnitPool::Push of that pool. Left
  // empty for units that came from no pool; Collect then only deactivates.
  CollectHandler m_pCollectHandler;
  // Game time after which the unit collects itself.
  float m_fCollectTime = 0.0f;
  Ref<GameObject> m_pGameObject;
  // Out of the pool and alive in the scene.
  bool m_bActiveGo = false;
  // On its pool's stack: kept by the pool, so a second push is found at once.
  bool m_bStacked = false;

 protected:
  // Caches the transform and the object; the unit is active.
  void Awake() override;
  // Collects the unit once its collect time has passed. Classes that replace
  // this step without calling it (characters) do not collect on time.
  void Update() override;

 private:
  static const RegisterComponent<PoolUnitBase, Unit> s_Registration;
};

}  // namespace torvane
