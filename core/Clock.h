#pragma once
// Countdowns on the game clock cached by GameManager once per frame. Holders
// ask them whether they have run out; nothing calls back.

#include "core/GameManager.h"

namespace torvane {

class Clock {
 public:
  explicit Clock(float duration) : m_fDuration(duration) {}

  void Begin(float duration) {
    m_fDuration = duration;
    m_bFired = false;
    m_fEndTime = Now() + duration;
  }
  void Restart() {
    m_bFired = false;
    m_fEndTime = Now() + m_fDuration;
  }
  bool IsElapsed() const { return m_fEndTime <= Now(); }
  bool IsRunning() const { return !IsElapsed(); }
  // Reports each end once: true on the first query at or after it.
  bool FireOnce() {
    if (m_fEndTime <= Now() && !m_bFired) {
      m_bFired = true;
      return true;
    }
    return false;
  }
  float GetRemaining() const { return m_fEndTime - Now(); }
  // 0 at the start, 1 at the end and after. A zero-length clock is always done.
  float GetProgress() const {
    if (m_fDuration == 0.0f) return 1.0f;
    const float x = 1.0f - (m_fEndTime - Now()) / m_fDuration;
    if (x < 0.0f) return 0.0f;
    return x < 1.0f ? x : 1.0f;
  }
  void ExpireNow() { m_fEndTime = Now(); }
  void Stop() {
    m_fEndTime = 0.0f;
    m_bFired = true;
  }

  float m_fDuration;
  float m_fEndTime = 0.0f;
  bool m_bFired = true;

 protected:
  static float Now() { return GameManager::m_fTime; }
};

// The same countdown on unscaled time: it runs while the game is paused.
class UnscaledClock {
 public:
  explicit UnscaledClock(float duration) : m_fDuration(duration) {}

  void Restart() {
    m_bFired = false;
    m_fEndTime = Now() + m_fDuration;
  }
  bool IsElapsed() const { return m_fEndTime <= Now(); }
  float GetRemaining() const { return m_fEndTime - Now(); }
  bool FireOnce() {
    if (m_fEndTime <= Now() && !m_bFired) {
      m_bFired = true;
      return true;
    }
    return false;
  }

  float m_fDuration;
  float m_fEndTime = 0.0f;
  bool m_bFired = true;

 private:
  static float Now() { return GameManager::m_fUnscaledTime; }
};

// A value that holds while the clock runs and falls back to the base value after.
class TemporaryClock : public Clock {
 public:
  TemporaryClock(float duration, float baseValue) : Clock(duration), m_fBaseValue(baseValue) {}

  void SetTemporary(float duration, float value) {
    m_fTemporaryValue = value;
    m_fDuration = duration;
    m_bFired = false;
    m_fEndTime = Now() + duration;
  }
  float GetValue() const { return IsElapsed() ? m_fBaseValue : m_fTemporaryValue; }

  float m_fBaseValue;
  float m_fTemporaryValue = 0.0f;
};

}  // namespace torvane
