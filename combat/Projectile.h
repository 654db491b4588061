#pragma once
// The pooled base of everything a weapon or a skill fires that then flies by
// itself: bullets, beams, flame streams, arrows, rockets and skill bolts.
//
//   Projectile* p = match->m_pBulletPool->Take(fLifeTime);  // sets the collect time
//   p->transform()->SetPositionAndRotation(muzzle, rotation);
//   p->Shot(pShooter, muzzle, direction);
//
// From then on it moves once per frame, casts a line along the step it just
// made and, on a hit, calls OnImpact, which dispatches by the layer of the
// collider hit. Kinds override the speed in Shot, the step, OnImpact and the
// impact effect. A projectile that goes back to its pool ends its step there.
//
// Shooter and weapon are Refs read anew at each use: a weapon gone by the
// time of the impact counts as an attack of 0.

#include <cstdint>
#include <vector>

#include "actors/PoolUnitBase.h"
#include "platform/AudioSource.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Template.h"

namespace torvane {

class Character;
class Item;
class Role;

class Projectile : public PoolUnitBase {
  TORVANE_COMPONENT(Projectile)

  // ---- Virtuals, in the order kinds know them ----------------------------
  // A new copy from the pool: draws its fly-by clip, kept for its life.
  void OnNewGameObject() override;
  // Back in the pool: nothing here; bullet kinds clear their trails.
  void OnPush() override {}
  // Arms the projectile: shooter, the shooter's active item, the item's bolt
  // speed (0 without an item), position and direction. Neither moves the
  // transform nor starts a sound.
  virtual void Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection);
  // The projectile's sound after 0.1 s, for a shot that passes the player.
  virtual void PlayFlyAudio();
  // The line cast of the step hit m_vRaycastHit.
  virtual void OnImpact();

  // The attack of the weapon now; 0 once the weapon is gone.
  float WeaponAttack() const;
  // The shooter is the local player.
  bool IsOwnerLocalPlayer() const;

  Ref<Role> m_pOwner;
  Ref<Item> m_pItem;
  // World units per second along the direction.
  float m_fSpeed = 0.0f;
  Vector3 m_vPosition;
  // Normally unit length; its vertical part falls by m_fSpeedY per second.
  Vector3 m_vDirection;
  RaycastHit m_vRaycastHit;
  // Template settings: the sound, the fly-by clips to draw from and the fall
  // of the direction per second (0 flies straight). [Limit: >= 0]
  Ref<AudioSource> m_pAudioSource;
  std::vector<AssetPath> m_pAudioClipArray;
  float m_fSpeedY = 0.0f;
  // The mask of the sweep of swept kinds.
  int32_t m_iCastLayerMask = 0;

 protected:
  // Which row of the layer dispatch a hit fell in, once its shared effect is
  // done: it flies on; it is done with (enemy block, shield, vehicle, prop);
  // it hit a character (the base hit is done); it hit the ground.
  enum class EImpactRow { FlyOn, Done, Character, Ground };
  struct ImpactResult {
    EImpactRow eRow = EImpactRow::FlyOn;
    Character* pCharacter = nullptr;
  };

  // Loads the fly-by clips.
  void Awake() override;
  // Collect check, move, gravity, line cast, first hit only.
  void Update() override;
  // The line cast of a step from vFrom to m_vPosition; a hit goes to OnImpact.
  void CastStep(Vector3 vFrom);
  // Kind 3 for a surface (ground, vehicle, prop, bullet block), 4 for a shield.
  virtual void ShowImpactEffect(int32_t iKind);

  // The rows of the dispatch by the layer hit, in the table's order; only
  // what follows a character or a ground hit is left to the caller.
  ImpactResult DispatchByLayer();
  // Whether an impact at the projectile's position shows: within 60 degrees
  // of the camera's forward, and near the camera unless the local player
  // shot. Gives the squared distance from the camera.
  bool ImpactShown(float& fSqrDistance) const;

  // Impact kinds: a surface (ground, vehicle, prop, bullet block), a shield.
  static constexpr int32_t kSurfaceKind = 3;
  static constexpr int32_t kShieldKind = 4;

  // The fly-by clips as loaded; a clip that failed to load is left out.
  std::vector<AudioClipHandle> m_pAudioClips;

 private:
  static const RegisterComponent<Projectile, PoolUnitBase> s_Registration;
};

}  // namespace torvane
