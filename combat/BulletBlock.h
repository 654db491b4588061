#pragma once
// A collider of the bullet-block layer that carries a side: projectiles and
// thrown items of other sides stop on it, those of its own side pass. The
// skill units that raise such blocks set the side (or the scene does).
// Its health is kept for whoever wears it down; a block stops shots
// whatever its health.

#include <functional>

#include "match/MatchEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class BulletBlock : public Component {
  TORVANE_COMPONENT(BulletBlock)

  float Health() const { return m_fHealth; }
  // Every write of 0 or less calls the die callback, when one is set.
  void SetHealth(float fHealth);

  std::function<void()> m_pDieCallBackAction;
  ETeam m_eTeam = ETeam::None;
  float m_fHealth = 0.0f;

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<BulletBlock> s_Registration;
};

}  // namespace torvane
