#include "ui/AdRewardManager.h"

#include <utility>

#include "actors/Role.h"

namespace torvane {

const RegisterComponent<AdRewardManager> AdRewardManager::s_Registration{{}};

void AdRewardManager::Awake() {
  SingletonComponent<AdRewardManager>::Awake();
  if (!IsAlive()) return;
  Role::m_pNewItemRewardHook = &AdRewardManager::IsNewItemReward;
}

void AdRewardManager::OnDestroy() {
  if (IsInstance()) Role::m_pNewItemRewardHook = nullptr;
  SingletonComponent<AdRewardManager>::OnDestroy();
}

bool AdRewardManager::IsNewItemReward() {
  const AdRewardManager* pManager = Instance();
  return pManager && pManager->m_eRewardType == EAdRewardType::NewItem;
}

Routine AdRewardManager::DelayedFullScreenRoutine(std::function<void()> pEvent, float fDelay, int32_t iCount) {
  co_await WaitForSeconds(fDelay);
  for (int32_t i = 0; i < iCount; ++i) {
    if (i > 0) co_await WaitForNextFrame();
    if (pEvent) pEvent();
  }
}

}  // namespace torvane
