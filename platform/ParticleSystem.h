// Laid out by hand as tables.
// clang-format off
#pragma once
// Particle systems, kept as state and timed on the game clock: playing,
// paused, stopped, the time into the cycle and an estimate of the live
// particles. Nothing is simulated or drawn.
//
// A system plays for its start delay plus its duration (for ever when it
// loops), as set when Play started it; Stop ends its emission at once, and with StopEmittingAndClear also
// its particles. Play, Stop, Pause and Clear act on the systems of active
// child objects too unless told otherwise. An object that becomes active
// plays its systems that play on awake; one that is deactivated stops and
// clears them.
//
// Live particles: emission at rateOverTime during the emitting time; each
// particle lives startLifetime seconds; at most maxParticles.

#include <cstdint>
#include <type_traits>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"

namespace torvane {

#define TORVANE_PARTICLE_STOP_BEHAVIOR_LIST(X) X(StopEmittingAndClear, 0) X(StopEmitting, 1)
TORVANE_ENUM(ParticleSystemStopBehavior, int32_t, TORVANE_PARTICLE_STOP_BEHAVIOR_LIST)

class ParticleSystem final : public Component {
  TORVANE_COMPONENT(ParticleSystem)

  // The modules are views of the system's settings, as the engine's are:
  // ps->main().duration = 2 changes the system. Settings may change at any
  // time; timing reads them when asked.
  template <bool Const>
  struct MainModuleView {
    template <class T> using R = std::conditional_t<Const, const T&, T&>;
    R<float> duration;
    R<bool> loop;
    R<float> startDelay;
    R<float> startLifetime;
    R<float> startSpeed;
    R<float> startSize;
    R<Color> startColor;
    R<float> simulationSpeed;
    R<bool> playOnAwake;
    R<int32_t> maxParticles;
  };
  template <bool Const>
  struct EmissionModuleView {
    template <class T> using R = std::conditional_t<Const, const T&, T&>;
    R<bool> enabled;
    R<float> rateOverTime;
  };
  template <bool Const>
  struct CollisionModuleView {
    template <class T> using R = std::conditional_t<Const, const T&, T&>;
    R<bool> enabled;
  };
  using MainModule = MainModuleView<false>;
  using EmissionModule = EmissionModuleView<false>;
  using CollisionModule = CollisionModuleView<false>;

  MainModule main() {
    return {m_fDuration,   m_bLoop,      m_fStartDelay,      m_fStartLifetime, m_fStartSpeed,
            m_fStartSize,  m_cStartColor, m_fSimulationSpeed, m_bPlayOnAwake,  m_iMaxParticles};
  }
  MainModuleView<true> main() const {
    return {m_fDuration,   m_bLoop,      m_fStartDelay,      m_fStartLifetime, m_fStartSpeed,
            m_fStartSize,  m_cStartColor, m_fSimulationSpeed, m_bPlayOnAwake,  m_iMaxParticles};
  }
  EmissionModule emission() { return {m_bEmissionEnabled, m_fRateOverTime}; }
  EmissionModuleView<true> emission() const { return {m_bEmissionEnabled, m_fRateOverTime}; }
  CollisionModule collision() { return {m_bCollisionEnabled}; }
  CollisionModuleView<true> collision() const { return {m_bCollisionEnabled}; }

  // Starts (or resumes after a pause) from the beginning of the cycle unless paused.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);

  bool isPlaying() const;
  bool isPaused() const { return m_bPlayed && m_bPaused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  bool isEmitting() const;
  // Seconds into the current cycle.
  float time() const;
  int particleCount() const;
  int playCount() const { return m_iPlayCount; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCallbacks() const override { return false; }

 private:
  template <class F> void ForSystems(bool withChildren, F&& f);
  float Elapsed() const;  // simulated seconds since Play, pauses left out
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void PauseSelf();
  void ClearSelf();

  float m_fDuration = 5.0f;
  bool m_bLoop = true;
  float m_fStartDelay = 0.0f;
  float m_fStartLifetime = 5.0f;
  float m_fStartSpeed = 5.0f;
  float m_fStartSize = 1.0f;
  Color m_cStartColor = Color::white();
  float m_fSimulationSpeed = 1.0f;
  bool m_bPlayOnAwake = true;
  int32_t m_iMaxParticles = 1000;
  bool m_bEmissionEnabled = true;
  float m_fRateOverTime = 10.0f;
  bool m_bCollisionEnabled = false;
  bool m_bPlayed = false;   // a run has started (its clock keeps running after Stop)
  bool m_bStopped = false;  // the run was stopped
  bool m_bPaused = false;
  float m_fAccumulated = 0.0f;  // simulated seconds before the last resume
  float m_fResumedAt = 0.0f;    // game time of the last Play or resume
  float m_fEmitEnd = Mathf::Infinity;     // simulated second at which Stop ended emission
  float m_fClearedAt = -Mathf::Infinity;  // simulated second of the last Clear
  // The run's timing, taken when it starts.
  float m_fRunDelay = 0.0f;
  float m_fRunDuration = 5.0f;
  bool m_bRunLoop = true;
  int m_iPlayCount = 0;
  static const RegisterComponent<ParticleSystem> s_Registration;
};

}  // namespace torvane
