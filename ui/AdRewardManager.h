#pragma once
// The advertisement reward state: which reward the player is being given.
// Character set-up and the player's loadout read it.

#include <cstdint>
#include <functional>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Routine.h"

namespace torvane {

enum class EAdRewardType : int32_t {
  None = 0,
  // A trial of a new item: the player's loadout takes the trial item list.
  NewItem = 1,
};

class AdRewardManager : public SingletonComponent<AdRewardManager> {
  TORVANE_COMPONENT(AdRewardManager)

  // Whether the reward being given is a new-item trial (false without a manager).
  static bool IsNewItemReward();

  // Waits fDelay seconds of game time, then runs pEvent iCount times, one
  // frame apart. Start it with StartCoroutine.
  static Routine DelayedFullScreenRoutine(std::function<void()> pEvent, float fDelay, int32_t iCount);

  EAdRewardType m_eRewardType = EAdRewardType::None;

 protected:
  // The roles' loadout asks this manager whether a new item is being granted.
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<AdRewardManager> s_Registration;
};

}  // namespace torvane
