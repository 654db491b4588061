#pragma once
// A pooled blast: it damages every character and vehicle in a sphere at
// once, pushes the characters it damages outwards (and throws the ragdolls
// of those it kills), and shows particles and a sound only where the camera
// can see them.
//
//   Explosion* p = match->m_pExplosionPool->Take(3.0f);  // the caller picks the lifetime
//   p->transform()->SetPosition(vCenter);
//   p->CastDamage(pOwner, vCenter, fDamage, fRadius);    // once
//
// The blast itself happens inside CastDamage; the effect then plays until
// the lifetime ends and the pooled unit's step returns it. A blast far from
// the camera and out of its view returns to its pool inside CastDamage.
// Kinds change one step each: who is considered (the self-explosion), what a
// hit character feels besides the damage (push and pull), and the effect.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "core/OptimizeGroup.h"
#include "platform/AnimationEvent.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Character;
class Collider;

class Explosion : public PoolUnitBase {
  TORVANE_COMPONENT(Explosion)

  // At most this many colliders are seen by one blast; the rest in range are not.
  static constexpr size_t kOverlapCapacity = 10;
  // A character's push per metre from the centre at full share.
  static constexpr float kKnockPerMetre = 15000.0f;

  // The blast at vCenter of fRadius metres: fDamage at the centre, falling
  // off to 0 at the rim (unless the template ignores distance), credited to
  // pOwner (may be null). The caller has placed the transform at vCenter. A
  // radius of 0 or less damages nothing; the effect still plays.
  virtual void CastDamage(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius);
  // A sound and the nearest particle level with no view test, for animation
  // and scene events; nothing else calls it.
  void ShowEventEffect();

  // Template settings: particle levels by squared camera distance, the blast
  // sounds and their source, and full damage and push over the whole radius.
  OptimizeGroup m_pOptimizeGroup;
  std::vector<AssetPath> m_pExplosionSounds;
  Ref<AudioSource> m_pAudioSource;
  bool m_bIgnoreDistanceAttenuation = false;
  // Who caused the last blast, and its centre; kept until the next cast.
  Ref<Character> m_pOwner;
  Vector3 m_vPosition;
  // Clip last set on the source; -1 before the first sound.
  int32_t m_iLastSoundIndex = -1;
  // Written by each blast's overlap query, read only inside that blast.
  std::array<Collider*, kOverlapCapacity> m_pOverlapColliderArray{};

 protected:
  // Which characters a blast considers and what it deals them.
  enum class EBlastKind { Plain, Self };

  void Awake() override;
  // The view test, particles and sound; returns the blast to its pool at
  // once when it is far, not the local player's and out of view.
  virtual void PlayEffect();
  // Once for every character damaged, after its damage, before its hit
  // effect; knock points away from the centre. Nothing here.
  virtual void OnCharacterHit(Character* /*pCharacter*/, Vector3 /*vKnock*/) {}

  // Damages what the overlap finds (one hit per collider returned) and
  // gives the number of characters other than the owner dead after their hit.
  int32_t Blast(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius, EBlastKind eKind);
  // Steps one to three of the effect: false when the blast went back to its
  // pool instead of showing.
  bool ShowIfSeen();
  // One clip drawn from the blast sounds, set only when the draw changes.
  void PlayBlastSound();

 private:
  std::vector<AudioClipHandle> m_pExplosionClips;
  static const RegisterComponent<Explosion, PoolUnitBase> s_Registration;
  static const RegisterAnimationEvents<Explosion> s_AnimationEvents;
};

}  // namespace torvane
