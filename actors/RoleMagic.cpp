// The two moments at which a role's skill takes effect: when its skill state
// is prepared, and at the release event of the skill animation. A kind with
// no row here has no effect.

#include "actors/Role.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/Jet.h"
#include "combat/Buffs.h"
#include "combat/ComplexProjectile.h"
#include "combat/ExplosionKinds.h"
#include "combat/FieldUnits.h"
#include "combat/HealBuff.h"
#include "combat/Magic.h"
#include "combat/ParticlePoolUnit.h"
#include "combat/SkillUnits.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "match/Portals.h"
#include "platform/NavMesh.h"
#include "platform/Transform.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// ---- Heals, moves and buffs: the steps of their rows -------------------------------

// Lifetimes of what the rows take from the match's pools, in seconds.
constexpr float kFlashSeconds = 3.0f;
constexpr float kFlashBackHealSeconds = 2.0f;
constexpr float kNothingnessSeconds = 4.0f;
constexpr float kAssaultSeconds = 10.0f;
constexpr float kHealSelfSeconds = 2.0f;
constexpr float kEarthshatterSeconds = 4.0f;
// The flash-back heal fades to nothing over 10 s after the last hit, and
// comes as one tick at once.
constexpr float kFlashBackFadeSeconds = 10.0f;
constexpr float kFlashBackHealInterval = 0.01f;
constexpr int32_t kFlashBackHealTicks = 1;
// The jump back: 10 m behind, else 5 m, from 5 m up, onto the mesh within 30 m.
constexpr float kFlashBackFarBack = 10.0f;
constexpr float kFlashBackNearBack = 5.0f;
constexpr float kFlashBackRise = 5.0f;
constexpr float kFlashBackSampleDistance = 30.0f;
// A mate to jump to is looked for within 900 m; the role lands 2 m short of it.
constexpr float kSupportTeleportationRange = 900.0f;
constexpr float kSupportTeleportationShort = 2.0f;
// Four ticks of 0.5 s fill exactly the 2 s of kHealSelfSeconds, so these three values should be
// changed together.
constexpr float kHealSelfInterval = 0.5f;
constexpr int32_t kHealSelfTicks = 4;

void ShowPlayerPop(const Role& role, const std::string& sText) {
  if (!role.IsLocalPlayer()) return;
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(sText);
}

// Effects are optional: without a pool, a free unit or a transform nothing is shown, and the
// caller carries on with the skill.
void PlayEffect(const std::shared_ptr<UnitPool<ParticlePoolUnit>>& pPool, Vector3 vPosition) {
  if (!pPool) return;
  if (ParticlePoolUnit* pEffect = pPool->Take(kFlashSeconds))
    if (Transform* pTransform = pEffect->transform()) pTransform->SetPosition(vPosition);
}

// A buff from the match's pool for the role, unless one of its kind plays there.
template <class T>
T* TakeBuff(const Role& role, std::shared_ptr<UnitPool<T>> Match::*pPool, EBuffType eKind, float fLifeTime) {
  // The pool is chosen by a pointer to a member of Match. Null covers several cases alike: no
  // match, no pool, a buff of this kind already playing, or nothing to be had from the pool. The
  // playing test comes before Take, so no unit is drawn from the pool in vain.
  Match* pMatch = Match::Instance;
  if (!pMatch || !(pMatch->*pPool) || role.m_pPlayingBuffHashSet.contains(eKind)) return nullptr;
  return (pMatch->*pPool)->Take(fLifeTime);
}

// Heals first, then jumps back. The two are independent: the jump is tried even when there was
// nothing to heal, and the heal stands even when no landing place is found.
void CastFlashBack(Role& role) {
  Match* pMatch = Match::Instance;
  if (!pMatch || !role.m_pInitialMagic) return;
  Match& match = *pMatch;
  const Magic& definition = *role.m_pInitialMagic;
  const float fSinceHit = std::abs(GameManager::m_fTime - role.m_fBeAttackedTime);
  // With a heal of 50 and the last hit 4 s ago, 50 * (1 - 0.4) gives 30. The cap at 1 makes it
  // exactly 0 from 10 s on, where it would otherwise turn negative.
  const float fHeal = definition.m_fHeal * (1.0f - std::min(fSinceHit / kFlashBackFadeSeconds, 1.0f));
  if (fHeal != 0.0f) {
    // If a heal buff already plays, no new one is given and no message is shown; the message
    // belongs only to a heal of zero.
    if (HealBuff* pBuff = TakeBuff(role, &Match::m_pHealBuffPool, EBuffType::Heal, kFlashBackHealSeconds))
      pBuff->CastDamage(&role, kFlashBackHealInterval, kFlashBackHealTicks, fHeal, false);
  } else {
    ShowPlayerPop(role, Translation::NotAttackedNoRecoveryEffect());
  }
  const Vector3 vPosition = role.LocalPosCache();
  const Vector3 vForward = role.ForwardCache();
  PlayEffect(match.m_pFlashBackPool, vPosition);
  NavMeshHit hit;
  const Vector3 vRise = Vector3::up() * kFlashBackRise;
  // The nearer point is sampled only when the farther one fails, so hit holds the result of the
  // sample that succeeded. For a role at the origin facing +z the points are (0, 5, -10) and then
  // (0, 5, -5). If both fail, the role stays where it is.
  if (!NavMesh::SamplePosition(vPosition - vForward * kFlashBackFarBack + vRise, hit, kFlashBackSampleDistance,
                               NavMesh::AllAreas) &&
      !NavMesh::SamplePosition(vPosition - vForward * kFlashBackNearBack + vRise, hit, kFlashBackSampleDistance,
                               NavMesh::AllAreas))
    return;
  role.DrivableOrSelfSetPos(hit.position);
  PlayEffect(match.m_pFlashBackPool, hit.position);
}

