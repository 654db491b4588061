/*
 * Loads sets of clips and sets or plays random ones on an AudioSource. Clips that failed to load
 * are left out of the list, and the draw functions do nothing for a null source or an empty list.
 */
#include "combat/ImpactAudio.h"

#include "platform/Random.h"

namespace torvane {

const RegisterComponent<ImpactAudio, AudioPool> ImpactAudio::s_Registration{{}};

std::vector<AudioClipHandle> LoadAudioClips(const std::vector<AssetPath>& pPaths) {
  std::vector<AudioClipHandle> pClips;
  for (AudioClipHandle& pClip : AudioClip::LoadAll(pPaths))
    if (pClip) pClips.push_back(std::move(pClip));
  return pClips;
}

void SetDrawnAudioClip(AudioSource* pSource, const std::vector<AudioClipHandle>& pClips) {
  if (!pSource || pClips.empty()) return;
  const int iIndex = Random::Range(0, static_cast<int>(pClips.size()));
  pSource->SetClip(pClips[static_cast<size_t>(iIndex)]);
}

void PlayDrawnAudioClip(AudioSource* pSource, const std::vector<AudioClipHandle>& pClips, int32_t& iLastIndex) {
  if (!pSource || pClips.empty()) return;
  const int32_t iIndex = Random::Range(0, static_cast<int>(pClips.size()));
  // A repeated draw keeps the clip already set, so the caller's iLastIndex has to start outside
  // the list, such as at -1.
  if (iIndex != iLastIndex) {
    pSource->SetClip(pClips[static_cast<size_t>(iIndex)]);
    iLastIndex = iIndex;
  }
  pSource->Play();
}

}  // namespace torvane
