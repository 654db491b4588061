#pragma once
// Holds scene content that belongs to one mode: the object it sits on, and
// everything placed under it, stays only when the battle is played in that mode.

#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class MatchConditionGenerator : public Component {
  TORVANE_COMPONENT(MatchConditionGenerator)

  // The mode the content is for (scene setting).
  EMatchCondition m_eMatchConditionFinish = EMatchCondition::None;

 protected:
  void Awake() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<MatchConditionGenerator> s_Registration;
};

}  // namespace torvane
