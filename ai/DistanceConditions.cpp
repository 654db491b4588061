/*
 * Turns a unit the role cares about into success or failure at each tick. A tick gets the unit
 * from an ai:: query, or from a virtual Find or Target where a family shares one tick; SqrFrom
 * then measures it and BandOrFail passes the number to the base's BandTest. Classes that override
 * GetResult store the unit before judging it, so a conditional that refers to them can read it
 * afterwards. OnAwake overrides call their base first, because that fills the bounds BandTest
 * compares with. The registrations at the end list the fields each class adds for authoring.
 */
#include "ai/DistanceConditions.h"

#include <algorithm>

#include "actors/Role.h"
#include "ai/TargetQueries.h"
#include "ai/TaskDeclare.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "platform/EnumField.h"
#include "story/Town.h"

namespace torvane {

namespace {

// The squared distance from the role to the target's per-frame position, or
// (bQuiet) to the position it stored.
float SqrFrom(Role& role, Unit& target, bool bQuiet) {
  // bQuiet affects the target alone; the role's own position is read through LocalPosCache in both
  // cases.
  const Vector3 vAt = bQuiet ? target.m_vLocalPosCache : target.LocalPosCache();
  return (vAt - role.LocalPosCache()).sqrMagnitude();
}

// A character without initial data counts as a point, with radius 0.
float RadiusOf(const Character& character) {
  return character.m_pInitialData ? character.m_pInitialData->m_fRadius : 0.0f;
}

// The two body radii off a squared distance (the radii themselves, as the
// bounds are tuned), never below 0.
float LessRadii(float fSqrDistance, const Character& a, const Character& b) {
  // A squared distance of 25 with two radii of 0.5 gives 24. At 0.6 the sum would be -0.4;
  // clamping it to 0 lets overlapping bodies still pass a band that starts at 0.
  return std::max(0.0f, fSqrDistance - RadiusOf(a) - RadiusOf(b));
}

// Without initial data the range is 0, which leaves a reach test nothing but its offset.
float SqrRangeOf(const Item& item) { return item.m_pInitialData ? item.m_pInitialData->m_fSqrRange : 0.0f; }

// The band test of a found target; no target fails.
template <class Band>
TaskStatus BandOrFail(Unit* pTarget, Band band) {
  // The band comes as a callable so that it runs only for a target that exists. The lambdas below
  // rely on this and dereference their target unchecked; passing a ready-made status instead would
  // measure a null target first.
  return pTarget ? band() : TaskStatus::Failure;
}

}  // namespace

// ---- Characters of a side

Character* IsDistanceFromNearestCharacter::Find() { return ai::NearestCharacter(*m_pRole, m_bMate); }
// These overrides change only the choice of character; storing, measuring and judging stay in the
// inherited OnRoleTick.
Character* IsDistanceFromFarthestCharacter::Find() { return ai::FarthestCharacter(*m_pRole, m_bMate); }
Character* IsDistanceFromHealthRateMin::Find() { return ai::HealthRateMinCharacter(*m_pRole, m_bMate); }

Unit* IsDistanceFromNearestCharacter::GetResult() const { return m_pOtherCharacter.Get(); }

TaskStatus IsDistanceFromNearestCharacter::OnRoleTick() {
  Character* pTarget = Find();
  // Stored before the band test, so GetResult hands on a target that lies outside the band too,
  // even though the tick fails.
  m_pOtherCharacter = pTarget;
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

// Keeps no target: the class has neither a Ref member nor a GetResult of its own.
TaskStatus IsDistanceFromNearestHealthRateLessCharacter::OnRoleTick() {
  Unit* pTarget = ai::NearestHealthRateLessCharacter(*m_pRole, m_bMate, m_fHealthRate);
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

TaskStatus IsDistanceFromMight::OnRoleTick() {
  Character* pTarget = ai::MightCharacter(*m_pRole, m_bMate);
  return BandOrFail(pTarget, [&] {
    const float fSqr = SqrFrom(*m_pRole, *pTarget, false);
    // For a target 5 away and two radii of 0.5, the band sees 24, or 25 when radii are ignored. An
    // upper distance of 4.9, held as 24.01, passes the first and fails the second.
    return BandTest(m_bIgnoreRadius ? fSqr : LessRadii(fSqr, *pTarget, *m_pRole));
  });
}

// ---- One character

void IsDistanceFromCharacter::OnStart() {
  // None doubles as the mark for "not parsed yet". Once a type is set, later changes to
  // CharacterType have no effect; a name that yields None is parsed again at the next start.
  if (m_eCharacterType == ECharacterType::None)
    m_eCharacterType = ai::ParseAuthoredEnum<ECharacterType>(*this, "CharacterType", CharacterType.Get());
}

TaskStatus IsDistanceFromCharacter::OnRoleTick() {
  // The lookup takes only the type, not the role, so it depends on OnStart having filled
  // m_eCharacterType before the first tick.
  Character* pTarget = ai::CharacterOfType(m_eCharacterType);
  return BandOrFail(pTarget, [&] {
    const float fSqr = SqrFrom(*m_pRole, *pTarget, false);
    return BandTest(m_bIgnoreRadius ? fSqr : LessRadii(fSqr, *pTarget, *m_pRole));
  });
}

Unit* IsDistanceFromPlayer::Target() { return ai::Player(); }
Unit* IsDistanceFromLeader::Target() { return ai::Leader(*m_pRole); }
Unit* IsDistanceFromNoise::Target() { return ai::NearestNoise(*m_pRole); }
Unit* IsDistanceFromGrenade::Target() { return ai::NearestGrenade(*m_pRole); }

Unit* IsDistanceFromHostility::Target() {
  // The query wants a place to write its status, but it is dropped here: the returned pointer
  // alone decides, and null becomes Failure in the tick.
  TaskStatus eFound = TaskStatus::Inactive;
  return ai::LivingHostility(m_pRole, m_eRelationType, eFound);
}

// Shared by the leader, noise, grenade and hostility conditions, which replace Target only. The
// squared distance goes to the band as it is, with no radii taken off.
TaskStatus IsDistanceFromPlayer::OnRoleTick() {
  Unit* pTarget = Target();
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

TaskStatus IsDistanceFromMateHostility::OnRoleTick() {
  // The side is fixed to mates here, since this base carries no Mate field.
  Character* pMate = ai::NearestCharacter(*m_pRole, true);
  TaskStatus eFound = TaskStatus::Inactive;
  Character* pHostility = ai::LivingHostility(pMate, m_eRelationType, eFound);
  return BandOrFail(pHostility, [&] {
    // Runs from the mate to its hitter; the role's own position plays no part, so SqrFrom with the
    // role would give the wrong length.
    return BandTest((pHostility->LocalPosCache() - pMate->LocalPosCache()).sqrMagnitude());
  });
}

// ---- Referenced and destination units

Unit* IsDistanceFromRefCharacter::Target() {
  // Only reads the stored result and does not tick the referenced conditional, so the answer is as
  // old as that conditional's last tick. Without a reference the target is null and the tick
  // fails.
  return m_pBaseConditional ? m_pBaseConditional->GetResultAs<Character>() : nullptr;
}

// A referenced unit whose object is gone reads as none: the conditionals
// hold what they found through Ref.
Unit* IsDistanceFormRef::Target() { return m_pBaseConditional ? m_pBaseConditional->GetResult() : nullptr; }

TaskStatus IsDistanceFromRefCharacter::OnRoleTick() {
  // Target is virtual: IsDistanceFormRef reuses this tick and drops the limit to characters.
  Unit* pTarget = Target();
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

TaskStatus IsDistanceFromUnit::OnRoleTick() {
  Match* pMatch = Match::Instance;
  // With no match running the target stays null, which makes the tick fail instead of
  // dereferencing Instance.
  Unit* pTarget = pMatch ? pMatch->GetDestUnit(m_pRole) : nullptr;
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

// ---- Points and things lying still

Unit* IsDistanceFromCoverPoint::GetResult() const { return m_pCoverPoint.Get(); }

TaskStatus IsDistanceFromCoverPoint::OnRoleTick() {
  CoverPoint* pTarget = ai::NearestCoverPoint(*m_pRole);
  // Assigned even when null, so a point found earlier is not handed on after a search that finds
  // none.
  m_pCoverPoint = pTarget;
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, true)); });
}

Unit* IsDistanceFromAdvantagePoint::GetResult() const { return m_pAdvantagePoint.Get(); }

// Works as the cover point tick does, with a Ref of its own type; the stored position is enough
// for a point that lies still.
TaskStatus IsDistanceFromAdvantagePoint::OnRoleTick() {
  AdvantagePoint* pTarget = ai::NearestAdvantagePoint(*m_pRole);
  m_pAdvantagePoint = pTarget;
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, true)); });
}

