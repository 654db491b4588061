#include "ui/AdRewardManager.h"

#include <utility>

namespace torvane {

const RegisterComponent<AdRewardManager> AdRewardManager::s_Registration{{}};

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
