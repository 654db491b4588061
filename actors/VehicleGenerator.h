#pragma once
// Spawn point of vehicles: draws a vehicle kind from its weighted rows; making the
// vehicle from its template comes with the vehicle code.

#include <unordered_set>
#include <vector>

#include "actors/UnitGenerator.h"
#include "content/ItemWeight.h"
#include "content/VehicleEnums.h"

namespace torvane {

class VehicleGenerator : public UnitGenerator {
  TORVANE_COMPONENT(VehicleGenerator)

  // Vehicle kinds that a single-instance generator has made this battle; the
  // match empties it when a battle begins.
  static inline std::unordered_set<EVehicleType> m_pSingletonVehicleHashSet;

  // The draw list, rebuilt from the rows when the generator wakes.
  std::vector<EVehicleType> m_pVehicleTypeList;
  std::vector<VehicleWeight> m_pVehicleWeightList;

 protected:
  void Awake() override;
  // The drawn kind's template "Vehicle/{kind}" at a spawn place, initialised.
  void Generate() override;

 private:
  static const RegisterComponent<VehicleGenerator, UnitGenerator> s_Registration;
};

}  // namespace torvane
