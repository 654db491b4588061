// What hurts a character and what it shows: damage by body part, life steal,
// hostility and the kill record; blood and the hit reaction; stun; the
// ragdoll, its balance events and the forces queued for it.

#include <cstdint>

#include "actors/Character.h"
#include "combat/Blood.h"
#include "combat/HeadBlood.h"
#include "combat/HealBuff.h"
#include "combat/MeleeWeapon.h"
#include "combat/StunStar.h"
#include "content/Item.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/BattleListener.h"
#include "match/Match.h"
#include "match/MatchSettleData.h"
#include "platform/Animator.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// Life steal: one tick a second after the hit.
constexpr float kLifeStealBuffSeconds = 2.0f;
constexpr float kLifeStealTickSeconds = 1.0f;
// The player's camera kicks by the damage dealt.
constexpr float kShakeRotPerDamage = 0.125f;
constexpr float kShakeZPerDamage = 0.003f;
constexpr float kHitShakeSeconds = 0.2f;
constexpr float kBloodSeconds = 1.0f;
// Blood is heard this near the camera.
constexpr float kBloodAudioSqrDistance = 20.0f;
constexpr float kHeadHitMarkSeconds = 2.0f;
// How long a ragdoll lasts, how soon a busy one retries, and after a loss
// of balance or regaining it on the ground.
constexpr float kRagdollSeconds = 3.0f;
constexpr float kRagdollRetrySeconds = 2.0f;
// OnLoseBalance begins the same clock as UseRagdoll, so a fall swaps the usual 3 seconds for these
// 7.
constexpr float kLoseBalanceSeconds = 7.0f;
constexpr float kRegainBalanceSeconds = 1.0f;
constexpr float kWholeBodyUnpin = 10.0f;
constexpr float kMuscleUnpin = 1.0f;
constexpr float kLeastHitDirection = 1e-5f;

// One of the two values, evenly.
float EitherOf(float fFirst, float fSecond) { return Random::Range(0, 2) == 0 ? fFirst : fSecond; }

}  // namespace

// ---- Damage ----------------------------------------------------------------------

bool Character::BeHit(Character* pAttacker, float fDamage, int32_t iLayer) {
  if (!m_pCurrentData) return false;
  // Read before the health changes. Read afterwards it would already be true for the killing hit,
  // and neither the death nor the kill would be reported.
  const bool bWasDead = IsDie();
  // The layer's bit; a layer outside 0..31 wraps, as a shift of 32 bits would.
  const int32_t iBit = static_cast<int32_t>(1u << (static_cast<uint32_t>(iLayer) & 31u));
  bool bHeadshot = false;
  float fFactor = m_fBodyArmor;
  // Limbs are tested first, so a layer in both masks counts as a limb and gives no headshot. A
  // layer in neither mask keeps the body factor.
  if (iBit & StaticInfo::LimbLayerMask) {
    fFactor = m_fLimbArmor;
  } else if (iBit & StaticInfo::HeadLayerMask) {
    fFactor = m_fHeadArmor;
    bHeadshot = true;
  }
  // The armor values multiply the damage, so a lower one protects better: a factor of 0.5, damage
  // of 40 and a clock value of 1 take 20 health.
  const float fDealt = fFactor * fDamage * m_pTemporaryArmorClock.GetValue();
  m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() - fDealt);

  if (pAttacker) {
    const float fSuckBlood = pAttacker->m_pInitialData ? pAttacker->m_pInitialData->SuckBlood() : 0.0f;
    // While a Heal buff is playing on the attacker, further hits start no new one, so quick hits
    // do not stack. With 20 dealt and a rate of 0.1, the single tick is given 2.
    if (fSuckBlood != 0.0f && !pAttacker->m_pPlayingBuffHashSet.contains(EBuffType::Heal))
      if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pHealBuffPool)
        if (HealBuff* pBuff = pMatch->m_pHealBuffPool->Take(kLifeStealBuffSeconds))
          pBuff->CastDamage(pAttacker, kLifeStealTickSeconds, 1, fDealt * fSuckBlood, false);
    // Rivals and team mates are remembered apart, and damage a character does to itself changes
    // neither.
    if (pAttacker->m_eTeam != m_eTeam)
      m_pRivalHostility = pAttacker;
    else if (pAttacker != this)
      m_pMateHostility = pAttacker;
  }
  // A hit ends any charge's slow motion.
  SetPressAAnimator(1);
  m_fBeAttackedTime = GameManager::m_fTime;
  // Only the hit that crosses zero counts.
  if (!bWasDead && IsDie()) {
    if (BattleListener* pListener = BattleListener::Get()) pListener->OnDeath(*this, pAttacker, bHeadshot);
    if (pAttacker) pAttacker->RecordKill(bHeadshot, this);
  }
  if (pAttacker && pAttacker->IsLocalPlayer())
    if (UIManager* pUi = UIManager::Instance()) pUi->ShowBeHitFlowText(fDealt);
  if (IsLocalPlayer()) {
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
    if (CameraManager* pCamera = CameraManager::Instance()) {
      // Damage of 40 gives a rotation force of 5 or -5 and a depth force of 0.12 or -0.12, with
      // the two signs drawn separately. Only the strengths are set here; BeHitEffect begins the
      // shake clock.
      pCamera->m_fShakeRotForce = fDealt * EitherOf(-kShakeRotPerDamage, kShakeRotPerDamage);
      pCamera->m_fShakeZForce = fDealt * EitherOf(kShakeZPerDamage, -kShakeZPerDamage);
    }
  }
  return bHeadshot;
}

