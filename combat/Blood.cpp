/*
 * Loads the splash's clips in Awake, gives the audio source one of them when the copy is new, then
 * starts and stops that source. The draw uses the loaded list, so Awake must run first.
 */
#include "combat/Blood.h"

#include "combat/ImpactAudio.h"

namespace torvane {

namespace {
constexpr float kAudioDelay = 0.15f;
}  // namespace

const RegisterComponent<Blood, PoolUnitBase> Blood::s_Registration{{
    {"m_pAudioClipArray", &Blood::m_pAudioClipArray},
    {"m_pAudioSource", &Blood::m_pAudioSource},
}};

void Blood::Awake() {
  PoolUnitBase::Awake();
  m_pAudioClips = LoadAudioClips(m_pAudioClipArray);
}

void Blood::OnNewGameObject() {
  SetDrawnAudioClip(m_pAudioSource.Get(), m_pAudioClips);
}

void Blood::PlayAudio() {
  if (m_pAudioSource) m_pAudioSource->PlayDelayed(kAudioDelay);
}

void Blood::OnPush() {
  if (m_pAudioSource) m_pAudioSource->Stop();
}

}  // namespace torvane
