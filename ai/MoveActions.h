#pragma once
// Movement actions: where an AI role walks. A task never moves the role; its
// start picks a target and installs the task's destination routine as the
// role's mover, which the role runs every tenth frame to write
// m_vAIDestination (see ai/TargetAction.h for the slot and the run).
//
// The destination is the target's position turned about the role by the
// run's final angle (Angle plus a draw in [-ShakeAngle, ShakeAngle] degrees):
// 0 walks straight at it, 90 passes it at the side, 180 walks away. MoveQuiet
// reads the stored position of targets that do not move.
//
// Result phrases of the members: "sets success" whatever is found, "success
// if found", or "leaves the result" (inactive after a first run that found
// nothing).

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/AiEnums.h"
#include "ai/TargetAction.h"
#include "ai/TargetQueries.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "core/OrderedSet.h"

namespace torvane {

class CoverPoint;
class Item;
class MovePoint;

class MoveAction : public ai::TargetAction {
  TORVANE_TASK(MoveAction)
  void OnAwake() override;
  void SetDestination() override;

  SharedBool Mate{false};
  SharedFloat MaxRandomDurationTime{0.5f};  ///< Seconds of game time.
  SharedFloat MinRandomDurationTime{0.2f};
  SharedFloat Angle{0.0f};       ///< Degrees about the vertical; positive turns z toward x.
  SharedFloat ShakeAngle{0.0f};  ///< Degrees of spread drawn at each start. [Limit: >= 0]
  bool m_bMate = false;
  float m_fMaxRandomDurationTime = 0.0f;
  float m_fMinRandomDurationTime = 0.0f;
  float m_fAngle = 0.0f;
  float m_fShakeAngle = 0.0f;
  float m_fFinalAngleY = 0.0f;
  Quaternion m_vFinalQuaternion = Quaternion::identity();

 protected:
  // Not the base's: the result stays as the selection leaves it.
  void OnRoleStart() override;
  // own + the final turn applied to (vPoint - own), or vPoint itself with fixed angles.
  Vector3 Turned(Vector3 vPoint) const;
  // The base routine over the target's per-frame or stored position.
  void HeadFor(bool bQuiet);

 private:
  static const RegisterTask<MoveAction> s_Registration;
};

class MoveQuiet : public MoveAction {
  TORVANE_TASK(MoveQuiet)
  void SetDestination() override;

 private:
  static const RegisterTask<MoveQuiet, MoveAction> s_Registration;
};

TORVANE_AI_SELECTING_TASK(MoveToNearestCharacter, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToFarthestCharacter, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToPlayer, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToLeader, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToMight, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestDefendUnit, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestDropThing, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToPhysicsPoint, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestGrenade, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestNoise, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestEmptyVehicle, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToNearestEmptyAnimalDrivable, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToPlayerQuestUnit, MoveAction)
TORVANE_AI_SELECTING_TASK(MoveToCoverPoint, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToFarthestCoverPoint, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToNearestCharacterFarthestCoverPoint, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToPathPoint, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToFlagPos, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToTown, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToNearestEmptyMountedWeapon, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToNearestSafeArea, MoveQuiet)
TORVANE_AI_SELECTING_TASK(MoveToNearestNextLevelPortal, MoveQuiet)

// Members of the ball, egg, golem and other mode tasks: no selection of their
// own, so they keep the last target, leave the result and run out their time.
TORVANE_AI_PLAIN_TASK(MoveToNearestGoal, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToNearestSoccerOwner, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToNearestEggOwner, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToCarryingGolem, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToElectricCenter, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToNearestFallenCharacter, MoveAction)
TORVANE_AI_PLAIN_TASK(MoveToFakeBoxDoor, MoveQuiet)

// Authored like the ball tasks of their modes; nothing reads the fields.
class MoveToNearestBall : public MoveAction {
  TORVANE_TASK(MoveToNearestBall)
  bool m_bMateBall = false;

 private:
  static const RegisterTask<MoveToNearestBall, MoveAction> s_Registration;
};
class MoveToNearestEgg : public MoveAction {
  TORVANE_TASK(MoveToNearestEgg)
  bool m_bMateBall = false;

 private:
  static const RegisterTask<MoveToNearestEgg, MoveAction> s_Registration;
};
class MoveToGoalNearestBall : public MoveAction {
  TORVANE_TASK(MoveToGoalNearestBall)
  bool m_bMateBall = false;
  bool m_bMateGoal = false;
  float m_fDistance = 1.0f;

