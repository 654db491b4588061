/*
 * Connects scene markers to the match's lists. Kinds that are searched for add themselves through
 * Append, or by team for TeamPoint, and their OnDestroy takes them out again, so the lists hold no
 * dangling pointers. Most kinds need their component only until they have registered and then
 * disable it. PhysicsPoint instead keeps its list entry in step with trigger events, and SavePoint
 * answers position queries from a radius computed at start.
 */
#include "match/LevelPoints.h"

#include <algorithm>
#include <vector>

#include "core/PersistManager.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<TeamPoint, Point> TeamPoint::s_Registration{{
    {"m_pRot", &TeamPoint::m_pRot},
    {"m_eTeam", &TeamPoint::m_eTeam, ParseEnumName<ETeam>},
}};
const RegisterComponent<FirstPoint, Point> FirstPoint::s_Registration{{}};
const RegisterComponent<PathPoint, Point> PathPoint::s_Registration{{{"m_fRadius", &PathPoint::m_fRadius}}};
const RegisterComponent<CoverPoint, Point> CoverPoint::s_Registration{{}};
const RegisterComponent<AdvantagePoint, Point> AdvantagePoint::s_Registration{{}};
const RegisterComponent<WildPoint, Point> WildPoint::s_Registration{{{"m_sSceneName", &WildPoint::m_sSceneName}}};
const RegisterComponent<PhysicsPoint, Point> PhysicsPoint::s_Registration{{}};
const RegisterComponent<NavPoint, Point> NavPoint::s_Registration{{}};
const RegisterComponent<SavePoint, Point> SavePoint::s_Registration{{}};
const RegisterComponent<TransmitPoint, Point> TransmitPoint::s_Registration{{}};
const RegisterComponent<ElectricZonePoint, Point> ElectricZonePoint::s_Registration{{}};
const RegisterComponent<DistanceActivePoint> DistanceActivePoint::s_Registration{{}};

namespace {

// The member pointer selects the list, so one template serves every point type; without a match to
// register with, nothing happens.
template <class T>
void Append(T* pPoint, std::vector<T*> Match::*pList) {
  if (Match* pMatch = Point::MatchToRegisterWith(pPoint)) (pMatch->*pList).push_back(pPoint);
}

// A point that goes before its scene must not stay behind in the match's lists.
template <class T>
void Leave(T* pPoint, std::vector<T*> Match::*pList) {
  if (Match* pMatch = Match::Instance) std::erase(pMatch->*pList, pPoint);
}

}  // namespace

// ---- Registered at wake-up ----------------------------------------------------

void TeamPoint::Awake() {
  Point::Awake();
  // The scene's m_eTeam is the key, and operator[] creates the list when the team has none yet.
  if (Match* pMatch = MatchToRegisterWith(this)) pMatch->m_pAllTeamPointDict[m_eTeam].push_back(this);
  SetEnabled(false);
}

void TeamPoint::OnDestroy() {
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  // Searches every team's list, so the point is found even if m_eTeam changed after it registered.
  for (auto& [eTeam, pList] : pMatch->m_pAllTeamPointDict) std::erase(pList, this);
}

void FirstPoint::Awake() {
  Point::Awake();
  m_pRot = m_pTransform->localRotation();
  Append(this, &Match::m_pAllFirstPointList);
  SetEnabled(false);
}

void FirstPoint::OnDestroy() { Leave(this, &Match::m_pAllFirstPointList); }

void TransmitPoint::Awake() {
  // Calls Unit::Awake directly, bypassing Point::Awake, and stores the world position last so that
  // it is the value that stays.
  Unit::Awake();
  m_vLocalPosCache = m_pTransform->position();
  SetEnabled(false);
}

// ---- Registered when the scene starts -------------------------------------------

void PathPoint::Start() { SetEnabled(false); }

void CoverPoint::Start() {
  Append(this, &Match::m_pAllCoverPointList);
  SetEnabled(false);
}

void CoverPoint::OnDestroy() { Leave(this, &Match::m_pAllCoverPointList); }

void AdvantagePoint::Start() {
  Append(this, &Match::m_pAllAdvantagePointList);
  SetEnabled(false);
}

void AdvantagePoint::OnDestroy() { Leave(this, &Match::m_pAllAdvantagePointList); }

void WildPoint::Start() {
  Append(this, &Match::m_pAllWildPointList);
  SetEnabled(false);
}

void WildPoint::OnDestroy() { Leave(this, &Match::m_pAllWildPointList); }

void NavPoint::Start() { Destroy(this); }

void SavePoint::Start() {
  // A local scale x of 4 gives radius 2 and a stored square of 4, which spares SaveHandle a square
  // root.
  const float fRadius = m_pTransform->localScale().x * 0.5f;
  m_fSqrRadius = fRadius * fRadius;
  Append(this, &Match::m_pAllSavePointList);
  SetEnabled(false);
}

void SavePoint::OnDestroy() { Leave(this, &Match::m_pAllSavePointList); }

bool SavePoint::SaveHandle(Vector3 vPosition) {
  // Before Start the squared radius is 0, so every position is refused.
  if ((vPosition - m_vLocalPosCache).sqrMagnitude() >= m_fSqrRadius) return false;
  PersistManager* pPersist = PersistManager::Instance();
  if (pPersist == nullptr) {
    Report(Severity::Error, kTypeName, Format("\"{0}\": no save manager to save with", name()));
    return false;
  }
  pPersist->SaveAll();
  return true;
}

// ---- Physics point ------------------------------------------------------------------

void PhysicsPoint::Start() { SyncListed(); }

void PhysicsPoint::OnTriggerEnter(Collider* /*pOther*/) {
  ++m_iOccupantCount;
  SyncListed();
}

void PhysicsPoint::OnTriggerExit(Collider* /*pOther*/) {
  // Stops at zero on an exit that had no counted entry. At -1 the next entry would bring the count
  // to 0 and list the point while it is occupied.
  if (m_iOccupantCount > 0) --m_iOccupantCount;
  SyncListed();
}

// Safe to repeat, since it acts only when count and list disagree: a second collider raises the
// count from 1 to 2 and changes nothing, and the point returns to the list when the last one
// leaves. A collider that entered before Start keeps the point from being listed there.
void PhysicsPoint::SyncListed() {
  Match* pMatch = MatchToRegisterWith(this);
  if (pMatch == nullptr) return;
  std::vector<PhysicsPoint*>& pList = pMatch->m_pAllPhysicsPointList;
  const bool bListed = std::find(pList.begin(), pList.end(), this) != pList.end();
  if (m_iOccupantCount == 0 && !bListed) pList.push_back(this);
  if (m_iOccupantCount > 0 && bListed) std::erase(pList, this);
}

void PhysicsPoint::OnDestroy() { Leave(this, &Match::m_pAllPhysicsPointList); }

}  // namespace torvane
