#include "combat/FlashExplosion.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "combat/Buffs.h"
#include "combat/Magic.h"
#include "combat/SkillBombs.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Physics.h"

namespace torvane {

namespace {

// Strictly nearer than this sees the flash.
constexpr float kFlashRange = 15.0f;
// Looking this far or farther from the flash counts as looking away.
constexpr float kLookAwayDegrees = 90.0f;
constexpr float kLookAwayShare = 0.4f;
// Rivals are blinded longer than the thrower.
constexpr float kRivalFactor = 1.75f;
// Below this the two directions have no angle between them.
constexpr float kLeastLengthProduct = 1e-15f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

const RegisterComponent<FlashExplosion, PoolUnitBase> FlashExplosion::s_Registration{{
    {"m_pAudioSource", &FlashExplosion::m_pAudioSource},
}};

void FlashExplosion::OnNewGameObject() {
  PoolUnitBase::OnNewGameObject();
  m_pMagic = FindMagicDefinition(EMagic::SkillFlashbang);
}

float FlashExplosion::BlindSeconds(Vector3 vHead, Vector3 vLookAt, Vector3 vFlash, float fBase, bool bThrower) {
  const Vector3 vView = vLookAt - vHead;
  const Vector3 vToFlash = vFlash - vHead;
  const float fLengths = std::sqrt(vView.sqrMagnitude() * vToFlash.sqrMagnitude());
  float fAngle = 0.0f;
  if (fLengths >= kLeastLengthProduct)
    fAngle = std::acos(std::clamp(Vector3::Dot(vView, vToFlash) / fLengths, -1.0f, 1.0f)) * kDegreesPerRadian;
  float fSeconds = fAngle < kLookAwayDegrees ? fBase : fBase * kLookAwayShare;
  if (!bThrower) fSeconds *= kRivalFactor;
  return fSeconds;
}

void FlashExplosion::CastDamage(Character* pThrower) {
  Match* pMatch = Match::Instance;
  if (!pMatch || !pThrower) return;
  const float fBase = m_pMagic ? m_pMagic->m_fAttack : 0.0f;
  // Placed just now: the position is read afresh, not from this frame's cache.
  m_iLocalPosFrameCount = StaleFrame;
  // Copies: the buffs below may query the match again.
  const std::vector<Character*>& pRivals = pMatch->RefreshUsableCharacterList(pThrower->m_eTeam, false, true);
  m_pCandidates.assign(pRivals.begin(), pRivals.end());
  m_pCandidates.push_back(pThrower);
  MatchBase::GetRangeUnit(this, m_pCandidates, kFlashRange, m_pInRange);
  const Vector3 vFlash = LocalPosCache();
  for (Character* pCharacter : m_pInRange) {
    const Vector3 vHead = pCharacter->OffsetHeadPos();
    if (Physics::Linecast(vHead, vFlash, StaticInfo::GroundLayerMask, QueryTriggerInteraction::Ignore)) continue;
    const float fSeconds = BlindSeconds(vHead, pCharacter->m_vLookAtPos, vFlash, fBase, pCharacter == pThrower);
    if (AudioSource* pAudio = m_pAudioSource.Get()) pAudio->Play();
    if (pCharacter->m_pPlayingBuffHashSet.contains(EBuffType::Blindness) || !pMatch->m_pBlindnessBuffPool) continue;
    if (BlindnessBuff* pBuff = pMatch->m_pBlindnessBuffPool->Take(fSeconds)) pBuff->CastDamage(pCharacter);
  }
}

}  // namespace torvane
