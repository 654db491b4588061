#include "actors/VehicleGenerator.h"

namespace torvane {

const RegisterComponent<VehicleGenerator, UnitGenerator> VehicleGenerator::s_Registration{{
    {"m_pVehicleWeightList", &VehicleGenerator::m_pVehicleWeightList},
}};

void VehicleGenerator::Awake() {
  UnitGenerator::Awake();
  if (IsRemoved()) return;
  m_pVehicleTypeList.clear();
  VehicleWeight::FillWeightedList(m_pVehicleWeightList, m_pVehicleTypeList);
}

}  // namespace torvane
