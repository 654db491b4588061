#pragma once
// The in-match HUD: one per battle scene. Other subsystems push the player's
// state into it through small setters that change the screen only when the
// value changes.
//
// Until the UI toolkit is in, the bars and buttons are plain state: the
// health and mana bar fills, and whether buttons C and H are shown. The
// crosshairs and the root container are scene objects already.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

namespace torvane {

class InGamePanel : public SingletonComponent<InGamePanel> {
 public:
  const char* TypeName() const override { return "InGamePanel"; }

  // The health bar: the player's current over maximum health.
  void RefreshInfoHealth();

  // Change-only setters.
  void SetActiveAimCrosshair(bool bActive);
  void SetActiveNormalCrosshair(bool bActive);
  void SetActiveButtonC(bool bActive);
  void SetActiveButtonH(bool bActive);

  // Holds every HUD widget (shown and hidden by the UI manager).
  Ref<GameObject> m_pRootContainer;
  Ref<GameObject> m_pNormalCrosshair;
  Ref<GameObject> m_pAimCrosshair;
  bool m_bActiveNormalCrosshair = true;
  bool m_bActiveAimCrosshair = false;
  bool m_bActiveButtonC = true;
  bool m_bActiveButtonH = true;
  // Fills of the health bar and of the mana bar (0..1); the character code
  // writes the mana fill directly.
  float m_fHealthBarFillAmount = 1.0f;
  float m_fManaBarFillAmount = 1.0f;

 private:
  static const RegisterComponent<InGamePanel> s_Registration;
};

}  // namespace torvane
