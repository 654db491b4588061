#pragma once
// The blinding flash of a flash-bang. Placed where the flash-bang lies and
// cast once, it blinds every rival of the thrower, and the thrower itself,
// that stands strictly within 15 m with no ground between its head and the
// flash: for the skill's attack in seconds when it looks toward the flash
// (less than 90 degrees away), for 0.4 of that otherwise; rivals 1.75 times
// as long. A running blindness is kept as it is.
//
//   FlashExplosion* p = match->m_pFlashExplosionPool->Take(FlashExplosion::kLifeTime);
//   p->transform()->SetPosition(vAt);
//   p->CastDamage(pThrower);
//
// The unit then only plays its sound until its lifetime ends.

#include <vector>

#include "actors/PoolUnitBase.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class Magic;

class FlashExplosion : public PoolUnitBase {
  TORVANE_COMPONENT(FlashExplosion)

  // Seconds the flash stays for its sound after the cast.
  static constexpr float kLifeTime = 6.0f;

  // The base hook, then the flash-bang skill's definition.
  void OnNewGameObject() override;
  virtual void CastDamage(Character* pThrower);

  // The blind time in seconds for a character whose head is at vHead and
  // looks at vLookAt, of a flash at vFlash with the base time fBase.
  static float BlindSeconds(Vector3 vHead, Vector3 vLookAt, Vector3 vFlash, float fBase, bool bThrower);

  // Template setting: the bang.
  Ref<AudioSource> m_pAudioSource;
  // The flash-bang skill's definition; its attack is the base blind time.
  const Magic* m_pMagic = nullptr;

 private:
  // Who may see the flash this cast, copied off the match's shared lists.
  std::vector<Character*> m_pCandidates;
  std::vector<Character*> m_pInRange;
  static const RegisterComponent<FlashExplosion, PoolUnitBase> s_Registration;
};

}  // namespace torvane
