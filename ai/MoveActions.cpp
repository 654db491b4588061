/*
 * Turns the tree's choice of a target into the point the role walks to. The work is split in two:
 * SelectUnit finds a unit and settles m_eResult, and SetDestination writes a point to the role's
 * m_vAIDestination. Many tasks replace only SelectUnit and leave the point to HeadFor, while those
 * that aim at an offset, a position or a direction replace SetDestination too. Turned can swing
 * the point around the role by an angle drawn at the start. The driving tasks near the end set no
 * destination: they act once and hold back their result for a drawn time.
 */
#include "ai/MoveActions.h"

#include "actors/Role.h"
#include "ai/TargetQueries.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/LevelPoints.h"
#include "match/Match.h"
#include "match/MovePoint.h"
#include "platform/Debug.h"
#include "platform/EnumField.h"
#include "platform/Random.h"

namespace torvane {

// ---- MoveAction

void MoveAction::OnAwake() {
  // The authored values are read once, here, and the rest of the class works with the copies. A
  // shared variable that changes later does not reach them until the next wake.
  ai::TargetAction::OnAwake();
  m_bMate = Mate;
  m_fMaxRandomDurationTime = MaxRandomDurationTime;
  m_fMinRandomDurationTime = MinRandomDurationTime;
  m_fAngle = Angle;
  m_fShakeAngle = ShakeAngle;
  // Comparing with exactly 0 is enough because both values are authored, not calculated. When the
  // flag is set, no angle is drawn and Turned returns its point unchanged.
  m_bFixAngle = m_fAngle == 0.0f && m_fShakeAngle == 0.0f;
}

void MoveAction::OnRoleStart() {
  StartRun(m_fMinRandomDurationTime, m_fMaxRandomDurationTime, m_pRole->m_pCalculateMovePos);
  if (m_bFixAngle) return;
  // One angle is drawn per start and kept for the whole run, so the course bends by a steady
  // amount instead of jittering with every new destination. An angle of 30 with a shake of 10
  // gives between 20 and 40 degrees.
  m_fFinalAngleY = m_fAngle + Random::Range(-m_fShakeAngle, m_fShakeAngle);
  m_vFinalQuaternion = Quaternion::AngleAxis(m_fFinalAngleY, StaticInfo::m_vUp);
}

// Only the bearing changes, not the distance, because the vector from the role to the point is
// what gets turned. With the role at the origin and a point 10 units ahead, 90 degrees gives a
// point 10 units to the side, and 180 degrees sends the role directly away from its target. The
// role's present position is the pivot, so the result shifts as the role moves.
Vector3 MoveAction::Turned(Vector3 vPoint) const {
  if (m_bFixAngle) return vPoint;
  const Vector3 vOwn = m_pRole->LocalPosCache();
  return vOwn + m_vFinalQuaternion * (vPoint - vOwn);
}

// A quiet move reads the stored position field directly instead of calling LocalPosCache(), which
// suits targets that stand still. If the target is gone or the selection failed, nothing is
// written and the role keeps its last destination.
void MoveAction::HeadFor(bool bQuiet) {
  Unit* pTarget = m_pDestinationUnit.Get();
  if (pTarget == nullptr || m_eResult == TaskStatus::Failure) return;
  m_pRole->m_vAIDestination = Turned(bQuiet ? pTarget->m_vLocalPosCache : pTarget->LocalPosCache());
}

void MoveAction::SetDestination() { HeadFor(false); }

void MoveQuiet::SetDestination() { HeadFor(true); }

// ---- Characters

Unit* MoveToNearestCharacter::SelectUnit() { return SetsSuccess(ai::NearestCharacter(*m_pRole, m_bMate)); }
Unit* MoveToFarthestCharacter::SelectUnit() { return SetsSuccess(ai::FarthestCharacter(*m_pRole, m_bMate)); }
Unit* MoveToPlayer::SelectUnit() { return SuccessIfFound(ai::Player()); }
Unit* MoveToLeader::SelectUnit() { return SetsSuccess(ai::Leader(*m_pRole)); }
Unit* MoveToMight::SelectUnit() { return SetsSuccess(ai::MightCharacter(*m_pRole, m_bMate)); }

void MoveToCharacter::OnRoleStart() {
  MoveAction::OnRoleStart();
  // The name is parsed at the first start and the type then kept. A name that yields None is
  // parsed again at the next start.
  if (m_eCharacterType == ECharacterType::None)
    m_eCharacterType = ai::ParseAuthoredEnum<ECharacterType>(*this, "CharacterType", CharacterType.Get());
}

Unit* MoveToCharacter::SelectUnit() { return SetsSuccess(ai::CharacterOfType(m_eCharacterType)); }

Unit* MoveToRangeCharacter::SelectUnit() { return SetsSuccess(ai::RangeCharacter(*m_pRole, m_bMate, m_fDistance)); }

Unit* MoveToNearestHealthRateLessCharacter::SelectUnit() {
  return SetsSuccess(ai::NearestHealthRateLessCharacter(*m_pRole, m_bMate, m_fHealthRate));
}

void MoveToActiveAssetItemTypeInCharacter::OnAwake() {
  MoveAction::OnAwake();
  // Parsing once at wake lets SelectUnit work with item types rather than names.
  m_pItemTypeList = ai::ParseItemTypes(*this, m_pItemTypesList);
}

Unit* MoveToActiveAssetItemTypeInCharacter::SelectUnit() {
  return SetsSuccess(ai::ActiveAssetItemTypeCharacter(*m_pRole, m_bMate, m_pItemTypeList));
}

// LivingHostility receives m_eResult and settles it itself, so no helper wraps the unit here.
Unit* MoveToHostility::SelectUnit() { return ai::LivingHostility(m_pRole, m_eRelationType, m_eResult); }

void MoveToHostility::SetDestination() {
  Unit* pTarget = m_pDestinationUnit.Get();
  // Losing the target fails the task, where HeadFor would silently keep the last point. An earlier
  // Failure does not stop the destination from being written while the target exists.
  if (pTarget == nullptr) {
    m_eResult = TaskStatus::Failure;
    return;
  }
  m_pRole->m_vAIDestination = Turned(pTarget->LocalPosCache());
}

Unit* MoveToMateHostility::SelectUnit() {
  // The hostility searched is that of the nearest mate, not the role's own, so the role joins its
  // mate's fight. SetDestination is inherited, so here too a lost target means Failure.
  return ai::LivingHostility(ai::NearestCharacter(*m_pRole, true), m_eRelationType, m_eResult);
}

Unit* MoveToMateBackPos::SelectUnit() { return SetsSuccess(ai::NearestCharacter(*m_pRole, true)); }

void MoveToMateBackPos::SetDestination() {
  Unit* pMate = m_pDestinationUnit.Get();
  if (pMate == nullptr) return;
  // The point lies one forward vector behind the mate and follows its turning as well as its
  // steps: a mate at z 5 facing along +z with a forward of length 1 gives z 4.
  m_pRole->m_vAIDestination = Turned(pMate->LocalPosCache() - pMate->ForwardCache());
}

// The target comes from another condition of the tree, so that condition has to have found its
// unit before this selection runs. Without a linked condition there is no unit.
Unit* MoveToRef::SelectUnit() { return SetsSuccess(m_pBaseConditional ? m_pBaseConditional->GetResult() : nullptr); }

void MoveToRefOffset::OnAwake() {
  MoveToRef::OnAwake();
  // The offset angle is fixed at wake. It is separate from the angle that Turned applies around
  // the role.
  m_vOffsetQuaternion = Quaternion::AngleAxis(m_fOffsetAngle, StaticInfo::m_vUp);
}

void MoveToRefOffset::SetDestination() {
  Unit* pTarget = m_pDestinationUnit.Get();
  if (pTarget == nullptr || m_eResult == TaskStatus::Failure) return;
  // The offset is measured from the target's facing, so the point swings round with it. For a
  // target at the origin facing along +z, an angle of 180 and a distance of 3 give z -3, three
  // units behind its back.
  const Vector3 vPoint = pTarget->LocalPosCache() + (m_vOffsetQuaternion * pTarget->ForwardCache()) * m_fOffsetDistance;
  m_pRole->m_vAIDestination = Turned(vPoint);
}

// ---- Level objects and kinds

Unit* MoveToNearestDefendUnit::SelectUnit() { return SetsSuccess(ai::NearestDefendUnit(*m_pRole)); }
Unit* MoveToNearestDropThing::SelectUnit() { return SetsSuccess(ai::NearestDropThing(*m_pRole)); }
Unit* MoveToPhysicsPoint::SelectUnit() { return SetsSuccess(ai::NearestPhysicsPoint(*m_pRole)); }
Unit* MoveToNearestGrenade::SelectUnit() { return SetsSuccess(ai::NearestGrenade(*m_pRole)); }
Unit* MoveToNearestNoise::SelectUnit() { return ai::NearestNoise(*m_pRole); }
Unit* MoveToNearestEmptyVehicle::SelectUnit() { return SetsSuccess(ai::NearestEmptyVehicle(*m_pRole)); }
Unit* MoveToNearestEmptyAnimalDrivable::SelectUnit() { return SetsSuccess(ai::NearestEmptyAnimalDrivable(*m_pRole)); }
Unit* MoveToPlayerQuestUnit::SelectUnit() { return SuccessIfFound(ai::QuestMarkUnit()); }

void MoveToRandomCoverPoint::OnAwake() {
  MoveAction::OnAwake();
  // The point is drawn once at wake, so repeated runs of this task head for the same cover. A new
  // draw needs a new wake.
  m_pCoverPoint = ai::RandomCoverPoint();
}

Unit* MoveToRandomCoverPoint::SelectUnit() { return SetsSuccess(m_pCoverPoint.Get()); }

// ---- Points and areas

void MoveToPos::OnAwake() {
  MoveAction::OnAwake();
  // The area tasks derived from this one put their own drawn point into m_vPos, so SetDestination
  // must read this copy and not Pos.
  m_vPos = Pos;
}

// The goal is a bare point, so there is no unit to follow. SetDestination therefore must not
// depend on m_pDestinationUnit.
Unit* MoveToPos::SelectUnit() { return SetsSuccess(nullptr); }

void MoveToPos::SetDestination() { m_pRole->m_vAIDestination = Turned(m_vPos); }

void MoveToDir::OnAwake() {
  MoveAction::OnAwake();
  m_vDir = Dir;
}

Unit* MoveToDir::SelectUnit() { return SetsSuccess(nullptr); }

void MoveToDir::SetDestination() {
  // The direction is added to the role's present position, so the destination keeps ahead of the
  // role and is never reached; the length of m_vDir sets the lead. Turning the direction alone
  // gives the same point as passing the sum through Turned.
  m_pRole->m_vAIDestination = m_pRole->LocalPosCache() + (m_bFixAngle ? m_vDir : m_vFinalQuaternion * m_vDir);
}

void MoveToCircleArea::OnRoleStart() {
  MoveToPos::OnRoleStart();
  const Vector2 vDisc = Random::insideUnitCircle() * m_fCircleRadius;
  m_vPos = m_vCircleCenter + Vector3(vDisc.x, vDisc.y, 0.0f);
}

std::string MoveToSquareArea::CheckAuthored() const {
  // OnRoleStart reads indices 0 to 3 without a check of its own, so this size must hold before the
  // task runs. An empty string reports that the list is accepted.
  return m_vArea.size() == 4 ? std::string() : "m_vArea needs four numbers (x min, x max, z min, z max)";
}

void MoveToSquareArea::OnRoleStart() {
  MoveToPos::OnRoleStart();
  // Each start draws a new point, even over the rectangle and at the fixed height m_fY. The area
  // 0, 10, 20, 30 gives x from 0 to 10 and z from 20 to 30.
  m_vPos = Vector3(Random::Range(m_vArea[0], m_vArea[1]), m_fY, Random::Range(m_vArea[2], m_vArea[3]));
}

void MoveSameCloneMother::OnAwake() {
  MoveAction::OnAwake();
  const int iDegrees = Random::Range(0, 360);
  // Here m_vPos is not a world position but an offset in the mother's own frame, one forward
  // vector long. Drawing it once at wake keeps the clone on the same side of its mother for later
  // runs.
  m_vPos = Quaternion::AngleAxis(static_cast<float>(iDegrees), StaticInfo::m_vUp) * StaticInfo::m_vForward;
}

void MoveSameCloneMother::SetDestination() {
  Character* pMother = m_pRole->m_pCloneMother.Get();
  if (pMother == nullptr) return;
  // The mother's rotation is applied to the offset, so the clone's place wheels round as she
  // turns. Turned is not used, so the authored angles have no effect on this task. Without a
  // mother the last destination stays.
  m_pRole->m_vAIDestination = pMother->LocalPosCache() + pMother->LocalQuaternionCache() * m_vPos;
}

// ---- Targets that do not move

Unit* MoveToCoverPoint::SelectUnit() { return SetsSuccess(ai::NearestCoverPoint(*m_pRole)); }
Unit* MoveToFarthestCoverPoint::SelectUnit() { return SetsSuccess(ai::FarthestCoverPoint(*m_pRole)); }

Unit* MoveToNearestCharacterFarthestCoverPoint::SelectUnit() {
  Character* pCharacter = ai::NearestCharacter(*m_pRole, m_bMate);
  // SuccessIfFound hands its argument back, so a missing character ends the choice here, before
  // the next line dereferences it. The cover is the farthest from that character, not from the
  // role.
  if (SuccessIfFound(pCharacter) == nullptr) return nullptr;
  return ai::FarthestCoverPointFrom(*pCharacter);
}

Unit* MoveToRangeAdvantagePoint::SelectUnit() {
  return SetsSuccess(ai::RangeAdvantagePoint(*m_pRole, m_fDistance));
}

Unit* MoveToPathPoint::SelectUnit() {
  // Success is set before the search, so a role with no path point near it still reports Success,
  // only without a unit.
  m_eResult = TaskStatus::Success;
  PathPoint* pCurrent = ai::NearestPathPoint(*m_pRole, true);
  if (pCurrent == nullptr) return nullptr;
  const std::vector<PathPoint*>& pPath = m_pRole->m_pPathPointList;
  const auto it = std::find(pPath.begin(), pPath.end(), pCurrent);
  // The path does not wrap round: at its last point, or at a point that is not in the role's own
  // list, the role stays with the current one.
  if (it == pPath.end() || std::next(it) == pPath.end()) return pCurrent;
  PathPoint* pNext = *std::next(it);
  const float fRoleToNext = (m_pRole->LocalPosCache() - pNext->m_vLocalPosCache).sqrMagnitude();
  // The role moves on once it is about as near to the next point as the current point is. With
  // points at x 0 and x 10 and a radius of 4, the limit is 100 + 4 = 104: at x -0.1 the squared
  // distance is 102.01 and the next point is taken, at x -1 it is 121 and the role still heads for
  // the current one.
  const float fCurrentToNext = (pCurrent->m_vLocalPosCache - pNext->m_vLocalPosCache).sqrMagnitude();
  // The radius is added to a squared distance as it is, as the levels are tuned.
  return fRoleToNext < fCurrentToNext + pCurrent->m_fRadius ? pNext : pCurrent;
}

void MoveToMovePoint::OnAwake() {
  MoveQuiet::OnAwake();
  Match* pMatch = Match::Instance;
  // Each miss on the way, from no role or match to no entry for the character type, leaves
  // m_pMovePoint unset, and SelectUnit then has no unit to offer.
  if (m_pRole == nullptr || pMatch == nullptr) return;
  const auto found = pMatch->m_pAllMovePointDict.find(m_pRole->m_eCharacterType);
  if (found == pMatch->m_pAllMovePointDict.end() || found->second == nullptr) return;
  m_pMovePoint = found->second;
  // The table is keyed by character type, so roles of one type share a move point, and each of
  // them that wakes calls Init on it again with its own speed. Without initial data the speed is
  // 0.
  found->second->Init(m_pRole->m_pInitialData ? m_pRole->m_pInitialData->m_fSpeed : 0.0f);
}

Unit* MoveToMovePoint::SelectUnit() { return SetsSuccess(m_pMovePoint.Get()); }

Unit* MoveToFlagPos::SelectUnit() { return SetsSuccess(ai::NearestFlag(*m_pRole, m_bMate)); }

Unit* MoveToProp::SelectUnit() { return SetsSuccess(Nearest(*m_pRole)); }
Unit* MoveToTown::SelectUnit() { return SetsSuccess(ai::NearestTown(*m_pRole, m_bMate)); }
Unit* MoveToNearestEmptyMountedWeapon::SelectUnit() { return SetsSuccess(ai::NearestEmptyMountedWeapon(*m_pRole)); }

Unit* MoveToNearestNoOwnerItem::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* MoveToFarthestNoOwnerItem::SelectUnit() {
  return SuccessIfFound(Farthest(*m_pRole));
}

Unit* MoveToNearestNoOwnerItemRootType::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* MoveToNearestPrimaryAmmo::SelectUnit() {
  return SuccessIfFound(Nearest(*m_pRole));
}

Unit* MoveToNearestSafeArea::SelectUnit() {
  Debug::LogError("MoveToNearestSafeArea Error");
  return SetsSuccess(nullptr);
}

Unit* MoveToNearestNextLevelPortal::SelectUnit() {
  Debug::LogError("MoveToNearestNextLevelPortal Error");
  return SetsSuccess(nullptr);
}

// ---- Driving

void Acceleration::OnRoleStart() {
  // Failure stands unless the drivable takes the change of speed. The attempt is made once, at the
  // start, and a failed one still runs for the full drawn time before it is reported. The limits
  // are read from the shared values at each start, so changes to them count from the next start
  // on.
  m_eResult = TaskStatus::Failure;
  m_fDurationTime = GameManager::m_fTime + Random::Range(MinRandomDurationTime.Get(), MaxRandomDurationTime.Get());
  if (ai::AccelerateDrivable(*m_pRole, Faster())) m_eResult = TaskStatus::Success;
}

TaskStatus Acceleration::OnRoleTick() {
  // Started at time 20 with a draw of 0.4, the task is Running until the clock reaches 20.4 and
  // then gives the result stored at the start.
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// ---- Registrations

const RegisterTask<MoveAction> MoveAction::s_Registration{{
    {"Mate", &MoveAction::Mate},
    {"MaxRandomDurationTime", &MoveAction::MaxRandomDurationTime},
    {"MinRandomDurationTime", &MoveAction::MinRandomDurationTime},
    {"Angle", &MoveAction::Angle},
    {"ShakeAngle", &MoveAction::ShakeAngle},
}};
// Nothing is authored here beyond the fields in MoveAction's table, the class named as base.
const RegisterTask<MoveQuiet, MoveAction> MoveQuiet::s_Registration{};

// These tasks list no authored fields of their own. The second name is the base class, as in the
// written-out registrations below, so it has to change along with a task's base.
TORVANE_AI_REGISTER(MoveToNearestCharacter, MoveAction)
TORVANE_AI_REGISTER(MoveToFarthestCharacter, MoveAction)
TORVANE_AI_REGISTER(MoveToPlayer, MoveAction)
TORVANE_AI_REGISTER(MoveToLeader, MoveAction)
TORVANE_AI_REGISTER(MoveToMight, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestDefendUnit, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestDropThing, MoveAction)
TORVANE_AI_REGISTER(MoveToPhysicsPoint, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestGrenade, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestNoise, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestEmptyVehicle, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestEmptyAnimalDrivable, MoveAction)
TORVANE_AI_REGISTER(MoveToPlayerQuestUnit, MoveAction)
TORVANE_AI_REGISTER(MoveToCoverPoint, MoveQuiet)
TORVANE_AI_REGISTER(MoveToFarthestCoverPoint, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestCharacterFarthestCoverPoint, MoveQuiet)
TORVANE_AI_REGISTER(MoveToPathPoint, MoveQuiet)
TORVANE_AI_REGISTER(MoveToFlagPos, MoveQuiet)
TORVANE_AI_REGISTER(MoveToTown, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestEmptyMountedWeapon, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestSafeArea, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestNextLevelPortal, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestGoal, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestSoccerOwner, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestEggOwner, MoveAction)
TORVANE_AI_REGISTER(MoveToCarryingGolem, MoveAction)
TORVANE_AI_REGISTER(MoveToElectricCenter, MoveAction)
TORVANE_AI_REGISTER(MoveToNearestFallenCharacter, MoveAction)
TORVANE_AI_REGISTER(MoveToFakeBoxDoor, MoveQuiet)
TORVANE_AI_REGISTER(MoveToNearestGoalBetweenBall, MoveToGoalNearestBall)
TORVANE_AI_REGISTER(MoveToMateHostility, MoveToHostility)
TORVANE_AI_REGISTER(MoveToMateBackPos, MoveAction)

const RegisterTask<MoveToNearestBall, MoveAction> MoveToNearestBall::s_Registration{{
    {"m_bMateBall", &MoveToNearestBall::m_bMateBall},
}};
const RegisterTask<MoveToNearestEgg, MoveAction> MoveToNearestEgg::s_Registration{{
    {"m_bMateBall", &MoveToNearestEgg::m_bMateBall},
}};
const RegisterTask<MoveToGoalNearestBall, MoveAction> MoveToGoalNearestBall::s_Registration{{
    {"m_bMateBall", &MoveToGoalNearestBall::m_bMateBall},
    {"m_bMateGoal", &MoveToGoalNearestBall::m_bMateGoal},
    {"m_fDistance", &MoveToGoalNearestBall::m_fDistance},
}};
// No parser is given for this name, because the task turns it into a type itself at its first
// start.
const RegisterTask<MoveToCharacter, MoveAction> MoveToCharacter::s_Registration{{
    {"CharacterType", &MoveToCharacter::CharacterType},
}};
const RegisterTask<MoveToRangeCharacter, MoveAction> MoveToRangeCharacter::s_Registration{{
    {"m_fDistance", &MoveToRangeCharacter::m_fDistance},
}};
const RegisterTask<MoveToNearestHealthRateLessCharacter, MoveAction>
    MoveToNearestHealthRateLessCharacter::s_Registration{{
        {"m_fHealthRate", &MoveToNearestHealthRateLessCharacter::m_fHealthRate},
    }};
const RegisterTask<MoveToActiveAssetItemTypeInCharacter, MoveAction>
    MoveToActiveAssetItemTypeInCharacter::s_Registration{{
        {"m_pItemTypesList", &MoveToActiveAssetItemTypeInCharacter::m_pItemTypesList},
    }};
// An enum field needs its parser in the table, since the tree's data gives the value by name.
const RegisterTask<MoveToHostility, MoveAction> MoveToHostility::s_Registration{{
    {"m_eRelationType", &MoveToHostility::m_eRelationType, ParseEnumName<ERelationType>},
}};
const RegisterTask<MoveToRef, MoveAction> MoveToRef::s_Registration{{
    {"m_pBaseConditional", &MoveToRef::m_pBaseConditional},
}};
const RegisterTask<MoveToRefOffset, MoveToRef> MoveToRefOffset::s_Registration{{
    {"m_fOffsetDistance", &MoveToRefOffset::m_fOffsetDistance},
    {"m_fOffsetAngle", &MoveToRefOffset::m_fOffsetAngle},
}};
const RegisterTask<MoveToRandomCoverPoint, MoveAction> MoveToRandomCoverPoint::s_Registration{};
const RegisterTask<MoveToPos, MoveAction> MoveToPos::s_Registration{{{"Pos", &MoveToPos::Pos}}};
const RegisterTask<MoveToDir, MoveAction> MoveToDir::s_Registration{{{"Dir", &MoveToDir::Dir}}};
// The base is MoveToPos, whose m_vPos is overwritten by the drawn point at each start.
const RegisterTask<MoveToCircleArea, MoveToPos> MoveToCircleArea::s_Registration{{
    {"m_vCircleCenter", &MoveToCircleArea::m_vCircleCenter},
    {"m_fCircleRadius", &MoveToCircleArea::m_fCircleRadius},
}};
const RegisterTask<MoveToSquareArea, MoveToPos> MoveToSquareArea::s_Registration{{
    {"m_vArea", &MoveToSquareArea::m_vArea},
    {"m_fY", &MoveToSquareArea::m_fY},
}};
const RegisterTask<MoveSameCloneMother, MoveAction> MoveSameCloneMother::s_Registration{};
const RegisterTask<MoveToRangeAdvantagePoint, MoveQuiet> MoveToRangeAdvantagePoint::s_Registration{{
    {"m_fDistance", &MoveToRangeAdvantagePoint::m_fDistance},
}};
const RegisterTask<MoveToMovePoint, MoveQuiet> MoveToMovePoint::s_Registration{};
const RegisterTask<MoveToProp, MoveQuiet> MoveToProp::s_Registration{{{"m_sPropType", &MoveToProp::m_sPropType}}};
const RegisterTask<MoveToNearestNoOwnerItem, MoveQuiet> MoveToNearestNoOwnerItem::s_Registration{{
    {"m_sItemType", &MoveToNearestNoOwnerItem::m_sItemType},
}};
const RegisterTask<MoveToFarthestNoOwnerItem, MoveQuiet> MoveToFarthestNoOwnerItem::s_Registration{{
    {"m_sItemType", &MoveToFarthestNoOwnerItem::m_sItemType},
}};
const RegisterTask<MoveToNearestNoOwnerItemRootType, MoveQuiet> MoveToNearestNoOwnerItemRootType::s_Registration{{
    {"m_pRootItemType", &MoveToNearestNoOwnerItemRootType::m_pRootItemType, ParseEnumName<ERootItemType>},
}};
const RegisterTask<MoveToNearestPrimaryAmmo, MoveQuiet> MoveToNearestPrimaryAmmo::s_Registration{};
const RegisterTask<Acceleration> Acceleration::s_Registration{{
    {"MinRandomDurationTime", &Acceleration::MinRandomDurationTime},
    {"MaxRandomDurationTime", &Acceleration::MaxRandomDurationTime},
}};
// The two duration limits come from Acceleration's table, so both driving tasks are authored
// alike.
const RegisterTask<Deceleration, Acceleration> Deceleration::s_Registration{};
const RegisterTask<Hyper> Hyper::s_Registration{};
const RegisterTask<HyperStop> HyperStop::s_Registration{};
const RegisterTask<AttackDirection> AttackDirection::s_Registration{};

}  // namespace torvane
