#pragma once
// A land vehicle of the battle (tank or helicopter): a scene unit with its
// kind's definition and current values of its own. What is here is its side,
// its driver and its health with the damage degrees that weapons,
// projectiles and explosions drive through BeHit; driving, the drive
// interface and the wreck grow here with the vehicles.

#include <vector>

#include "actors/Unit.h"
#include "content/VehicleEnums.h"
#include "content/VehicleInitial.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;
class Role;

class Vehicle : public Unit {
  TORVANE_COMPONENT(Vehicle)

  // Damage the callers have scaled already. Health falls (never below 0)
  // and the damage degrees show: below half, below a fifth, and destroyed.
  // Degree effects are only ever switched on.
  virtual void BeHit(float fDamage);
  // No health left.
  bool IsDie() override;

  // The kind's definition (read only) and the vehicle's own values; the
  // definition is looked up from the kind when the vehicle wakes.
  const VehicleData* m_pInitialData = nullptr;
  VehicleData m_pCurrentData;
  EVehicleType m_eVehicleType = EVehicleType::None;
  // The driver; none while empty.
  Ref<Role> m_pOwner;
  // Template: the damage effects of degrees 0, 1 and 2.
  std::vector<Ref<GameObject>> m_pDamageDegreeParticleSystemGoArray;
  // None while nobody owns it.
  ETeam m_eTeam = ETeam::None;

 protected:
  // Takes the kind's definition and starts at its full health.
  void Awake() override;

 private:
  void ShowDamageDegree(size_t iDegree);

  static const RegisterComponent<Vehicle, Unit> s_Registration;
};

}  // namespace torvane
