/*
 * Runs the Defend objective, a path mover and a spinner, each driven by its own Start and Update;
 * the remaining types here only register fields. DefendProp replaces Prop's start and hit
 * handling: hits lower its health, Update notices the death, waits out a delay and disables it,
 * and OnDisable takes it off the match's lists. MoveObject works out its leg times once in Start,
 * then moves along the current leg each frame until that leg's time is used up.
 */
#include "actors/PropKinds.h"

#include <algorithm>

#include "actors/Role.h"
#include "content/PropInitial.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<DefendProp, Prop> DefendProp::s_Registration{{
    {"m_sPropType", &DefendProp::m_sPropType},
}};
const RegisterComponent<MoveObject, Unit> MoveObject::s_Registration{{
    {"m_pMoveObjectNodeArray", &MoveObject::m_pMoveObjectNodeArray},
}};
const RegisterComponent<SwarmCenter> SwarmCenter::s_Registration{{
    {"speed", &SwarmCenter::speed},
}};
const RegisterComponent<BackPlate, Unit> BackPlate::s_Registration{{
    {"m_eTeam", &BackPlate::m_eTeam, ParseEnumName<ETeam>},
}};
TORVANE_RECORD_FIELDS(PointNode, {"m_pTransform", &PointNode::m_pTransform}, {"m_vPos", &PointNode::m_vPos},
                      {"m_fVelocity", &PointNode::m_fVelocity}, {"m_fTime", &PointNode::m_fTime},
                      {"m_fTotalTime", &PointNode::m_fTotalTime})
const RegisterComponent<CarryingGolem, Unit> CarryingGolem::s_Registration{{
    {"m_iScoreTeamA", &CarryingGolem::m_iScoreTeamA},
    {"m_iScoreTeamB", &CarryingGolem::m_iScoreTeamB},
    {"m_iScoreFinish", &CarryingGolem::m_iScoreFinish},
    {"m_pCharacterGeneratorArrayZ", &CarryingGolem::m_pCharacterGeneratorArrayZ},
    {"m_pCharacterGeneratorArrayY", &CarryingGolem::m_pCharacterGeneratorArrayY},
    {"m_pCharacterGeneratorArrayX", &CarryingGolem::m_pCharacterGeneratorArrayX},
    {"m_pPointNodeTransformArrayZ", &CarryingGolem::m_pPointNodeTransformArrayZ},
    {"m_pPointNodeTransformArrayY", &CarryingGolem::m_pPointNodeTransformArrayY},
    {"m_pPointNodeTransformArrayX", &CarryingGolem::m_pPointNodeTransformArrayX},
    {"m_pPointNodeTransformArrayW", &CarryingGolem::m_pPointNodeTransformArrayW},
    {"m_pPointNodeTransformArrayV", &CarryingGolem::m_pPointNodeTransformArrayV},
    {"m_pPointNodeTransformArrayU", &CarryingGolem::m_pPointNodeTransformArrayU},
    {"m_iCenterIndex", &CarryingGolem::m_iCenterIndex},
    {"m_pPointNodeArray", &CarryingGolem::m_pPointNodeArray},
    {"m_pBackPlateTeamA", &CarryingGolem::m_pBackPlateTeamA},
    {"m_pBackPlateTeamB", &CarryingGolem::m_pBackPlateTeamB},
    {"m_fCurrentTime", &CarryingGolem::m_fCurrentTime},
    {"m_fBackPlateTimeTeamA", &CarryingGolem::m_fBackPlateTimeTeamA},
    {"m_fBackPlateTimeTeamB", &CarryingGolem::m_fBackPlateTimeTeamB},
}};

// ---- The Defend objective -------------------------------------------------------------

void DefendProp::Start() {
  // Prop::Start is not called, so there is no tag, position id, regrow check or entry in
  // m_pAllPropDict; the kind comes from this class's own text field.
  m_ePropType = ParsePropType(m_sPropType);
  if (Match* pMatch = Match::Instance) {
    pMatch->m_pAllPropList.push_back(this);
    pMatch->m_pAllDefendUnitList.push_back(this);
  }
  if (const RecordPtr<PropInitial>* pFound = StaticInfo::Instance().m_pPropInitialData.Find(m_ePropType))
    m_pPropInitial = pFound->get();
  // Without a record it keeps the health it was made with and still counts.
  if (m_pPropInitial) m_fHealth = m_pPropInitial->m_fHealth;
}

