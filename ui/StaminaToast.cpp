/*
 * Play stores the fill and a hide time, and Update hides the bar once game time reaches it.
 */
#include "ui/StaminaToast.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace torvane {

const RegisterComponent<StaminaToast> StaminaToast::s_Registration{{
    {"m_pBar", &StaminaToast::m_pBar},
}};

void StaminaToast::Play(float fSeconds, float fFill) {
  m_fFill = std::clamp(fFill, 0.0f, 1.0f);
  // A new Play replaces the old time: 2 seconds started at 10 end at 12.
  m_fHideTime = Time::time() + fSeconds;
  Show(true);
}

void StaminaToast::Update() {
  if (m_bShowing && Time::time() >= m_fHideTime) Show(false);
}

void StaminaToast::Show(bool bShow) {
  m_bShowing = bShow;
  if (GameObject* pBar = m_pBar.Get()) pBar->SetActive(bShow);
}

}  // namespace torvane