Unit* IsDistanceFromRangeAdvantagePoint::Target() { return ai::NearestRangeAdvantagePoint(*m_pRole); }
Unit* IsDistanceFromPathPoint::Target() { return ai::NearestPathPoint(*m_pRole, false); }
// Vehicles and drivable animals answer false from Quiet, so they are measured at their per-frame
// position; the mounted weapon answers true and uses its stored one.
Unit* IsDistanceFromNearestEmptyVehicle::Target() { return ai::NearestEmptyVehicle(*m_pRole); }
Unit* IsDistanceFromNearestEmptyAnimalDrivable::Target() { return ai::NearestEmptyAnimalDrivable(*m_pRole); }
Unit* IsDistanceFromNearestEmptyMountedWeapon::Target() { return ai::NearestEmptyMountedWeapon(*m_pRole); }

TaskStatus IsDistanceFromRangeAdvantagePoint::OnRoleTick() {
  Unit* pTarget = Target();
  // Quiet is asked per subclass, which lets one tick serve both still and moving targets.
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, Quiet())); });
}

void IsDistanceFromNoOwnerItem::OnAwake() {
  // The base call copies and squares the bounds. Without it the band would stay 0 to 0 and pass
  // only a squared distance of 0.
  IsDistanceFromRangeAdvantagePoint::OnAwake();
  Read(*this);
}

