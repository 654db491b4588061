/*
 * Decides what each skill bolt does to the thing it strikes. Shot goes through ShotPlaced with a
 * speed for each bolt. OnImpact, except the shield bolt's, sorts the struck collider into a row
 * with Classify and acts on that row: a return leaves the projectile in flight, while a break
 * leads to the Collect at the end. Team tests go through the owner reference, which may be gone by
 * the time of the hit. Buffs come from the match's pools, and both the pool and what it hands out
 * are tested for null.
 */
#include "combat/SkillBolts.h"

#include "actors/Character.h"
#include "actors/Prop.h"
#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/BulletBlock.h"
#include "combat/Buffs.h"
#include "combat/HealBuff.h"
#include "combat/Magic.h"
#include "combat/ParticlePoolUnit.h"
#include "combat/Shield.h"
#include "combat/SkillBombs.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

constexpr float kKnifeSpeed = 15.0f;
constexpr float kRopeSpeed = 15.0f;
constexpr float kShieldBoltSpeed = 15.0f;
constexpr float kDaggerSpeed = 20.0f;
constexpr float kHealBallSpeed = 20.0f;
constexpr float kStunSeconds = 4.5f;
constexpr float kFlashSeconds = 3.0f;
// The rope's landing on the ground: a drop from 2 m up, 0.15 m further on,
// reaching 0.5 m below the hit.
constexpr float kRopeAhead = 0.15f;
constexpr float kRopeRise = 2.0f;
constexpr float kRopeDrop = 2.5f;
constexpr float kShieldImpactSeconds = 2.0f;
constexpr float kShieldRadius = 7.0f;
constexpr float kShieldBuffSeconds = 3.0f;
constexpr float kPoisonSeconds = 10.0f;
constexpr float kVehicleOrPropFactor = 0.2f;
constexpr float kRagdollForceDelay = 0.05f;
// At this pace the heal ball's 20 ticks fill its 5 s, and the sacred ball's 3 ticks take 0.75 s of
// its 1 s.
constexpr float kHealInterval = 0.25f;

// The row of the layer tables a hit falls in: the first mask that matches.
enum class ERow { None, BulletBlock, Item, Character, Ground, Vehicle, Prop, Other };

struct Hit {
  ERow eRow = ERow::None;
  int32_t iLayer = 0;
  Collider* pCollider = nullptr;
  GameObject* pRoot = nullptr;
};

// The masks are tested in order, so a layer found in two of them takes the earlier row: one in
// both the item and the ground mask would count as Item. If the collider is gone the row is None
// and the pointers stay null, so pCollider and pRoot may be used only in the other rows.
Hit Classify(const RaycastHit& raycastHit) {
  Hit hit;
  hit.pCollider = raycastHit.collider.Get();
  if (!hit.pCollider) return hit;
  hit.iLayer = hit.pCollider->gameObject()->layer();
  // A hit may land on a child collider, while Character, Vehicle and Prop are looked up on the
  // root.
  hit.pRoot = hit.pCollider->transform()->root()->gameObject();
  // The masks hold one bit per layer: layer 9 gives 1 << 9 = 512.
  const int32_t iBit = 1 << hit.iLayer;
  if (iBit & StaticInfo::BulletBlockLayerMask)
    hit.eRow = ERow::BulletBlock;
  else if (iBit & StaticInfo::ItemLayerMask)
    hit.eRow = ERow::Item;
  else if (iBit & StaticInfo::CharacterLayerMask)
    hit.eRow = ERow::Character;
  else if (iBit & StaticInfo::GroundMask)
    hit.eRow = ERow::Ground;
  else if (iBit & StaticInfo::VehicleLayerMask)
    hit.eRow = ERow::Vehicle;
  else if (iBit & StaticInfo::PropLayerMask)
    hit.eRow = ERow::Prop;
  else
    hit.eRow = ERow::Other;
  return hit;
}

// With the owner gone the team is None: the shot then passes blocks of team None and takes the
// other teams for rivals.
ETeam OwnerTeam(const Projectile& projectile) {
  const Role* pOwner = projectile.m_pOwner.Get();
  return pOwner ? pOwner->m_eTeam : ETeam::None;
}

// Compares ids, not pointers. When there is an owner, pCharacter is read without a test, so
// callers rule out null first.
bool IsOwner(const Projectile& projectile, const Character* pCharacter) {
  const Role* pOwner = projectile.m_pOwner.Get();
  return pOwner && pCharacter->m_iId == pOwner->m_iId;
}

