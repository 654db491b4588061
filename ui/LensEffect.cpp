/*
 * Times the blindness overlay: PlayBlindness sets an end time and shows it, and Update hides it
 * once that time is reached.
 */
#include "ui/LensEffect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace torvane {

const RegisterComponent<LensEffect> LensEffect::s_Registration{{
    {"m_pBlindnessOverlay", &LensEffect::m_pBlindnessOverlay},
}};

void LensEffect::PlayBlindness(float fSeconds) {
  const float fEnd = Time::time() + fSeconds;
  // With an end at 10, a 3 second call at time 5 would end at 8, so 10 stays.
  m_fBlindEndTime = m_bBlind ? std::max(m_fBlindEndTime, fEnd) : fEnd;
  ShowBlindness(true);
}

void LensEffect::Update() {
  if (m_bBlind && Time::time() >= m_fBlindEndTime) ShowBlindness(false);
}

void LensEffect::ShowBlindness(bool bShow) {
  m_bBlind = bShow;
  if (GameObject* pOverlay = m_pBlindnessOverlay.Get()) pOverlay->SetActive(bShow);
}

}  // namespace torvane
