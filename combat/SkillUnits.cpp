/*
 * Runs the battle units that skill casts leave behind: CastDamage sets a unit up, and an Update
 * then works frame by frame until the unit goes back to its pool. The timed areas test their
 * lifetime first, then ask the match who is near the spot where they were cast, while the stomp
 * does its work within the cast. Summons, clones and stealth watch characters instead and return
 * themselves when there is nothing left to watch. Two records are shared: the match's dictionary
 * of live units by team and skill kind, and the slot's list of summoned and cloned characters,
 * which limits the next clone cast.
 */
#include "combat/SkillUnits.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Role.h"
#include "combat/Buffs.h"
#include "combat/Magic.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Material.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

namespace {

// Healing circle: mates within 7 m, one tick every 0.5 s, healed 0.35 s later.
constexpr float kHealRadius = 7.0f;
constexpr float kHealTickSeconds = 0.5f;
// Shorter than the tick, so a heal falls due before the same circle's next tick writes the mate's
// heal fields again.
constexpr float kHealDelaySeconds = 0.35f;
// Summons and clones stand 2 m from the caster.
constexpr float kSpawnDistance = 2.0f;
// Silence: rivals within 5 m, silenced for 20 s.
constexpr float kSilenceRadius = 5.0f;
// Far longer than the 2 s the spell itself lasts: the spell only hands the buff out, and the
// silence goes on after the unit is back in its pool.
constexpr float kSilenceBuffSeconds = 20.0f;
// Stomp: the ground is looked for 6 m below the caster; rivals within 4 m
// are hurt and knocked back.
constexpr float kStompGroundDepth = 6.0f;
constexpr float kStompRadius = 4.0f;
// Multiplied by the offset from the stomp point, so the push grows with distance: 2 m away gives
// 10000, 3 m gives 15000, and a rival exactly on the point gets none.
constexpr float kStompKnockPerMetre = 5000.0f;
constexpr float kRagdollForceDelay = 0.04f;
// Area damage counts as a body hit.
constexpr int32_t kBodyLayer = 0;
// Stealth breaks on a hit this fresh and on a rival this near (squared, 2 m).
constexpr float kStealthHitSeconds = 0.2f;
constexpr float kStealthRivalSqrDistance = 4.0f;
// Celerity: mates within 4 m, hastened for 20 s.
constexpr float kCelerityRadius = 4.0f;
constexpr float kCelerityBuffSeconds = 20.0f;
// Clones go round the caster at right angles first, then halve the step.
constexpr float kFirstCloneStep = 90.0f;
constexpr float kFullTurn = 360.0f;

// The shaders of the stealth states: one asset, three by name.
constexpr const char* kTranslucentShaderPath = "Shader/Translucent";
constexpr const char* kItemShaderName = "Custom/Lit";
constexpr const char* kCharacterShaderName = "Universal Render Pipeline/Lit";
constexpr const char* kStylizedSurfaceShaderName = "Custom/StylizedSurface";

float Now() { return GameManager::m_fTime; }

// Puts the unit there; range queries of this frame see the new place.
void PlaceAt(PoolUnitBase& unit, Vector3 vPosition) {
  unit.transform()->SetPosition(vPosition);
  // The position is cached per frame; without marking it stale, a range query later in this frame
  // could still measure from where the pooled unit stood before.
  unit.m_iLocalPosFrameCount = Unit::StaleFrame;
}

// Back to the pool once the lifetime is over; the caller's step ends there.
bool CollectIfDue(PoolUnitBase& unit) {
  // Strictly past the due time, so a unit still works in a frame that falls exactly on it. Summon,
  // Stealth and Clone have a lifetime of 0 and must not call this.
  if (!(unit.m_fCollectTime < Now())) return false;
  unit.Collect();
  return true;
}

// Dead, or gone back to its pool: a summon or clone that no longer counts.
bool IsGone(Character* pCharacter) { return !pCharacter || !pCharacter->m_bActiveGo || pCharacter->IsDie(); }

// The characters of the team (bMates) or its rivals strictly within the
// radius of the unit, invisible ones included, copied into pOut: what the
// caller does to them may query the match again.
void CharactersInRange(Unit& unit, ETeam eTeam, bool bMates, float fRadius, std::vector<Character*>& pOut) {
  // Emptied before the match is looked up, so that without a match the caller loops over nothing
  // rather than over the characters of an earlier query.
  pOut.clear();
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  const std::vector<Character*>& pCandidates = pMatch->RefreshUsableCharacterList(eTeam, bMates, true);
  MatchBase::GetRangeUnit(&unit, pCandidates, fRadius, pMatch->m_pCacheCharacterList);
  pOut.assign(pMatch->m_pCacheCharacterList.begin(), pMatch->m_pCacheCharacterList.end());
}

// A buff from the match's pool cast on the character, unless one of its kind plays there.
template <class T>
void GiveBuff(Character* pCharacter, std::shared_ptr<UnitPool<T>> Match::*pPool, EBuffType eKind, float fSeconds) {
  Match* pMatch = Match::Instance;
  // Tested before a buff is taken from the pool. Silence and celerity come here every frame for
  // everyone in range, so without the test a character who stays there would be handed a new buff
  // each frame.
  if (!pMatch || !(pMatch->*pPool) || pCharacter->m_pPlayingBuffHashSet.contains(eKind)) return;
  if (T* pBuff = (pMatch->*pPool)->Take(fSeconds)) pBuff->CastDamage(pCharacter);
}

// At the caster, its effect played by the caster's camera distance.
void PlaceAtCaster(PoolUnitBase& unit, const OptimizeGroup& effect, Character& caster) {
  PlaceAt(unit, caster.LocalPosCache());
  effect.PlayByDistance(caster.m_fCameraSqrDistance);
}

// The caster's slot while the caster is there: the slot lives in the
// caster's own slot array.
Magic* Slot(const Ref<Character>& pOwner, Magic* pMagic) { return pOwner ? pMagic : nullptr; }

// Out of the slot's live units (a gone character's empty reference included).
void LeaveUnitList(Magic* pMagic, Character* pCharacter) {
  if (!pMagic) return;
  // With a null character this drops every empty reference in the list, not just one, since they
  // all compare equal to null.
  std::erase_if(pMagic->m_pMagicUnitList, [&](const Ref<PoolUnitBase>& r) { return r.Get() == pCharacter; });
}

}  // namespace

