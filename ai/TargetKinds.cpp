// Searches over vehicles, rideable animals, mounted weapons, noises and
// props. The match keeps their registries as lists of their classes; this
// file reads each list only where its class is complete and is a unit, so
// the AI builds before a kind's class comes (rideable animals and mounted
// weapons have none yet) and searches it once it does. Until then its
// registry cannot hold anything and the search finds nothing. A prop class
// without a squared radius counts its props as points.

#include <type_traits>

#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "ai/TargetQueries.h"
#include "combat/Noise.h"
#include "match/Match.h"

// Found by their headers alone: a build from scratch sees a class as soon as
// it comes.

#if __has_include("actors/AnimalDrivable.h")
#include "actors/AnimalDrivable.h"
#endif
#if __has_include("combat/MountedWeapon.h")
#include "combat/MountedWeapon.h"
#endif

namespace torvane::ai {

namespace {

// A complete class that derives from Unit: its registry can be searched.
template <class T>
concept SearchableKind = requires { sizeof(T); } && std::is_base_of_v<Unit, T>;


Match* Battle() { return Match::Instance; }

// The vehicle the role sits in, when what it drives is a vehicle.
template <class V>
const V* DrivenVehicle(Role& role) {
  if constexpr (SearchableKind<V>)
    return dynamic_cast<const V*>(role.m_pDrivable.GetComponent());
  else
    return nullptr;
}

template <class T, class List, class Slot>
Unit* NearestCached(Role& role, List& pList, Slot& pSlot) {
  if constexpr (SearchableKind<T>)
    return MatchBase::GetNearestUnitCache(&role, pList, pSlot);
  else
    return nullptr;
}

template <class T, class List>
Unit* Nearest(Role& role, List& pList) {
  if constexpr (SearchableKind<T>)
    return MatchBase::GetNearestUnit(&role, pList);
  else
    return nullptr;
}

template <class T, class List>
Unit* NearestQuiet(Role& role, List& pList) {
  if constexpr (SearchableKind<T>)
    return MatchBase::GetNearestQuietUnit(&role, pList);
  else
    return nullptr;
}

template <class T, class List, class Slot>
Unit* NearestQuietTimed(Role& role, List& pList, Slot& pSlot, float& fStamp, float fInterval) {
  if constexpr (SearchableKind<T>)
    return MatchBase::GetNearestQuietUnitCache(&role, pList, pSlot, fStamp, fInterval);
  else
    return nullptr;
}

template <class T>
float SqrRadiusOf(Unit* pUnit) {
  if constexpr (SearchableKind<T>) {
    if constexpr (requires(T* p) { p->m_fSqrRadius; }) {
      if (const T* pProp = dynamic_cast<const T*>(pUnit)) return pProp->m_fSqrRadius;
    }
  }
  (void)pUnit;
  return 0.0f;
}

}  // namespace

Unit* NearestEmptyVehicle(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return NearestCached<Vehicle>(role, pMatch->RefreshUsableVehicleList(ETeam::None, true, DrivenVehicle<Vehicle>(role)),
                                role.m_pNearestVehicle);
}

Unit* NearestVehicle(Role& role, bool bMate) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return Nearest<Vehicle>(role, pMatch->RefreshUsableVehicleList(role.m_eTeam, bMate, DrivenVehicle<Vehicle>(role)));
}

Unit* NearestEmptyAnimalDrivable(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return NearestCached<AnimalDrivable>(role, pMatch->RefreshUsableAnimalDrivableList(ETeam::None, true),
                                       role.m_pNearestAnimalDrivable);
}

Unit* NearestEmptyMountedWeapon(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return NearestQuiet<MountedWeapon>(role, pMatch->RefreshUsableMountedWeaponList(ETeam::None, true));
}

Unit* NearestNoise(Role& role) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return NearestCached<Noise>(role, pMatch->m_pAllNoiseList, role.m_pNearestNoise);
}

Unit* NearestProp(Role& role, EPropType ePropType) {
  Match* pMatch = Battle();
  if (pMatch == nullptr) return nullptr;
  return NearestQuietTimed<Prop>(role, pMatch->RefreshPropList(ePropType), role.m_pNearestProp,
                                 role.m_fNearestPropCacheTime, role.m_fNearestPropCacheCleanTime);
}

float PropSqrRadius(Unit* pUnit) { return SqrRadiusOf<Prop>(pUnit); }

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
