#pragma once
// Cloth on a skinned mesh. Nothing is simulated headless; the game only
// switches it on and off with the character's detail level.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Cloth final : public Component {
  TORVANE_COMPONENT(Cloth)

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  static const RegisterComponent<Cloth> s_Registration;
};

}  // namespace torvane