// Nearest comes from the second base class, which holds the item filter; the distance base knows
// nothing of items.
Unit* IsDistanceFromNoOwnerItem::Target() { return Nearest(*m_pRole); }
Unit* IsDistanceFromNoOwnerItemRootType::Target() { return Nearest(*m_pRole); }
Unit* IsDistanceFromPrimaryAmmo::Target() { return Nearest(*m_pRole); }

// As with items, the base fills the bounds first, then Read prepares the prop filter that Nearest
// uses.
void IsDistanceFromProp::OnAwake() {
  GreaterLessSqrFloatConditional::OnAwake();
  Read(*this);
}

Unit* IsDistanceFromProp::GetResult() const { return m_pProp.Get(); }

// Returns false when no prop is found and then leaves fSqrDistance untouched, so callers must
// check the result before using the number.
bool IsDistanceFromProp::MeasureProp(float& fSqrDistance) {
  Unit* pProp = Nearest(*m_pRole);
  m_pProp = pProp;
  if (pProp == nullptr) return false;
  // A prop 5 away with a squared radius of 4 gives 25 - 4 = 21, not the 9 of a gap of 3, and
  // bounds have to be tuned to that. The result is not clamped and can go below 0.
  fSqrDistance = SqrFrom(*m_pRole, *pProp, true) - ai::PropSqrRadius(pProp);
  return true;
}

TaskStatus IsDistanceFromProp::OnRoleTick() {
  float fSqr = 0.0f;
  return MeasureProp(fSqr) ? BandTest(fSqr) : TaskStatus::Failure;
}

// ---- Skill units and towns

void IsDistanceFromNearestMagic::OnAwake() {
  GreaterLessSqrAllConditional::OnAwake();
  // Parsed once at wake, so later changes to m_sSkillGroup do not reach the ticks.
  m_eSkillGroup = ai::ParseAuthoredEnum<EMagic>(*this, "m_sSkillGroup", m_sSkillGroup);
}

Unit* IsDistanceFromNearestMagic::GetResult() const { return m_pUnit.Get(); }

TaskStatus IsDistanceFromNearestMagic::OnRoleTick() {
  Unit* pTarget = ai::NearestMagic(*m_pRole, m_eSkillGroup, m_bMate);
  m_pUnit = pTarget;
  // Measured at the per-frame position, unlike the town below, which uses its stored one.
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, false)); });
}

Unit* IsDistanceFromTown::GetResult() const { return m_pTown.Get(); }

TaskStatus IsDistanceFromTown::OnRoleTick() {
  Town* pTarget = ai::NearestTown(*m_pRole, m_bMate);
  m_pTown = pTarget;
  return BandOrFail(pTarget, [&] { return BandTest(SqrFrom(*m_pRole, *pTarget, true)); });
}

// ---- Reach

namespace {
// A rider is easier to reach by 2, an airborne character by 1 (square metres).
constexpr float kRiderSqrAllowance = 2.0f;
// Both allowances come off the squared distance, so their worth in metres shrinks with range: a
// rider 3 away counts as about 2.65 away (9 - 2 = 7), one 10 away as about 9.9.
constexpr float kAirborneSqrAllowance = 1.0f;
}  // namespace

