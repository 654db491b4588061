#include "platform/Time.h"

namespace torvane {

void Time::Reset() {
  s_fTime = s_fDeltaTime = s_fUnscaledTime = s_fUnscaledDeltaTime = s_fFixedTime = 0.0f;
  s_fFixedDeltaTime = 0.02f;
  s_fMaximumDeltaTime = 1.0f / 3.0f;
  s_fTimeScale = 1.0f;
  s_iFrameCount = 0;
  s_bInFixedStep = false;
}

}  // namespace torvane
