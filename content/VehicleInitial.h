#pragma once
// The record of a drivable vehicle kind. A vehicle keeps a reference to its
// kind's record (top speed, maximum health) and owns a second record of its
// own whose health is its current health.

#include <string>

#include "content/VehicleEnums.h"

namespace torvane {

class VehicleData {
 public:
  VehicleData() = default;

  EVehicleType m_eVehicleType = EVehicleType::None;
  std::string m_sName;
  // Maximum health; as current values the health left, never below 0.
  float m_fHealth = 0.0f;
  // Top speed, also the speed of the vehicle's navigation agent.
  float m_fSpeed = 0.0f;

  float GetHealth() const { return m_fHealth; }
  // 0 or below is stored as 0.
  void SetHealth(float fValue) { m_fHealth = fValue <= 0.0f ? 0.0f : fValue; }
};

}  // namespace torvane
