#include "combat/ExplosionKinds.h"

#include <algorithm>

#include "actors/Character.h"
#include "combat/HealBuff.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Rigidbody.h"

namespace torvane {

namespace {

// Three kills give back the whole maximum health, in five ticks a second apart.
constexpr float kKillsForFullHeal = 3.0f;
constexpr float kHealSeconds = 5.0f;
constexpr float kHealTickSeconds = 1.0f;
constexpr int32_t kHealTicks = 5;
// A thrown or drawn body: its physics stays on this long, its control is lost for less.
constexpr float kThrownControllerSeconds = 3.0f;
constexpr float kThrownLoseControlSeconds = 1.0f;
constexpr float kPushFactor = 1.5f;

// The body's physics switched on for a while and the force added.
void Throw(Character* pBody, Vector3 vForce) {
  pBody->m_pActiveCharacterControllerClock.Begin(kThrownControllerSeconds);
  pBody->CharacterControllerEnable(true);
  if (Rigidbody* pController = pBody->m_pCharacterController.Get()) pController->AddForce(vForce);
  pBody->m_pLoseControlClock.Begin(kThrownLoseControlSeconds);
}

}  // namespace

const RegisterComponent<SelfExplosion, Explosion> SelfExplosion::s_Registration{{}};
const RegisterComponent<PushBombHit, Explosion> PushBombHit::s_Registration{{}};
const RegisterComponent<AbsorbBombHit, Explosion> AbsorbBombHit::s_Registration{{}};
const RegisterComponent<Bomb, Unit> Bomb::s_Registration{{}};

// ---- Self-explosion ------------------------------------------------------------

void SelfExplosion::CastDamage(Character* pOwner, Vector3 vCenter, float fDamage, float fRadius) {
  const int32_t iKills = Blast(pOwner, vCenter, fDamage, fRadius, EBlastKind::Self);
  PlayEffect();
  if (iKills <= 0 || !pOwner || !pOwner->m_pCurrentData) return;
  const float fMaxHealth = pOwner->MaxHealth();
  pOwner->m_pCurrentData->SetHealth(1.0f);
  if (pOwner->m_pPlayingBuffHashSet.contains(EBuffType::Heal)) return;
  Match* pMatch = Match::Instance;
  if (!pMatch || !pMatch->m_pHealBuffPool) return;
  const float fShare = std::clamp(static_cast<float>(iKills) / kKillsForFullHeal, 0.0f, 1.0f);
  if (HealBuff* pBuff = pMatch->m_pHealBuffPool->Take(kHealSeconds))
    pBuff->CastDamage(pOwner, kHealTickSeconds, kHealTicks, fShare * fMaxHealth / static_cast<float>(kHealTicks),
                      false);
}

// ---- Push and pull -------------------------------------------------------------

void PushBombHit::PlayEffect() { ShowIfSeen(); }

void PushBombHit::OnCharacterHit(Character* pCharacter, Vector3 vKnock) {
  // Null for a vehicle's driver: the vehicle is not pushed either.
  if (Character* pBody = pCharacter->GetDrivableOrSelf()) Throw(pBody, vKnock * kPushFactor);
}

void AbsorbBombHit::OnCharacterHit(Character* pCharacter, Vector3 vKnock) { Throw(pCharacter, vKnock * -kPushFactor); }

}  // namespace torvane