void MagicDictPlace::Join(Unit* pUnit, ETeam eTeam, EMagic eMagic) {
  m_eTeam = eTeam;
  m_eMagic = eMagic;
  // Indexing creates the team's and kind's entry on first use. The list holds bare pointers, so
  // whoever joins has to leave before the unit is reused.
  if (Match* pMatch = Match::Instance) pMatch->m_pAllMagicDict[eTeam][eMagic].push_back(pUnit);
}

// Looks up with find so that leaving creates no entries. A unit that is not in the list changes
// nothing, which covers one going back after a cast that returned before joining.
void MagicDictPlace::Leave(Unit* pUnit) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  const auto team = pMatch->m_pAllMagicDict.find(m_eTeam);
  if (team == pMatch->m_pAllMagicDict.end()) return;
  const auto kind = team->second.find(m_eMagic);
  if (kind != team->second.end()) std::erase(kind->second, pUnit);
}

const RegisterComponent<HealCircle, PoolUnitBase> HealCircle::s_Registration{{
    {"m_pOptimizeGroup", &HealCircle::m_pOptimizeGroup},
}};
const RegisterComponent<Summon, PoolUnitBase> Summon::s_Registration{{
    {"m_pOptimizeGroup", &Summon::m_pOptimizeGroup},
}};
const RegisterComponent<SilenceSpell, PoolUnitBase> SilenceSpell::s_Registration{{
    {"m_pOptimizeGroup", &SilenceSpell::m_pOptimizeGroup},
}};
const RegisterComponent<EchoStomp, PoolUnitBase> EchoStomp::s_Registration{{
    {"m_pOptimizeGroup", &EchoStomp::m_pOptimizeGroup},
}};
const RegisterComponent<Stealth, PoolUnitBase> Stealth::s_Registration{{
    {"m_pOptimizeGroup", &Stealth::m_pOptimizeGroup},
}};
const RegisterComponent<CeleritySpell, PoolUnitBase> CeleritySpell::s_Registration{{
    {"m_pOptimizeGroup", &CeleritySpell::m_pOptimizeGroup},
}};
const RegisterComponent<Clone, PoolUnitBase> Clone::s_Registration{{
    {"m_pOptimizeGroup", &Clone::m_pOptimizeGroup},
}};
const RegisterComponent<LightningChain, PoolUnitBase> LightningChain::s_Registration{{}};
const RegisterComponent<Revive, PoolUnitBase> Revive::s_Registration{{}};

// ---- Healing circle ----------------------------------------------------------------

