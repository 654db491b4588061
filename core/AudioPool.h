#pragma once
// A pooled sound: each time it is taken (its object enabled) it plays one of
// its clips, picked at random, as a one-shot on its source. The impact
// sounds derive from it.

#include <vector>

#include "actors/PoolUnitBase.h"
#include "platform/AudioSource.h"
#include "platform/Template.h"

namespace torvane {

class AudioPool : public PoolUnitBase {
  TORVANE_COMPONENT(AudioPool)

  // The clips to pick from, as authored.
  std::vector<AssetPath> m_pAudioClipArray;
  Ref<AudioSource> m_pAudioSource;

  // The clips as loaded; a clip that could not be loaded is left out.
  const std::vector<AudioClipHandle>& AudioClips() const { return m_pAudioClips; }

 protected:
  void Awake() override;
  // The source plays only what the pool picks.
  void Start() override;
  void OnEnable() override;

 private:
  std::vector<AudioClipHandle> m_pAudioClips;
  static const RegisterComponent<AudioPool, PoolUnitBase> s_Registration;
};

}  // namespace torvane
