/*
 * Moves a stored position round a closed loop of nodes and lists the point in the match under each
 * character type that follows it. Start fills the match's dictionary and OnDestroy takes the
 * point's entries out again. Init has to run before the leg times mean anything, since it measures
 * the distances between the markers and turns them into seconds. Update then plays the legs one by
 * one, sharing the node index, leg time and wait end between frames.
 */
#include "match/MovePoint.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<MovePoint, Point> MovePoint::s_Registration{{
    {"m_sCharacterType", &MovePoint::m_sCharacterType},
    {"m_pCharacterTypeList", &MovePoint::m_pCharacterTypeList},
    {"m_pMoveObjectNodeArray", &MovePoint::m_pMoveObjectNodeArray},
}};

TORVANE_RECORD_FIELDS(MoveObjectNode, {"m_pTransform", &MoveObjectNode::m_pTransform},
                      {"m_fVelocity", &MoveObjectNode::m_fVelocity}, {"m_fSleepTime", &MoveObjectNode::m_fSleepTime},
                      {"m_fTime", &MoveObjectNode::m_fTime})

ECharacterType MovePoint::ParseType(const std::string& sName) const {
  ECharacterType eType = ECharacterType::None;
  if (sName.empty() || GameUtility::TryParseEnum(sName, eType)) return eType;
  ReportOnce(Severity::Error, kTypeName,
             Format("\"{0}\" names an unknown character type \"{1}\"; nobody follows it for that name", name(), sName));
  return ECharacterType::None;
}

void MovePoint::Register(ECharacterType eType) {
  if (eType == ECharacterType::None) return;
  // try_emplace leaves an existing entry alone, so a type named both in m_sCharacterType and in
  // the list does no harm.
  if (Match* pMatch = MatchToRegisterWith(this)) pMatch->m_pAllMovePointDict.try_emplace(eType, this);
}

void MovePoint::Start() {
  Register(ParseType(m_sCharacterType));
  for (const std::string& sName : m_pCharacterTypeList) Register(ParseType(sName));
}

void MovePoint::OnDestroy() {
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  // Entries are matched by the point they hold, not by type, so a point that came second for a
  // type leaves the first one's entry in place.
  std::erase_if(pMatch->m_pAllMovePointDict, [this](const auto& entry) { return entry.second == this; });
}

void MovePoint::Init(float fDefaultSpeed) {
  // All positions are filled before any leg is measured, because a leg also reads the node after
  // it and the last leg reads the first node. A node without a marker keeps the position it had.
  for (MoveObjectNode& node : m_pMoveObjectNodeArray)
    if (const Transform* pMarker = node.m_pTransform.Get()) node.m_vPos = pMarker->localPosition();
  const int32_t iCount = static_cast<int32_t>(m_pMoveObjectNodeArray.size());
  for (int32_t i = 0; i < iCount; ++i) {
    MoveObjectNode& node = m_pMoveObjectNodeArray[static_cast<size_t>(i)];
    const MoveObjectNode& next = m_pMoveObjectNodeArray[static_cast<size_t>(GameUtility::NextIndex(i, iCount))];
    const float fDistance = Vector3::Distance(node.m_vPos, next.m_vPos);
    // With nodes 6 m apart, a velocity of 2 gives a leg of 3 s; a velocity of 0 with a default of
    // 3 gives 2 s.
    const float fSpeed = node.m_fVelocity != 0.0f ? node.m_fVelocity : fDefaultSpeed;
    if (fSpeed != 0.0f) {
      node.m_fTime = fDistance / fSpeed;
      continue;
    }
    // Nothing to travel at: the leg is skipped rather than taking forever.
    node.m_fTime = 0.0f;
    if (fDistance > 0.0f)
      ReportOnce(
          Severity::Warning, kTypeName,
          Format("\"{0}\": the leg from node {1} has no speed and no default speed; it takes no time", name(), i));
  }
}

void MovePoint::Update() {
  if (m_pMoveObjectNodeArray.empty()) return;
  if (m_fSleepEndTime >= GameManager::m_fTime) return;
  const int32_t iCount = static_cast<int32_t>(m_pMoveObjectNodeArray.size());
  // The array may have been shortened under a running point.
  if (m_iNodeIndex < 0 || m_iNodeIndex >= iCount) m_iNodeIndex = 0;
  const int32_t j = GameUtility::NextIndex(m_iNodeIndex, iCount);
  const MoveObjectNode& node = m_pMoveObjectNodeArray[static_cast<size_t>(m_iNodeIndex)];
  // The test uses the time before this frame is added, so a leg first lands exactly on the next
  // node and changes node one update later. A 1 s leg at 0.4 s a frame gives 0.4, 0.8, then 1.2
  // clamped to 1. A leg of 0 s fails the test and so never reaches the division.
  if (node.m_fTime > m_fSegmentTime) {
    m_fSegmentTime += GameManager::m_fDeltaTime;
    const float t = std::clamp(m_fSegmentTime / node.m_fTime, 0.0f, 1.0f);
    const Vector3 vFrom = node.m_vPos;
    m_vLocalPosCache = vFrom + (m_pMoveObjectNodeArray[static_cast<size_t>(j)].m_vPos - vFrom) * t;
    return;
  }
  m_iNodeIndex = j;
  m_fSegmentTime = 0.0f;
  // The reference still names the node the finished leg started from, so its wait is spent at the
  // node just reached.
  m_fSleepEndTime = GameManager::m_fTime + node.m_fSleepTime;
}

}  // namespace torvane
