#pragma once
// A pooled text that rises and disappears: hit numbers and short labels of
// the UI manager (template "UI/FlowText"). It moves along its own up axis by
// 80 units per second of game time and gives itself back to its pool once
// its time is up.

#include "core/ObjectPool.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace torvane {

class FlowText : public PoolMonoBase {
  TORVANE_COMPONENT(FlowText)

  static constexpr float RiseSpeed = 80.0f;

  Ref<Text> m_pText;
  // The current spread of hit numbers, and the game time of the last one.
  static inline float m_fRandom = 0.0f;
  static inline float m_fBeHitTime = 0.0f;

 protected:
  void Update() override;

 private:
  static const RegisterComponent<FlowText, PoolMonoBase> s_Registration;
};

}  // namespace torvane
