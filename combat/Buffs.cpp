/*
 * Applies each buff's effect once, at the cast: CastDamage calls Begin, then writes the owner's
 * clocks and values with a length taken from RemainingLifetime, so the collect time must be set
 * before the cast. The anchors and the few per-frame steps are then driven by the base Update.
 * Several buffs write the same owner fields, such as the temporary speed, and there the latest
 * cast replaces the earlier value. Screen and sound changes are made for the local player alone.
 */
#include "combat/Buffs.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "combat/GunWeapon.h"
#include "content/ItemInitial.h"
#include "match/Match.h"
#include "platform/Random.h"
#include "ui/InGamePanel.h"
#include "ui/LensEffect.h"

namespace torvane {

namespace {

// Negative because it goes into the same field that celerity and nothingness fill with a positive
// speed.
constexpr float kPoisonSpeed = -3.0f;
constexpr float kPoisonSlowSeconds = 8.0f;
constexpr float kPoisonPerSecond = -3.3f;
constexpr float kPoisonTickSeconds = 1.0f;
// The lifetime comes back through float sums of the clock (10 s as 9.99999 s
// now and then); whole seconds are counted with this much slack.
constexpr float kWholeSecondSlack = 1e-3f;
// Whole metres of the blind heading, in x and z: -10 to 9.
constexpr int kBlindOffsetMin = -10;
constexpr int kBlindOffsetEnd = 10;
constexpr float kSilenceAnchorRise = 0.25f;
constexpr float kAssaultAnimationSpeed = 2.0f;
constexpr float kAssaultGunRecoilSpeed = 0.5f;
constexpr int32_t kAssaultMostMagazines = 2;
constexpr float kCeleritySpeed = 4.0f;
constexpr float kCelerityAnimationSpeed = 2.0f;
constexpr float kCelerityGunRecoilSpeed = 0.75f;
constexpr float kNothingnessSpeed = 10.0f;
// The speed lasts for the first half of the buff.
constexpr float kNothingnessSpeedShare = 0.5f;

}  // namespace

const RegisterComponent<PoisonBuff, BuffUnitBase> PoisonBuff::s_Registration{{
    {"m_pOptimizeGroup", &PoisonBuff::m_pOptimizeGroup},
}};
const RegisterComponent<BlindnessBuff, BuffUnitBase> BlindnessBuff::s_Registration{{}};
const RegisterComponent<SilenceBuff, BuffUnitBase> SilenceBuff::s_Registration{{
    {"m_pOptimizeGroup", &SilenceBuff::m_pOptimizeGroup},
}};
const RegisterComponent<ShieldBuff, BuffUnitBase> ShieldBuff::s_Registration{{
    {"m_pOptimizeGroup", &ShieldBuff::m_pOptimizeGroup},
}};
const RegisterComponent<AssaultBuff, BuffUnitBase> AssaultBuff::s_Registration{{
    {"m_pOptimizeGroup", &AssaultBuff::m_pOptimizeGroup},
}};
const RegisterComponent<CelerityBuff, BuffUnitBase> CelerityBuff::s_Registration{{
    {"m_pOptimizeGroup", &CelerityBuff::m_pOptimizeGroup},
}};
const RegisterComponent<Nothingness, BuffUnitBase> Nothingness::s_Registration{{
    {"m_pOptimizeGroup", &Nothingness::m_pOptimizeGroup},
}};

// ---- Poison ------------------------------------------------------------------------

void PoisonBuff::CastDamage(Character* pOwner, bool bForcedDetail) {
  // Begin also accepts a null owner, so the test can follow it; without an owner no clock is
  // started and no effect played.
  Begin(pOwner);
  if (!pOwner) return;
  pOwner->m_fTemporarySpeed = kPoisonSpeed;
  pOwner->m_pTemporarySpeedClock.Begin(kPoisonSlowSeconds);
  // The single heal-or-injury slot: a running heal's ticks are lost.
  pOwner->m_fHealOrInjury = kPoisonPerSecond;
  pOwner->m_pHealOrInjuryClock.Begin(kPoisonTickSeconds);
  // The tick count is the lifetime in whole seconds: 9.99999 plus the slack truncates to 10, where
  // the bare value would give 9 and lose a tick. Ten ticks of -3.3 make 33 health in all.
  pOwner->m_iHealOrInjuryCout = static_cast<int32_t>(std::trunc(RemainingLifetime() + kWholeSecondSlack));
  m_pOptimizeGroup.PlayByDistance(EffectSqrDistance(bForcedDetail));
}

Vector3 PoisonBuff::Anchor(Character& owner) const { return owner.OffsetHeadPos(); }

// ---- Blindness ---------------------------------------------------------------------

void BlindnessBuff::CastDamage(Character* pOwner) {
  Begin(pOwner);
  if (!pOwner) return;
  // The upper bound of an integer draw is excluded, so 9 is the highest offset. One draw per cast
  // serves the whole buff.
  const int x = Random::Range(kBlindOffsetMin, kBlindOffsetEnd);
  const int z = Random::Range(kBlindOffsetMin, kBlindOffsetEnd);
  m_vBlindOffset = Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  // The heading above matters for every owner, while the overlay and the mute belong to the one
  // player at this screen.
  if (!pOwner->IsLocalPlayer()) return;
  const float fSeconds = RemainingLifetime();
  if (LensEffect* pLens = LensEffect::Instance()) pLens->PlayBlindness(fSeconds);
  // The coroutine is started on the match, not on this pooled unit, and gets its whole length up
  // front.
  if (Match* pMatch = Match::Instance) pMatch->StartCoroutine(pMatch->Mute(fSeconds));
}

Vector3 BlindnessBuff::Anchor(Character& owner) const { return owner.OffsetHeadPos(); }

void BlindnessBuff::OwnerStep(Character& owner) {
  // Worked out anew each frame from the current position, so walking never brings the owner
  // closer: at (100, 0, 50) with an offset of (-4, 0, 7) it heads for (96, 0, 57), and one metre
  // further on the target has moved one metre too.
  owner.m_vAIDestination = owner.LocalPosCache() + m_vBlindOffset;
  // The offset itself, not added to the position: the blind look near the origin.
  owner.m_vAIFocusPos = m_vBlindOffset;
}

// ---- Silence -----------------------------------------------------------------------

void SilenceBuff::CastDamage(Character* pOwner) {
  Begin(pOwner);
  if (!pOwner) return;
  pOwner->m_pSilenceClock.Begin(RemainingLifetime());
  m_pOptimizeGroup.PlayByDistance(EffectSqrDistance(false));
  if (!pOwner->IsLocalPlayer()) return;
  if (InGamePanel* pHud = InGamePanel::Instance()) pHud->ShowSilenceSprite();
}

// Reached through BeforeReturn, while m_pOwner is still set. It makes the same local-player test
// as the cast, so the end of another character's silence leaves the player's buttons alone.
void SilenceBuff::RestoreMagicSprite() {
  Character* pOwner = m_pOwner.Get();
  if (!pOwner || !pOwner->IsLocalPlayer()) return;
  if (InGamePanel* pHud = InGamePanel::Instance()) pHud->RefreshMagicSprite(pOwner);
}

Vector3 SilenceBuff::Anchor(Character& owner) const {
  return owner.OffsetHeadPos() + Vector3::up() * kSilenceAnchorRise;
}

// ---- Shield ------------------------------------------------------------------------

void ShieldBuff::CastDamage(Character* pOwner, bool bForcedDetail) {
  Begin(pOwner);
  if (!pOwner) return;
  pOwner->m_pInvincibleClock.Begin(RemainingLifetime());
  m_pOptimizeGroup.PlayByDistance(EffectSqrDistance(bForcedDetail));
}

Vector3 ShieldBuff::Anchor(Character& owner) const { return owner.OffsetHipPos(); }

// ---- Assault -----------------------------------------------------------------------

void AssaultBuff::CastDamage(Character* pOwner) {
  Begin(pOwner);
  if (!pOwner) return;
  const float fSeconds = RemainingLifetime();
  pOwner->m_pTemporaryAnimationSpeedClock.SetTemporary(fSeconds, kAssaultAnimationSpeed);
  pOwner->m_pTemporaryGunRecoilSpeedClock.SetTemporary(fSeconds, kAssaultGunRecoilSpeed);
  // The plain camera distance, so a low frame rate does not push this effect to a farther level of
  // detail.
  m_pOptimizeGroup.PlayByDistance(CameraSqrDistance());
  // The cast gives null for empty hands and for weapons that are not guns; such an owner keeps the
  // two speed changes and gets no ammunition.
  auto* pGun = dynamic_cast<GunWeapon*>(pOwner->m_pAcitveItem.Get());
  if (!pGun || !pGun->m_pInitialData) return;
  const int32_t iMagazine = pGun->m_pInitialData->m_iMagAmmo;
  // A reference, so the sum below is written straight into the gun's current data.
  int32_t& iLoaded = pGun->m_pCurrentData.m_iMagAmmo;
  // With a magazine of 30, a gun holding 12 goes to 42, and one holding 45 stops at 60 instead of
  // reaching 75.
  iLoaded = std::min(iLoaded + iMagazine, iMagazine * kAssaultMostMagazines);
}

Vector3 AssaultBuff::Anchor(Character& owner) const { return owner.OffsetHeadPos(); }

// ---- Celerity ----------------------------------------------------------------------

void CelerityBuff::CastDamage(Character* pOwner) {
  Begin(pOwner);
  if (!pOwner) return;
  const float fSeconds = RemainingLifetime();
  // Poison and nothingness use this same field and clock, so a celerity cast during poison
  // replaces the slowdown.
  pOwner->m_fTemporarySpeed = kCeleritySpeed;
  pOwner->m_pTemporarySpeedClock.Begin(fSeconds);
  pOwner->m_pTemporaryAnimationSpeedClock.SetTemporary(fSeconds, kCelerityAnimationSpeed);
  pOwner->m_pTemporaryGunRecoilSpeedClock.SetTemporary(fSeconds, kCelerityGunRecoilSpeed);
  m_pOptimizeGroup.PlayByDistance(EffectSqrDistance(false));
}

// ---- Nothingness -------------------------------------------------------------------

void Nothingness::CastDamage(Character* pOwner) {
  Begin(pOwner);
  if (!pOwner) return;
  const float fSeconds = RemainingLifetime();
  pOwner->m_pInvincibleClock.Begin(fSeconds);
  m_pOptimizeGroup.PlayByDistance(CameraSqrDistance());
  pOwner->m_fTemporarySpeed = kNothingnessSpeed;
  // For a buff of 6 s the owner is invincible for 6 s but fast for 3 s only.
  pOwner->m_pTemporarySpeedClock.Begin(fSeconds * kNothingnessSpeedShare);
}

Vector3 Nothingness::Anchor(Character& owner) const { return owner.OffsetHipPos(); }

}  // namespace torvane