// The first effect plays at the start, even if no mate is found afterwards. The team's usable
// characters are narrowed by range into m_pRangeCharacterList, and the target is then chosen from
// that list by where the role looks.
void CastSupportTeleportation(Role& role) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  Match& match = *pMatch;
  const Vector3 vPosition = role.LocalPosCache();
  PlayEffect(match.m_pSupportTeleportationPool, vPosition);
  const std::vector<Character*>& pMates = match.RefreshUsableCharacterList(role.m_eTeam, true, true);
  MatchBase::GetRangeUnit(&role, pMates, kSupportTeleportationRange, role.m_pRangeCharacterList);
  Character* pTarget = MatchBase::GetLookAtCharacter(&role, role.m_pRangeCharacterList);
  if (!pTarget) {
    ShowPlayerPop(role, Translation::TooFarAway());
    return;
  }
  const Vector3 vTarget = pTarget->LocalPosCache();
  // The offset points from the mate back to the role. With the role at x = 0 and the mate at x =
  // 10 the direction is -1, so the landing is at x = 8, on the near side.
  const Vector3 vDestination = vTarget + (vPosition - vTarget).normalized() * kSupportTeleportationShort;
  role.DrivableOrSelfSetPos(vDestination);
  PlayEffect(match.m_pSupportTeleportationPool, vDestination);
}

void ShootEarthshatter(Role& role) {
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pEarthshatterPool) return;
  if (Earthshatter* pWave = pMatch->m_pEarthshatterPool->Take(kEarthshatterSeconds))
    pWave->Shot(&role, role.LocalPosCache(), role.ForwardCache());
}

}  // namespace

// Aims from the hip to the point the role looks at. If that point practically coincides with the
// hip there is no direction to normalize, and vDirection keeps the default of SkillShot.
Role::SkillShot Role::HipShot() {
  SkillShot shot;
  shot.vOrigin = OffsetHipPos();
  const Vector3 vToLookAt = m_vLookAtPos - shot.vOrigin;
  if (vToLookAt.magnitude() >= 1e-5f) shot.vDirection = vToLookAt.normalized();
  return shot;
}

// No kind has a row both here and in MagicRelease. A kind added to both would act at both moments
// of the same cast.
void Role::MagicTrigger() {
  if (!m_pCurrentMagic) return;
  switch (m_pCurrentMagic->m_eMagic) {
      // Heals, moves and buffs.
    case EMagic::FlashBack: CastFlashBack(*this); break;
    case EMagic::SupportTeleportation: CastSupportTeleportation(*this); break;
    case EMagic::Nothingness:
      // Casting again while this buff plays has no effect, since TakeBuff then returns null.
      if (auto* pBuff = TakeBuff(*this, &Match::m_pNothingnessPool, EBuffType::Nothingness, kNothingnessSeconds))
        pBuff->CastDamage(this);
      break;

      // Missiles.
    case EMagic::Barrage: StartBarrage(); break;

      // Skill units.
    case EMagic::HealCircle:
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pHealCirclePool)
        if (HealCircle* pCircle = pMatch->m_pHealCirclePool->Take(HealCircle::kLifeTime))
          pCircle->CastDamage(this, m_pCurrentMagic);
      break;

      // Flight and propulsion.
    case EMagic::Flight:
    // Both kinds share one call, so the kind is passed along to tell them apart.
    case EMagic::Propulsion: TriggerFieldUnit(*this, m_pCurrentMagic->m_eMagic); break;

      // Jet pack.
    case EMagic::Jet: {
      // The pack flies for 6 s.
      constexpr float kSeconds = 6.0f;
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pJetPool)
        if (Jet* pJet = pMatch->m_pJetPool->Take(kSeconds)) pJet->CastDamage(this);
      break;
    }

    default: break;
  }
}

