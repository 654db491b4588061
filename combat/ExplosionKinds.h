#pragma once
// Blasts that change one step of the plain explosion: the caster's own blast
// (rivals and the caster only, healed for its kills), the push bomb's (throws
// what it hits away, silent) and the absorb bomb's (pulls what it hits in,
// shows nothing); and the scene's bomb, a unit with no behaviour of its own.

#include "actors/Unit.h"
#include "combat/Explosion.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class SelfExplosion : public Explosion {
  TORVANE_COMPONENT(SelfExplosion)

  // The owner's mates are spared; the owner takes ten times its share. When
  // the blast kills anyone else, the owner drops to 1 health and is healed
  // over 5 s by a third of its maximum per kill (at most the whole of it).
  void CastDamage(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius) override;

 private:
  static const RegisterComponent<SelfExplosion, Explosion> s_Registration;
};

class PushBombHit : public Explosion {
  TORVANE_COMPONENT(PushBombHit)

 protected:
  // The view test and the particles; no sound.
  void PlayEffect() override;
  // Throws the body (the character on foot, or the animal it rides) away
  // along the knock; a vehicle's driver is not moved.
  void OnCharacterHit(Character* pCharacter, Vector3 vKnock) override;

 private:
  static const RegisterComponent<PushBombHit, Explosion> s_Registration;
};

class AbsorbBombHit : public Explosion {
  TORVANE_COMPONENT(AbsorbBombHit)

 protected:
  void PlayEffect() override {}
  // Pulls the character itself (not its mount) towards the centre.
  void OnCharacterHit(Character* pCharacter, Vector3 vKnock) override;

 private:
  static const RegisterComponent<AbsorbBombHit, Explosion> s_Registration;
};

class Bomb : public Unit {
  TORVANE_COMPONENT(Bomb)

 private:
  static const RegisterComponent<Bomb, Unit> s_Registration;
};

}  // namespace torvane
