/*
 * Turns a selected unit into the world point a role looks at, m_vAIFocusPos.
 * FocusAction::OnRoleStart passes the time bounds and the role's aim slot to StartRun, then draws
 * the angles that SetDestination applies for the rest of the run. The SelectUnit overrides mostly
 * pass on a query from ai/TargetQueries.h and differ in how they report a result. SetDestination
 * reads m_pDestinationUnit on each call, so the aim follows a moving target; FocusToMoveDir and
 * FocusSameCloneMother take their point from elsewhere.
 */
#include "ai/FocusActions.h"

#include "actors/Role.h"
#include "ai/TargetQueries.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Debug.h"
#include "platform/EnumField.h"
#include "platform/NavMeshAgent.h"
#include "platform/Random.h"

namespace torvane {

namespace {

// Parts of the focus offset aimed at.
constexpr float kHipRaise = 0.55f;
// Applies to the focus offset of a crouching unit: an offset of 1.6 becomes 1.04.
constexpr float kCrouchRaise = 0.65f;
// Below this squared speed the agent is taken to stand still.
constexpr float kStillSqrSpeed = 1e-10f;
// How far ahead along its way a walking role looks.
constexpr float kLookAheadMetres = 2.0f;

// Gives 1 for a standing unit, so callers can multiply without testing the stance themselves.
float CrouchFactor(const Unit& unit) { return unit.m_bIsCrouch ? kCrouchRaise : 1.0f; }

}  // namespace

// ---- FocusAction

void FocusAction::OnAwake() {
  ai::TargetAction::OnAwake();
  // Decided once at wake by exact comparison with zero. When all four are zero, the draws at start
  // and the rotations at each aim are skipped; an angle changed after the wake does not switch
  // them back on.
  m_bFixAngle = m_fAngleY == 0.0f && m_fAngleX == 0.0f && m_fShakeAngleY == 0.0f && m_fShakeAngleX == 0.0f;
}

void FocusAction::OnRoleStart() {
  // The final angles are drawn after this call, so code run inside it still sees those of the
  // previous run.
  StartRun(m_fMinRandomDurationTime, m_fMaxRandomDurationTime, m_pRole->m_pCalculateFocusPos);
  if (m_bFixAngle) return;
  // The shake spreads evenly to both sides of the authored angle: 10 with a shake of 5 gives a
  // value from 5 to 15. One draw per start keeps the offset steady through the run, where a draw
  // per aim would make the view jitter.
  m_fFinalAngleY = m_fAngleY + Random::Range(-m_fShakeAngleY, m_fShakeAngleY);
  m_fFinalAngleX = m_fAngleX + Random::Range(-m_fShakeAngleX, m_fShakeAngleX);
  // World up does not change, so this rotation can be stored for the run. The one about the role's
  // left axis has to be rebuilt in TurnedDirection, because that axis moves with the role.
  m_vFinalXQuaternion = Quaternion::AngleAxis(m_fFinalAngleX, StaticInfo::m_vUp);
}

Vector3 FocusAction::TurnedDirection(Vector3 vDirection) const {
  const Vector3 vLeft = m_pRole->LocalQuaternionCache() * StaticInfo::m_vLeft;
  // The turn about up comes first, then the tilt.
  const Quaternion qTurn = Quaternion::AngleAxis(m_fFinalAngleY, vLeft) * m_vFinalXQuaternion;
  // A pure rotation: the direction keeps its length.
  return qTurn * vDirection;
}

Vector3 FocusAction::Turned(Vector3 vPoint) const {
  // Returns early because the final angles are not drawn when the angles are fixed.
  if (m_bFixAngle) return vPoint;
  const Vector3 vOwn = m_pRole->LocalPosCache();
  // Turns the offset from the role, not the point itself, so the distance to the role is kept.
  // With the role at (2, 0, 3) and the point at (2, 0, 13), the offset is (0, 0, 10); half a turn
  // about up makes it (0, 0, -10), and the result is (2, 0, -7).
  return vOwn + TurnedDirection(vPoint - vOwn);
}

void FocusAction::SetDestination() {
  Unit* pTarget = m_pDestinationUnit.Get();
  // With no target the role keeps the focus point it last had.
  if (pTarget == nullptr) return;
  // The turn comes before the raise, so the raise stays along world y and is not tilted with the
  // direction.
  Vector3 vAim = Turned(pTarget->LocalPosCache());
  // With a focus offset of 1.6 the hip lies 0.88 above the target's position, crouched or not. Any
  // other part takes the second branch: 1.6 above it standing, 1.04 crouched.
  if (m_eFocusPart == EFocusPart::Hip)
    vAim.y += kHipRaise * pTarget->m_fFocusOffset;
  else
    vAim.y += CrouchFactor(*pTarget) * pTarget->m_fFocusOffset;
  m_pRole->m_vAIFocusPos = vAim;
}

void FocusQuiet::SetDestination() {
  Unit* pTarget = m_pDestinationUnit.Get();
  if (pTarget == nullptr) return;
  // Reads the stored position field directly where FocusAction goes through LocalPosCache().
  // Neither m_eFocusPart nor crouching plays a part here, so an authored focus part has no effect
  // on these tasks.
  Vector3 vAim = Turned(pTarget->m_vLocalPosCache);
  vAim.y += pTarget->m_fFocusOffset;
  m_pRole->m_vAIFocusPos = vAim;
}

// ---- Selections as the movement members'

Unit* FocusToNearestCharacter::SelectUnit() { return SetsSuccess(ai::NearestCharacter(*m_pRole, m_bMate)); }
Unit* FocusToFarthestCharacter::SelectUnit() { return SetsSuccess(ai::FarthestCharacter(*m_pRole, m_bMate)); }
Unit* FocusToPlayer::SelectUnit() { return SuccessIfFound(ai::Player()); }
Unit* FocusToLeader::SelectUnit() { return SetsSuccess(ai::Leader(*m_pRole)); }
Unit* FocusToMight::SelectUnit() { return SetsSuccess(ai::MightCharacter(*m_pRole, m_bMate)); }
Unit* FocusToNearestDefendUnit::SelectUnit() { return SetsSuccess(ai::NearestDefendUnit(*m_pRole)); }
Unit* FocusToNearestGrenade::SelectUnit() { return SetsSuccess(ai::NearestGrenade(*m_pRole)); }
Unit* FocusToNearestEmptyVehicle::SelectUnit() { return SetsSuccess(ai::NearestEmptyVehicle(*m_pRole)); }
Unit* FocusToNearestEmptyAnimalDrivable::SelectUnit() {
  return SetsSuccess(ai::NearestEmptyAnimalDrivable(*m_pRole));
}
// Hands the unit on without touching m_eResult, unlike its neighbours, which go through
// SetsSuccess or SuccessIfFound.
Unit* FocusToNearestNoise::SelectUnit() { return ai::NearestNoise(*m_pRole); }
Unit* FocusToNearestVehicle::SelectUnit() { return SetsSuccess(ai::NearestVehicle(*m_pRole, m_bMate)); }
// The unit is whatever the linked condition's GetResult gives at the time of selection. An unset
// link selects nothing.
Unit* FocusToRef::SelectUnit() { return SetsSuccess(m_pBaseConditional ? m_pBaseConditional->GetResult() : nullptr); }

Unit* FocusToOtherLookAtCharacter::SelectUnit() {
  Match* pMatch = Match::Instance;
  // Without a match there is nobody to ask, and null goes through the same helper as a unit would.
  return SetsSuccess(pMatch ? pMatch->GetOtherLookAtCharacter(m_pRole, m_bMate) : nullptr);
}

Unit* FocusToDestPos::SelectUnit() {
  Debug::LogError("FocusToDestPos");
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return SetsSuccess(nullptr);
  // The candidate list is refreshed for the role's team and m_bMate within this call, so the
  // nearest unit is not picked from an old list.
  return SetsSuccess(
      MatchBase::GetNearestUnit(m_pRole, pMatch->RefreshUsableCharacterList(m_pRole->m_eTeam, m_bMate, false)));
}

void FocusToCharacter::OnRoleStart() {
  FocusAction::OnRoleStart();
  // Parsed only while the type is None. Once a type is known, a later change of the shared string
  // is not followed; as long as it stays None, the next start tries again.
  if (m_eCharacterType == ECharacterType::None)
    m_eCharacterType = ai::ParseAuthoredEnum<ECharacterType>(*this, "CharacterType", CharacterType.Get());
}

Unit* FocusToCharacter::SelectUnit() { return SetsSuccess(ai::CharacterOfType(m_eCharacterType)); }

Unit* FocusToNearestHealthRateLessCharacter::SelectUnit() {
  return SetsSuccess(ai::NearestHealthRateLessCharacter(*m_pRole, m_bMate, m_fHealthRate));
}

Unit* FocusToHostility::SelectUnit() {
  // m_eResult is passed to the query, and a unit found is returned without setting the result
  // here.
  Character* pHostility = ai::LivingHostility(m_pRole, m_eRelationType, m_eResult);
  // A role that is its own hitter would otherwise take itself as the target and aim at its own
  // position.
  if (pHostility == m_pRole) return SuccessIfFound(nullptr);
  return pHostility;
}

Unit* FocusToMateHostility::SelectUnit() {
  // The literal true asks for a mate whatever m_bMate says, so the authored m_bMate has no effect
  // on this task.
  return ai::LivingHostility(ai::NearestCharacter(*m_pRole, true), m_eRelationType, m_eResult);
}

// ---- Own routines

Unit* FocusToMoveDir::SelectUnit() { return SetsSuccess(nullptr); }

// Works from the role alone and does not read m_pDestinationUnit, so the null from SelectUnit does
// not stop the aim.
void FocusToMoveDir::SetDestination() {
  const NavMeshAgent* pAgent = m_pRole->m_pNavMeshAgent.Get();
  Vector3 vDir = pAgent ? pAgent->desiredVelocity() : Vector3();
  // A velocity near zero gives no usable direction, and the point ahead would fall on the role
  // itself, so the facing takes over. The limit is on the square: 1e-10 stands for a speed of
  // 1e-5. A role without an agent comes through here as well.
  if (vDir.sqrMagnitude() < kStillSqrSpeed) vDir = m_pRole->ForwardCache();
  if (!m_bFixAngle) vDir = TurnedDirection(vDir);
  const Vector3 vOwn = m_pRole->LocalPosCache();
  const Vector3 vAhead = vOwn + vDir * kLookAheadMetres;
  // Only x and z come from the point ahead. The height is the role's own plus its focus offset,
  // lowered when it crouches, so a slope or a tilt in the direction does not lift or sink the
  // view.
  m_pRole->m_vAIFocusPos = Vector3(vAhead.x, vOwn.y + m_pRole->m_fFocusOffset * CrouchFactor(*m_pRole), vAhead.z);
}

void FocusSameCloneMother::SetDestination() {
  // The mother's look point is copied as it is, with no turn and no raise, so the authored angles
  // and focus part do not apply. Without a mother the focus point stays as it was.
  if (Character* pMother = m_pRole->m_pCloneMother.Get()) m_pRole->m_vAIFocusPos = pMother->m_vLookAtPos;
}

// ---- Targets that do not move

Unit* FocusToNearestNoOwnerItem::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* FocusToFarthestNoOwnerItem::SelectUnit() {
  return SuccessIfFound(Farthest(*m_pRole));
}

Unit* FocusToNearestNoOwnerItemRootType::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* FocusToNearestPrimaryAmmo::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* FocusToProp::SelectUnit() { return SetsSuccess(Nearest(*m_pRole)); }
Unit* FocusToTown::SelectUnit() { return SetsSuccess(ai::NearestTown(*m_pRole, m_bMate)); }
Unit* FocusToNearestFlag::SelectUnit() { return SetsSuccess(ai::NearestFlag(*m_pRole, m_bMate)); }
Unit* FocusToNearestEmptyMountedWeapon::SelectUnit() {
  return SetsSuccess(ai::NearestEmptyMountedWeapon(*m_pRole));
}

Unit* FocusToNearestSafeArea::SelectUnit() {
  Debug::LogError("FocusToNearestSafeArea Error");
  return SetsSuccess(nullptr);
}

Unit* FocusToNearestNextLevelPortal::SelectUnit() {
  Debug::LogError("FocusToNearestNextLevelPortal Error");
  return SetsSuccess(nullptr);
}

// ---- Registrations

const RegisterTask<FocusAction> FocusAction::s_Registration{{
    {"m_bMate", &FocusAction::m_bMate},
    {"m_fMinRandomDurationTime", &FocusAction::m_fMinRandomDurationTime},
    {"m_fMaxRandomDurationTime", &FocusAction::m_fMaxRandomDurationTime},
    {"m_fAngleX", &FocusAction::m_fAngleX},
    {"m_fAngleY", &FocusAction::m_fAngleY},
    {"m_fShakeAngleX", &FocusAction::m_fShakeAngleX},
    {"m_fShakeAngleY", &FocusAction::m_fShakeAngleY},
    {"m_eFocusPart", &FocusAction::m_eFocusPart, ParseEnumName<EFocusPart>},
}};
const RegisterTask<FocusQuiet, FocusAction> FocusQuiet::s_Registration{};

// The second argument names the direct base, as in the class's declaration in the header; the two
// have to change together. Classes with authored fields of their own are written out further down.
TORVANE_AI_REGISTER(FocusToNearestCharacter, FocusAction)
TORVANE_AI_REGISTER(FocusToFarthestCharacter, FocusAction)
TORVANE_AI_REGISTER(FocusToPlayer, FocusAction)
TORVANE_AI_REGISTER(FocusToLeader, FocusAction)
TORVANE_AI_REGISTER(FocusToMight, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestDefendUnit, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestGrenade, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestEmptyVehicle, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestEmptyAnimalDrivable, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestNoise, FocusAction)
TORVANE_AI_REGISTER(FocusToOtherLookAtCharacter, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestVehicle, FocusAction)
TORVANE_AI_REGISTER(FocusToDestPos, FocusAction)
TORVANE_AI_REGISTER(FocusToTown, FocusQuiet)
TORVANE_AI_REGISTER(FocusToNearestFlag, FocusQuiet)
TORVANE_AI_REGISTER(FocusToNearestEmptyMountedWeapon, FocusQuiet)
TORVANE_AI_REGISTER(FocusToNearestSafeArea, FocusQuiet)
TORVANE_AI_REGISTER(FocusToNearestNextLevelPortal, FocusQuiet)
TORVANE_AI_REGISTER(FocusToCarryingGolem, FocusAction)
TORVANE_AI_REGISTER(FocusToElectricCenter, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestFallenCharacter, FocusAction)
TORVANE_AI_REGISTER(FocusToMateHostility, FocusToHostility)
TORVANE_AI_REGISTER(FocusToMoveDir, FocusAction)
TORVANE_AI_REGISTER(FocusSameCloneMother, FocusAction)
TORVANE_AI_REGISTER(FocusToNearestPrimaryAmmo, FocusQuiet)

const RegisterTask<FocusToCharacter, FocusAction> FocusToCharacter::s_Registration{{
    {"CharacterType", &FocusToCharacter::CharacterType},
}};
const RegisterTask<FocusToNearestHealthRateLessCharacter, FocusAction>
    FocusToNearestHealthRateLessCharacter::s_Registration{{
        {"m_fHealthRate", &FocusToNearestHealthRateLessCharacter::m_fHealthRate},
    }};
// A plain enum field carries its name parser in the entry. FocusToCharacter registers a shared
// string instead and parses it at its start.
const RegisterTask<FocusToHostility, FocusAction> FocusToHostility::s_Registration{{
    {"m_eRelationType", &FocusToHostility::m_eRelationType, ParseEnumName<ERelationType>},
}};
const RegisterTask<FocusToRef, FocusAction> FocusToRef::s_Registration{{
    {"m_pBaseConditional", &FocusToRef::m_pBaseConditional},
}};
const RegisterTask<FocusToNearestNoOwnerItem, FocusQuiet> FocusToNearestNoOwnerItem::s_Registration{{
    {"m_sItemType", &FocusToNearestNoOwnerItem::m_sItemType},
}};
const RegisterTask<FocusToFarthestNoOwnerItem, FocusQuiet> FocusToFarthestNoOwnerItem::s_Registration{{
    {"m_sItemType", &FocusToFarthestNoOwnerItem::m_sItemType},
}};
const RegisterTask<FocusToNearestNoOwnerItemRootType, FocusQuiet> FocusToNearestNoOwnerItemRootType::s_Registration{{
    {"m_pRootItemType", &FocusToNearestNoOwnerItemRootType::m_pRootItemType, ParseEnumName<ERootItemType>},
}};
const RegisterTask<FocusToProp, FocusQuiet> FocusToProp::s_Registration{{{"m_sPropType", &FocusToProp::m_sPropType}}};

}  // namespace torvane
