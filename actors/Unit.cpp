/*
 * Keeps a unit's per-frame position and rotation and takes it out of the generator that made it. A
 * cached value holds while its stamp equals the game's frame count, and a write sets the stamp to
 * StaleFrame. Awake must come before these reads and writes, as they go through m_pTransform.
 */
#include "actors/Unit.h"

#include "actors/UnitGenerator.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<Unit> Unit::s_Registration{{
    {"m_iId", &Unit::m_iId},
    {"m_fFocusOffset", &Unit::m_fFocusOffset},
    {"m_fDestoryTime", &Unit::m_fDestoryTime},
}};

void Unit::Awake() {
  m_pTransform = transform();
  m_eCollectState = ECollectState::Active;
}

void Unit::RemoveFromGenerator() {
  UnitGenerator* pGenerator = m_pUnitGenerator.Get();
  if (pGenerator == nullptr) return;
  pGenerator->m_pGeneratedHashSet.Remove(this);
  // Left at 10 s with a drawn interval of 3 s, the next unit is due at 13 s. A generator that does
  // not wait keeps its own schedule.
  if (pGenerator->m_bWaitBeforeCollected)
    pGenerator->m_fGenerateTime = GameManager::m_fTime + pGenerator->NextGenerateInterval();
  m_pUnitGenerator.Reset();
}

Vector3 Unit::LocalPosCache() {
  if (m_iLocalPosFrameCount != GameManager::m_iTimeframeCount) {
    m_vLocalPosCache = m_pTransform->localPosition();
    m_iLocalPosFrameCount = GameManager::m_iTimeframeCount;
  }
  return m_vLocalPosCache;
}

Quaternion Unit::LocalQuaternionCache() {
  if (m_iLocalQuaternionFrameCount != GameManager::m_iTimeframeCount) {
    m_vLocalQuaternionCache = m_pTransform->localRotation();
    m_iLocalQuaternionFrameCount = GameManager::m_iTimeframeCount;
  }
  return m_vLocalQuaternionCache;
}

void Unit::SetLocalQuaternionCache(Quaternion qRotation) {
  m_vLocalQuaternionCache = qRotation;
  m_iLocalQuaternionFrameCount = StaleFrame;
  m_pTransform->SetLocalRotation(qRotation);
}

Vector3 Unit::ForwardCache() { return LocalQuaternionCache() * StaticInfo::m_vForward; }

void Unit::SetForwardCache(Vector3 vForward) {
  m_iLocalQuaternionFrameCount = StaleFrame;
  m_pTransform->SetForward(vForward);
}

}  // namespace torvane
