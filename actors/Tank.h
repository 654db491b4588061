#pragma once
// The tank: a vehicle on wheels, driven as every vehicle is, with its
// centre of mass lowered by 2 m so that it does not roll over. While driven
// the driver's model is hidden; on leaving, a live driver draws again the
// slot it held when it got in (none when its hands were empty).

#include <cstdint>

#include "actors/Vehicle.h"
#include "core/StaticInfo.h"

namespace torvane {

class Tank : public Vehicle {
  TORVANE_COMPONENT(Tank)

  // ---- Drive interface -------------------------------------------------------
  // The vehicle's entry; the driver's model hidden and its slot in hand remembered.
  void DriverEnter(Role* pRole, bool bKeepTeam) override;
  // The model shown; a live driver wishes for the slot it held (a dead one
  // keeps its item state); the full-body layer's switch forgets its last
  // value and a switch step runs; then the vehicle's exit.
  void DriverExit(Role* pRole) override;

  // ---- Fields ----------------------------------------------------------------
  // Backpack index of the item in hand at entry; StaticInfo::InvalidId for none.
  int32_t m_iPreSlotIndex = StaticInfo::InvalidId;

 protected:
  // The vehicle's start, then the centre of mass 2 m lower.
  void Start() override;

 private:
  static const RegisterComponent<Tank, Vehicle> s_Registration;
};

}  // namespace torvane