// Runs on the killer, and BeHit calls it once for the hit that takes the victim from alive to
// dead. The counters live in the settle record found by the killer's id.
void Character::RecordKill(bool bHeadshot, Character* pVictim) {
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager || !pVictim) return;
  // A killer the battle keeps no result for (a summon, a pool warm-up) counts nothing.
  const auto found = pGameManager->m_pMatchSettleDataDict.find(m_iId);
  if (found == pGameManager->m_pMatchSettleDataDict.end()) return;
  MatchSettleData& record = found->second;
  if (bHeadshot) ++record.m_iHeadshotKillCount;
  if (pVictim->m_eTeam != m_eTeam) ++record.m_iEnemyKillCount;
  // The item in hand at this moment decides. The cast gives null for an empty hand or any other
  // kind of item, and neither is counted.
  if (dynamic_cast<MeleeWeapon*>(m_pAcitveItem.Get())) ++record.m_iMeleeKillCount;
  ++record.m_iKillStreak;
  const Match* pMatch = Match::Instance;
  // The counting is done by here; what follows is only shown to the local player for a victim of
  // another team. The streak is already raised, so a first kill shows 1.
  if (!IsLocalPlayer() || !pMatch || pVictim->m_eTeam == pMatch->m_ePlayerTeam) return;
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(Format(Translation::Defeat(), record.m_iKillStreak));
  if (!bHeadshot) return;
  if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->ShowHeadHit(kHeadHitMarkSeconds);
}

// ---- Hit feedback ----------------------------------------------------------------

void Character::BeHitEffect(Item* pItem, bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot) {
  // A hidden character hit by someone else shows nothing. Hit by the player it is made visible,
  // but this hit still ends here, so blood and reaction start with a later hit.
  if (!m_bIsVisable) {
    // The player sees what the player hits.
    if (bByPlayer) {
      m_bIsVisable = true;
      SetActiveModelLod(false);
      SetVisible(true);
    }
    return;
  }
  ShowHitBlood(bByPlayer, vPoint, vDirection, bHeadshot);
  // A dead character still bleeds but plays no hit reaction.
  if (IsDie()) return;
  if (pItem) {
    // The rates multiply: 0.5 for the item, 0.8 for its parameters and 0.5 for the character give
    // 0.2, about one reaction in five hits. An item without initial data gives 0, while a hit with
    // no item at all skips the roll and goes straight to the reaction.
    float fChance = pItem->m_pInitialData ? pItem->m_pInitialData->Stiff() : 0.0f;
    if (pItem->m_pComplexParam) fChance *= pItem->m_pComplexParam->StiffRate();
    if (m_pInitialData) fChance *= m_pInitialData->StiffRate();
    if (!(Random::value() < fChance)) return;
  }
  SetHitForceAnimator(bHeadshot ? 1 : 0);
  Vector3 vFlat(vDirection.x, 0.0f, vDirection.z);
  // A nearly vertical hit leaves almost no horizontal length to divide by, so it becomes zero
  // instead of an arbitrary direction.
  vFlat = vFlat.magnitude() > kLeastHitDirection ? vFlat.normalized() : Vector3::zero();
  // The inverse rotation turns the world direction into the character's own axes. A hit running
  // along its forward has a local z of 1, so HitZ gets -1.
  const Vector3 vLocal = Quaternion::Inverse(LocalQuaternionCache()) * vFlat;
  if (Animator* pAnimator = m_pAnimator.Get()) {
    pAnimator->SetFloat(StaticInfo::HitX, -vLocal.x);
    pAnimator->SetFloat(StaticInfo::HitZ, -vLocal.z);
  }
  SynchronizeTriggerToOthers(EActionState::BeHit, StaticInfo::RightArmLayer, -1, EActionState::None);
  StopMove();
  if (IsLocalPlayer())
    if (CameraManager* pCamera = CameraManager::Instance()) pCamera->m_pShakeClock.Begin(kHitShakeSeconds);
}

void Character::ShowHitBlood(bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  // A headshot shows head blood as well as the ordinary blood below. When a pool has nothing to
  // give, that effect is simply left out.
  if (bHeadshot && pMatch->m_pHeadBloodPool)
    if (HeadBlood* pHeadBlood = pMatch->m_pHeadBloodPool->Take(kBloodSeconds))
      if (Transform* pTransform = pHeadBlood->transform()) {
        pTransform->SetPosition(vPoint);
        // The effect's forward is turned against the hit direction, back toward where the hit came
        // from.
        pTransform->SetRotation(Quaternion::FromToRotation(StaticInfo::m_vForward, -vDirection));
      }
  if (pMatch->m_pBloodPool)
    if (Blood* pBlood = pMatch->m_pBloodPool->Take(kBloodSeconds)) {
      if (Transform* pTransform = pBlood->transform()) pTransform->SetPosition(vPoint);
      // The limit is squared, about 4.5 units: at 4 units (16) the blood is heard, at 5 (25) only
      // if the player gave or took the hit.
      if (IsLocalPlayer() || bByPlayer || m_fCameraSqrDistance < kBloodAudioSqrDistance) pBlood->PlayAudio();
    }
}

