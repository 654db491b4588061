#pragma once
// Bombs and balls fired by skills and staffs, each a projectile with its own
// speed and hit:
//
//   TimeBomb    lands on anything, blasts 1.5 s later where it landed
//   AbsorbBomb  flies out, turns back half-way, pulls rivals in all along
//   PushBomb    bursts into a pushing blast on any hit
//   FireBall    a plain projectile, placed and turned at the shot
//   TrackBall   homes on the rival its owner aimed at
//   PinBall     bounces off ground and bullet blocks; every 0.2 s heals its
//               team and hurts rivals around it
//
// The time bomb and the pin ball take their values from their skill's
// definition, looked up once when the pool makes them.

#include <vector>

#include "combat/Projectile.h"
#include "content/ItemEnums.h"
#include "core/Clock.h"
#include "core/OptimizeGroup.h"
#include "match/MatchEnums.h"
#include "platform/ComponentRegistry.h"
#include "platform/ParticleSystem.h"

namespace torvane {

class Character;
class Magic;

// Shared by the skill projectiles: the skill's definition (null when the
// table has none), and the transform put at the projectile's position, turned
// from the world forward onto the direction.
const Magic* FindMagicDefinition(EMagic eMagic);
void PlaceOnDirection(Projectile& projectile, Vector3 vDirection);
// The base shot, then the kind's own speed and the placing above.
void ShotPlaced(Projectile& projectile, Role* pOwner, Vector3 vPosition, Vector3 vDirection, float fSpeed);

class TimeBomb : public Projectile {
  TORVANE_COMPONENT(TimeBomb)

  void OnNewGameObject() override;
  // Speed 30, fuse stopped, counted among its skill's live units of the
  // owner's team until it blasts or goes back unlanded.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // The blast at the landing point with the skill's attack; back to the pool.
  void OnImpact() override;
  // Leaves its skill's unit list however it goes back.
  void OnPush() override;
  // In flight: the fuse is stopped (elapsed, nothing to fire).
  bool Landed() const { return !(m_pFuseClock.IsElapsed() && m_pFuseClock.m_bFired); }

  float m_fExplosionRadius = 5.0f;
  Clock m_pFuseClock{1.5f};
  Vector3 m_vBombPosition;
  const Magic* m_pMagic = nullptr;

 protected:
  // Flies straight until any collider of the cast stops it, then waits for
  // the fuse.
  void Update() override;

 private:
  // Out of the skill's unit list of the owner's team.
  void LeaveUnitList();
  // The team it was counted under at the shot.
  ETeam m_eListedTeam = ETeam::None;
  static const RegisterComponent<TimeBomb, Projectile> s_Registration;
};

class AbsorbBomb : public Projectile {
  TORVANE_COMPONENT(AbsorbBomb)

  // Speed 5; the turn is due half-way through the lifetime.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  void PlayFlyAudio() override {}
  // It passes through everything.
  void OnImpact() override {}

  bool m_bReturned = false;
  float m_fReturnTime = 0.0f;
  OptimizeGroup m_pOptimizeGroup;

 protected:
  // The base flight, then the turn and the pull of every rival within 4.
  void Update() override;

 private:
  void Pull();
  // The rivals in reach this frame, copied off the match's shared lists.
  std::vector<Character*> m_pPulled;
  static const RegisterComponent<AbsorbBomb, Projectile> s_Registration;
};

class PushBomb : public Projectile {
  TORVANE_COMPONENT(PushBomb)

  // Speed 15.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // A push blast of 120 where it hit, whatever it hit.
  void OnImpact() override;

  float m_fExplosionRadius = 5.0f;
  OptimizeGroup m_pOptimizeGroup;

 private:
  static const RegisterComponent<PushBomb, Projectile> s_Registration;
};

class FireBall : public Projectile {
  TORVANE_COMPONENT(FireBall)

  // The base shot with the weapon's speed, placed and turned onto the direction.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;

 private:
  static const RegisterComponent<FireBall, Projectile> s_Registration;
};

class TrackBall : public Projectile {
  TORVANE_COMPONENT(TrackBall)

  // Speed 16; the target is the rival the owner aims at now, kept for good.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;

  Ref<ParticleSystem> m_pParticleSystem;
  Ref<Character> m_pTarget;

 protected:
  // Straight, no gravity, turned toward the target's hip by at most 4 rad/s.
  void Update() override;

 private:
  static const RegisterComponent<TrackBall, Projectile> s_Registration;
};

class PinBall : public Projectile {
  TORVANE_COMPONENT(PinBall)

  void OnNewGameObject() override;
  // Speed 10, placed and turned onto the direction.
  void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) override;
  // Bounces off ground and bullet blocks; anything else is passed through.
  void OnImpact() override;

  const Magic* m_pMagic = nullptr;
  float m_fNextTickTime = 0.0f;

 protected:
  // The base flight, then every 0.2 s the heal and hurt around it.
  void Update() override;

 private:
  void Tick();
  // The characters in reach this tick, copied off the match's shared lists.
  std::vector<Character*> m_pReached;
  static const RegisterComponent<PinBall, Projectile> s_Registration;
};

}  // namespace torvane
