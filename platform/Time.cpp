#include "platform/Time.h"

namespace torvane {

void Time::Reset() {
  s_fTime = s_fDeltaTime = s_fUnscaledTime = s_fUnscaledDeltaTime = s_fFixedTime = 0.0f;
  s_fFixedDeltaTime = 0.02f;
  s_fMaximumDeltaTime = 1.0f / 3.0f;
  s_fTimeScale = 1.0f;
  s_iFrameCount = 0;
  s_bInFixedStep = false;
  s_fSmoothDeltaTime = 0.0f;
}

void Time::SmoothFrame(float fFrame) {
  // Each frame weighs a fifth: a spike of one frame barely moves the rate,
  // a lasting change shows within a few frames.
  constexpr float kWeight = 0.2f;
  if (!(fFrame > 0.0f)) return;
  s_fSmoothDeltaTime =
      s_fSmoothDeltaTime > 0.0f ? s_fSmoothDeltaTime + (fFrame - s_fSmoothDeltaTime) * kWeight : fFrame;
}

}  // namespace torvane
