#pragma once
// The engine's clock for the current frame. The headless loop advances it by a
// fixed simulated frame; nothing reads the wall clock.

#include <cstdint>

namespace torvane {

class Time {
 public:
  // Scaled game time at the start of this frame, in seconds.
  static float time() { return s_fTime; }
  static float deltaTime() { return s_bInFixedStep ? s_fFixedDeltaTime : s_fDeltaTime; }
  static float unscaledTime() { return s_fUnscaledTime; }
  static float unscaledDeltaTime() { return s_fUnscaledDeltaTime; }
  static float realtimeSinceStartup() { return s_fUnscaledTime; }
  static float fixedTime() { return s_fFixedTime; }
  static float fixedDeltaTime() { return s_fFixedDeltaTime; }
  static float maximumDeltaTime() { return s_fMaximumDeltaTime; }
  static float timeScale() { return s_fTimeScale; }
  static int32_t frameCount() { return s_iFrameCount; }
  static bool inFixedTimeStep() { return s_bInFixedStep; }
  // The frame time smoothed over recent frames (real seconds, so a slowed
  // or paused game still measures the machine's frame rate).
  static float smoothDeltaTime() { return s_fSmoothDeltaTime; }

  static void SetTimeScale(float scale) { s_fTimeScale = scale < 0.0f ? 0.0f : scale; }
  static void SetFixedDeltaTime(float step) { s_fFixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
  static void SetMaximumDeltaTime(float step) { s_fMaximumDeltaTime = step; }

 private:
  friend class Engine;
  static void Reset();
  // Folds one frame's real duration into the smoothed frame time.
  static void SmoothFrame(float fFrame);

  static inline float s_fTime = 0.0f;
  static inline float s_fDeltaTime = 0.0f;
  static inline float s_fUnscaledTime = 0.0f;
  static inline float s_fUnscaledDeltaTime = 0.0f;
  static inline float s_fFixedTime = 0.0f;
  static inline float s_fFixedDeltaTime = 0.02f;
  static inline float s_fMaximumDeltaTime = 1.0f / 3.0f;
  static inline float s_fTimeScale = 1.0f;
  static inline int32_t s_iFrameCount = 0;
  static inline bool s_bInFixedStep = false;
  static inline float s_fSmoothDeltaTime = 0.0f;
};

}  // namespace torvane