// A bullet block of the owner's team lets the shot through.
bool OwnBlock(const Projectile& projectile, const Hit& hit) {
  const BulletBlock* pBlock = hit.pCollider->GetComponent<BulletBlock>();
  return pBlock && pBlock->m_eTeam == OwnerTeam(projectile);
}

// A shield held by a rival of the owner, or none.
Shield* RivalShield(const Projectile& projectile, const Hit& hit) {
  Shield* pShield = hit.pCollider->GetComponent<Shield>();
  const Role* pShieldOwner = pShield ? pShield->m_pOwner.Get() : nullptr;
  // A shield without a wearer counts as none, like one worn on the owner's side; the callers then
  // let the shot fly on.
  return pShieldOwner && pShieldOwner->m_eTeam != OwnerTeam(projectile) ? pShield : nullptr;
}

// Damage, hit effect and, on death, the ragdoll push (by fPushAttack).
void HitCharacter(Projectile& projectile, Character& target, const Hit& hit, float fDamage, float fPushAttack,
                  Vector3 vForward) {
  Role* pOwner = projectile.m_pOwner.Get();
  // BeHit must run first: the effect needs its head result, and IsDie below must see the damage
  // already taken.
  const bool bHead = target.BeHit(pOwner, fDamage, hit.iLayer);
  const bool bLocal = projectile.IsOwnerLocalPlayer();
  const Vector3 vPoint = projectile.m_vRaycastHit.point;
  // The shooter's own player gets the effect even for a target out of sight; the ragdoll push
  // below needs a visible target whoever fired.
  if (bLocal || target.m_bIsVisable) target.BeHitEffect(projectile.m_pItem.Get(), bLocal, vPoint, vForward, bHead);
  if (target.IsDie() && target.m_bIsVisable) {
    // The push has its own attack value: the dagger hurts by its magic's attack but pushes by the
    // weapon's.
    const float fPush = GameUtility::DeathImpactForce(hit.iLayer, fPushAttack);
    target.RagdollMuscleAddForce(hit.pCollider->transform(), vForward * fPush, vPoint, kRagdollForceDelay);
  }
}

// A fifth of the weapon attack to the vehicle or prop at the root.
void HitVehicleOrProp(Projectile& projectile, const Hit& hit) {
  // A weapon attack of 50 takes 10. No team is compared, so vehicles and props of the owner's side
  // are hurt as well.
  const float fDamage = projectile.WeaponAttack() * kVehicleOrPropFactor;
  if (hit.eRow == ERow::Vehicle) {
    if (Vehicle* pVehicle = hit.pRoot->GetComponent<Vehicle>()) pVehicle->BeHit(fDamage);
  } else if (Prop* pProp = hit.pRoot->GetComponent<Prop>()) {
    pProp->BeHit(projectile.m_pOwner.Get(), fDamage);
  }
}

}  // namespace

const RegisterComponent<StunKnife, Projectile> StunKnife::s_Registration{{}};
const RegisterComponent<RopeBolt, Projectile> RopeBolt::s_Registration{{}};
const RegisterComponent<ShieldBolt, Projectile> ShieldBolt::s_Registration{{}};
const RegisterComponent<PoisonedDagger, Projectile> PoisonedDagger::s_Registration{{}};
const RegisterComponent<HealBall, Projectile> HealBall::s_Registration{{}};
const RegisterComponent<SacreBall, HealBall> SacreBall::s_Registration{{}};

// ---- Stun knife ------------------------------------------------------------------

void StunKnife::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kKnifeSpeed);
}

void StunKnife::OnImpact() {
  const Hit hit = Classify(m_vRaycastHit);
  switch (hit.eRow) {
    case ERow::BulletBlock:
      // Returning without Collect is what lets the knife fly on through its own side's block.
      if (OwnBlock(*this, hit)) return;
      ShowImpactEffect(kSurfaceKind);
      break;
    case ERow::Character: {
      Character* pTarget = hit.pRoot->GetComponent<Character>();
      if (pTarget && !IsOwner(*this, pTarget) && pTarget->m_eTeam != OwnerTeam(*this) &&
          !pTarget->m_pInvincibleClock.IsRunning() && !pTarget->IsDie())
        pTarget->Stun(kStunSeconds);
      // Reached for every character, stunned or not, so one knife can stun several rivals in a
      // row.
      return;
    }
    // Items stop the knife whichever side they belong to, and a shield among them takes no Block.
    case ERow::Item:
    case ERow::Ground:
    case ERow::Vehicle:
    case ERow::Prop: break;
    case ERow::None:
    case ERow::Other: return;
  }
  Collect();
}

