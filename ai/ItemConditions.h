#pragma once
// What the actor holds and has left to shoot with: conditions on the families
// of its active item, the magazine of that item, the rounds for it in its
// backpack and its mana, and on the magazine of the rival it watches. An item "has no rounds" when it needs a
// consumable and no backpack slot holds that kind. A staff (an item of the
// staff trunk type) spends mana instead of rounds. Without an active item the
// actor's own tests fail.

#include <cstdint>
#include <vector>

#include "ai/TaskBase.h"
#include "content/ItemEnums.h"

namespace torvane {

// A condition of the actor's own with its own tick and nothing authored.
#define TORVANE_AI_AMMO_CONDITION(Class)             \
  class Class : public BaseConditional {             \
    TORVANE_TASK(Class)                              \
   protected:                                        \
    TaskStatus OnRoleTick() override;                \
                                                     \
   private:                                          \
    static const RegisterTask<Class> s_Registration; \
  };

// The active item belongs to the family (bit of its root mask); holding
// nothing passes only for None, so a tree can ask whether the hands are empty.
class IsActiveItemRootType : public BaseConditional {
  TORVANE_TASK(IsActiveItemRootType)
  ERootItemType m_eRootItemType = ERootItemType::None;

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsActiveItemRootType> s_Registration;
};

// The active item belongs to one of the listed families; holding nothing fails.
class IsActiveItemRootTypeIn : public BaseConditional {
  TORVANE_TASK(IsActiveItemRootTypeIn)
  void OnAwake() override;
  std::vector<ERootItemType> m_pRootItemTypeList;
  int32_t m_iRootItemMask = 0;  // built from the list at wake

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsActiveItemRootTypeIn> s_Registration;
};

// The backpack holds at least a full load (the item's total rounds) of its rounds.
TORVANE_AI_AMMO_CONDITION(IsBackPackAmmoFull)
// No rounds for the active item are left in the backpack (never for a staff).
TORVANE_AI_AMMO_CONDITION(IsBackPackAmmoUseUp)
// The magazine is empty: time to reload. A bow, which nocks its arrows from
// the backpack one by one: no arrows left; a staff: mana below full.
TORVANE_AI_AMMO_CONDITION(IsMagAmmoUseUp)
// Magazine and backpack are both empty: nothing left to reload with.
TORVANE_AI_AMMO_CONDITION(IsTotalAmmoUseUp)
// The nearest character of the side (Mate) holds nothing, or its magazine is empty.
class IsRivalAmmoUseUp : public MateBaseConditional {
  TORVANE_TASK(IsRivalAmmoUseUp)

 protected:
  TaskStatus OnRoleTick() override;

 private:
  static const RegisterTask<IsRivalAmmoUseUp, MateBaseConditional> s_Registration;
};
// Too little mana: below the staff's cost, or below 10 with anything else.
TORVANE_AI_AMMO_CONDITION(IsManaUseUp)

#undef TORVANE_AI_AMMO_CONDITION

}  // namespace torvane
