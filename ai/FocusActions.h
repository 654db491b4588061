#pragma once
// Focus actions: where an AI role looks and aims. Built like the movement
// actions (ai/MoveActions.h): a start selects a target and installs the
// task's aim routine as the role's aimer, which the role runs every 19th
// frame to write m_vAIFocusPos, raised to the target's head or hip. Most
// members select as the movement member of the same name does.
//
// The aim is turned about the role by two final angles drawn at each start:
// m_fAngleX (plus its shake) about the world's up first, then m_fAngleY
// (plus its shake) about the role's own left axis as it stands at the call.
// Unlike the movement routine, the aim routine does not look at the result.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "ai/AiEnums.h"
#include "ai/TargetAction.h"
#include "ai/TargetQueries.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "core/OrderedSet.h"

namespace torvane {

class Item;

class FocusAction : public ai::TargetAction {
  TORVANE_TASK(FocusAction)
  void OnAwake() override;
  void SetDestination() override;

  bool m_bMate = false;
  float m_fMinRandomDurationTime = 0.3f;  ///< Seconds of game time.
  float m_fMaxRandomDurationTime = 0.8f;
  float m_fAngleX = 0.0f;  ///< Degrees about the world's up.
  float m_fAngleY = 0.0f;  ///< Degrees about the role's left axis.
  float m_fShakeAngleX = 0.0f;
  float m_fShakeAngleY = 0.0f;
  EFocusPart m_eFocusPart = EFocusPart::Head;
  float m_fFinalAngleX = 0.0f;
  float m_fFinalAngleY = 0.0f;
  Quaternion m_vFinalXQuaternion = Quaternion::identity();

 protected:
  void OnRoleStart() override;
  // The point turned about the role by the final angles (itself with fixed angles).
  Vector3 Turned(Vector3 vPoint) const;
  // The direction turned the same way.
  Vector3 TurnedDirection(Vector3 vDirection) const;

 private:
  static const RegisterTask<FocusAction> s_Registration;
};

// Targets that do not move: their stored position, raised by their whole
// focus offset.
class FocusQuiet : public FocusAction {
  TORVANE_TASK(FocusQuiet)
  void SetDestination() override;

 private:
  static const RegisterTask<FocusQuiet, FocusAction> s_Registration;
};

TORVANE_AI_SELECTING_TASK(FocusToNearestCharacter, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToFarthestCharacter, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToPlayer, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToLeader, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToMight, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestDefendUnit, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestGrenade, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestEmptyVehicle, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestEmptyAnimalDrivable, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestNoise, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToOtherLookAtCharacter, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToNearestVehicle, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToDestPos, FocusAction)
TORVANE_AI_SELECTING_TASK(FocusToTown, FocusQuiet)
TORVANE_AI_SELECTING_TASK(FocusToNearestFlag, FocusQuiet)
TORVANE_AI_SELECTING_TASK(FocusToNearestEmptyMountedWeapon, FocusQuiet)
TORVANE_AI_SELECTING_TASK(FocusToNearestSafeArea, FocusQuiet)
TORVANE_AI_SELECTING_TASK(FocusToNearestNextLevelPortal, FocusQuiet)

// No selection of their own: the last target, the result left, the time run out.
TORVANE_AI_PLAIN_TASK(FocusToCarryingGolem, FocusAction)
TORVANE_AI_PLAIN_TASK(FocusToElectricCenter, FocusAction)
TORVANE_AI_PLAIN_TASK(FocusToNearestFallenCharacter, FocusAction)

// The first run searches with None: the name is read after the selection.
class FocusToCharacter : public FocusAction {
  TORVANE_TASK(FocusToCharacter)
  Unit* SelectUnit() override;

  SharedString CharacterType;
  ECharacterType m_eCharacterType = ECharacterType::None;

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<FocusToCharacter, FocusAction> s_Registration;
};

class FocusToNearestHealthRateLessCharacter : public FocusAction {
  TORVANE_TASK(FocusToNearestHealthRateLessCharacter)
  Unit* SelectUnit() override;

  float m_fHealthRate = 0.5f;  ///< Of the maximum health. [Limit: 0..1]

 private:
  static const RegisterTask<FocusToNearestHealthRateLessCharacter, FocusAction> s_Registration;
};

// The role's own hitter; fails also when that is the role itself.
class FocusToHostility : public FocusAction {
  TORVANE_TASK(FocusToHostility)
  Unit* SelectUnit() override;

  ERelationType m_eRelationType = ERelationType::None;

 private:
  static const RegisterTask<FocusToHostility, FocusAction> s_Registration;
};

// The hitter of the nearest mate.
class FocusToMateHostility : public FocusToHostility {
  TORVANE_TASK(FocusToMateHostility)
  Unit* SelectUnit() override;

 private:
  static const RegisterTask<FocusToMateHostility, FocusToHostility> s_Registration;
};

class FocusToRef : public FocusAction {
  TORVANE_TASK(FocusToRef)
  Unit* SelectUnit() override;

  BaseConditional* m_pBaseConditional = nullptr;

 private:
  static const RegisterTask<FocusToRef, FocusAction> s_Registration;
};

// Looks 2 m ahead along the way the role walks (its facing while it stands),
// at its own eye height.
class FocusToMoveDir : public FocusAction {
  TORVANE_TASK(FocusToMoveDir)
  Unit* SelectUnit() override;
  void SetDestination() override;

 private:
  static const RegisterTask<FocusToMoveDir, FocusAction> s_Registration;
};

// A clone looks where its mother looks.
class FocusSameCloneMother : public FocusAction {
  TORVANE_TASK(FocusSameCloneMother)
  void SetDestination() override;

 private:
  static const RegisterTask<FocusSameCloneMother, FocusAction> s_Registration;
};

TORVANE_AI_FILTER_TASK(FocusToNearestNoOwnerItem, FocusQuiet, ai::NoOwnerItemOfType)
TORVANE_AI_FILTER_TASK(FocusToFarthestNoOwnerItem, FocusQuiet, ai::NoOwnerItemOfType)
TORVANE_AI_FILTER_TASK(FocusToNearestNoOwnerItemRootType, FocusQuiet, ai::NoOwnerItemOfRootType)
TORVANE_AI_FILTER_TASK(FocusToNearestPrimaryAmmo, FocusQuiet, ai::AmmoOfActiveItem)
TORVANE_AI_FILTER_TASK(FocusToProp, FocusQuiet, ai::PropOfType)

}  // namespace torvane
