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
    {"m_pNodeTransformList", &MovePoint::m_pNodeTransformList},
    {"m_pNodeVelocityList", &MovePoint::m_pNodeVelocityList},
    {"m_pNodeSleepTimeList", &MovePoint::m_pNodeSleepTimeList},
    {"m_pNodeTimeList", &MovePoint::m_pNodeTimeList},
}};

std::vector<MoveObjectNode> MoveObjectNode::FromLists(const std::vector<Ref<Transform>>& pTransforms,
                                                      const std::vector<float>& pVelocities,
                                                      const std::vector<float>& pSleepTimes,
                                                      const std::vector<float>& pTimes, const std::string& sOwner) {
  const size_t uCount = pTransforms.size();
  if (pVelocities.size() > uCount || pSleepTimes.size() > uCount || pTimes.size() > uCount)
    Report(Severity::Warning, "MoveObjectNode",
           Format("\"{0}\" lists more node numbers than its {1} node markers; the extra ones are ignored", sOwner,
                  uCount));
  const auto At = [](const std::vector<float>& pList, size_t i) { return i < pList.size() ? pList[i] : 0.0f; };
  std::vector<MoveObjectNode> pNodes(uCount);
  for (size_t i = 0; i < uCount; ++i) {
    pNodes[i].m_pTransform = pTransforms[i];
    pNodes[i].m_fVelocity = At(pVelocities, i);
    pNodes[i].m_fSleepTime = At(pSleepTimes, i);
    pNodes[i].m_fTime = At(pTimes, i);
  }
  return pNodes;
}

void MovePoint::Awake() {
  Point::Awake();
  if (!m_pNodeTransformList.empty())
    m_pMoveObjectNodeArray = MoveObjectNode::FromLists(m_pNodeTransformList, m_pNodeVelocityList,
                                                       m_pNodeSleepTimeList, m_pNodeTimeList, name());
}

ECharacterType MovePoint::ParseType(const std::string& sName) const {
  ECharacterType eType = ECharacterType::None;
  if (sName.empty() || GameUtility::TryParseEnum(sName, eType)) return eType;
  ReportOnce(Severity::Error, kTypeName,
             Format("\"{0}\" names an unknown character type \"{1}\"; nobody follows it for that name", name(),
                    sName));
  return ECharacterType::None;
}

void MovePoint::Register(ECharacterType eType) {
  if (eType == ECharacterType::None) return;
  if (Match* pMatch = MatchToRegisterWith(this)) pMatch->m_pAllMovePointDict.try_emplace(eType, this);
}

void MovePoint::Start() {
  Register(ParseType(m_sCharacterType));
  for (const std::string& sName : m_pCharacterTypeList) Register(ParseType(sName));
}

void MovePoint::OnDestroy() {
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  std::erase_if(pMatch->m_pAllMovePointDict, [this](const auto& entry) { return entry.second == this; });
}

void MovePoint::Init(float fDefaultSpeed) {
  for (MoveObjectNode& node : m_pMoveObjectNodeArray)
    if (const Transform* pMarker = node.m_pTransform.Get()) node.m_vPos = pMarker->localPosition();
  const int32_t iCount = static_cast<int32_t>(m_pMoveObjectNodeArray.size());
  for (int32_t i = 0; i < iCount; ++i) {
    MoveObjectNode& node = m_pMoveObjectNodeArray[static_cast<size_t>(i)];
    const MoveObjectNode& next = m_pMoveObjectNodeArray[static_cast<size_t>(GameUtility::NextIndex(i, iCount))];
    const float fDistance = Vector3::Distance(node.m_vPos, next.m_vPos);
    const float fSpeed = node.m_fVelocity != 0.0f ? node.m_fVelocity : fDefaultSpeed;
    if (fSpeed != 0.0f) {
      node.m_fTime = fDistance / fSpeed;
      continue;
    }
    // Nothing to travel at: the leg is skipped rather than taking forever.
    node.m_fTime = 0.0f;
    if (fDistance > 0.0f)
      ReportOnce(Severity::Warning, kTypeName,
                 Format("\"{0}\": the leg from node {1} has no speed and no default speed; it takes no time", name(),
                        i));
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
  if (node.m_fTime > m_fSegmentTime) {
    m_fSegmentTime += GameManager::m_fDeltaTime;
    const float t = std::clamp(m_fSegmentTime / node.m_fTime, 0.0f, 1.0f);
    const Vector3 vFrom = node.m_vPos;
    m_vLocalPosCache = vFrom + (m_pMoveObjectNodeArray[static_cast<size_t>(j)].m_vPos - vFrom) * t;
    return;
  }
  m_iNodeIndex = j;
  m_fSegmentTime = 0.0f;
  m_fSleepEndTime = GameManager::m_fTime + node.m_fSleepTime;
}

}  // namespace torvane
