#pragma once
// A blood splash where a body is hit, with its sound; a pooled effect that
// plays for its pool lifetime. The sound is chosen once per copy, not per hit.

#include <vector>

#include "actors/PoolUnitBase.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Blood : public PoolUnitBase {
  TORVANE_COMPONENT(Blood)

  // A new copy draws its clip from the array; it keeps it for its life.
  void OnNewGameObject() override;
  // Back in the pool: the sound stops.
  void OnPush() override;
  // The splash's sound, 0.15 s after the hit.
  void PlayAudio();

  // Template settings.
  std::vector<AssetPath> m_pAudioClipArray;
  Ref<AudioSource> m_pAudioSource;

 protected:
  // Loads the clips.
  void Awake() override;

 private:
  std::vector<AudioClipHandle> m_pAudioClips;
  static const RegisterComponent<Blood, PoolUnitBase> s_Registration;
};

}  // namespace torvane
