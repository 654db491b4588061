// What the actor holds and has left to shoot with: the families of its
// active item, its magazine, the rounds for it in its backpack and its mana,
// for a rifle, a bow and a staff, and the magazine of the rival it watches.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/AiBattleTest.h"
#include "ai/ItemConditions.h"
#include "combat/BoltWeapon.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "support/DefinitionScope.h"

namespace torvane::test {
namespace {

// Checks the conditions that read an actor's weapon, ammunition and mana by putting the actor in a
// known state and ticking a small tree for each task. SetUp writes item definitions into the
// shared static tables, and TearDown has to put the old ones back because those tables outlive the
// test. Hold then gives the actor an item built from such a definition, and Carry fills the
// backpack with rounds. An item kind must be defined before Hold is asked for it.
class ItemConditionsTest : public AiBattleTest {
 protected:
  void SetUp() override {
    AiBattleTest::SetUp();
    // Weapons and rounds are tied together by m_eConsumeItemType: the rifle uses Ammo762 and the
    // bow AmmoArrow. The staff names no rounds, as its conditions go by mana.
    ItemInitial& rifle = m_items.Define(EItemType::AK47);
    rifle.m_eItemType = EItemType::AK47;
    rifle.m_eConsumeItemType = EItemType::Ammo762;
    // The full load is measured on the backpack alone. Three stacks of 30 reach 90 and count as
    // full, while 89 do not, even with 30 more in the magazine.
    rifle.m_iTotalAmmo = 90;
    // Families are stored as a bit mask with the enum value as the bit number, so a family with
    // value 3 would be stored as 1 << 3 = 8. Storing the plain enum value would select the wrong
    // bits.
    rifle.m_iRootItemType = int32_t{1} << static_cast<int32_t>(ERootItemType::Primary);
    ItemInitial& rounds = m_items.Define(EItemType::Ammo762);
    rounds.m_eItemType = EItemType::Ammo762;
    ItemInitial& bow = m_items.Define(EItemType::Bow);
    bow.m_eItemType = EItemType::Bow;
    bow.m_eConsumeItemType = EItemType::AmmoArrow;
    ItemInitial& arrows = m_items.Define(EItemType::AmmoArrow);
    arrows.m_eItemType = EItemType::AmmoArrow;
    ItemInitial& staff = m_items.Define(EItemType::GuardStaff);
    staff.m_eItemType = EItemType::GuardStaff;
    staff.m_iTrunkItemType = int32_t{1} << static_cast<int32_t>(ETrunkItemType::Staff);
    // The staff's cost, which decides when its mana is used up: 29 is too little, 150 is enough.
    staff.SetMana(30.0f);
    // The actor's maximum. The staff's magazine condition compares against it, so 150 of 200
    // already reads as used up although a cast is still affordable.
    m_pDefinition.m_fMana = 200.0f;
    // Carry fills only slots that exist, so these four are also the most stacks a test can ask
    // for.
    for (int i = 0; i < 4; ++i) m_pActor->m_pBackPackDataList.push_back(std::make_shared<StackItem>(i));
  }
  void TearDown() override {
    AiBattleTest::TearDown();
    // Restored last, because held items point into these definitions through m_pInitialData while
    // the base class tears down.
    m_items.Restore();
  }

