#pragma once
// Distance conditions: whether what the role cares about lies between two
// distances from it. Each finds its target through the match's queries and
// the role's caches (ai/TargetQueries.h), measures the squared distance from
// the role and applies its base's band (ai/ComparatorConditionals.h), both
// ends included; no target fails. Those that hand their target on keep it in
// a member that GetResult returns, overwritten at every tick (emptied when a
// tick finds nothing).
//
// The two reach tests compare with the active item's squared range instead,
// strictly inside; GetNearestCharacter only finds and hands on.

#include <string>

#include "ai/AiEnums.h"
#include "ai/ComparatorConditionals.h"
#include "ai/TargetQueries.h"
#include "content/CharacterEnums.h"
#include "content/ItemEnums.h"
#include "content/PropEnums.h"
#include "core/OrderedSet.h"
#include "platform/Object.h"

namespace torvane {

class AdvantagePoint;
class Character;
class CoverPoint;
class Item;
class Town;

// ---- Characters of a side (Mate: the role's own side, else its rivals)

class IsDistanceFromNearestCharacter : public GreaterLessSqrAllConditional {
  TORVANE_TASK(IsDistanceFromNearestCharacter)
  Unit* GetResult() const override;

  Ref<Character> m_pOtherCharacter;

 protected:
  TaskStatus OnRoleTick() override;
  virtual Character* Find();

 private:
  static const RegisterTask<IsDistanceFromNearestCharacter, GreaterLessSqrAllConditional> s_Registration;
};

class IsDistanceFromFarthestCharacter : public IsDistanceFromNearestCharacter {
  TORVANE_TASK(IsDistanceFromFarthestCharacter)

 protected:
  Character* Find() override;

 private:
  static const RegisterTask<IsDistanceFromFarthestCharacter, IsDistanceFromNearestCharacter> s_Registration;
};

// The character of the side with the lowest health rate below 1.
class IsDistanceFromHealthRateMin : public IsDistanceFromNearestCharacter {
  TORVANE_TASK(IsDistanceFromHealthRateMin)

 protected:
  Character* Find() override;

 private:
  static const RegisterTask<IsDistanceFromHealthRateMin, IsDistanceFromNearestCharacter> s_Registration;
};

// The role's wounded-character cache; refilled while empty.
class IsDistanceFromNearestHealthRateLessCharacter : public GreaterLessSqrAllConditional {
  TORVANE_TASK(IsDistanceFromNearestHealthRateLessCharacter)

  float m_fHealthRate = 0.5f;  ///< Of the maximum health. [Limit: 0..1]

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromNearestHealthRateLessCharacter, GreaterLessSqrAllConditional>
      s_Registration;
};

// The mightiest of the side; body radii come off (unless IgnoreRadius).
class IsDistanceFromMight : public GreaterLessSqrAllConditional {
  TORVANE_TASK(IsDistanceFromMight)

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromMight, GreaterLessSqrAllConditional> s_Registration;
};

// ---- One character

// The first character of the type, read from CharacterType at the first
// start; body radii come off (unless IgnoreRadius).
class IsDistanceFromCharacter : public GreaterLessRadiusSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromCharacter)
  void OnStart() override;

  SharedString CharacterType;
  ECharacterType m_eCharacterType = ECharacterType::None;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromCharacter, GreaterLessRadiusSqrFloatConditional> s_Registration;
};

// Measures the unit Target finds, at its per-frame position.
class IsDistanceFromPlayer : public GreaterLessRadiusSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromPlayer)

 protected:
  TaskStatus OnRoleTick() override;
  virtual Unit* Target();

 private:
  static const RegisterTask<IsDistanceFromPlayer, GreaterLessRadiusSqrFloatConditional> s_Registration;
};

#define TORVANE_AI_RADIUS_DISTANCE_TASK(Class)                          \
  class Class : public IsDistanceFromPlayer {                           \
    TORVANE_TASK(Class)                                                 \
   protected:                                                           \
    Unit* Target() override;                                            \
                                                                        \
   private:                                                             \
    static const RegisterTask<Class, IsDistanceFromPlayer> s_Registration; \
  };

