/*
 * Keeps the registry of everything taking part in a battle and answers the questions asked of it:
 * who is near, visible, weakest or aimed at. MatchBase holds maps keyed by team; the Refresh
 * methods flatten them into member buffers that are reused by later calls, and the per-role
 * selectors score those lists and cache the winner on the role. Match adds the object pools and
 * the life cycle. Awake claims the single instance and builds the character and item pools, Start
 * prepares scene settings and team keys, and StartDelay then counts characters to size the
 * prewarming and path search. CreateCharacter and TickActionClocks serve the running battle.
 */
#include "match/Match.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>

#include "actors/Character.h"
#include "actors/CharacterGenerator.h"
#include "actors/Jet.h"
#include "actors/PropGenerator.h"
#include "actors/Role.h"
#include "actors/VehicleGenerator.h"
#include "combat/Arrow.h"
#include "combat/Beam.h"
#include "combat/BeamImpact.h"
#include "combat/Blood.h"
#include "combat/Buffs.h"
#include "combat/Bullet.h"
#include "combat/Casing.h"
#include "combat/ComplexProjectile.h"
#include "combat/Explosion.h"
#include "combat/ExplosionKinds.h"
#include "combat/FieldUnits.h"
#include "combat/FlashExplosion.h"
#include "combat/HeadBlood.h"
#include "combat/HealBuff.h"
#include "combat/ImpactEffect.h"
#include "combat/LevelUp.h"
#include "combat/Missile.h"
#include "combat/Noise.h"
#include "combat/ParticlePoolUnit.h"
#include "combat/PoisonGas.h"
#include "combat/Rocket.h"
#include "combat/SkillBombs.h"
#include "combat/SkillBolts.h"
#include "combat/SkillUnits.h"
#include "combat/StunStar.h"
#include "content/ItemGenerator.h"
#include "content/TreasureBox.h"
#include "core/ActionClock.h"
#include "core/AssetPathTool.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/ResourceCache.h"
#include "core/SceneData.h"
#include "core/SceneDataManager.h"
#include "core/StaticInfo.h"
#include "match/Portals.h"
#include "menus/ChoosePartnerPanel.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/ExecutionOrder.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/NavMesh.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/ui/RectTransform.h"
#include "story/DialogueManager.h"
#include "story/QuestManager.h"
#include "story/TownPersist.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"
#include "ui/InfoUIProp.h"
#include "ui/InfoUITown.h"

namespace torvane {

namespace {

// Degrees per radian, as the aim angles use it.
constexpr float kRadToDeg = 57.29578f;
// Below this product of squared lengths a direction counts as none.
constexpr float kAngleEpsilon = 1e-15f;
// A look-at position this close to zero (squared) means "looks at nothing".
constexpr float kLookAtZeroSqr = 9.9999994e-11f;

template <class T>
void AppendList(std::vector<T*>& pOut, const std::vector<T*>& pList) {
  // The two vectors must be different objects, since inserting a vector's own range into itself is
  // undefined.
  pOut.insert(pOut.end(), pList.begin(), pList.end());
}

// The lists of eTeam (bOwn) or of every other key, in key order.
template <class T>
void GatherTeams(std::vector<T*>& pOut, const std::map<ETeam, std::vector<T*>>& pDict, ETeam eTeam, bool bOwn) {
  // Clearing first means the output holds just this query's result, and whatever an earlier caller
  // still reads through the same buffer is replaced.
  pOut.clear();
  // Comparing the key test with bOwn serves both directions: with eTeam TeamA and bOwn true only
  // the TeamA list passes, with bOwn false every list except TeamA's does.
  for (const auto& [eKey, pList] : pDict)
    if ((eKey == eTeam) == bOwn) AppendList(pOut, pList);
}

bool LooksAtNothing(const Character* pCharacter) {
  return (pCharacter->m_vLookAtPos - StaticInfo::m_vZero).sqrMagnitude() < kLookAtZeroSqr;
}

// Role, then the candidates of a per-role query: the slot is reused while it
// holds a living character; otherwise the best of the usable characters by
// fScore (smaller is better; the role itself is skipped) fills it.
template <class Score>
Character* CachedRoleQuery(Role* pRole, bool bMates, Ref<Character>& pSlot, Score fScore) {
  // A living held character is returned without being scored again, so the answer stays stable
  // between calls but may no longer be the best one. Code that needs a fresh choice has to empty
  // the slot first.
  if (Character* pHeld = pSlot.Get(); pHeld != nullptr && !pHeld->IsDie()) return pHeld;
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr || pRole == nullptr) return nullptr;
  Character* pBest = nullptr;
  float fBest = std::numeric_limits<float>::max();
  // The loop walks the match's shared result buffer, so fScore must not call
  // RefreshUsableCharacterList or anything that does; that would change the vector during the
  // walk. Characters hidden from the role's team are already left out.
  for (Character* pCandidate : pMatch->RefreshUsableCharacterList(pRole->m_eTeam, bMates, false)) {
    // The role is recognised by id, not by pointer.
    if (pCandidate == nullptr || pCandidate->m_iId == pRole->m_iId) continue;
    float fValue = 0.0f;
    // A score function returns false to rule a candidate out altogether, whatever it wrote to
    // fValue.
    if (!fScore(pCandidate, fValue)) continue;
    // The strict comparison keeps the earlier candidate on a tie, so list order decides between
    // equals.
    if (fValue < fBest) {
      fBest = fValue;
      pBest = pCandidate;
    }
  }
  // An empty search leaves the slot as it was, so the next call searches again instead of
  // remembering that nobody was found.
  if (pBest != nullptr) pSlot = pBest;
  return pBest;
}

// The aim angle: how far the candidate's focus point lies off the role's line of sight.
float AimAngle(Role* pRole, Character* pCandidate) {
  // Both directions start at the role's focus point, so the result is 0 when the candidate's focus
  // point lies exactly on the line of sight and grows to 180 behind it.
  const Vector3 vFocus = MatchBase::FocusPoint(pRole);
  return MatchBase::AngleBetween(pRole->m_vLookAtPos - vFocus, MatchBase::FocusPoint(pCandidate) - vFocus);
}

}  // namespace

