/*
 * Expands the weighted rows into a flat draw list on waking; each Generate then draws one kind,
 * places its template, initialises the vehicle and hands it to the base generator.
 */
#include "actors/VehicleGenerator.h"

#include "actors/Vehicle.h"
#include "core/GameUtility.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"

namespace torvane {

const RegisterComponent<VehicleGenerator, UnitGenerator> VehicleGenerator::s_Registration{{
    {"m_pVehicleWeightList", &VehicleGenerator::m_pVehicleWeightList},
}};

void VehicleGenerator::Awake() {
  UnitGenerator::Awake();
  // The base Awake can remove this generator; no draw list is built then.
  if (IsRemoved()) return;
  m_pVehicleTypeList.clear();
  VehicleWeight::FillWeightedList(m_pVehicleWeightList, m_pVehicleTypeList);
}

void VehicleGenerator::Generate() {
  EVehicleType eType = EVehicleType::None;
  if (!PickType(m_pVehicleTypeList, eType)) return;
  if (!TakeSingleton(m_pSingletonVehicleHashSet, eType) || eType == EVehicleType::None) return;
  GameObject* pObject = InstantiateAtSpawn(Format("Vehicle/{0}", EnumToString(eType)));
  if (!pObject) return;
  auto* pVehicle = pObject->GetComponent<Vehicle>();
  if (!pVehicle) {
    Report(Severity::Error, kTypeName, Format("the vehicle template of {0} has no vehicle", EnumToString(eType)));
    // Without a Vehicle component nothing could initialise or track the placed object, so it is
    // taken out again.
    Destroy(pObject);
    return;
  }
  // Id and kind are set before the generator takes the vehicle.
  pVehicle->Init(GameUtility::NextInstanceId(), eType);
  AddToGenerator(pVehicle);
}

}  // namespace torvane