TORVANE_AI_RADIUS_DISTANCE_TASK(IsDistanceFromLeader)
TORVANE_AI_RADIUS_DISTANCE_TASK(IsDistanceFromNoise)
TORVANE_AI_RADIUS_DISTANCE_TASK(IsDistanceFromGrenade)

// The role's living hitter chosen by m_eRelationType.
class IsDistanceFromHostility : public IsDistanceFromPlayer {
  TORVANE_TASK(IsDistanceFromHostility)

  ERelationType m_eRelationType = ERelationType::None;

 protected:
  Unit* Target() override;

 private:
  static const RegisterTask<IsDistanceFromHostility, IsDistanceFromPlayer> s_Registration;
};

// Between the nearest mate and that mate's living hitter.
class IsDistanceFromMateHostility : public GreaterLessRadiusSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromMateHostility)

  ERelationType m_eRelationType = ERelationType::None;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromMateHostility, GreaterLessRadiusSqrFloatConditional> s_Registration;
};

// ---- Referenced and destination units

// What the referenced conditional of the same tree found last (a character).
class IsDistanceFromRefCharacter : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromRefCharacter)

  BaseConditional* m_pBaseConditional = nullptr;

 protected:
  TaskStatus OnRoleTick() override;
  virtual Unit* Target();

 private:
  static const RegisterTask<IsDistanceFromRefCharacter, GreaterLessSqrFloatConditional> s_Registration;
};

// The same with any unit.
class IsDistanceFormRef : public IsDistanceFromRefCharacter {
  TORVANE_TASK(IsDistanceFormRef)

 protected:
  Unit* Target() override;

 private:
  static const RegisterTask<IsDistanceFormRef, IsDistanceFromRefCharacter> s_Registration;
};

// The role's AI destination unit, else its nearest rival.
class IsDistanceFromUnit : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromUnit)

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromUnit, GreaterLessSqrFloatConditional> s_Registration;
};

// ---- Points and things lying still (measured at their stored position)

class IsDistanceFromCoverPoint : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromCoverPoint)
  Unit* GetResult() const override;

  Ref<CoverPoint> m_pCoverPoint;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromCoverPoint, GreaterLessSqrFloatConditional> s_Registration;
};

class IsDistanceFromAdvantagePoint : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromAdvantagePoint)
  Unit* GetResult() const override;

  Ref<AdvantagePoint> m_pAdvantagePoint;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromAdvantagePoint, GreaterLessSqrFloatConditional> s_Registration;
};

// Measures the unit Target finds; bQuiet: at its stored position.
class IsDistanceFromRangeAdvantagePoint : public GreaterLessSqrFloatConditional {
  TORVANE_TASK(IsDistanceFromRangeAdvantagePoint)

 protected:
  TaskStatus OnRoleTick() override;
  virtual Unit* Target();
  virtual bool Quiet() const { return true; }

 private:
  static const RegisterTask<IsDistanceFromRangeAdvantagePoint, GreaterLessSqrFloatConditional> s_Registration;
};

#define TORVANE_AI_SQR_DISTANCE_TASK(Class, bQuiet)                                   \
  class Class : public IsDistanceFromRangeAdvantagePoint {                            \
    TORVANE_TASK(Class)                                                               \
   protected:                                                                         \
    Unit* Target() override;                                                          \
    bool Quiet() const override { return bQuiet; }                                    \
                                                                                      \
   private:                                                                           \
    static const RegisterTask<Class, IsDistanceFromRangeAdvantagePoint> s_Registration; \
  };

TORVANE_AI_SQR_DISTANCE_TASK(IsDistanceFromPathPoint, true)
TORVANE_AI_SQR_DISTANCE_TASK(IsDistanceFromNearestEmptyVehicle, false)
TORVANE_AI_SQR_DISTANCE_TASK(IsDistanceFromNearestEmptyAnimalDrivable, false)
TORVANE_AI_SQR_DISTANCE_TASK(IsDistanceFromNearestEmptyMountedWeapon, true)