// ---- MatchBase --------------------------------------------------------------

void MatchBase::InitData() {
  // Gives every team key a list up front. try_emplace leaves an existing entry alone, so units
  // that registered before this call keep their place and a second call does no harm.
  for (ETeam eTeam : kTeamKeys) {
    m_pAllCharacterDict.try_emplace(eTeam);
    m_pInvisibleCharacterDict.try_emplace(eTeam);
    m_pAllAnimalDrivableDict.try_emplace(eTeam);
    m_pAllMountedWeaponDict.try_emplace(eTeam);
    m_pAllVehicleDict.try_emplace(eTeam);
    m_pAllTownDict.try_emplace(eTeam);
  }
  // Placed magic is tracked for the two fighting teams only, with one list for each kind from
  // kFirstPlacedMagic to kLastPlacedMagic, both ends included.
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB}) {
    auto& pKinds = m_pAllMagicDict[eTeam];
    for (int32_t i = static_cast<int32_t>(kFirstPlacedMagic); i <= static_cast<int32_t>(kLastPlacedMagic); ++i)
      pKinds.try_emplace(static_cast<EMagic>(i));
  }
}

// Match time is the game manager's static clock value, not Time::time(), which PreCreateItems uses
// for item deadlines; do not mix the two in one comparison.
float MatchBase::Now() { return GameManager::m_fTime; }

// Returns a reference to a member buffer that the next character query overwrites. Copy the list
// before making another query or calling one of the role selectors, which also go through here.
std::vector<Character*>& MatchBase::RefreshUsableCharacterList(ETeam eTeam, bool bMates, bool bIncludeInvisible) {
  GatherTeams(m_pResultCharacterList, m_pAllCharacterDict, eTeam, bMates);
  if (!bIncludeInvisible) {
    // The set stored under a team holds the characters that team cannot see, not its own hidden
    // members. If a TeamA character turns invisible it sits in TeamB's set, so TeamB's search for
    // rivals loses it while TeamA's search for mates still finds it.
    const auto found = m_pInvisibleCharacterDict.find(eTeam);
    if (found != m_pInvisibleCharacterDict.end() && !found->second.Empty())
      std::erase_if(m_pResultCharacterList, [&](Character* p) { return found->second.Contains(p); });
  }
  return m_pResultCharacterList;
}

// Forwards to RefreshUsableCharacterList and so fills the same buffer: the results of the two
// methods cannot be held side by side without a copy.
std::vector<Character*>& MatchBase::RefreshUsableCharacterListTwin(ETeam eTeam, bool bMates, bool bIncludeInvisible) {
  return RefreshUsableCharacterList(eTeam, bMates, bIncludeInvisible);
}

// With eTeam None the own-team branch is taken whatever bMates says, which selects the list stored
// under the None key. The mounted weapon and vehicle queries follow the same rule.
std::vector<AnimalDrivable*>& MatchBase::RefreshUsableAnimalDrivableList(ETeam eTeam, bool bMates) {
  GatherTeams(m_pResultAnimalDrivableList, m_pAllAnimalDrivableDict, eTeam, eTeam == ETeam::None || bMates);
  return m_pResultAnimalDrivableList;
}

std::vector<MountedWeapon*>& MatchBase::RefreshUsableMountedWeaponList(ETeam eTeam, bool bMates) {
  GatherTeams(m_pResultMountedWeaponList, m_pAllMountedWeaponDict, eTeam, eTeam == ETeam::None || bMates);
  return m_pResultMountedWeaponList;
}

std::vector<Vehicle*>& MatchBase::RefreshUsableVehicleList(ETeam eTeam, bool bMates, const Vehicle* pDrivingVehicle) {
  GatherTeams(m_pResultVehicleList, m_pAllVehicleDict, eTeam, eTeam == ETeam::None || bMates);
  // The vehicle the asker is driving is removed after gathering, so that it cannot pick itself;
  // null skips this step.
  if (pDrivingVehicle != nullptr) std::erase(m_pResultVehicleList, pDrivingVehicle);
  return m_pResultVehicleList;
}

std::vector<Town*>& MatchBase::RefreshUsableTownList(ETeam eTeam, bool bMates) {
  // Mates are simply the towns under the team's own key, while rivals depend on the stored war
  // state of the countries, so a town of a neutral country appears in neither answer.
  if (bMates) {
    GatherTeams(m_pResultTownList, m_pAllTownDict, eTeam, true);
    return m_pResultTownList;
  }
  m_pResultTownList.clear();
  const PersistManager* pPersist = PersistManager::Instance();
  const CountryPersist* pCountry = pPersist ? pPersist->m_pCountryPersistDict.Find(eTeam) : nullptr;
  // Without persisted data, or without a country for this team, nobody is known to be at war and
  // the rival list comes back empty, not null.
  if (pCountry == nullptr) return m_pResultTownList;
  for (const auto& [eKey, pList] : m_pAllTownDict)
    if (pCountry->IsAtWarWith(eKey)) AppendList(m_pResultTownList, pList);
  return m_pResultTownList;
}

// Uses the same buffer as RefreshUsableTownList, so either call invalidates the other's result.
std::vector<Town*>& MatchBase::GetAllTownList() {
  m_pResultTownList.clear();
  for (const auto& [eKey, pList] : m_pAllTownDict) AppendList(m_pResultTownList, pList);
  return m_pResultTownList;
}

std::vector<Unit*>& MatchBase::RefreshMagicList(ETeam eTeam, EMagic eMagic, bool bMates) {
  m_pResultUnitList.clear();
  // Works like the bOwn argument of GatherTeams; the loop is written out here because each team
  // holds a further map by magic kind.
  const bool bOwn = eTeam == ETeam::None || bMates;
  for (const auto& [eKey, pKinds] : m_pAllMagicDict) {
    if ((eKey == eTeam) != bOwn) continue;
    // Looking up with find keeps the query from creating empty entries for kinds that have no
    // list.
    const auto found = pKinds.find(eMagic);
    if (found != pKinds.end()) AppendList(m_pResultUnitList, found->second);
  }
  return m_pResultUnitList;
}