  // The actor holds a new item of the kind (None: nothing) with the magazine.
  Item* Hold(EItemType eType, int32_t iMagazine) {
    // With None the caller gets null back and must not use the result.
    if (eType == EItemType::None) {
      m_pActor->m_pAcitveItem = nullptr;
      return nullptr;
    }
    GameObject* pObject = GameObject::Create("Held");
    // The bow has to be a BoltWeapon; the other kinds are plain items.
    Item* pItem = eType == EItemType::Bow ? pObject->AddComponent<BoltWeapon>() : pObject->AddComponent<Item>();
    // The lookup result is used two lines below without a check, which is why the kind must
    // already have a definition.
    pItem->m_pInitialData = GameUtility::TryGetItemInitial(eType);
    pItem->m_pCurrentData.m_iMagAmmo = iMagazine;
    // The item has its own copy of the family mask, and it must be filled by hand for the family
    // conditions to see it.
    pItem->m_iRootItemType = pItem->m_pInitialData->m_iRootItemType;
    m_pActor->m_pAcitveItem = pItem;
    return pItem;
  }
  // The backpack's first slots: iStacks stacks of iCount of the kind.
  void Carry(EItemType eType, int32_t iStacks, int32_t iCount) {
    // Walks all slots and empties those past iStacks, so nothing is left from an earlier call.
    // After three stacks of 30, asking for one stack of 10 leaves 10 rounds, not 70.
    for (size_t i = 0; i < m_pActor->m_pBackPackDataList.size(); ++i) {
      StackItem& slot = *m_pActor->m_pBackPackDataList[i];
      const bool bFilled = static_cast<int32_t>(i) < iStacks;
      slot.ItemType(bFilled ? eType : EItemType::None);
      slot.m_iCount = bFilled ? iCount : 0;
    }
  }

  DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
};

TEST_F(ItemConditionsTest, MagazineBackpackAndManaDecideEachCondition) {
  using enum EItemType;
  constexpr bool Y = true, N = false;
  // clang-format off
  const struct {
    // The bool columns follow the order of pTasks below, and the two must be changed together. Bow
    // and staff define no full load, so their backpack counts as full even when empty. The bow
    // ignores its magazine and goes by its arrows. Without a staff, mana is used up below 10: 9.99
    // is out, 10.0 is not.
    const char* sWhat;
    EItemType eHeld;
    int32_t iMagazine;
    EItemType eCarried;
    int32_t iStacks, iCount;
    float fMana;
    bool bFull, bBackPackOut, bMagOut, bTotalOut, bManaOut;
  } rows[] = {
      // what                                held        mag  carried    stacks count mana     full bag  mag  total mana
      {"rifle, loaded, a full load carried",  AK47,       30,  Ammo762,   3,     30,   200.0f,  Y,   N,   N,   N,    N},
      {"rifle, one round short of a load",    AK47,       30,  Ammo762,   1,     89,   200.0f,  N,   N,   N,   N,    N},
      {"rifle, empty, rounds to reload",      AK47,       0,   Ammo762,   1,     10,   200.0f,  N,   N,   Y,   N,    N},
      {"rifle, empty, nothing to reload",     AK47,       0,   None,      0,     0,    200.0f,  N,   Y,   Y,   Y,    N},
      {"rifle, loaded, nothing carried",      AK47,       5,   None,      0,     0,    9.99f,   N,   Y,   N,   N,    Y},
      {"bow with arrows",                     Bow,        0,   AmmoArrow, 1,     20,   10.0f,   Y,   N,   N,   N,    N},
      {"bow without arrows",                  Bow,        0,   None,      0,     0,    200.0f,  Y,   Y,   Y,   Y,    N},
      {"staff at full mana",                  GuardStaff, 0,   None,      0,     0,    200.0f,  Y,   N,   N,   N,    N},
      {"staff below full, above its cost",    GuardStaff, 0,   None,      0,     0,    150.0f,  Y,   N,   Y,   N,    N},
      {"staff below its cost",                GuardStaff, 0,   None,      0,     0,    29.0f,   Y,   N,   Y,   N,    Y},
      {"nothing in hand",                     None,       0,   Ammo762,   1,     30,   5.0f,    N,   N,   N,   N,    Y},
  };
  // clang-format on
  const char* const pTasks[] = {"IsBackPackAmmoFull", "IsBackPackAmmoUseUp", "IsMagAmmoUseUp", "IsTotalAmmoUseUp",
                                "IsManaUseUp"};
  for (const auto& row : rows) {
    // Hand, backpack and mana are all rewritten for each row, so rows do not depend on their
    // order.
    Hold(row.eHeld, row.iMagazine);
    Carry(row.eCarried, row.iStacks, row.iCount);
    m_pActor->m_pCurrentData->m_fMana = row.fMana;
    const bool pExpected[] = {row.bFull, row.bBackPackOut, row.bMagOut, row.bTotalOut, row.bManaOut};
    for (size_t i = 0; i < std::size(pTasks); ++i) {
      auto graph = BuildOnActor(std::string(R"({ "type": ")") + pTasks[i] + "\" }");
      EXPECT_EQ(graph->Tick(), pExpected[i] ? TaskStatus::Success : TaskStatus::Failure)
          << pTasks[i] << ": " << row.sWhat;
    }
  }
}

TEST_F(ItemConditionsTest, ARivalIsOutWhenItsMagazineIsEmptyOrItHoldsNothing) {
  Role* pRival = Spawn("Rival", ETeam::TeamB, {0, 0, 5});
  auto graph = BuildOnActor(R"({ "type": "IsRivalAmmoUseUp" })");
  // The actor is fully supplied, so a Success below cannot come from its own ammunition.
  Hold(EItemType::AK47, 30);
  Carry(EItemType::Ammo762, 1, 30);
  EXPECT_EQ(graph->Tick(), TaskStatus::Success) << "the rival holds nothing";
  // Built by hand because Hold arms only m_pActor.
  Item* pTheirs = GameObject::Create("TheirRifle")->AddComponent<Item>();
  pTheirs->m_pInitialData = GameUtility::TryGetItemInitial(EItemType::AK47);
  pRival->m_pAcitveItem = pTheirs;
  pTheirs->m_pCurrentData.m_iMagAmmo = 3;
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure) << "the rival has rounds";
  pTheirs->m_pCurrentData.m_iMagAmmo = 0;
  EXPECT_EQ(graph->Tick(), TaskStatus::Success) << "the rival's magazine is empty";
  // A staff in the actor's hands never waits for a rival's magazine.
  Hold(EItemType::GuardStaff, 0);
  // The rival's magazine is still empty and gave Success a moment ago, so the change of result
  // comes from the staff alone.
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
  // No one to watch.
  pRival->m_pCurrentData->m_fHealth = 0.0f;
  m_pMatch->m_pAllCharacterDict[ETeam::TeamB].clear();
  EXPECT_EQ(graph->Tick(), TaskStatus::Failure);
}

TEST_F(ItemConditionsTest, TheHeldItemsFamilyDecidesAndEmptyHandsAreNone) {
  // Empty hands match None in the single-family task, but the list task fails for them even when
  // None is in its list. For a held item, one matching entry anywhere in the list is enough: the
  // rifle passes ["Secondary", "Primary"] by the second.
  const struct {
    EItemType eHeld;
    const char* sTask;
    bool bSuccess;
  } rows[] = {
      {EItemType::AK47, R"({ "type": "IsActiveItemRootType", "m_eRootItemType": "Primary" })", true},
      {EItemType::AK47, R"({ "type": "IsActiveItemRootType", "m_eRootItemType": "Secondary" })", false},
      {EItemType::None, R"({ "type": "IsActiveItemRootType", "m_eRootItemType": "None" })", true},
      {EItemType::None, R"({ "type": "IsActiveItemRootType", "m_eRootItemType": "Primary" })", false},
      {EItemType::AK47, R"({ "type": "IsActiveItemRootTypeIn", "m_pRootItemTypeList": ["Secondary", "Primary"] })",
       true},
      {EItemType::AK47, R"({ "type": "IsActiveItemRootTypeIn", "m_pRootItemTypeList": ["Melee", "Throw"] })", false},
      {EItemType::None, R"({ "type": "IsActiveItemRootTypeIn", "m_pRootItemTypeList": ["None", "Primary"] })", false},
  };
  for (const auto& row : rows) {
    Hold(row.eHeld, 30);
    auto graph = BuildOnActor(row.sTask);
    EXPECT_EQ(graph->Tick(), row.bSuccess ? TaskStatus::Success : TaskStatus::Failure) << row.sTask;
  }
}

}  // namespace
}  // namespace torvane::test
