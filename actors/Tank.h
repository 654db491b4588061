#pragma once
// The tank: a vehicle on wheels, driven as every vehicle is, with its
// centre of mass lowered by 2 m so that it does not roll over, and a cannon
// that is set up from the start: the driver's item in hand while it drives,
// fired with the attack button from the first press. While driven the
// driver's model is hidden; on leaving, a live driver draws again the slot
// it held when it got in (none when its hands were empty). The wreck's
// cannon falls off.

#include <cstdint>

#include "actors/Vehicle.h"
#include "core/StaticInfo.h"
#include "platform/Object.h"

namespace torvane {

class Turret;

class Tank : public Vehicle {
  TORVANE_COMPONENT(Tank)

  // ---- Unit ------------------------------------------------------------------
  // The cannon falls off, then the vehicle's wreck.
  void SetToInactive() override;

  // ---- Drive interface -------------------------------------------------------
  // The vehicle's entry; the driver's model hidden, its slot in hand
  // remembered, and the cannon its item in hand.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  // The model shown and the cannon let go; a live driver wishes for the
  // slot it held (a dead one keeps its item state); the full-body layer's
  // switch forgets its last value and a switch step runs; then the
  // vehicle's exit.
  void DriverExit(Role* pRole) override;

  // ---- Vehicle ---------------------------------------------------------------
  // The vehicle's set-up, then the cannon's (a new item id, nobody's, in no
  // backpack), set up at once.
  void Init(int32_t iId, EVehicleType eType) override;

  // ---- Fields ----------------------------------------------------------------
  // Template: the cannon.
  Ref<Turret> m_pTurret;
  // Backpack index of the item in hand at entry; StaticInfo::InvalidId for none.
  int32_t m_iPreSlotIndex = StaticInfo::InvalidId;

 protected:
  // The vehicle's start, then the centre of mass 2 m lower.
  void Start() override;
  // Gone under its driver: the driver's model is shown again.
  void OnDestroy() override;

 private:
  static const RegisterComponent<Tank, Vehicle> s_Registration;
};

}  // namespace torvane
