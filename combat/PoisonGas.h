#pragma once
// A cloud of poison gas: a pooled damaging unit that stands in the match's
// set of live damaging objects while it lasts and ticks every 0.5 s. Each
// tick gathers the owner's rivals around the cloud; it does them no harm.

#include <cstdint>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "core/OptimizeGroup.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Character;

class PoisonGas : public PoolUnitBase {
  TORVANE_COMPONENT(PoisonGas)

  // Starts the cloud for its owner: the tick counts from now, the cloud
  // joins the match's damaging units and shows.
  void CastDamage(Character* pOwner);
  // Particles at the nearest level; the sound only near the camera, a new
  // clip set only when the draw differs from the last one.
  void PlayEffect();

  // Template settings.
  OptimizeGroup m_pOptimizeGroup;
  std::vector<AssetPath> m_pExplosionSounds;
  Ref<AudioSource> m_pAudioSource;
  Ref<Character> m_pOwner;
  float m_fLastTickTime = 0.0f;
  int32_t m_iLastSoundIndex = -1;

 protected:
  void Awake() override;
  // Leaves the damaging units and its pool at its collect time; ticks.
  void Update() override;
  // A cloud destroyed while it lasts leaves the damaging units too.
  void OnDestroy() override;

 private:
  std::vector<AudioClipHandle> m_pExplosionClips;
  static const RegisterComponent<PoisonGas, PoolUnitBase> s_Registration;
};

}  // namespace torvane