std::vector<Prop*>& MatchBase::RefreshPropList(EPropType ePropType) {
  // For None the live member list itself is handed out, not a result buffer, so a caller that
  // changes it changes the registry.
  if (ePropType == EPropType::None) return m_pAllPropList;
  m_pResultPropList.clear();
  for (const auto& [eKind, pList] : m_pAllPropDict) AppendList(m_pResultPropList, pList);
  return m_pResultPropList;
}

// Hides the character from the opposing side by entering it in that side's set. For a TeamA
// character only TeamB's set gets it; a character of neither fighting team goes into both.
void MatchBase::InvisibleAddToOtherTeam(Character* pCharacter) {
  if (pCharacter == nullptr) return;
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB})
    if (eTeam != pCharacter->m_eTeam) m_pInvisibleCharacterDict[eTeam].Add(pCharacter);
}

// Mirrors InvisibleAddToOtherTeam and picks the sets by the character's present team, so m_eTeam
// must still be what it was when the character was added; otherwise the entry in its new team's
// set stays behind.
void MatchBase::InvisibleRemoveFromOtherTeam(Character* pCharacter) {
  if (pCharacter == nullptr) return;
  for (ETeam eTeam : {ETeam::TeamA, ETeam::TeamB}) {
    if (eTeam == pCharacter->m_eTeam) continue;
    const auto found = m_pInvisibleCharacterDict.find(eTeam);
    if (found != m_pInvisibleCharacterDict.end()) found->second.Remove(pCharacter);
  }
}

namespace {

template <class Pred>
Character* FirstCharacter(const std::map<ETeam, std::vector<Character*>>& pDict, Pred matches) {
  // Teams are searched in the order of kTeamKeys and characters in list order, so with several
  // matches the first in that order wins and the result is repeatable.
  for (ETeam eTeam : MatchBase::kTeamKeys) {
    const auto found = pDict.find(eTeam);
    if (found == pDict.end()) continue;
    for (Character* pCharacter : found->second)
      if (pCharacter != nullptr && matches(pCharacter)) return pCharacter;
  }
  return nullptr;
}

}  // namespace

Character* MatchBase::FindCharacter(ECharacterType eCharacterType) const {
  return FirstCharacter(m_pAllCharacterDict, [&](Character* p) { return p->m_eCharacterType == eCharacterType; });
}

// Returns null when no registered character has the id, as the other Find methods do when nothing
// matches.
Character* MatchBase::FindCharacter(int32_t iId) const {
  return FirstCharacter(m_pAllCharacterDict, [&](Character* p) { return p->m_iId == iId; });
}

Role* MatchBase::FindRole(ECharacterType eCharacterType) const {
  // The cast is applied to the first character of that kind only. If that one is not a Role the
  // result is null, even if a later character of the kind would be; a null from the search passes
  // through as null.
  return dynamic_cast<Role*>(FindCharacter(eCharacterType));
}

Character* MatchBase::FindSpecialCharacter(ESpecialCharacter eSpecialCharacter) const {
  return FirstCharacter(m_pAllCharacterDict, [&](Character* p) {
    // Initial data may be absent, and such a character can never match.
    return p->m_pInitialData && p->m_pInitialData->m_eSpecialCharacter == eSpecialCharacter;
  });
}

// Compares the kind whose assets the character uses, not its own kind. Several kinds may share one
// asset kind, so this can find a character that FindCharacter by kind would not.
Character* MatchBase::FindCharacterByAssetType(ECharacterType eCharacterType) const {
  return FirstCharacter(m_pAllCharacterDict, [&](Character* p) {
    return p->m_pInitialData && p->m_pInitialData->m_eAssetCharacterType == eCharacterType;
  });
}

namespace {

// The character of the list (pSkip left out) whose value, among those that
// have one, beats the running best that starts at fStart; the first of equal ones.
template <class Value, class Better>
Character* SelectCharacter(const std::vector<Character*>& pList, const Character* pSkip, float fStart, Value value,
                           Better better) {
  Character* pBest = nullptr;
  float fBest = fStart;
  for (Character* p : pList) {
    if (p == nullptr || p == pSkip) continue;
    float fValue = 0.0f;
    // A missing value is tested first, so fValue is compared only when the value function has
    // filled it. Since the comparison must be strict for the callers' std::less and std::greater,
    // nobody is chosen unless they beat fStart itself.
    if (!value(p, fValue) || !better(fValue, fBest)) continue;
    fBest = fValue;
    pBest = p;
  }
  return pBest;
}

bool Might(Character* p, float& fMight) {
  if (p->m_pInitialData == nullptr) return false;
  fMight = p->m_pInitialData->m_fMight;
  return true;
}

}  // namespace

// Starting from the lowest float lets any ordinary might win, negative ones included; null is
// returned when no listed character has initial data.
Character* MatchBase::GetMightCharacter(const std::vector<Character*>& pList, const Character* pSkip) {
  return SelectCharacter(pList, pSkip, std::numeric_limits<float>::lowest(), Might, std::greater<float>());
}

Character* MatchBase::GetMightMinCharacter(const Character* pSkip, const std::vector<Character*>& pList) {
  return SelectCharacter(pList, pSkip, 0.0f, Might, std::less<float>());
}

// The start value of 1 means that only a wounded character can be chosen: with 80 of 100 and 30 of
// 60 health the rates are 0.8 and 0.5 and the second wins, while a list of fully healthy
// characters gives null.
Character* MatchBase::GetHealthRateMinCharacter(const Character* pSkip, const std::vector<Character*>& pList) {
  return SelectCharacter(
      pList, pSkip, 1.0f,
      [](Character* p, float& fRate) {
        // A character without current values or a maximum has no rate.
        const float fMax = p->m_pCurrentData ? p->MaxHealth() : 0.0f;
        // Written as a negated greater-than so that a NaN maximum is refused along with zero and
        // negative ones, which keeps the division below meaningful.
        if (!(fMax > 0.0f)) return false;
        fRate = p->m_pCurrentData->m_fHealth / fMax;
        return true;
      },
      std::less<float>());
}

