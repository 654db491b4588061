#include "actors/PoolUnitBase.h"

#include "core/GameManager.h"

namespace torvane {

const RegisterComponent<PoolUnitBase, Unit> PoolUnitBase::s_Registration{{}};

void PoolUnitBase::Awake() {
  Unit::Awake();
  m_pGameObject = gameObject();
}

void PoolUnitBase::Update() {
  if (m_fCollectTime < GameManager::m_fTime) Collect();
}

void PoolUnitBase::Collect() {
  if (!m_bActiveGo) return;
  m_bActiveGo = false;
  // The object is still active while the pool's OnPush runs.
  if (m_pCollectHandler) m_pCollectHandler(this);
  if (m_pGameObject) m_pGameObject->SetActive(false);
}

}  // namespace torvane