// Reads m_pCurrentMagic anew at the animation event, not the kind seen by MagicTrigger. If no
// magic is set by then, nothing is released.
void Role::MagicRelease() {
  if (!m_pCurrentMagic) return;
  switch (m_pCurrentMagic->m_eMagic) {
      // Heals and buffs.
    case EMagic::AssaultBuff:
      if (auto* pBuff = TakeBuff(*this, &Match::m_pAssaultBuffPool, EBuffType::Assault, kAssaultSeconds))
        pBuff->CastDamage(this);
      break;
    case EMagic::HealSelf:
      // Uses the same pool and buff kind as the flash-back heal, so while one of them plays the
      // other cannot start. Without m_pInitialMagic the buff still runs, with a heal of 0.
      if (auto* pBuff = TakeBuff(*this, &Match::m_pHealBuffPool, EBuffType::Heal, kHealSelfSeconds))
        pBuff->CastDamage(this, kHealSelfInterval, kHealSelfTicks, m_pInitialMagic ? m_pInitialMagic->m_fHeal : 0.0f,
                          false);
      break;
    case EMagic::Earthshatter: ShootEarthshatter(*this); break;

      // Blasts.
    case EMagic::SelfExplosion: {
      // The caster's own blast: 3 s of effect, 5 m around it.
      constexpr float kSeconds = 3.0f;
      constexpr float kRadius = 5.0f;
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pSelfExplosionPool)
        if (SelfExplosion* pBlast = pMatch->m_pSelfExplosionPool->Take(kSeconds)) {
          // The position is read once, so the effect and the centre of the damage are at the same
          // point.
          const Vector3 vAt = LocalPosCache();
          pBlast->transform()->SetPosition(vAt);
          pBlast->CastDamage(this, vAt, m_pCurrentMagic->m_fAttack, kRadius);
        }
      break;
    }

      // Skill bombs, balls, bolts and daggers.
    case EMagic::StunKnife:
    case EMagic::AbsorbBomb:
    case EMagic::RopeBolt:
    case EMagic::ShieldBolt:
    case EMagic::HealBall:
    case EMagic::PoisonedDagger:
    case EMagic::PushBomb:
    // The eight kinds above differ only in the value handed to ReleaseSkillProjectile.
    case EMagic::PinBall: ReleaseSkillProjectile(m_pCurrentMagic->m_eMagic); break;
    case EMagic::TimeBomb: StartTimeBomb(); break;

      // Skill units.
    case EMagic::EchoStomp:
      // The unit's own kLifeTime sets how long it is out of the pool. The rows below follow the
      // same pattern: without a match, a pool or a free unit the skill does nothing.
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pEchoStompPool)
        if (EchoStomp* pStomp = pMatch->m_pEchoStompPool->Take(EchoStomp::kLifeTime))
          pStomp->CastDamage(this, m_pCurrentMagic);
      break;
    case EMagic::CeleritySpell:
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pCeleritySpellPool)
        if (CeleritySpell* pSpell = pMatch->m_pCeleritySpellPool->Take(CeleritySpell::kLifeTime))
          pSpell->CastDamage(this, m_pCurrentMagic);
      break;
    case EMagic::SilenceSpell:
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pSilencePool)
        if (SilenceSpell* pSpell = pMatch->m_pSilencePool->Take(SilenceSpell::kLifeTime)) pSpell->CastDamage(this);
      break;
    case EMagic::Stealth:
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pStealthPool)
        if (Stealth* pStealth = pMatch->m_pStealthPool->Take(Stealth::kLifeTime)) pStealth->CastDamage(this);
      break;
    case EMagic::SummonZombie:
      // What is summoned is an argument, so another creature needs only a new row with its own
      // character type.
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pSummonPool)
        if (Summon* pSummon = pMatch->m_pSummonPool->Take(Summon::kLifeTime))
          pSummon->CastDamage(this, m_pCurrentMagic, ECharacterType::Zombie);
      break;
    case EMagic::Clone:
      // The limit on clones comes from m_pInitialMagic and is passed as 0 when that is missing.
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pClonePool)
        if (Clone* pClone = pMatch->m_pClonePool->Take(Clone::kLifeTime))
          pClone->CastDamage(this, m_pCurrentMagic, m_pInitialMagic ? m_pInitialMagic->m_iMaxUnitCount : 0);
      break;

      // Skill units: guards, mines, shields, flash-bangs and mortars.
    case EMagic::EnergyShield:
    case EMagic::ShieldingField:
    case EMagic::SkillFlashbang:
    case EMagic::SkillLandmine:
    case EMagic::ElectronicGuard:
    // These kinds hand over the whole magic record, not just the kind as the projectiles do.
    case EMagic::SkillMortar: ReleaseFieldUnit(*this, m_pCurrentMagic); break;

      // Portals.
    case EMagic::Portal: Portal::OpenPair(this); break;

    // Kinds that already took effect in MagicTrigger end up here and do nothing more.
    default: break;
  }
}

}  // namespace torvane
