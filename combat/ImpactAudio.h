#pragma once
// The pooled sound of an impact: an AudioPool that plays one of its clips
// whenever it is taken. Beside it, the clip helpers of the projectiles and
// effects that pick their sound once per pooled copy.

#include <cstdint>
#include <vector>

#include "core/AudioPool.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Template.h"

namespace torvane {

class ImpactAudio : public AudioPool {
  TORVANE_COMPONENT(ImpactAudio)

 private:
  static const RegisterComponent<ImpactAudio, AudioPool> s_Registration;
};

// The authored clips as loaded; a clip that could not be loaded is left out.
std::vector<AudioClipHandle> LoadAudioClips(const std::vector<AssetPath>& pPaths);
// Gives the source one clip drawn uniformly from the list; nothing without
// a source or with an empty list.
void SetDrawnAudioClip(AudioSource* pSource, const std::vector<AudioClipHandle>& pClips);
// Plays one clip drawn uniformly from the list, set on the source only when
// the draw differs from iLastIndex (which then remembers it); nothing without
// a source or with an empty list.
void PlayDrawnAudioClip(AudioSource* pSource, const std::vector<AudioClipHandle>& pClips, int32_t& iLastIndex);

}  // namespace torvane
