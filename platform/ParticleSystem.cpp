/*
 * Models a particle system by its clock alone: no particle is stored, and counts and states are
 * worked out from the elapsed run time when asked for. Play, Stop, Pause and Clear go through
 * ForSystems to the Self methods, which only record moments on that clock.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace torvane {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
  if (!withChildren) {
    if (gameObject()->activeInHierarchy()) f(*this);
    return;
  }
  // Reused: effects play many times a frame. f only plays or stops one
  // system, so no call comes back in while the list is in use.
  static std::vector<ParticleSystem*> s_pSystems;
  s_pSystems.clear();
  GetComponentsInChildren<ParticleSystem>(s_pSystems, false);
  for (ParticleSystem* s : s_pSystems) f(*s);
}

// The clock is the time saved at the last pause or start plus the scaled time since. With 2 saved,
// 3 seconds gone and a speed of 2 it reads 8; a negative speed counts as 0.
float ParticleSystem::Elapsed() const {
  if (!m_bPlayed) return 0.0f;
  if (m_bPaused) return m_fAccumulated;
  return m_fAccumulated + (Time::time() - m_fResumedAt) * std::max(0.0f, m_fSimulationSpeed);
}

void ParticleSystem::PlaySelf() {
  // A paused run goes on from its saved time, whereas any other start sets the clock back to zero.
  if (m_bPlayed && m_bPaused && !m_bStopped) {
    m_bPaused = false;
    m_fResumedAt = Time::time();
    return;
  }
  if (isPlaying()) return;
  m_bPlayed = true;
  m_bStopped = false;
  m_bPaused = false;
  m_fAccumulated = 0.0f;
  m_fResumedAt = Time::time();
  m_fEmitEnd = Mathf::Infinity;
  m_fClearedAt = -Mathf::Infinity;
  // Delay, duration and loop are copied for this run, so later changes to the settings wait for
  // the next start.
  m_fRunDelay = std::max(0.0f, m_fStartDelay);
  m_fRunDuration = std::max(0.0f, m_fDuration);
  m_bRunLoop = m_bLoop;
  ++m_iPlayCount;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (!m_bPlayed) return;
  const float e = Elapsed();
  // A second stop must not move the end of emission, as particles already out are counted from it.
  if (!m_bStopped) m_fEmitEnd = std::min(m_fEmitEnd, e);
  m_bStopped = true;
  if (m_bPaused) {
    // A stopped system's particles age again.
    m_fAccumulated = e;
    m_fResumedAt = Time::time();
    m_bPaused = false;
  }
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) m_fClearedAt = e;
}

void ParticleSystem::PauseSelf() {
  if (!isPlaying()) return;
  // Has to come before the flag is set, because Elapsed returns the old saved value once the
  // system is paused.
  m_fAccumulated = Elapsed();
  m_bPaused = true;
}

void ParticleSystem::ClearSelf() {
  if (m_bPlayed) m_fClearedAt = Elapsed();
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  ForSystems(withChildren, [stopBehavior](ParticleSystem& s) { s.StopSelf(stopBehavior); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& s) { s.PauseSelf(); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& s) { s.ClearSelf(); });
}

bool ParticleSystem::isPlaying() const {
  if (!m_bPlayed || m_bStopped || m_bPaused) return false;
  return m_bRunLoop || Elapsed() < m_fRunDelay + m_fRunDuration;
}

bool ParticleSystem::isEmitting() const {
  if (!isPlaying() || !m_bEmissionEnabled) return false;
  const float e = Elapsed();
  return e >= m_fRunDelay && e < m_fEmitEnd;
}

// With a duration of 2 and 5 seconds past the delay, a loop reads 1 and a single run stays at 2.
float ParticleSystem::time() const {
  const float t = std::max(0.0f, Elapsed() - m_fRunDelay);
  if (m_fRunDuration <= 0.0f) return 0.0f;
  return m_bRunLoop ? std::fmod(t, m_fRunDuration) : std::min(t, m_fRunDuration);
}

// Counts what was emitted in the window still alive. At rate 10, lifetime 5 and a single run of 6
// without delay, time 8 leaves the window 3 to 6, so 30 particles, capped by the maximum.
int ParticleSystem::particleCount() const {
  if (!m_bPlayed || !m_bEmissionEnabled || m_fRateOverTime <= 0.0f) return 0;
  const float e = Elapsed();
  const float emitStop = std::min(m_fEmitEnd, m_bRunLoop ? Mathf::Infinity : m_fRunDelay + m_fRunDuration);
  const float lo = std::max({m_fRunDelay, e - m_fStartLifetime, m_fClearedAt});
  const float hi = std::min(e, emitStop);
  if (!(hi > lo)) return 0;
  const float n = std::floor(m_fRateOverTime * (hi - lo));
  return static_cast<int>(std::min(n, static_cast<float>(std::max(0, m_iMaxParticles))));
}

void ParticleSystem::OnEnable() {
  if (m_bPlayOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
  // Forgetting the run makes the clock and the count read 0, and the next enable starts afresh.
  m_bPlayed = false;
  m_bStopped = false;
  m_bPaused = false;
}

const RegisterComponent<ParticleSystem> ParticleSystem::s_Registration{{
    {"duration", &ParticleSystem::m_fDuration},
    {"loop", &ParticleSystem::m_bLoop},
    {"startDelay", &ParticleSystem::m_fStartDelay},
    {"startLifetime", &ParticleSystem::m_fStartLifetime},
    {"startSpeed", &ParticleSystem::m_fStartSpeed},
    {"startSize", &ParticleSystem::m_fStartSize},
    {"startColor", &ParticleSystem::m_cStartColor},
    {"simulationSpeed", &ParticleSystem::m_fSimulationSpeed},
    {"playOnAwake", &ParticleSystem::m_bPlayOnAwake},
    {"maxParticles", &ParticleSystem::m_iMaxParticles},
    {"emissionEnabled", &ParticleSystem::m_bEmissionEnabled},
    {"rateOverTime", &ParticleSystem::m_fRateOverTime},
    {"collisionEnabled", &ParticleSystem::m_bCollisionEnabled},
}};

}  // namespace torvane
