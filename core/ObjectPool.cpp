/*
 * Runs the lifetime of pooled components and does the template work that the pool templates in the
 * header share. Each update compares the object's collect time with the game clock; once it has
 * passed, Collect hands the object to its pool through the handler and then deactivates it. The
 * functions in detail make, reject and move copies.
 */
#include "core/ObjectPool.h"

#include "core/GameManager.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<PoolMonoBase> PoolMonoBase::s_Registration{{}};

void PoolMonoBase::Awake() {
  m_pTransform = transform();
  m_pSceneObject = gameObject();
}

void PoolMonoBase::Update() {
  // The comparison is strict: taken at 10 for 2 seconds, the object stays at 12 and goes at the
  // first update after it.
  if (m_fCollectTime < GameManager::m_fTime) Collect();
}

void PoolMonoBase::Collect() {
  if (!m_bActiveGo) return;
  // Cleared before the handler runs, so a Collect called from within OnPush returns at once.
  m_bActiveGo = false;
  // The object is still active while the pool's OnPush runs.
  if (m_pCollectHandler) m_pCollectHandler(this);
  if (m_pSceneObject) m_pSceneObject->SetActive(false);
}

namespace detail {

float PoolClockNow() { return GameManager::m_fTime; }

GameObject* InstantiatePoolTemplate(const std::string& sPath, bool& bReported) {
  const std::shared_ptr<const Template> pTemplate = ResourceCache::Load<Template>(sPath);
  GameObject* pCopy = pTemplate ? Instantiate(*pTemplate) : nullptr;
  if (!pCopy && !bReported) {
    // The flag is the pool's own and is shared with RejectPoolCopy, so a pool reports one failure
    // in all.
    bReported = true;
    Report(
        Severity::Error, "ObjectPool",
        Format("Pool \"{0}\": {1}", sPath, pTemplate ? "the template could not be built" : "no template at this path"));
  }
  return pCopy;
}

void RejectPoolCopy(GameObject* pCopy, const std::string& sPath, const char* sTypeName, bool& bReported) {
  if (!bReported) {
    bReported = true;
    Report(Severity::Error, "ObjectPool", Format("Pool \"{0}\": the template has no {1} component", sPath, sTypeName));
  }
  Destroy(pCopy);
}

void MoveToInvalidPos(Transform* pTransform) {
  if (pTransform) pTransform->SetPosition(StaticInfo::InvalidPos);
}

}  // namespace detail

}  // namespace torvane
