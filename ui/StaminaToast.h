#pragma once
// The stamina bar pop-up: shown for a while with the stamina left, then hidden.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class GameObject;

class StaminaToast : public SingletonComponent<StaminaToast> {
  TORVANE_COMPONENT(StaminaToast)

  // Shows the bar filled to fFill (0..1) for fSeconds of game time.
  void Play(float fSeconds, float fFill);
  bool IsShowing() const { return m_bShowing; }
  float Fill() const { return m_fFill; }

  // The bar shown and hidden.
  Ref<GameObject> m_pBar;

 protected:
  void Update() override;

 private:
  void Show(bool bShow);

  bool m_bShowing = false;
  float m_fFill = 0.0f;
  float m_fHideTime = 0.0f;

  static const RegisterComponent<StaminaToast> s_Registration;
};

}  // namespace torvane
