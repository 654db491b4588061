#pragma once
// The actor changes the item in its hand to a backpack slot of a family:
// the first such slot, the last one of a better grade than what it holds, or
// one of them at random. The choice is made when the task starts and played
// by the actor's switch animation, which also takes off the shields a
// two-handed item needs; the task reports on its first tick and then refuses
// until a drawn cool-down of game time has passed, so a tree that reaches it
// every tick switches at most once per cool-down.

#include <cstdint>
#include <limits>
#include <vector>

#include "ai/TaskBase.h"
#include "content/ItemEnums.h"

namespace torvane {

class SwitchItem : public BaseAction {
  TORVANE_TASK(SwitchItem)
  void OnAwake() override;

  ERootItemType m_eRootItemType = ERootItemType::None;
  float m_fMinRandomDurationTime = 1.0f;  ///< Seconds of cool-down. [Limit: <= max]
  float m_fMaxRandomDurationTime = 2.0f;
  // Game time before which the task refuses.
  float m_fDurationTime = 0.0f;
  float m_fRandomDurationTime = std::numeric_limits<float>::lowest();

 protected:
  void OnRoleStart() override;
  // The slot to switch to, or -1 for none.
  virtual int32_t ChooseSlot();

 private:
  static const RegisterTask<SwitchItem> s_Registration;
};

// The last slot of the family, other than the one in hand, whose grade beats
// the held item's (any grade beats empty hands).
class SwitchItemGrade : public SwitchItem {
  TORVANE_TASK(SwitchItemGrade)

 protected:
  int32_t ChooseSlot() override;

 private:
  static const RegisterTask<SwitchItemGrade, SwitchItem> s_Registration;
};

// Any slot of the family other than the one in hand, with equal chances.
class SwitchItemRandom : public SwitchItem {
  TORVANE_TASK(SwitchItemRandom)
  std::vector<int32_t> m_pSlotIndexList;

 protected:
  int32_t ChooseSlot() override;

 private:
  static const RegisterTask<SwitchItemRandom, SwitchItem> s_Registration;
};

}  // namespace torvane
