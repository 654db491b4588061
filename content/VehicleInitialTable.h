#pragma once
// The two drivable vehicle kinds, the tank and the helicopter: one VehicleData
// each in StaticInfo::m_pVehicleInitialData under its EVehicleType. Filled
// once at start-up, after the item table and before the skill table.

#include "core/Singleton.h"

namespace torvane {

class VehicleInitialTable : public Singleton<VehicleInitialTable> {
 public:
  // Number of kinds the table defines.
  static constexpr int RecordCount = 2;

  // Adds both kinds in order. A kind already in the dictionary means the
  // table was filled before: then nothing is added and the result is false.
  [[nodiscard]] bool FillTable();

 private:
  friend class Singleton<VehicleInitialTable>;
  VehicleInitialTable() = default;
};

}  // namespace torvane