// Only lowers the health: no loot, experience or PropDestroy follows. Hits without a role or from
// the player's own team are ignored, and without a match none counts.
void DefendProp::BeHit(Role* pRole, float fDamage) {
  const Match* pMatch = Match::Instance;
  if (!pRole || !pMatch || pRole->m_eTeam == pMatch->m_ePlayerTeam) return;
  m_fHealth -= fDamage;
}

void DefendProp::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::CharacterDestoryTime;
}

// Death takes two steps. The first one marks the objective inactive and stamps the time; with a
// destroy time of 5, a death at 100 disables it in the first frame after 105.
void DefendProp::Update() {
  if (!IsDie()) return;
  if (m_eCollectState == ECollectState::Active) {
    SetToInactive();
  } else if (m_eCollectState == ECollectState::Inactive && m_fDestoryTime < GameManager::m_fTime) {
    SetEnabled(false);
  }
}

void DefendProp::OnDisable() {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  std::erase(pMatch->m_pAllDefendUnitList, static_cast<Unit*>(this));
  std::erase(pMatch->m_pAllPropList, static_cast<Prop*>(this));
}

// ---- Moving object ----------------------------------------------------------------------

void MoveObject::Start() {
  for (MoveObjectNode& node : m_pMoveObjectNodeArray)
    if (const Transform* pMarker = node.m_pTransform.Get()) node.m_vPos = pMarker->localPosition();
  // Runs after the markers have been read, because a leg needs the next node's position as well as
  // its own.
  const int32_t iCount = static_cast<int32_t>(m_pMoveObjectNodeArray.size());
  for (int32_t i = 0; i < iCount; ++i) {
    MoveObjectNode& node = m_pMoveObjectNodeArray[static_cast<size_t>(i)];
    // The last node's leg leads back to the first, as the path is closed. Nodes 10 apart at
    // velocity 4 take 2.5 seconds.
    const Vector3 vNext = m_pMoveObjectNodeArray[static_cast<size_t>(GameUtility::NextIndex(i, iCount))].m_vPos;
    if (node.m_fVelocity != 0.0f) {
      node.m_fTime = Vector3::Distance(node.m_vPos, vNext) / node.m_fVelocity;
      continue;
    }
    // A leg with no velocity would take forever: it takes no time instead.
    node.m_fTime = 0.0f;
    ReportOnce(Severity::Warning, kTypeName,
               Format("\"{0}\": node {1} has no velocity; its leg takes no time", gameObject()->name(), i));
  }
}

void MoveObject::Update() {
  if (m_pMoveObjectNodeArray.empty() || m_fSleepEndTime >= GameManager::m_fTime) return;
  const int32_t iCount = static_cast<int32_t>(m_pMoveObjectNodeArray.size());
  if (m_iNodeIndex < 0 || m_iNodeIndex >= iCount) m_iNodeIndex = 0;
  const int32_t j = GameUtility::NextIndex(m_iNodeIndex, iCount);
  const MoveObjectNode& node = m_pMoveObjectNodeArray[static_cast<size_t>(m_iNodeIndex)];
  // Moves on until the leg's time is used up: 1 second into a leg of 2.5 gives t = 0.4. The clamp
  // keeps a long frame from passing the next node.
  if (node.m_fTime > m_fSegmentTime) {
    m_fSegmentTime += GameManager::m_fDeltaTime;
    const float t = std::clamp(m_fSegmentTime / node.m_fTime, 0.0f, 1.0f);
    const Vector3 vTo = m_pMoveObjectNodeArray[static_cast<size_t>(j)].m_vPos;
    transform()->SetLocalPosition(node.m_vPos + (vTo - node.m_vPos) * t);
    return;
  }
  // A leg of no time gets here without moving the object. At most one node is passed per frame, so
  // a path made up of such legs does not hang the update.
  m_iNodeIndex = j;
  m_fSegmentTime = 0.0f;
  // node still means the leg just finished, so its sleep time is the wait before the next leg.
  m_fSleepEndTime = GameManager::m_fTime + node.m_fSleepTime;
}

// ---- Swarm centre -----------------------------------------------------------------------

void SwarmCenter::Start() { transform()->Rotate(Vector3::up(), Random::Range(0.0f, 360.0f)); }

void SwarmCenter::Update() { transform()->Rotate(Vector3::up(), speed * GameManager::m_fDeltaTime); }

}  // namespace torvane
