/*
 * Runs a pooled cloud on two clocks. CastDamage records the owner, enters the match's damage set
 * and starts the effect; Update then gathers rivals at each tick until the collect time has
 * passed. Both ways out, collecting and destruction, remove the cloud from the set.
 */
#include "combat/PoisonGas.h"

#include "actors/Character.h"
#include "combat/ImpactAudio.h"
#include "core/GameManager.h"
#include "match/Match.h"

namespace torvane {

namespace {
constexpr float kTickSeconds = 0.5f;
constexpr float kRivalRadius = 5.0f;
// The sound plays only for an owner this close to the camera (squared).
constexpr float kAudioSqrDistance = 400.0f;
// The nearest level of the optimize group.
constexpr float kNearestSqrDistance = 1.0f;
}  // namespace

const RegisterComponent<PoisonGas, PoolUnitBase> PoisonGas::s_Registration{{
    {"m_pOptimizeGroup", &PoisonGas::m_pOptimizeGroup},
    {"m_pExplosionSounds", &PoisonGas::m_pExplosionSounds},
    {"m_pAudioSource", &PoisonGas::m_pAudioSource},
}};

void PoisonGas::Awake() {
  PoolUnitBase::Awake();
  m_pExplosionClips = LoadAudioClips(m_pExplosionSounds);
}

void PoisonGas::CastDamage(Character* pOwner) {
  m_pOwner = pOwner;
  m_fLastTickTime = GameManager::m_fTime;
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Add(this);
  PlayEffect();
}

void PoisonGas::PlayEffect() {
  m_pOptimizeGroup.PlayByDistance(kNearestSqrDistance);
  Character* pOwner = m_pOwner.Get();
  // The particles have started by now; without an owner, or with one 20 units or more from the
  // camera, the cloud is merely silent.
  if (!pOwner || pOwner->m_fCameraSqrDistance >= kAudioSqrDistance) return;
  PlayDrawnAudioClip(m_pAudioSource.Get(), m_pExplosionClips, m_iLastSoundIndex);
}

void PoisonGas::Update() {
  Match* pMatch = Match::Instance;
  if (m_fCollectTime < GameManager::m_fTime) {
    // The set is left first: a cloud handed back by Collect must not stay listed as damaging.
    if (pMatch) pMatch->m_pAllDamageUnitHashSet.Remove(this);
    Collect();
    return;
  }
  if (GameManager::m_fTime - m_fLastTickTime <= kTickSeconds) return;
  // Counts from this frame, so overshoot is not made up: started at 0, a tick at 0.52 puts the
  // next after 1.02.
  m_fLastTickTime = GameManager::m_fTime;
  Character* pOwner = m_pOwner.Get();
  if (!pMatch || !pOwner) return;
  // The rivals in reach, invisible ones included; the gas applies nothing to them.
  const std::vector<Character*>& pRivals = pMatch->RefreshUsableCharacterList(pOwner->m_eTeam, false, true);
  MatchBase::GetRangeUnit(this, pRivals, kRivalRadius, pMatch->m_pCacheCharacterList);
}

void PoisonGas::OnDestroy() {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllDamageUnitHashSet.Remove(this);
  PoolUnitBase::OnDestroy();
}

}  // namespace torvane
