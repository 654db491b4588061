#pragma once
// A spent cartridge thrown from a gun: a pooled unit the gun takes for one
// second, places at its ejection point and throws with Play. It spins while
// it falls and sounds once when it lands, after a short random delay.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "core/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class AudioClip;
class AudioSource;
class Rigidbody;

class Casing : public PoolUnitBase {
  TORVANE_COMPONENT(Casing)

  // Throws the casing from where it stands: the landing sound is timed,
  // the body stopped and placed, then spun and pushed along its own axes.
  void Play();

  // Ejection force along the casing's own x (sideways), y (up) and z
  // (forward) axes, each drawn from its range.
  float minimumXForce = 0.0f;
  float maximumXForce = 0.0f;
  float minimumYForce = 0.0f;
  float maximumYForce = 0.0f;
  float minimumZForce = 0.0f;
  float maximumZForce = 0.0f;
  // Range of each component of the ejection torque.
  float minimumRotation = 0.0f;
  float maximumRotation = 0.0f;
  // Landing sounds; the template gives at least one.
  std::vector<std::shared_ptr<const AudioClip>> casingSounds;
  Ref<AudioSource> audioSource;
  // Spin in degrees per second.
  float speed = 2500.0f;
  Ref<Rigidbody> m_pRigidbody;
  // The clip last put on the audio source; -1 before the first.
  int32_t m_iLastSoundIndex = -1;
  // From the ejection to the landing sound.
  Clock m_pSoundClock{0.0f};

 protected:
  void Awake() override;
  // Back to the pool on time; otherwise spins and plays the landing sound
  // once its delay has run out.
  void Update() override;

 private:
  std::vector<AssetPath> m_pCasingSoundPaths;

  static const RegisterComponent<Casing, PoolUnitBase> s_Registration;
};

}  // namespace torvane