// ---- Rope bolt -------------------------------------------------------------------

void RopeBolt::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kRopeSpeed);
}

void RopeBolt::OnImpact() {
  const Hit hit = Classify(m_vRaycastHit);
  Vector3 vLanding = m_vRaycastHit.point;
  switch (hit.eRow) {
    case ERow::Character: {
      const Character* pTarget = hit.pRoot->GetComponent<Character>();
      // Anyone but the owner will do as a landing place, ally or rival; bullet blocks are flown
      // through whatever their team.
      if (!pTarget || IsOwner(*this, pTarget)) return;
      break;
    }
    case ERow::Ground: {
      // Onto the ground just past the hit, so a slope is landed on, not in.
      Vector3 vAlong = m_vDirection.normalized();
      // Flattened after normalizing, so a steep shot steps less far ahead: direction (0, -0.8,
      // 0.6) gives 0.6 * 0.15 = 0.09 m.
      vAlong.y = 0.0f;
      RaycastHit drop;
      // If the drop meets no ground, the hit point itself stays the landing.
      if (Physics::Raycast(m_vRaycastHit.point + vAlong * kRopeAhead + StaticInfo::m_vUp * kRopeRise,
                           StaticInfo::m_vDown, drop, kRopeDrop, StaticInfo::GroundLayerMask))
        vLanding = drop.point;
      break;
    }
    case ERow::Item:
    case ERow::Vehicle:
    case ERow::Prop: break;
    case ERow::None:
    case ERow::BulletBlock:
    case ERow::Other: return;
  }
  // Done before Collect, while the bolt still holds its owner.
  MoveOwnerTo(vLanding);
  Collect();
}

void RopeBolt::MoveOwnerTo(Vector3 vPoint) {
  // The owner is moved even when there is no match or flash pool; only the flash needs them.
  if (Role* pOwner = m_pOwner.Get()) pOwner->DrivableOrSelfSetPos(vPoint);
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pFlashBackPool) return;
  if (ParticlePoolUnit* pFlash = pMatch->m_pFlashBackPool->Take(kFlashSeconds))
    pFlash->transform()->SetLocalPosition(vPoint);
}

// ---- Shield bolt -----------------------------------------------------------------

void ShieldBolt::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kShieldBoltSpeed);
}

// No Classify here, since the kind of collider makes no difference. The effect and the range are
// centred on m_vPosition, the bolt's own position, not on the ray's hit point.
void ShieldBolt::OnImpact() {
  Match* pMatch = Match::Instance;
  Role* pOwner = m_pOwner.Get();
  if (pMatch && pMatch->m_pShieldBoltImpactPool)
    if (ParticlePoolUnit* pImpact = pMatch->m_pShieldBoltImpactPool->Take(kShieldImpactSeconds))
      pImpact->transform()->SetLocalPosition(m_vPosition);
  if (pMatch && pOwner && pMatch->m_pShieldBuffPool) {
    const std::vector<Character*>& pMates = pMatch->RefreshUsableCharacterList(pOwner->m_eTeam, true, true);
    MatchBase::GetRangeUnit(m_vPosition, pMates, kShieldRadius, pMatch->m_pCacheCharacterList);
    // A buff's cast may query the match again.
    m_pShielded.assign(pMatch->m_pCacheCharacterList.begin(), pMatch->m_pCacheCharacterList.end());
    const bool bLocal = IsOwnerLocalPlayer();
    for (Character* pMate : m_pShielded) {
      // A mate already shielded is passed over, so a second bolt does not renew the buff.
      if (pMate->m_pPlayingBuffHashSet.contains(EBuffType::Shield)) continue;
      if (ShieldBuff* pBuff = pMatch->m_pShieldBuffPool->Take(kShieldBuffSeconds)) pBuff->CastDamage(pMate, bLocal);
    }
  }
  Collect();
}

// ---- Poisoned dagger -------------------------------------------------------------

void PoisonedDagger::OnNewGameObject() {
  Projectile::OnNewGameObject();
  // Looked up once per game object, not per shot. If it stays null, the dagger still hits, with a
  // damage of 0.
  m_pMagic = FindMagicDefinition(EMagic::PoisonedDagger);
}

void PoisonedDagger::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kDaggerSpeed);
}

