/*
 * Holds the type of the advertisement reward and lets role code ask for it through a stateless
 * seam, installed in Awake and taken out in OnDestroy.
 */
#include "ui/AdRewardManager.h"

#include <utility>

#include "actors/Role.h"

namespace torvane {

const RegisterComponent<AdRewardManager> AdRewardManager::s_Registration{{}};

namespace {
// A role's way to the reward state while an advertisement reward manager runs.
class AdRewardSeam final : public NewItemRewardSeam {
 public:
  bool NewItemRewardGranted() const override { return AdRewardManager::IsNewItemReward(); }
};
const AdRewardSeam s_RewardSeam;
}  // namespace

void AdRewardManager::Awake() {
  SingletonComponent<AdRewardManager>::Awake();
  // The base Awake may end this object; a dead one must not install the seam.
  if (!IsAlive()) return;
  Role::SetNewItemRewardSeam(&s_RewardSeam);
}

void AdRewardManager::OnDestroy() {
  // Only the registered instance clears the seam, so the end of a duplicate leaves it in place.
  if (IsInstance()) Role::SetNewItemRewardSeam(nullptr);
  SingletonComponent<AdRewardManager>::OnDestroy();
}

bool AdRewardManager::IsNewItemReward() {
  const AdRewardManager* pManager = Instance();
  return pManager && pManager->m_eRewardType == EAdRewardType::NewItem;
}

Routine AdRewardManager::DelayedFullScreenRoutine(std::function<void()> pEvent, float fDelay, int32_t iCount) {
  co_await WaitForSeconds(fDelay);
  // With iCount 3 the event runs in three successive frames; zero or less only waits.
  for (int32_t i = 0; i < iCount; ++i) {
    if (i > 0) co_await WaitForNextFrame();
    if (pEvent) pEvent();
  }
}

}  // namespace torvane