float MatchBase::AngleBetween(Vector3 vA, Vector3 vB) {
  // One root over the product of the squared lengths gives the product of both lengths, saving a
  // second root.
  const float fRoot = std::sqrt(vA.sqrMagnitude() * vB.sqrMagnitude());
  // A direction of no length has no angle; returning 0 avoids a division by zero, but it also
  // reads as a perfect hit to callers that look for the smallest angle.
  if (fRoot < kAngleEpsilon) return 0.0f;
  // Rounding can push the cosine of nearly parallel vectors slightly past 1, where acos yields
  // NaN, hence the clamp. Perpendicular vectors give a cosine of 0 and thus 90 degrees.
  return std::acos(std::clamp(Vector3::Dot(vA, vB) / fRoot, -1.0f, 1.0f)) * kRadToDeg;
}

// Raises the cached local position along y by the unit's focus offset. The pointer is used
// unchecked, so callers must rule out null first.
Vector3 MatchBase::FocusPoint(Unit* pUnit) {
  Vector3 vPoint = pUnit->LocalPosCache();
  vPoint.y += pUnit->m_fFocusOffset;
  return vPoint;
}

// Squared distances order the candidates just as real ones would. Mates and rivals have separate
// slots on the role, so asking for one does not disturb the other.
Character* MatchBase::GetNearestCharacter(Role* pRole, bool bMates) {
  if (pRole == nullptr) return nullptr;
  const Vector3 vFrom = pRole->LocalPosCache();
  return CachedRoleQuery(pRole, bMates, bMates ? pRole->m_pNearestMateCharacter : pRole->m_pNearestRivalCharacter,
                         [&](Character* p, float& fValue) {
                           fValue = (p->LocalPosCache() - vFrom).sqrMagnitude();
                           return true;
                         });
}

Character* MatchBase::GetFarthestCharacter(Role* pRole, bool bMates) {
  if (pRole == nullptr) return nullptr;
  const Vector3 vFrom = pRole->LocalPosCache();
  // The greatest distance is the smallest negated one.
  return CachedRoleQuery(pRole, bMates, bMates ? pRole->m_pFarthestMateCharacter : pRole->m_pFarthestRivalCharacter,
                         [&](Character* p, float& fValue) {
                           // At distances 3 and 5 the scores are -9 and -25; the smaller score,
                           // -25, wins and gives the farther character.
                           fValue = -(p->LocalPosCache() - vFrom).sqrMagnitude();
                           return true;
                         });
}

// Picks the candidate closest to the role's line of sight by angle, not by distance, so a far
// character straight ahead beats a near one to the side.
Character* MatchBase::GetLookAtCharacter(Role* pRole, bool bMates) {
  if (pRole == nullptr) return nullptr;
  return CachedRoleQuery(pRole, bMates, bMates ? pRole->m_pLookAtMateCharacter : pRole->m_pLookAtRivalCharacter,
                         [&](Character* p, float& fValue) {
                           fValue = AimAngle(pRole, p);
                           return true;
                         });
}

// Unlike the overload above this one neither reads nor fills a slot on the role: it judges the
// caller's list afresh on each call, in list order on ties.
Character* MatchBase::GetLookAtCharacter(Role* pRole, const std::vector<Character*>& pList) {
  if (pRole == nullptr) return nullptr;
  Character* pBest = nullptr;
  float fBest = std::numeric_limits<float>::max();
  for (Character* p : pList) {
    if (p == nullptr || p->m_iId == pRole->m_iId || LooksAtNothing(p)) continue;
    const float fAngle = AimAngle(pRole, p);
    if (fAngle < fBest) {
      fBest = fAngle;
      pBest = p;
    }
  }
  return pBest;
}

// Turns the question round and finds who is aiming most directly at the role. The angle is
// measured at the candidate's focus point, between the direction to the role and the candidate's
// own line of sight; 0 means it looks straight at the role.
Character* MatchBase::GetOtherLookAtCharacter(Role* pRole, bool bMates) {
  if (pRole == nullptr) return nullptr;
  const Vector3 vRoleFocus = FocusPoint(pRole);
  return CachedRoleQuery(pRole, bMates,
                         bMates ? pRole->m_pOtherMateLookAtCharacter : pRole->m_pOtherRivalLookAtCharacter,
                         [&](Character* p, float& fValue) {
                           // Without a look-at position there is no line of sight to measure, and
                           // the zero point would otherwise be taken for a real target.
                           if (LooksAtNothing(p)) return false;
                           const Vector3 vFocus = FocusPoint(p);
                           fValue = AngleBetween(vRoleFocus - vFocus, p->m_vLookAtPos - vFocus);
                           return true;
                         });
}

// A destination chosen by the AI takes precedence over distance; only when that reference is empty
// does the nearest rival, possibly the cached one, stand in. The result can still be null.
Unit* MatchBase::GetDestUnit(Role* pRole) {
  if (pRole == nullptr) return nullptr;
  if (Unit* pDest = pRole->m_pAiDestUnit.Get()) return pDest;
  return GetNearestCharacter(pRole, false);
}

bool MatchBase::InsideBox(Vector3 vPoint, Vector3 vCenter, Vector3 vSize, Quaternion qRotation) {
  // The matrix maps the unit box onto the box, so its inverse brings the
  // point into unit-box coordinates.
  const Vector3 vLocal = Matrix4x4::TRS(vCenter, qRotation, vSize * 2.0f).inverse().MultiplyPoint(vPoint);
  // One face of each pair belongs to the box and the opposite one does not, so a point on the
  // shared face of two adjoining boxes of equal rotation counts for just one of them.
  const auto within = [](float f) { return -0.5f < f && f <= 0.5f; };
  return within(vLocal.x) && within(vLocal.y) && within(vLocal.z);
}