void HealCircle::CastDamage(Character* pCaster, Magic* pMagic) {
  if (!pCaster || !pMagic) return;
  m_pOwner = pCaster;
  // Starting the count at the cast puts the first heal more than 0.5 s after it, not in the first
  // frame.
  m_fLastTickTime = Now();
  PlaceAtCaster(*this, m_pOptimizeGroup, *pCaster);
  m_pMagic = pMagic;
  m_eTeam = pCaster->m_eTeam;
  m_pListed.Join(this, m_eTeam, pMagic->m_eMagic);
}

void HealCircle::OnPush() { m_pListed.Leave(this); }

void HealCircle::Update() {
  if (CollectIfDue(*this)) return;
  // The owner is tested because the slot pointer is only good while the caster exists. A circle
  // whose owner is gone stays until its lifetime ends but heals nobody.
  if (!m_pOwner || !m_pMagic || !(Now() - m_fLastTickTime > kHealTickSeconds)) return;
  m_fLastTickTime = Now();
  CharactersInRange(*this, m_eTeam, true, kHealRadius, m_pReached);
  for (Character* pMate : m_pReached) {
    // The heal is only booked here, on the mate's own clock. The amount is set, not added, so
    // another circle ticking on the same mate in the meantime replaces the booking instead of
    // stacking with it.
    pMate->m_pHealOrInjuryClock.Begin(kHealDelaySeconds);
    pMate->m_iHealOrInjuryCout = 1;
    pMate->m_fHealOrInjury = m_pMagic->m_fHeal;
    if (pMate->IsLocalPlayer())
      if (InGamePanel* pHud = InGamePanel::Instance()) pHud->RefreshInfoHealth();
  }
}

// ---- Summon ------------------------------------------------------------------------

void Summon::CastDamage(Character* pCaster, Magic* pMagic, ECharacterType eCharacterType) {
  Match* pMatch = Match::Instance;
  if (!pCaster || !pMagic || !pMatch) {
    Collect();
    return;
  }
  m_pOwner = pCaster;
  m_pMagic = pMagic;
  const Vector3 vAt = pCaster->LocalPosCache() + pCaster->ForwardCache() * kSpawnDistance;
  PlaceAt(*this, vAt);
  Character* pSummoned =
      pMatch->CreateCharacter(GameUtility::NextInstanceId(), eCharacterType, pCaster->m_eTeam, vAt,
                              pCaster->LocalQuaternionCache(), false, false, nullptr, nullptr, false, true);
  // Stored before the null test, so a failed creation also overwrites the reference left from the
  // unit's previous use.
  m_pSummonedCharacter = pSummoned;
  // Nothing to wait for: the match has said why.
  if (!pSummoned) {
    Collect();
    return;
  }
  pSummoned->m_pLeaderCharacter = pCaster;
  pMagic->m_pMagicUnitList.push_back(pSummoned);
  m_pOptimizeGroup.PlayByDistance(pCaster->m_fCameraSqrDistance);
}

void Summon::Update() {
  Character* pSummoned = m_pSummonedCharacter.Get();
  if (!IsGone(pSummoned)) return;
  // If the caster is gone, Slot gives null and the list is left alone, because it went with the
  // caster's slots.
  LeaveUnitList(Slot(m_pOwner, m_pMagic), pSummoned);
  m_pSummonedCharacter.Reset();
  Collect();
}

// ---- Silence -----------------------------------------------------------------------

void SilenceSpell::CastDamage(Role* pCaster) {
  if (!pCaster) return;
  m_pOwner = pCaster;
  PlaceAtCaster(*this, m_pOptimizeGroup, *pCaster);
}

void SilenceSpell::Update() {
  if (CollectIfDue(*this)) return;
  Character* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  // Measured from the spot of the cast, not from the caster, who may have walked away; only the
  // team is read from the caster.
  CharactersInRange(*this, pOwner->m_eTeam, false, kSilenceRadius, m_pReached);
  for (Character* pRival : m_pReached)
    GiveBuff(pRival, &Match::m_pSilenceBuffPool, EBuffType::Silence, kSilenceBuffSeconds);
}

// ---- Stomp -------------------------------------------------------------------------

