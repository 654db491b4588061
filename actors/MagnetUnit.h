#pragma once
// A pooled pick-up that flies to the player once the player comes near and is
// taken when it arrives. DropGold is the dropped-gold kind, which gives
// nothing when taken.

#include <cstdint>

#include "actors/PoolUnitBase.h"
#include "platform/Math.h"

namespace torvane {

class MagnetUnit : public PoolUnitBase {
  TORVANE_COMPONENT(MagnetUnit)

  // Active at the position; the id is not used.
  void Init(int32_t iId, Vector3 vPosition);
  // Called when the unit reaches the player, just before it goes back to its pool.
  virtual void PlayerGet() {}

  // Attraction distance (template value in metres; squared at creation).
  float m_fDistance = 5.0f;

 protected:
  void Awake() override;
  // Back to the pool after its lifetime; else, near the player, it is taken
  // when within a metre, or moves a share of the gap towards the player.
  void Update() override;

 private:
  static const RegisterComponent<MagnetUnit, PoolUnitBase> s_Registration;
};

class DropGold : public MagnetUnit {
  TORVANE_COMPONENT(DropGold)
  void PlayerGet() override {}

 private:
  static const RegisterComponent<DropGold, MagnetUnit> s_Registration;
};

}  // namespace torvane