// ---- Match ------------------------------------------------------------------

// Wakes before the level objects that register into its lists, and starts
// before those that register into its per-team maps at their start.
const ExecutionOrder<Match> Match::s_Order{-100};
// The behaviour-tree manager is a scene setting: the scene names its object.
const RegisterComponent<Match> Match::s_Registration{{
    {"m_pBehaviorManager", &Match::m_pBehaviorManager},
}};

// The effect, projectile, skill and buff pools in their fixed order; pools of
// unit kinds the game does not have yet stay null until those kinds exist.
Match::Match() {
  // Laid out by hand as a table, one pool a line.
  // clang-format off
  m_pNoisePool = std::make_shared<UnitPool<Noise>>("Common/Noise");
  m_pBloodPool = std::make_shared<UnitPool<Blood>>("Impact/Blood");
  m_pHeadBloodPool = std::make_shared<UnitPool<HeadBlood>>("Impact/HeadBlood");
  m_pImpactConcretePool = std::make_shared<UnitPool<ImpactEffect>>("Impact/Concrete");
  m_pExplosionPool = std::make_shared<UnitPool<Explosion>>("Explosion/Explosion");
  m_pFlashExplosionPool = std::make_shared<UnitPool<FlashExplosion>>("Explosion/FlashExplosion");
  m_pPoisonGasPool = std::make_shared<UnitPool<PoisonGas>>("Explosion/PoisonGas");
  m_pBigCasingPool = std::make_shared<UnitPool<Casing>>("Casing/BigCasing");
  m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("Common/TreasureBox");
  m_pArrowPool = std::make_shared<UnitPool<Arrow>>("Projectile/Arrow");
  m_pBulletPool = std::make_shared<UnitPool<Bullet>>("Projectile/Bullet");
  m_pRocketPool = std::make_shared<UnitPool<Rocket>>("Projectile/Rocket");
  // This pool and the energy, gamma and plain bullet pools hold the same unit type and differ only
  // in the template path, so a unit must go back to the pool it came from.
  m_pEnergyBulletPool = std::make_shared<UnitPool<Bullet>>(AssetPathTool::GetProjectilePath("EnergyBullet"));
  m_pGammaBulletPool = std::make_shared<UnitPool<Bullet>>(AssetPathTool::GetProjectilePath("GammaBullet"));
  m_pEnergyRocketPool = std::make_shared<UnitPool<Rocket>>(AssetPathTool::GetProjectilePath("EnergyRocket"));
  m_pBeamPool = std::make_shared<UnitPool<Beam>>(AssetPathTool::GetProjectilePath("Beam"));
  m_pBeamImpactPool = std::make_shared<UnitPool<BeamImpact>>(AssetPathTool::GetProjectilePath("BeamImpact"));
  m_pMissilePool = std::make_shared<UnitPool<Missile>>(AssetPathTool::GetProjectilePath("Missile"));
  m_pLevelUpPool = std::make_shared<UnitPool<LevelUp>>(AssetPathTool::GetProjectilePath("LevelUp"));
  m_pFireBallPool = std::make_shared<UnitPool<FireBall>>(AssetPathTool::GetProjectilePath("FireBall"));
  m_pHealCirclePool = std::make_shared<UnitPool<HealCircle>>(AssetPathTool::GetProjectilePath("HealCircle"));
  m_pStunKnifePool = std::make_shared<UnitPool<StunKnife>>(AssetPathTool::GetProjectilePath("StunKnife"));
  m_pEchoStompPool = std::make_shared<UnitPool<EchoStomp>>(AssetPathTool::GetProjectilePath("EchoStomp"));
  // Effects that need no unit class of their own use ParticlePoolUnit; only the template tells
  // them apart.
  m_pFlashBackPool = std::make_shared<UnitPool<ParticlePoolUnit>>(AssetPathTool::GetProjectilePath("FlashBack"));
  m_pEnergyShieldPool = std::make_shared<UnitPool<EnergyShield>>(AssetPathTool::GetProjectilePath("EnergyShield"));
  m_pEarthshatterPool = std::make_shared<UnitPool<Earthshatter>>(AssetPathTool::GetProjectilePath("Earthshatter"));
  m_pJetPool = std::make_shared<UnitPool<Jet>>(AssetPathTool::GetProjectilePath("Jet"));
  m_pShieldingFieldPool =
      std::make_shared<UnitPool<ShieldingField>>(AssetPathTool::GetProjectilePath("ShieldingField"));
  m_pSummonPool = std::make_shared<UnitPool<Summon>>(AssetPathTool::GetProjectilePath("Summon"));
  m_pClonePool = std::make_shared<UnitPool<Clone>>(AssetPathTool::GetProjectilePath("Clone"));
  m_pSkillMortarPool = std::make_shared<UnitPool<SkillMortar>>(AssetPathTool::GetProjectilePath("SkillMortar"));
  m_pCeleritySpellPool = std::make_shared<UnitPool<CeleritySpell>>(AssetPathTool::GetProjectilePath("CeleritySpell"));
  m_pHealBallPool = std::make_shared<UnitPool<HealBall>>(AssetPathTool::GetProjectilePath("HealBall"));
  m_pPoisonedDaggerPool = std::make_shared<UnitPool<PoisonedDagger>>(AssetPathTool::GetProjectilePath("PoisonedDagger"));
  m_pPushBombPool = std::make_shared<UnitPool<PushBomb>>(AssetPathTool::GetProjectilePath("PushBomb"));
  m_pPushBombHitPool = std::make_shared<UnitPool<PushBombHit>>(AssetPathTool::GetProjectilePath("PushBombHit"));
  m_pAbsorbBombPool = std::make_shared<UnitPool<AbsorbBomb>>(AssetPathTool::GetProjectilePath("AbsorbBomb"));
  m_pRopeBoltPool = std::make_shared<UnitPool<RopeBolt>>(AssetPathTool::GetProjectilePath("RopeBolt"));
  m_pSkillLandminePool = std::make_shared<UnitPool<SkillLandmine>>(AssetPathTool::GetProjectilePath("SkillLandmine"));
  m_pSkillFlashbangPool =
      std::make_shared<UnitPool<SkillFlashbang>>(AssetPathTool::GetProjectilePath("SkillFlashbang"));
  m_pStealthPool = std::make_shared<UnitPool<Stealth>>(AssetPathTool::GetProjectilePath("Stealth"));
  m_pSilencePool = std::make_shared<UnitPool<SilenceSpell>>(AssetPathTool::GetProjectilePath("SilenceSpell"));
  m_pShieldBoltPool = std::make_shared<UnitPool<ShieldBolt>>(AssetPathTool::GetProjectilePath("ShieldBolt"));
  m_pShieldBoltImpactPool =
      std::make_shared<UnitPool<ParticlePoolUnit>>(AssetPathTool::GetProjectilePath("ShieldBoltImpact"));
  m_pSelfExplosionPool = std::make_shared<UnitPool<SelfExplosion>>(AssetPathTool::GetProjectilePath("SelfExplosion"));
  m_pSacreBallPool = std::make_shared<UnitPool<SacreBall>>(AssetPathTool::GetProjectilePath("SacreBall"));
  m_pSupportTeleportationPool =
      std::make_shared<UnitPool<ParticlePoolUnit>>(AssetPathTool::GetProjectilePath("SupportTeleportation"));
  m_pPropulsionPool = std::make_shared<UnitPool<Propulsion>>(AssetPathTool::GetProjectilePath("Propulsion"));
  m_pTrackBallPool = std::make_shared<UnitPool<TrackBall>>(AssetPathTool::GetProjectilePath("TrackBall"));
  m_pPinBallPool = std::make_shared<UnitPool<PinBall>>(AssetPathTool::GetProjectilePath("PinBall"));
  m_pPortalPool = std::make_shared<UnitPool<Portal>>(AssetPathTool::GetProjectilePath("Portal"));
  m_pElectronicGuardPool =
      std::make_shared<UnitPool<ElectronicGuard>>(AssetPathTool::GetProjectilePath("ElectronicGuard"));
  m_pFlameThrowerPool = std::make_shared<UnitPool<ComplexProjectile>>(AssetPathTool::GetProjectilePath("FlameThrower"));
  m_pFlightPool = std::make_shared<UnitPool<Flight>>(AssetPathTool::GetProjectilePath("Flight"));
  m_pTimeBombPool = std::make_shared<UnitPool<TimeBomb>>(AssetPathTool::GetProjectilePath("TimeBomb"));
  // The impact of the time bomb is an Explosion unit with its own template, kept apart from the
  // general explosion pool.
  m_pTimeBombImpactPool = std::make_shared<UnitPool<Explosion>>(AssetPathTool::GetProjectilePath("TimeBombImpact"));
  m_pHealBuffPool = std::make_shared<UnitPool<HealBuff>>(AssetPathTool::GetProjectilePath("HealBuff"));
  m_pCelerityBuffPool = std::make_shared<UnitPool<CelerityBuff>>(AssetPathTool::GetProjectilePath("CelerityBuff"));
  m_pPoisonBuffPool = std::make_shared<UnitPool<PoisonBuff>>(AssetPathTool::GetProjectilePath("PoisonBuff"));
  m_pStunStarPool = std::make_shared<UnitPool<StunStar>>(AssetPathTool::GetProjectilePath("StunStar"));
  m_pSilenceBuffPool = std::make_shared<UnitPool<SilenceBuff>>(AssetPathTool::GetProjectilePath("SilenceBuff"));
  m_pShieldBuffPool = std::make_shared<UnitPool<ShieldBuff>>(AssetPathTool::GetProjectilePath("ShieldBuff"));
  m_pAssaultBuffPool = std::make_shared<UnitPool<AssaultBuff>>(AssetPathTool::GetProjectilePath("AssaultBuff"));
  m_pNothingnessPool = std::make_shared<UnitPool<Nothingness>>(AssetPathTool::GetProjectilePath("Nothingness"));
  m_pBlindnessBuffPool = std::make_shared<UnitPool<BlindnessBuff>>(AssetPathTool::GetProjectilePath("BlindnessBuff"));
  // The two info displays are held in ObjectPool, not UnitPool, so helpers written for UnitPool,
  // such as TakeParked, do not accept them.
  m_pInfoUITownPool = std::make_shared<ObjectPool<InfoUITown>>("UI/InfoUITown");
  m_pInfoUIPropPool = std::make_shared<ObjectPool<InfoUIProp>>("UI/InfoUIProp");
  // clang-format on
}
Match::~Match() = default;