 private:
  static const RegisterTask<MoveToGoalNearestBall, MoveAction> s_Registration;
};
class MoveToNearestGoalBetweenBall : public MoveToGoalNearestBall {
  TORVANE_TASK(MoveToNearestGoalBetweenBall)

 private:
  static const RegisterTask<MoveToNearestGoalBetweenBall, MoveToGoalNearestBall> s_Registration;
};

// The first run searches with None: the name is read after the selection.
class MoveToCharacter : public MoveAction {
  TORVANE_TASK(MoveToCharacter)
  Unit* SelectUnit() override;

  SharedString CharacterType;
  ECharacterType m_eCharacterType = ECharacterType::None;

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<MoveToCharacter, MoveAction> s_Registration;
};

class MoveToRangeCharacter : public MoveAction {
  TORVANE_TASK(MoveToRangeCharacter)
  Unit* SelectUnit() override;

  float m_fDistance = 100.0f;  ///< Metres.

 private:
  static const RegisterTask<MoveToRangeCharacter, MoveAction> s_Registration;
};

class MoveToNearestHealthRateLessCharacter : public MoveAction {
  TORVANE_TASK(MoveToNearestHealthRateLessCharacter)
  Unit* SelectUnit() override;

  float m_fHealthRate = 0.5f;  ///< Of the maximum health. [Limit: 0..1]

 private:
  static const RegisterTask<MoveToNearestHealthRateLessCharacter, MoveAction> s_Registration;
};

class MoveToActiveAssetItemTypeInCharacter : public MoveAction {
  TORVANE_TASK(MoveToActiveAssetItemTypeInCharacter)
  void OnAwake() override;
  Unit* SelectUnit() override;

  std::vector<std::string> m_pItemTypesList;  // item type names
  std::unordered_set<EItemType> m_pItemTypeList;

 private:
  static const RegisterTask<MoveToActiveAssetItemTypeInCharacter, MoveAction> s_Registration;
};

// Follows the last hitter. Its routine fails the run when the target is
// gone, whatever the selection said.
class MoveToHostility : public MoveAction {
  TORVANE_TASK(MoveToHostility)
  Unit* SelectUnit() override;
  void SetDestination() override;

  ERelationType m_eRelationType = ERelationType::None;

 private:
  static const RegisterTask<MoveToHostility, MoveAction> s_Registration;
};

// The hitter of the nearest mate.
class MoveToMateHostility : public MoveToHostility {
  TORVANE_TASK(MoveToMateHostility)
  Unit* SelectUnit() override;

 private:
  static const RegisterTask<MoveToMateHostility, MoveToHostility> s_Registration;
};

// A point 1 m behind the nearest mate.
class MoveToMateBackPos : public MoveAction {
  TORVANE_TASK(MoveToMateBackPos)
  Unit* SelectUnit() override;
  void SetDestination() override;

 private:
  static const RegisterTask<MoveToMateBackPos, MoveAction> s_Registration;
};

// What the referenced conditional of the same tree found last.
class MoveToRef : public MoveAction {
  TORVANE_TASK(MoveToRef)
  Unit* SelectUnit() override;

  BaseConditional* m_pBaseConditional = nullptr;

 private:
  static const RegisterTask<MoveToRef, MoveAction> s_Registration;
};

// The point m_fOffsetDistance ahead of the target along its forward turned
// by m_fOffsetAngle.
class MoveToRefOffset : public MoveToRef {
  TORVANE_TASK(MoveToRefOffset)
  void OnAwake() override;
  void SetDestination() override;

  float m_fOffsetDistance = 0.0f;  ///< Metres.
  float m_fOffsetAngle = 0.0f;     ///< Degrees about the vertical.
  Quaternion m_vOffsetQuaternion = Quaternion::identity();

 private:
  static const RegisterTask<MoveToRefOffset, MoveToRef> s_Registration;
};

class MoveToRandomCoverPoint : public MoveAction {
  TORVANE_TASK(MoveToRandomCoverPoint)
  void OnAwake() override;
  Unit* SelectUnit() override;

  // Drawn once, at wake.
  Ref<CoverPoint> m_pCoverPoint;

 private:
  static const RegisterTask<MoveToRandomCoverPoint, MoveAction> s_Registration;
};

// Heads for m_vPos; needs no target.
class MoveToPos : public MoveAction {
  TORVANE_TASK(MoveToPos)
  void OnAwake() override;
  Unit* SelectUnit() override;
  void SetDestination() override;

  SharedVector3 Pos;
  Vector3 m_vPos;

