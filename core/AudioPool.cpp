/*
 * Loads the authored clips when the component awakes and plays a random one of them each time the
 * object is enabled.
 */
#include "core/AudioPool.h"

#include "platform/Random.h"

namespace torvane {

const RegisterComponent<AudioPool, PoolUnitBase> AudioPool::s_Registration{{
    {"m_pAudioClipArray", &AudioPool::m_pAudioClipArray},
    {"m_pAudioSource", &AudioPool::m_pAudioSource},
}};

void AudioPool::Awake() {
  PoolUnitBase::Awake();
  m_pAudioClips.clear();
  // Dropping empty handles here lets OnEnable play any entry it picks without testing it; the
  // clear before it keeps a repeated Awake from doubling the list.
  for (AudioClipHandle& pClip : AudioClip::LoadAll(m_pAudioClipArray))
    if (pClip) m_pAudioClips.push_back(std::move(pClip));
}

void AudioPool::Start() {
  if (m_pAudioSource) m_pAudioSource->SetPlayOnAwake(false);
}

void AudioPool::OnEnable() {
  // Content may leave the list empty or the source unset: then nothing sounds.
  if (!m_pAudioSource || m_pAudioClips.empty()) return;
  const int iIndex = Random::Range(0, static_cast<int>(m_pAudioClips.size()));
  m_pAudioSource->PlayOneShot(m_pAudioClips[static_cast<size_t>(iIndex)]);
}

}  // namespace torvane