// Ownerless items, of m_eItemType unless None (m_sItemType, when given,
// names it at wake), through the role's item cache: an item cached by any
// task is measured whatever its type until the cache empties.
class IsDistanceFromNoOwnerItem : public IsDistanceFromRangeAdvantagePoint, public ai::NoOwnerItemOfType {
  TORVANE_TASK(IsDistanceFromNoOwnerItem)
  void OnAwake() override;

 protected:
  Unit* Target() override;

 private:
  static const RegisterTask<IsDistanceFromNoOwnerItem, IsDistanceFromRangeAdvantagePoint> s_Registration;
};

class IsDistanceFromNoOwnerItemRootType : public IsDistanceFromRangeAdvantagePoint, public ai::NoOwnerItemOfRootType {
  TORVANE_TASK(IsDistanceFromNoOwnerItemRootType)

 protected:
  Unit* Target() override;

 private:
  static const RegisterTask<IsDistanceFromNoOwnerItemRootType, IsDistanceFromRangeAdvantagePoint> s_Registration;
};

// Ammunition of the active item; fails without one or when it consumes nothing.
class IsDistanceFromPrimaryAmmo : public IsDistanceFromRangeAdvantagePoint, public ai::AmmoOfActiveItem {
  TORVANE_TASK(IsDistanceFromPrimaryAmmo)

 protected:
  Unit* Target() override;

 private:
  static const RegisterTask<IsDistanceFromPrimaryAmmo, IsDistanceFromRangeAdvantagePoint> s_Registration;
};

// The nearest prop, less its squared radius.
class IsDistanceFromProp : public GreaterLessSqrFloatConditional, public ai::PropOfType {
  TORVANE_TASK(IsDistanceFromProp)
  void OnAwake() override;
  Unit* GetResult() const override;

  Ref<Unit> m_pProp;

 protected:
  TaskStatus OnRoleTick() override;
  // The prop found (kept in m_pProp) and d^2 less its squared radius.
  bool MeasureProp(float& fSqrDistance);

 private:
  static const RegisterTask<IsDistanceFromProp, GreaterLessSqrFloatConditional> s_Registration;
};

// ---- Skill units and towns of a side

class IsDistanceFromNearestMagic : public GreaterLessSqrAllConditional {
  TORVANE_TASK(IsDistanceFromNearestMagic)
  void OnAwake() override;
  Unit* GetResult() const override;

  std::string m_sSkillGroup;  // an EMagic name
  EMagic m_eSkillGroup = EMagic::None;
  Ref<Unit> m_pUnit;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromNearestMagic, GreaterLessSqrAllConditional> s_Registration;
};

class IsDistanceFromTown : public GreaterLessSqrAllConditional {
  TORVANE_TASK(IsDistanceFromTown)
  Unit* GetResult() const override;

  Ref<Town> m_pTown;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsDistanceFromTown, GreaterLessSqrAllConditional> s_Registration;
};

// ---- Reach of the active item

// The nearest character of the side strictly within the item's squared range
// plus m_fSqrOffset; a rider counts 2 nearer, an airborne character 1.
class IsNearestInAttackRange : public MateBaseConditional {
  TORVANE_TASK(IsNearestInAttackRange)
  Unit* GetResult() const override;

  float m_fSqrOffset = 0.0f;  ///< Square metres added to the reach.
  Ref<Character> m_pOtherCharacter;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsNearestInAttackRange, MateBaseConditional> s_Registration;
};

// The nearest prop, less its squared radius, strictly within the reach plus
// m_fSqrOffset; the band is not used.
class IsNearestPropInAttackRange : public IsDistanceFromProp {
  TORVANE_TASK(IsNearestPropInAttackRange)

  float m_fSqrOffset = 2.0f;  ///< Square metres added to the reach.

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsNearestPropInAttackRange, IsDistanceFromProp> s_Registration;
};

// Finds the nearest character of the side and hands it on.
class GetNearestCharacter : public BaseConditional {
  TORVANE_TASK(GetNearestCharacter)
  Unit* GetResult() const override;

  bool m_bMate = false;
  Ref<Character> m_pOtherCharacter;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<GetNearestCharacter> s_Registration;
};

}  // namespace torvane
