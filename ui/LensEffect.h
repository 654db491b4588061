#pragma once
// Full-screen lens overlays; the blindness of a flash-bang for now.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;

class LensEffect : public SingletonComponent<LensEffect> {
  TORVANE_COMPONENT(LensEffect)

  // Shows the blindness overlay for fSeconds of game time; a longer one
  // already playing keeps its end.
  void PlayBlindness(float fSeconds);
  bool IsBlind() const { return m_bBlind; }

  Ref<GameObject> m_pBlindnessOverlay;

 protected:
  void Update() override;

 private:
  void ShowBlindness(bool bShow);

  bool m_bBlind = false;
  float m_fBlindEndTime = 0.0f;

  static const RegisterComponent<LensEffect> s_Registration;
};

}  // namespace torvane
