#include "actors/Vehicle.h"

#include "core/StaticInfo.h"
#include "platform/EnumField.h"
#include "platform/GameObject.h"

namespace torvane {

namespace {
// Health rates below which the degrees show.
constexpr float kHeavyDamageRate = 0.2f;
constexpr float kLightDamageRate = 0.5f;
}  // namespace

const RegisterComponent<Vehicle, Unit> Vehicle::s_Registration{{
    {"m_eVehicleType", &Vehicle::m_eVehicleType, ParseEnumName<EVehicleType>},
    {"m_pDamageDegreeParticleSystemGoArray", &Vehicle::m_pDamageDegreeParticleSystemGoArray},
    {"m_eTeam", &Vehicle::m_eTeam, ParseEnumName<ETeam>},
}};

void Vehicle::Awake() {
  Unit::Awake();
  if (const RecordPtr<VehicleData>* pFound = StaticInfo::Instance().m_pVehicleInitialData.Find(m_eVehicleType))
    m_pInitialData = pFound->get();
  if (m_pInitialData) m_pCurrentData = *m_pInitialData;
}

bool Vehicle::IsDie() { return m_pCurrentData.GetHealth() <= 0.0f; }

void Vehicle::BeHit(float fDamage) {
  m_pCurrentData.SetHealth(m_pCurrentData.GetHealth() - fDamage);
  const float fMaxHealth = m_pInitialData ? m_pInitialData->GetHealth() : 0.0f;
  // A kind without a definition counts as destroyed at its first hit.
  const float fRate = fMaxHealth > 0.0f ? m_pCurrentData.GetHealth() / fMaxHealth : 0.0f;
  if (fRate <= 0.0f) {
    ShowDamageDegree(2);
    ShowDamageDegree(1);
  } else if (fRate < kHeavyDamageRate) {
    ShowDamageDegree(1);
  } else if (fRate < kLightDamageRate) {
    ShowDamageDegree(0);
  }
}

void Vehicle::ShowDamageDegree(size_t iDegree) {
  if (iDegree >= m_pDamageDegreeParticleSystemGoArray.size()) return;
  if (GameObject* pEffect = m_pDamageDegreeParticleSystemGoArray[iDegree].Get()) pEffect->SetActive(true);
}

}  // namespace torvane