void EchoStomp::CastDamage(Character* pCaster, Magic* pMagic) {
  if (!pCaster) return;
  m_pMagic = pMagic;
  const Vector3 vFrom = pCaster->LocalPosCache();
  RaycastHit hit;
  const Vector3 vGround =
      Physics::Raycast(vFrom, Vector3::down(), hit, kStompGroundDepth, StaticInfo::GroundLayerMask) ? hit.point : vFrom;
  PlaceAt(*this, vGround);
  // Has to follow PlaceAt: the range is measured from this unit, which must already stand on the
  // ground point.
  CharactersInRange(*this, pCaster->m_eTeam, false, kStompRadius, m_pReached);
  const bool bLocal = pCaster->IsLocalPlayer();
  const float fAttack = pMagic ? pMagic->m_fAttack : 0.0f;
  for (Character* pRival : m_pReached) {
    // Like every damage source, the stomp spares the invincible.
    if (pRival->IsDie() || pRival->m_pInvincibleClock.IsRunning()) continue;
    // Damage comes before the death test below. The dead were skipped above, so a rival found dead
    // there fell to this stomp, and only then does it turn into a ragdoll.
    const bool bHead = pRival->BeHit(pCaster, fAttack, kBodyLayer);
    const Vector3 vAt = pRival->LocalPosCache();
    const Vector3 vKnock = (vAt - vGround) * kStompKnockPerMetre;
    // The hit effect is shown for a visible rival, and for any rival when the local player is the
    // caster.
    if (bLocal || pRival->m_bIsVisable) pRival->BeHitEffect(nullptr, bLocal, vAt, vKnock, bHead);
    if (pRival->IsDie() && pRival->m_bIsVisable) {
      pRival->UseRagdoll(true);
      pRival->RagdollWholeBodyAddForce(vKnock, kRagdollForceDelay, pRival->m_pAcitveItem.Get());
    }
  }
  if (pCaster->m_bIsVisable) m_pOptimizeGroup.PlayByDistance(pCaster->m_fCameraSqrDistance);
}

// ---- Stealth -----------------------------------------------------------------------

void Stealth::OnNewGameObject() {
  // The flag and the shaders are static, so one load serves all copies of the unit.
  if (m_bShaderLoaded) return;
  m_pTranslucentShader = Shader::Load(kTranslucentShaderPath);
  m_pItemShader = Shader::Find(kItemShaderName);
  m_pCharacterShader = Shader::Find(kCharacterShaderName);
  m_pStylizedSurfaceShader = Shader::Find(kStylizedSurfaceShaderName);
  m_bShaderLoaded = true;
}

void Stealth::CastDamage(Role* pCaster) {
  if (!pCaster) return;
  m_pOwner = pCaster;
  // The unit is reused, and its last stealth ended with this flag set; left so, the next one would
  // skip its reveal effect and the restart of its clock.
  m_bRevealed = false;
  const Match* pMatch = Match::Instance;
  const bool bPlayerTeam = pMatch && pCaster->m_eTeam == pMatch->m_ePlayerTeam;
  pCaster->SetStealthState(bPlayerTeam ? EStealthState::Translucent : EStealthState::Disappear);
  if (pCaster->m_bIsVisable) ShowEffect();
}

void Stealth::ShowEffect() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  PlaceAt(*this, pOwner->OffsetHipPos());
  m_pOptimizeGroup.PlayByDistance(pOwner->m_fCameraSqrDistance);
}

void Stealth::Update() {
  Role* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  if (pOwner->IsDie()) {
    pOwner->SetStealthState(EStealthState::None);
    Collect();
    return;
  }
  if (Now() - pOwner->m_fBeAttackedTime < kStealthHitSeconds) pOwner->SetStealthState(EStealthState::None);
  if (Match* pMatch = Match::Instance)
    if (Character* pRival = pMatch->GetNearestCharacter(pOwner, false))
      if ((pRival->LocalPosCache() - pOwner->LocalPosCache()).sqrMagnitude() < kStealthRivalSqrDistance)
        pOwner->SetStealthState(EStealthState::None);
  // The caster's state is read back instead of being tracked here, so a stealth ended by other
  // code leads to the same reveal.
  if (pOwner->m_eStealthState != EStealthState::None) return;
  // Done once per cast. Restarting the clock in every frame would keep it from ever running out,
  // and the unit would not go back.
  if (!m_bRevealed) {
    m_bRevealed = true;
    ShowEffect();
    m_pRevealClock.Restart();
  }
  if (m_pRevealClock.FireOnce()) Collect();
}

// ---- Celerity ----------------------------------------------------------------------

void CeleritySpell::CastDamage(Role* pCaster, Magic* pMagic) {
  if (!pCaster || !pMagic) return;
  m_pOwner = pCaster;
  PlaceAtCaster(*this, m_pOptimizeGroup, *pCaster);
  m_pMagic = pMagic;
  m_eTeam = pCaster->m_eTeam;
  m_pListed.Join(this, m_eTeam, pMagic->m_eMagic);
}

