// Searches over vehicles, rideable animals, mounted weapons, noises and
// props, over the match's registries of their classes.

#include "actors/AnimalDrivable.h"
#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "ai/TargetQueries.h"
#include "combat/MountedWeapon.h"
#include "combat/Noise.h"
#include "match/Match.h"

namespace torvane::ai {

namespace {

// May be null, so each search checks it and returns null itself. TargetAction::StartRun takes a
// null selection as a miss and keeps the earlier target.
Match* Battle() { return Match::Instance; }

// The vehicle the role sits in, when what it drives is a vehicle.
const Vehicle* DrivenVehicle(Role& role) { return dynamic_cast<const Vehicle*>(role.m_pDrivable.GetComponent()); }

}  // namespace

Unit* NearestEmptyVehicle(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  // DrivenVehicle gives null when the role drives nothing or something that is not a Vehicle.
  return MatchBase::GetNearestUnitCache(&role, pMatch->RefreshUsableVehicleList(ETeam::None, true, DrivenVehicle(role)),
                                        role.m_pNearestVehicle);
}

Unit* NearestVehicle(Role& role, bool bMate) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  // The list depends on bMate and the role's team, so this search leaves m_pNearestVehicle, the
  // cache of NearestEmptyVehicle, alone.
  return MatchBase::GetNearestUnit(&role, pMatch->RefreshUsableVehicleList(role.m_eTeam, bMate, DrivenVehicle(role)));
}

Unit* NearestEmptyAnimalDrivable(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return MatchBase::GetNearestUnitCache(&role, pMatch->RefreshUsableAnimalDrivableList(ETeam::None, true),
                                        role.m_pNearestAnimalDrivable);
}

// Mounted weapons stand still once set up: their stored positions serve.
Unit* NearestEmptyMountedWeapon(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return MatchBase::GetNearestQuietUnit(&role, pMatch->RefreshUsableMountedWeaponList(ETeam::None, true));
}

Unit* NearestNoise(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return MatchBase::GetNearestUnitCache(&role, pMatch->m_pAllNoiseList, role.m_pNearestNoise);
}

Unit* NearestProp(Role& role, EPropType ePropType) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  // Uses stored positions as the mounted weapon search does, but with a cached result and two
  // cache times kept on the role.
  return MatchBase::GetNearestQuietUnitCache(&role, pMatch->RefreshPropList(ePropType), role.m_pNearestProp,
                                             role.m_fNearestPropCacheTime, role.m_fNearestPropCacheCleanTime);
}

// The value is squared so that it can be held against a squared distance without taking a root.
// Null and units that are not props both give 0, since the cast yields null for either.
float PropSqrRadius(Unit* pUnit) {
  const Prop* pProp = dynamic_cast<const Prop*>(pUnit);
  return pProp ? pProp->m_fSqrRadius : 0.0f;
}

// True means that the role had something to drive, not that its speed changed; false means it
// drives nothing and no call was made.
bool AccelerateDrivable(Role& role, bool bFaster) {
  IDrivable* pDrivable = role.m_pDrivable.Get();
  if (pDrivable == nullptr) return false;
  if (bFaster)
    pDrivable->Acceleration();
  else
    pDrivable->Deceleration();
  return true;
}

}  // namespace torvane::ai