void Match::Awake() {
  ResourceCache::UnloadUnused();
  // Single-instance kinds count per battle.
  CharacterGenerator::m_pSingletonCharacterHashSet.clear();
  ItemGenerator::m_pSingletonItemHashSet.clear();
  PropGenerator::m_pSingletonPropHashSet.clear();
  VehicleGenerator::m_pSingletonVehicleHashSet.clear();
  // A second Match in the scene removes itself at once and must return here, before it touches any
  // further state; the first one stays in charge.
  if (Instance) {
    DestroyImmediate(gameObject());
    return;
  }
  Instance = this;
  GameUtility::ResetFrameSlot();
  m_pAllDropThingList = std::make_unique<OrderedSet<DropThing*>>();
  // The point table needs its team keys now, whereas the unit maps receive theirs in InitData
  // during Start.
  for (ETeam eTeam : kTeamKeys) m_pAllTeamPointDict.try_emplace(eTeam);
  BuildCharacterAndItemPools();
  if (const GameManager* pGameManager = GameManager::Instance) {
    // One chosen magic among the six slots of both teams is enough to set the flag; it is not
    // cleared here when all are None.
    for (EMagic eMagic : {pGameManager->m_eLevelSelectTeamAMagicAA, pGameManager->m_eLevelSelectTeamAMagicAB,
                          pGameManager->m_eLevelSelectTeamAMagicAC, pGameManager->m_eLevelSelectTeamBMagicAA,
                          pGameManager->m_eLevelSelectTeamBMagicAB, pGameManager->m_eLevelSelectTeamBMagicAC})
      if (eMagic != EMagic::None) m_bHaveCustomMagic = true;
  }
  if (QuestManager* pQuests = QuestManager::Instance()) pQuests->m_pPlayerQuestList.clear();
  if (DialogueManager* pDialogue = DialogueManager::Instance()) pDialogue->m_bNarratIsFinish = true;
}