Unit* IsNearestInAttackRange::GetResult() const { return m_pOtherCharacter.Get(); }

TaskStatus IsNearestInAttackRange::OnRoleTick() {
  Character* pTarget = ai::NearestCharacter(*m_pRole, m_bMate);
  // Kept before the item check, so the nearest character is handed on even when the role holds no
  // active item and the tick fails.
  m_pOtherCharacter = pTarget;
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (pTarget == nullptr || pItem == nullptr) return TaskStatus::Failure;
  float fSqr = SqrFrom(*m_pRole, *pTarget, false);
  // Riding is checked first and the two allowances do not add up: a rider off the ground gets 2,
  // not 3.
  if (ai::IsDriving(*pTarget))
    fSqr -= kRiderSqrAllowance;
  else if (!pTarget->m_bIsGrounded)
    fSqr -= kAirborneSqrAllowance;
  // With a squared range of 9 and no offset, a grounded character exactly 3 away fails (9 < 9),
  // while an airborne one there succeeds (8 < 9).
  return fSqr < SqrRangeOf(*pItem) + m_fSqrOffset ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus IsNearestPropInAttackRange::OnRoleTick() {
  float fSqr = 0.0f;
  // Runs before the item check so that m_pProp is refreshed on every tick, with or without an
  // active item.
  const bool bFound = MeasureProp(fSqr);
  const Item* pItem = m_pRole->m_pAcitveItem.Get();
  if (!bFound || pItem == nullptr) return TaskStatus::Failure;
  // With a squared range of 4 and the default offset of 2 the limit is 6. A prop 3 away with a
  // squared radius of 4 measures 5 and is in reach; its plain 9 would not be.
  return fSqr < SqrRangeOf(*pItem) + m_fSqrOffset ? TaskStatus::Success : TaskStatus::Failure;
}

Unit* GetNearestCharacter::GetResult() const { return m_pOtherCharacter.Get(); }

TaskStatus GetNearestCharacter::OnRoleTick() {
  // No distance is judged here: whichever character is found means Success, and an empty result
  // means Failure.
  m_pOtherCharacter = ai::NearestCharacter(*m_pRole, m_bMate);
  return m_pOtherCharacter ? TaskStatus::Success : TaskStatus::Failure;
}

// ---- Registrations

const RegisterTask<IsDistanceFromNearestCharacter, GreaterLessSqrAllConditional>
    IsDistanceFromNearestCharacter::s_Registration{};
// The second argument repeats the direct base class and has to change together with it.
const RegisterTask<IsDistanceFromFarthestCharacter, IsDistanceFromNearestCharacter>
    IsDistanceFromFarthestCharacter::s_Registration{};
const RegisterTask<IsDistanceFromHealthRateMin, IsDistanceFromNearestCharacter>
    IsDistanceFromHealthRateMin::s_Registration{};
const RegisterTask<IsDistanceFromNearestHealthRateLessCharacter, GreaterLessSqrAllConditional>
    IsDistanceFromNearestHealthRateLessCharacter::s_Registration{{
        {"m_fHealthRate", &IsDistanceFromNearestHealthRateLessCharacter::m_fHealthRate},
    }};
const RegisterTask<IsDistanceFromMight, GreaterLessSqrAllConditional> IsDistanceFromMight::s_Registration{};
// Only the string is listed; m_eCharacterType is worked out from it in OnStart.
const RegisterTask<IsDistanceFromCharacter, GreaterLessRadiusSqrFloatConditional>
    IsDistanceFromCharacter::s_Registration{{{"CharacterType", &IsDistanceFromCharacter::CharacterType}}};
const RegisterTask<IsDistanceFromPlayer, GreaterLessRadiusSqrFloatConditional> IsDistanceFromPlayer::s_Registration{};
// The short form takes no field list, so a class that gains an authored field needs the
// written-out form used for IsDistanceFromHostility.
TORVANE_AI_REGISTER(IsDistanceFromLeader, IsDistanceFromPlayer)
TORVANE_AI_REGISTER(IsDistanceFromNoise, IsDistanceFromPlayer)
TORVANE_AI_REGISTER(IsDistanceFromGrenade, IsDistanceFromPlayer)
const RegisterTask<IsDistanceFromHostility, IsDistanceFromPlayer> IsDistanceFromHostility::s_Registration{{
    {"m_eRelationType", &IsDistanceFromHostility::m_eRelationType, ParseEnumName<ERelationType>},
}};
// Enum fields are listed with the parser for their names, so the class needs no parsing step of
// its own.
const RegisterTask<IsDistanceFromMateHostility, GreaterLessRadiusSqrFloatConditional>
    IsDistanceFromMateHostility::s_Registration{{
        {"m_eRelationType", &IsDistanceFromMateHostility::m_eRelationType, ParseEnumName<ERelationType>},
    }};
const RegisterTask<IsDistanceFromRefCharacter, GreaterLessSqrFloatConditional>
    IsDistanceFromRefCharacter::s_Registration{{
        {"m_pBaseConditional", &IsDistanceFromRefCharacter::m_pBaseConditional},
    }};
TORVANE_AI_REGISTER(IsDistanceFormRef, IsDistanceFromRefCharacter)
const RegisterTask<IsDistanceFromUnit, GreaterLessSqrFloatConditional> IsDistanceFromUnit::s_Registration{};
const RegisterTask<IsDistanceFromCoverPoint, GreaterLessSqrFloatConditional> IsDistanceFromCoverPoint::s_Registration{};
const RegisterTask<IsDistanceFromAdvantagePoint, GreaterLessSqrFloatConditional>
    IsDistanceFromAdvantagePoint::s_Registration{};
const RegisterTask<IsDistanceFromRangeAdvantagePoint, GreaterLessSqrFloatConditional>
    IsDistanceFromRangeAdvantagePoint::s_Registration{};
TORVANE_AI_REGISTER(IsDistanceFromPathPoint, IsDistanceFromRangeAdvantagePoint)
TORVANE_AI_REGISTER(IsDistanceFromNearestEmptyVehicle, IsDistanceFromRangeAdvantagePoint)
TORVANE_AI_REGISTER(IsDistanceFromNearestEmptyAnimalDrivable, IsDistanceFromRangeAdvantagePoint)
TORVANE_AI_REGISTER(IsDistanceFromNearestEmptyMountedWeapon, IsDistanceFromRangeAdvantagePoint)
const RegisterTask<IsDistanceFromNoOwnerItem, IsDistanceFromRangeAdvantagePoint>
    IsDistanceFromNoOwnerItem::s_Registration{{
        {"m_sItemType", &IsDistanceFromNoOwnerItem::m_sItemType},
        {"m_eItemType", &IsDistanceFromNoOwnerItem::m_eItemType, ParseEnumName<EItemType>},
    }};
const RegisterTask<IsDistanceFromNoOwnerItemRootType, IsDistanceFromRangeAdvantagePoint>
    IsDistanceFromNoOwnerItemRootType::s_Registration{{
        {"m_pRootItemType", &IsDistanceFromNoOwnerItemRootType::m_pRootItemType, ParseEnumName<ERootItemType>},
    }};
TORVANE_AI_REGISTER(IsDistanceFromPrimaryAmmo, IsDistanceFromRangeAdvantagePoint)
const RegisterTask<IsDistanceFromProp, GreaterLessSqrFloatConditional> IsDistanceFromProp::s_Registration{{
    {"m_sPropType", &IsDistanceFromProp::m_sPropType},
}};
// m_eSkillGroup is left out because OnAwake derives it from the name listed here.
const RegisterTask<IsDistanceFromNearestMagic, GreaterLessSqrAllConditional> IsDistanceFromNearestMagic::s_Registration{{
    {"m_sSkillGroup", &IsDistanceFromNearestMagic::m_sSkillGroup},
}};
const RegisterTask<IsDistanceFromTown, GreaterLessSqrAllConditional> IsDistanceFromTown::s_Registration{};
const RegisterTask<IsNearestInAttackRange, MateBaseConditional> IsNearestInAttackRange::s_Registration{{
    {"m_fSqrOffset", &IsNearestInAttackRange::m_fSqrOffset},
}};
// Has its own m_fSqrOffset, starting at 2, where the character reach test starts at 0.
const RegisterTask<IsNearestPropInAttackRange, IsDistanceFromProp> IsNearestPropInAttackRange::s_Registration{{
    {"m_fSqrOffset", &IsNearestPropInAttackRange::m_fSqrOffset},
}};
const RegisterTask<GetNearestCharacter> GetNearestCharacter::s_Registration{{
    {"m_bMate", &GetNearestCharacter::m_bMate},
}};

}  // namespace torvane