void CeleritySpell::OnPush() { m_pListed.Leave(this); }

void CeleritySpell::Update() {
  if (CollectIfDue(*this)) return;
  Character* pOwner = m_pOwner.Get();
  if (!pOwner) return;
  CharactersInRange(*this, m_eTeam, true, kCelerityRadius, m_pReached);
  for (Character* pMate : m_pReached)
    GiveBuff(pMate, &Match::m_pCelerityBuffPool, EBuffType::Celerity, kCelerityBuffSeconds);
  // Covers a caster who has left the circle; for one who already has the buff, GiveBuff does
  // nothing.
  GiveBuff(pOwner, &Match::m_pCelerityBuffPool, EBuffType::Celerity, kCelerityBuffSeconds);
}

// ---- Clones ------------------------------------------------------------------------

std::vector<float> Clone::Angles(int32_t iCount) {
  std::vector<float> pAngles;
  pAngles.reserve(static_cast<size_t>(std::max(iCount, 0)));
  float fAngle = 0.0f;
  float fStep = kFirstCloneStep;
  for (int32_t i = 0; i < iCount; ++i) {
    pAngles.push_back(fAngle);
    // The exact float comparison holds because 90 and its first halvings (45, 22.5, 11.25) and
    // their sums have exact binary values. After 270 the step becomes 45 and the angle restarts
    // there, so the fifth to eighth entries are 45, 90, 135 and 180: directions of an earlier
    // round come up again.
    if (fAngle + fStep == kFullTurn) {
      fStep /= 2.0f;
      fAngle = fStep;
    } else {
      fAngle += fStep;
    }
  }
  return pAngles;
}

void Clone::CastDamage(Role* pCaster, Magic* pMagic, int32_t iWantedCount) {
  Match* pMatch = Match::Instance;
  if (!pCaster || !pMagic || !pMatch) {
    Collect();
    return;
  }
  m_pOwner = pCaster;
  m_pMagic = pMagic;
  m_pCloneList.clear();
  const Vector3 vCenter = pCaster->LocalPosCache();
  PlaceAt(*this, vCenter);
  // Empty references are not counted, but a dead clone counts until the Update of its unit takes
  // it off the list.
  const auto iLive =
      static_cast<int32_t>(std::count_if(pMagic->m_pMagicUnitList.begin(), pMagic->m_pMagicUnitList.end(),
                                         [](const Ref<PoolUnitBase>& r) { return r.Get() != nullptr; }));
  const Vector3 vForward = pCaster->ForwardCache();
  const Quaternion qRotation = pCaster->LocalQuaternionCache();
  // Only the shortfall is made, starting again at angle 0: with 3 wanted and 1 alive, two new
  // copies appear at 0 and 90 degrees. With enough alive, no copy is made and the next Update
  // returns the unit.
  for (const float fAngle : Angles(iWantedCount - iLive)) {
    const Vector3 vDirection = Quaternion::AngleAxis(fAngle, Vector3::up()) * vForward;
    Character* pClone = pMatch->CreateCharacter(GameUtility::NextInstanceId(), pCaster->m_eCharacterType,
                                                pCaster->m_eTeam, vCenter + vDirection * kSpawnDistance, qRotation,
                                                false, false, &pCaster->m_pBackPackDataList, nullptr, true, false);
    // A copy that could not be made is skipped and its angle stays free; the others are still
    // placed.
    if (!pClone) continue;
    pClone->m_pCloneMother = pCaster;
    // Kept in two lists: this one tells the unit when its own copies are gone, while the slot's
    // list counts the copies of all casts.
    m_pCloneList.push_back(pClone);
    pMagic->m_pMagicUnitList.push_back(pClone);
  }
  m_pOptimizeGroup.PlayByDistance(pCaster->m_fCameraSqrDistance);
}

void Clone::Update() {
  // Runs backwards, so erasing an entry does not shift those still to be visited.
  for (size_t i = m_pCloneList.size(); i-- > 0;) {
    Character* pClone = m_pCloneList[i].Get();
    if (!IsGone(pClone)) continue;
    LeaveUnitList(Slot(m_pOwner, m_pMagic), pClone);
    m_pCloneList.erase(m_pCloneList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (m_pCloneList.empty()) Collect();
}

// ---- Revive ------------------------------------------------------------------------

void Revive::CastDamage(Character* pCharacter) { m_pCharacter = pCharacter; }

}  // namespace torvane