// Kinds that share an asset kind also share one pool. If kind 7 used the assets of kind 3, the
// pool would be made under key 3 and key 7 would point to the same object, so units returned by
// one kind can serve the other.
void Match::BuildCharacterAndItemPools() {
  const AssetPathTool* pTool = AssetPathTool::Instance();
  // Without the path tool (bare test scenes) every kind counts as common.
  for (int32_t i = 1; i <= kLastPooledCharacterType; ++i) {
    const auto eType = static_cast<ECharacterType>(i);
    const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eType);
    if (!pInitial) continue;
    const ECharacterType eAsset = pInitial->m_eAssetCharacterType;
    auto& pPool = m_pCharacterPoolDict[eAsset];
    if (!pPool)
      pPool = std::make_shared<UnitPool<Character>>(pTool ? pTool->GetCharacterTypePath(eAsset)
                                                          : "Character/" + EnumToString(eAsset));
    // Does nothing when the key exists: either the kind is its own asset kind, or its key was
    // already created as the asset of another kind. CreateCharacter is unaffected, as it looks up
    // by asset kind.
    m_pCharacterPoolDict.try_emplace(eType, pPool);
  }
  // Items follow the same scheme as the characters, but PreCreateItems looks them up by their own
  // kind, so it relies on the second entry made at the end of this loop.
  for (int32_t i = 1; i <= kLastPooledItemType; ++i) {
    const auto eType = static_cast<EItemType>(i);
    const ItemInitial* pInitial = GameUtility::TryGetItemInitial(eType);
    if (!pInitial) continue;
    const EItemType eAsset = pInitial->m_eAssetItemType;
    auto& pPool = m_pItemTypePoolDict[eAsset];
    if (!pPool)
      pPool = std::make_shared<UnitPool<Item>>(pTool ? pTool->GetItemTypePath(eAsset) : "Item/" + EnumToString(eAsset));
    m_pItemTypePoolDict.try_emplace(eType, pPool);
  }
}

void Match::Start() {
  // Only the instance that won in Awake may set up the match.
  if (Instance != this) return;
  MakeDoorUnits();
  ChoosePartnerPanel::m_iSelectedId = 0;
  if (GameManager* pGameManager = GameManager::Instance) {
    if (pGameManager->m_pPointSaveClock) pGameManager->m_pPointSaveClock->Restart();
    if (pGameManager->m_pAutoSaveClock) pGameManager->m_pAutoSaveClock->Restart();
    // Results of the previous battle are dropped before the new one can add its own.
    pGameManager->m_pMatchSettleDataDict.clear();
    const bool bLargeMap = pGameManager->m_iSceneNumberName == StaticInfo::LargeMapSceneId;
    // FOV and the image distance are statics that outlive the scene, so every path has to set
    // them; otherwise the values of a large map would carry over into the next ordinary one.
    StaticInfo::FOV = bLargeMap ? 10.0f : 60.0f;
    StaticInfo::StatetInfoImageDistance = bLargeMap ? 30.0f : 5.0f;
  } else {
    StaticInfo::FOV = 60.0f;
    StaticInfo::StatetInfoImageDistance = 5.0f;
  }
  // The HUD canvas stays off during the setup and is turned on again as the last step of
  // StartDelay.
  SetHudCanvasActive(false);
  // Must come before StartDelay, which counts the characters in the lists prepared here.
  InitData();
  StartDelay();
}

void Match::StartDelay() {
  // Runs before the count below, so characters registered by then are included in the sizes.
  MatchReady();
  m_eMatchState = EMatchState::Start;
  int32_t iCharacterCount = 0;
  for (const auto& [eTeam, pList] : m_pAllCharacterDict) iCharacterCount += static_cast<int32_t>(pList.size());
  Prewarm(iCharacterCount);
  PreCreateItems();
  // The path search budget is shared by all characters, so it is raised with their number.
  NavMesh::SetPathfindingIterationsPerFrame(GetPathfindingIterations(iCharacterCount));
  SetHudCanvasActive(true);
}

// Derives the counts from the number of characters with whole-number division. For 100 characters
// b is 20 and c is 10, giving 20 blood units, 20 casings through the lower limit, 100 concrete
// impacts, and 100 bullets, since 110 is cut to the upper limit. Blood and head blood have no
// upper limit.
Match::PrewarmCounts Match::GetPrewarmCounts(int32_t iCharacterCount) {
  // A negative count is treated as an empty battle, which yields the lower limits.
  const int32_t n = std::max(iCharacterCount, 0);
  const int32_t b = n / 5;
  const int32_t c = n / 10;
  PrewarmCounts counts;
  counts.m_iBlood = std::max(b, 20);
  counts.m_iHeadBlood = std::max(b, 10);
  counts.m_iExplosion = std::clamp(b, 10, 50);
  counts.m_iBigCasing = std::clamp(c, 20, 50);
  counts.m_iRocket = std::clamp(b, 10, 50);
  counts.m_iImpactConcrete = std::clamp(n, 40, 200);
  counts.m_iBullet = std::clamp(n * 11 / 10, 20, 100);
  counts.m_iArrow = std::clamp(b, 5, 50);
  counts.m_iTreasureBox = std::clamp(c, 20, 50);
  return counts;
}

int32_t Match::GetPathfindingIterations(int32_t iCharacterCount) {
  if (iCharacterCount < 100) return 100;
  // Multiplying before dividing keeps the whole-number result exact enough: 100 characters give
  // 100 + 90000 / 600 = 250, 300 give 550, and from 600 on the value stays at 1000.
  return 100 + 900 * std::min(iCharacterCount, 600) / 600;
}