void Character::Stun(float fSeconds) {
  // A stun that arrives while the StunStar buff is playing is dropped, so it does not lengthen the
  // running one.
  if (m_pInvincibleClock.IsRunning() || m_pPlayingBuffHashSet.contains(EBuffType::StunStar)) return;
  if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pStunStarPool)
    if (StunStar* pStar = pMatch->m_pStunStarPool->Take(fSeconds)) pStar->CastDamage(this);
  // Outside the star's condition on purpose of effect: control is lost for the full time even when
  // no star could be taken.
  m_pLoseControlClock.Begin(fSeconds);
  StopForInteractive();
}

// ---- Ragdoll ---------------------------------------------------------------------

void Character::UseRagdoll(bool bOn) {
  SetActiveRagdoll(bOn);
  PuppetMaster* pPuppet = m_pPuppetMaster.Get();
  if (bOn) {
    m_pRagdollClock.Begin(kRagdollSeconds);
    if (pPuppet) pPuppet->SetMode(PuppetMode::Active);
    return;
  }
  // A ragdoll still dying or getting up is left alone; the caller tries again.
  if (pPuppet && pPuppet->isSwitchingState()) {
    m_pRagdollClock.Begin(kRagdollRetrySeconds);
    return;
  }
  // Reached only when the puppet is absent or has finished switching, so the flag keeps its value
  // through every retry.
  m_bLoseBalance = false;
  if (pPuppet) pPuppet->SetMode(PuppetMode::Disabled);
}

void Character::RagdollWholeBodyAddForce(Vector3 vForce, float fDelay, Item* pItem) {
  m_eRagdollForceMode = ERagdollForceMode::WholeBody;
  // Only stored here and applied later by ApplyWholeBodyForce. A second call replaces the force,
  // unlike RagdollMuscleAddForce, which adds. Both share one mode and one clock, so the latest
  // call decides which kind is pending.
  m_vRagdollWholeBodyForce = vForce;
  m_pRagdollForceItem = pItem;
  m_pRagdollForceClock.Begin(fDelay);
}

void Character::RagdollMuscleAddForce(Transform* pBone, Vector3 vForce, Vector3 vPoint, float fDelay) {
  m_pRagdollForceBone = pBone;
  // Forces of one window add up.
  m_vRagdollMuscleForce += vForce;
  // Only the force is summed; the bone and the point are those of the last call. Forces of (1,0,0)
  // and (2,0,0) on two bones become (3,0,0) on the second.
  m_vRagdollForcePoint = vPoint;
  m_eRagdollForceMode = ERagdollForceMode::Muscle;
  m_pRagdollForceClock.Begin(fDelay);
}

void Character::ApplyWholeBodyForce() {
  if (MuscleCollisionBroadcaster* pReceiver = m_pRootMuscle.Get())
    pReceiver->Hit(kWholeBodyUnpin, m_vRagdollWholeBodyForce, Vector3::zero());
}

void Character::ApplyMuscleForce() {
  // A bone without a receiver drops the force.
  if (Transform* pBone = m_pRagdollForceBone.Get())
    if (const auto found = m_pRagdollHitReceiverDict.find(pBone); found != m_pRagdollHitReceiverDict.end())
      if (MuscleCollisionBroadcaster* pReceiver = found->second.Get())
        pReceiver->Hit(kMuscleUnpin, m_vRagdollMuscleForce, m_vRagdollForcePoint);
  // Cleared even when no receiver was found, because the next RagdollMuscleAddForce adds to this
  // sum and would otherwise carry the old force along.
  m_eRagdollForceMode = ERagdollForceMode::None;
  m_vRagdollMuscleForce = Vector3::zero();
}

void Character::OnLoseBalance() {
  m_bLoseBalance = true;
  m_pRagdollClock.Begin(kLoseBalanceSeconds);
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->SetPinWeight(1.0f);
}

void Character::OnRegainBalance() {
  m_bLoseBalance = false;
  if (PuppetMaster* pPuppet = m_pPuppetMaster.Get()) pPuppet->SetMode(PuppetMode::Disabled);
  // Only a grounded character gets the short wait; in the air the clock runs on as it was last
  // begun.
  if (m_bIsGrounded) m_pRagdollClock.Begin(kRegainBalanceSeconds);
  // Warp places the agent at the character's position at once, where setting a destination would
  // make it walk there.
  if (NavMeshAgent* pAgent = m_pNavMeshAgent.Get()) pAgent->Warp(LocalPosCache());
}

}  // namespace torvane