 private:
  static const RegisterTask<MoveToPos, MoveAction> s_Registration;
};

// Heads along m_vDir from wherever the role is at each call.
class MoveToDir : public MoveAction {
  TORVANE_TASK(MoveToDir)
  void OnAwake() override;
  Unit* SelectUnit() override;
  void SetDestination() override;

  SharedVector3 Dir;
  Vector3 m_vDir;

 private:
  static const RegisterTask<MoveToDir, MoveAction> s_Registration;
};

// A random point of a disc drawn at each start; the disc's second coordinate
// lies on the vertical.
class MoveToCircleArea : public MoveToPos {
  TORVANE_TASK(MoveToCircleArea)

  Vector3 m_vCircleCenter;
  float m_fCircleRadius = 0.0f;  ///< Metres.

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<MoveToCircleArea, MoveToPos> s_Registration;
};

// A random point of an axis-aligned rectangle at height m_fY, drawn at each start.
class MoveToSquareArea : public MoveToPos {
  TORVANE_TASK(MoveToSquareArea)
  std::string CheckAuthored() const override;

  std::vector<float> m_vArea;  // x minimum, x maximum, z minimum, z maximum
  float m_fY = 0.0f;

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<MoveToSquareArea, MoveToPos> s_Registration;
};

// Keeps a point 1 m from the clone's mother at a bearing drawn at wake.
class MoveSameCloneMother : public MoveAction {
  TORVANE_TASK(MoveSameCloneMother)
  void OnAwake() override;
  void SetDestination() override;

  Vector3 m_vPos;

 private:
  static const RegisterTask<MoveSameCloneMother, MoveAction> s_Registration;
};

class MoveToRangeAdvantagePoint : public MoveQuiet {
  TORVANE_TASK(MoveToRangeAdvantagePoint)
  Unit* SelectUnit() override;

  float m_fDistance = 0.0f;  ///< Metres.

 private:
  static const RegisterTask<MoveToRangeAdvantagePoint, MoveQuiet> s_Registration;
};

class MoveToMovePoint : public MoveQuiet {
  TORVANE_TASK(MoveToMovePoint)
  void OnAwake() override;
  Unit* SelectUnit() override;

  Ref<MovePoint> m_pMovePoint;

 private:
  static const RegisterTask<MoveToMovePoint, MoveQuiet> s_Registration;
};

TORVANE_AI_FILTER_TASK(MoveToProp, MoveQuiet, ai::PropOfType)
TORVANE_AI_FILTER_TASK(MoveToNearestNoOwnerItem, MoveQuiet, ai::NoOwnerItemOfType)
TORVANE_AI_FILTER_TASK(MoveToFarthestNoOwnerItem, MoveQuiet, ai::NoOwnerItemOfType)
TORVANE_AI_FILTER_TASK(MoveToNearestNoOwnerItemRootType, MoveQuiet, ai::NoOwnerItemOfRootType)
// Fails when the active item is missing or consumes nothing.
TORVANE_AI_FILTER_TASK(MoveToNearestPrimaryAmmo, MoveQuiet, ai::AmmoOfActiveItem)

// ---- Driving and placeholders

// Speeds up (Deceleration: slows down) what the role drives for a drawn time.
class Acceleration : public BaseAction {
  TORVANE_TASK(Acceleration)

  // Read at each start.
  SharedFloat MinRandomDurationTime{0.1f};
  SharedFloat MaxRandomDurationTime{0.5f};
  float m_fDurationTime = 0.0f;

 protected:
  void OnRoleStart() override;
  TaskStatus OnRoleTick() override;
  virtual bool Faster() const { return true; }

 private:
  static const RegisterTask<Acceleration> s_Registration;
};

class Deceleration : public Acceleration {
  TORVANE_TASK(Deceleration)

 protected:
  bool Faster() const override { return false; }

 private:
  static const RegisterTask<Deceleration, Acceleration> s_Registration;
};

// Placeholders: the base's start and tick (failure).
class Hyper : public BaseAction {
  TORVANE_TASK(Hyper)

 private:
  static const RegisterTask<Hyper> s_Registration;
};
class HyperStop : public BaseAction {
  TORVANE_TASK(HyperStop)

 private:
  static const RegisterTask<HyperStop> s_Registration;
};

class AttackDirection : public BaseAction {
  TORVANE_TASK(AttackDirection)

 protected:
  void OnRoleStart() override { m_eResult = TaskStatus::Success; }

 private:
  static const RegisterTask<AttackDirection> s_Registration;
};

}  // namespace torvane