namespace {
// Takes iCount units that go back to the pool after fLifeTime, parked out of
// sight meanwhile. A pool whose template is missing gives none (and says so once).
template <class T>
void TakeParked(const std::shared_ptr<UnitPool<T>>& pPool, int32_t iCount, float fLifeTime) {
  if (!pPool) return;
  // All units are taken in one go before any can return, so the pool has to supply iCount
  // different ones. Returning each at once would let a single unit serve every request.
  for (int32_t i = 0; i < iCount; ++i) {
    T* pUnit = pPool->Take(fLifeTime);
    if (!pUnit) return;
    pUnit->transform()->SetPosition(StaticInfo::InvalidPos);
  }
}
}  // namespace

// The lifetimes are short because these units exist only to fill the pools, and a count above what
// the battle needs costs start-up time and memory.
void Match::Prewarm(int32_t iCharacterCount) {
  const PrewarmCounts counts = GetPrewarmCounts(iCharacterCount);
  TakeParked(m_pBloodPool, counts.m_iBlood, 0.15f);
  TakeParked(m_pHeadBloodPool, counts.m_iHeadBlood, 0.2f);
  TakeParked(m_pExplosionPool, counts.m_iExplosion, 0.25f);
  TakeParked(m_pBigCasingPool, counts.m_iBigCasing, 0.05f);
  TakeParked(m_pRocketPool, counts.m_iRocket, 0.1f);
  TakeParked(m_pImpactConcretePool, counts.m_iImpactConcrete, 0.3f);
  TakeParked(m_pBulletPool, counts.m_iBullet, 0.3f);
  TakeParked(m_pArrowPool, counts.m_iArrow, 0.3f);
  TakeParked(m_pTreasureBoxPool, counts.m_iTreasureBox, 0.3f);
}

void Match::PreCreateItems() {
  constexpr float kLifeTime = 0.4f;
  for (int32_t i = 1; i <= kLastPooledItemType; ++i) {
    const auto eType = static_cast<EItemType>(i);
    // Graded variants ("Bow_Red") come from their base item's pool.
    if (EnumName(eType).find('_') != std::string_view::npos) continue;
    const ItemInitial* pInitial = GameUtility::TryGetItemInitial(eType);
    // Only items whose definition asks for copies are made in advance; a count of 0 means they are
    // created when first needed.
    if (!pInitial || pInitial->m_byPreCreateCount == 0) continue;
    const auto found = m_pItemTypePoolDict.find(eType);
    if (found == m_pItemTypePoolDict.end() || !found->second) continue;
    for (int32_t k = 0; k < pInitial->m_byPreCreateCount; ++k) {
      Item* pItem = found->second->Take(kLifeTime);
      // If the pool cannot supply one unit, further attempts for this kind are given up and the
      // loop goes on with the next kind.
      if (!pItem) break;
      pItem->transform()->SetPosition(StaticInfo::InvalidPos);
      pItem->Enabled(true);
      // The item keeps a deadline of its own beside the lifetime given to Take; both come from
      // kLifeTime so that they agree.
      pItem->m_fDestoryTime = Time::time() + kLifeTime;
      pItem->SetToInactive();
    }
  }
}

// Switches the Canvas component and not the panel's game object, so the panel itself stays active
// while it is not drawn. Scenes without the panel or canvas are passed over quietly.
void Match::SetHudCanvasActive(bool bActive) {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel) return;
  if (Canvas* pCanvas = pPanel->gameObject()->GetComponent<Canvas>()) pCanvas->SetEnabled(bActive);
}

// Takes a unit from the pool of the kind's assets and initialises it with the requested kind, so
// one pooled object can appear as different kinds over time. Returns null when the definition, the
// pool or a free unit is missing, and callers must check for that.
Character* Match::CreateCharacter(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition,
                                  Quaternion qRotation, bool bRevive, bool bSecond,
                                  const std::vector<std::shared_ptr<StackItem>>* pStackItemList,
                                  const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone,
                                  bool bSummon) {
  const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eCharacterType);
  // A missing definition is folded into the not-found case, so one test covers both; the message
  // then tells them apart.
  const auto found = pInitial ? m_pCharacterPoolDict.find(pInitial->m_eAssetCharacterType) : m_pCharacterPoolDict.end();
  if (found == m_pCharacterPoolDict.end() || !found->second) {
    Report(Severity::Error, "Match",
           Format("no {0} for character {1} of kind {2}", pInitial ? "pool" : "definition", iId,
                  EnumToString(eCharacterType)));
    return nullptr;
  }
  // The unit is taken inactive so that Init can fill in its identity, team and position first.
  Character* pCharacter = found->second->TakeInactive(0.0f);
  if (!pCharacter) return nullptr;
  pCharacter->Init(iId, eCharacterType, eTeam, vPosition, qRotation, bRevive, bSecond, pStackItemList,
                   pCharacterPersist, bClone, bSummon);
  return pCharacter;
}

void Match::TickActionClocks() {
  // Actions may arm, stop, make or destroy clocks: walk the clocks registered
  // when the tick began, skipping any that left the set meanwhile (a clock
  // destroyed during the walk takes itself out of it).
  m_pActionClockTickList.assign(m_pActionClockBaseHashSet.begin(), m_pActionClockBaseHashSet.end());
  for (ActionClockBase* pClock : m_pActionClockTickList) {
    // This test has to come before any use of pClock, because a clock destroyed by an earlier
    // action leaves a dangling pointer in the snapshot.
    if (!m_pActionClockBaseHashSet.Contains(pClock)) continue;
    if (pClock->FireOnce()) pClock->Invoke();
  }
  m_pActionClockTickList.clear();
  // Clocks marked for cleaning leave the set only now, after the walk, so one marked by an action
  // may still fire in the same tick.
  for (ActionClockBase* pClock : m_pActionClockCleanHashSet) m_pActionClockBaseHashSet.Remove(pClock);
  m_pActionClockCleanHashSet.Clear();
}

}  // namespace torvane