void PoisonedDagger::OnImpact() {
  const Hit hit = Classify(m_vRaycastHit);
  switch (hit.eRow) {
    case ERow::BulletBlock:
      if (OwnBlock(*this, hit)) return;
      ShowImpactEffect(kSurfaceKind);
      break;
    case ERow::Item: {
      Shield* pShield = RivalShield(*this, hit);
      // Only a rival's shield stops the dagger; other items let it fly on to whatever lies behind.
      if (!pShield) return;
      pShield->Block(WeaponAttack(), m_pOwner.Get());
      ShowImpactEffect(kShieldKind);
      break;
    }
    case ERow::Character: {
      Character* pTarget = hit.pRoot->GetComponent<Character>();
      if (!pTarget || IsOwner(*this, pTarget) || pTarget->m_eTeam == OwnerTeam(*this) ||
          pTarget->m_pInvincibleClock.IsRunning())
        return;
      HitCharacter(*this, *pTarget, hit, m_pMagic ? m_pMagic->m_fAttack : 0.0f, WeaponAttack(),
                   transform()->forward());
      Match* pMatch = Match::Instance;
      // Tested after the hit: a target it killed gets no poison, and one already poisoned gets no
      // second buff. The dagger is spent in both cases.
      if (!pTarget->IsDie() && !pTarget->m_pPlayingBuffHashSet.contains(EBuffType::Poison) && pMatch &&
          pMatch->m_pPoisonBuffPool)
        if (PoisonBuff* pBuff = pMatch->m_pPoisonBuffPool->Take(kPoisonSeconds))
          pBuff->CastDamage(pTarget, IsOwnerLocalPlayer());
      break;
    }
    case ERow::Ground: break;
    case ERow::Vehicle:
    case ERow::Prop: HitVehicleOrProp(*this, hit); break;
    case ERow::None:
    case ERow::Other: return;
  }
  Collect();
}

// ---- Heal and sacred balls -------------------------------------------------------

void HealBall::Shot(Role* pOwner, Vector3 vPosition, Vector3 vDirection) {
  ShotPlaced(*this, pOwner, vPosition, vDirection, kHealBallSpeed);
}

// The values follow the order of HealRows: surfaces do not stop it, 5 s, 20 ticks, factor 1.
void HealBall::OnImpact() { ImpactWith({false, 5.0f, 20, 1.0f}); }

// With a weapon attack of 10 each of the 3 ticks is worth 13, or 39 in all, against 20 * 10 = 200
// for the heal ball.
void SacreBall::OnImpact() { ImpactWith({true, 1.0f, 3, 1.3f}); }

void HealBall::ImpactWith(const HealRows& rows) {
  const Hit hit = Classify(m_vRaycastHit);
  switch (hit.eRow) {
    case ERow::BulletBlock:
      // The flag is tested first, so the heal ball passes the blocks of both sides, the sacred
      // ball only those of its own.
      if (!rows.bStoppedBySurfaces || OwnBlock(*this, hit)) return;
      ShowImpactEffect(kSurfaceKind);
      break;
    case ERow::Item: {
      Shield* pShield = RivalShield(*this, hit);
      if (!pShield) return;
      pShield->Block(WeaponAttack(), m_pOwner.Get());
      ShowImpactEffect(kShieldKind);
      break;
    }
    case ERow::Character: {
      Character* pTarget = hit.pRoot->GetComponent<Character>();
      if (!pTarget || IsOwner(*this, pTarget)) return;
      if (pTarget->m_eTeam != OwnerTeam(*this)) {
        // An invincible rival does not use the ball up; it flies on.
        if (pTarget->m_pInvincibleClock.IsRunning()) return;
        // The weapon attack serves as both damage and push here, unlike the dagger's hit.
        HitCharacter(*this, *pTarget, hit, WeaponAttack(), WeaponAttack(), ForwardCache());
        break;
      }
      // An ally already healing uses the ball up all the same.
      Match* pMatch = Match::Instance;
      if (!pTarget->m_pPlayingBuffHashSet.contains(EBuffType::Heal) && pMatch && pMatch->m_pHealBuffPool)
        if (HealBuff* pBuff = pMatch->m_pHealBuffPool->Take(rows.fHealSeconds))
          pBuff->CastDamage(pTarget, kHealInterval, rows.iHealTicks, rows.fHealFactor * WeaponAttack(),
                            IsOwnerLocalPlayer());
      break;
    }
    case ERow::Ground:
      if (!rows.bStoppedBySurfaces) return;
      ShowImpactEffect(kSurfaceKind);
      break;
    case ERow::Vehicle:
    case ERow::Prop:
      // Vehicles and props stop both balls; bStoppedBySurfaces has no say here.
      HitVehicleOrProp(*this, hit);
      ShowImpactEffect(kSurfaceKind);
      break;
    case ERow::None:
    case ERow::Other: return;
  }
  Collect();
}

}  // namespace torvane
