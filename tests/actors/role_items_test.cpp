// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "combat/BoltWeapon.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "core/GameManager.h"
#include "ui/InGamePanel.h"

namespace torvane {
namespace {

// These tests cover what a role carries: switching, wearing, reloading, counting and the
// crosshairs shown for the hand. A test defines its item kinds first, fills a backpack list, then
// spawns a role, whose Init draws the first weapon and loads it from the carried rounds. After
// that the role's methods are called directly and the slots are compared, with slots sometimes
// rewritten by hand to reach a state that set-up would not leave. Slot contents, the item in hand
// and the desired slot are the shared state that nearly all of these checks read.
constexpr ECharacterType kKind = ECharacterType::Soldier;
// The reload timer's idle value. Above zero the timer is running; at or just below zero it has run
// out and the magazine is due, so idle must lie far from any value a countdown can reach.
constexpr float kNoReload = std::numeric_limits<float>::lowest();

class RoleItemsTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    m_pKind = &DefineCharacter(kKind);
    m_pKind->m_fHealth = 100.0f;
    // Matches the Backpack(10) lists used by the tests, so slot numbers run from 0 to 9.
    m_pKind->m_iBackPackCount = 10;
  }

  // Returns the definition itself, so a caller can go on changing it. Rounds must be defined as
  // well in a test that loads the rifle from the backpack.
  ItemInitial& Rifle(EItemType eType = EItemType::AK47) {
    ItemInitial& item = Weapon(eType);
    item.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Primary});
    item.m_eConsumeItemType = EItemType::Ammo762;
    item.m_iMagAmmo = 30;
    item.m_fReloadTime = 2.0f;
    return item;
  }
  // Leaves the consumed kind unset, which is what lets a query treat rounds as needing nothing.
  ItemInitial& Rounds() {
    ItemInitial& item = Weapon(EItemType::Ammo762);
    item.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Ammo});
    return item;
  }
  ItemInitial& Blade(EItemType eType) {
    ItemInitial& item = Weapon(eType);
    item.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Melee});
    return item;
  }

  // A fighter of the test kind with a given backpack (the first hand slot is drawn).
  Role* Spawn(int32_t iId, const Role::BackPackList& items) {
    Role* pRole = MakeRole();
    pRole->Init(iId, kKind, ETeam::TeamA, {}, Quaternion::identity(), false, false, &items, nullptr, false, false);
    return pRole;
  }
  static Item* ItemAt(const Role& role, int32_t iSlot) {
    // The slot is used as an index without a check, so it must lie within the backpack;
    // StaticInfo::InvalidId is not to be passed here.
    return role.m_pBackPackDataList[static_cast<size_t>(iSlot)]->m_pItem.Get();
  }
  // The two switch events of a switch animation, a frame apart.
  void SwitchTo(Role& role, int32_t iSlot) {
    // The wish is set once and has to survive the first event, since the second reads it to know
    // what to draw.
    role.m_iDesireSlotIndex = iSlot;
    role.SwitchItem();
    Frames(1);
    role.SwitchItem();
    Frames(1);
  }

  // Points at the definition returned by DefineCharacter; the fixture does not own it.
  CharacterInitial* m_pKind = nullptr;
};

// ---- Switching ---------------------------------------------------------------------

TEST_F(RoleItemsTest, ASwitchHolstersFirstAndDrawsOnTheSecondEvent) {
  Rifle();
  Blade(EItemType::Katana);
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::AK47, 1);
  Put(items, 1, EItemType::Katana, 1);
  Role* pRole = Spawn(5, items);
  Item* pRifle = ItemAt(*pRole, 0);
  Item* pKatana = ItemAt(*pRole, 1);
  ASSERT_EQ(pRole->m_pAcitveItem.Get(), pRifle) << "the set-up draws the first weapon";
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);

  pRole->m_iDesireSlotIndex = 1;
  // Raised by hand so that the holstering event has something to clear.
  pRole->m_bStartFocusIK = true;
  pRole->SwitchItem();
  EXPECT_FALSE(pRole->m_pAcitveItem) << "the first event only holsters";
  // The holstered weapon is remembered as the previous item while the hand is empty.
  EXPECT_EQ(pRole->m_pPreAcitveItem.Get(), pRifle);
  EXPECT_FALSE(pRole->m_bStartFocusIK);
  EXPECT_EQ(pRole->m_iDesireSlotIndex, 1) << "the wish waits for the draw";
  Frames(1);
  // Set between the two events, so the End seen below can come only from the draw.
  pRole->m_eChargeState = EChargeState::Charging;
  pRole->SwitchItem();
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pKatana);
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
  // Drawing also moves the object: it becomes a child of the right hand.
  EXPECT_EQ(pKatana->transform()->parent(), pRole->m_pRightHand.Get());
}

struct WishCase {
  const char* sName;
  // The slot asked for, or StaticInfo::InvalidId for none.
  int32_t iWish;
};

class SwitchWishTest : public RoleItemsTest, public testing::WithParamInterface<WishCase> {};

// Asking for the slot in hand, an emptied slot or no slot at all: the hand
// ends empty and the wish is gone.
TEST_P(SwitchWishTest, AWishThatDrawsNothingLeavesTheHandEmpty) {
  Rifle();
  Rounds();
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::AK47, 1);
  Put(items, 2, EItemType::Ammo762, 3);
  Role* pRole = Spawn(5, items);
  // The count drops after the set-up, so slot 2 still names a kind but holds nothing. That differs
  // from slot 5, which never had one, and both must draw nothing.
  pRole->m_pBackPackDataList[2]->m_iCount = 0;
  SwitchTo(*pRole, GetParam().iWish);
  EXPECT_FALSE(pRole->m_pAcitveItem);
  EXPECT_EQ(pRole->m_iDesireSlotIndex, StaticInfo::InvalidId);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchWishTest,
                         testing::Values(WishCase{"SlotInHand", 0},
                                         WishCase{"CountZero", 2},
                                         WishCase{"EmptySlot", 5},
                                         WishCase{"NoSlot", StaticInfo::InvalidId}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleItemsTest, ATwoHandedDrawTakesTheShieldOffAndAOneHandedOneBringsItBack) {
  // The two-handed mark is what makes the draw take the shield off; the katana lacks it.
  GameUtility::AddTrunkItemType(Blade(EItemType::TwoHandedSword), ETrunkItemType::TwoHanded);
  Blade(EItemType::Katana);
  Wearable(EItemType::SquareShield, EEquipType::Shield).m_iRootItemType =
      GameUtility::MakeRootItemTypeMask({ERootItemType::Shield});
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::Katana, 1);
  Put(items, 1, EItemType::TwoHandedSword, 1);
  // The last argument marks the shield as worn from the start.
  Put(items, 2, EItemType::SquareShield, 1, true);
  Role* pRole = Spawn(5, items);
  const auto& pShield = pRole->m_pBackPackDataList[2];
  ASSERT_EQ(pRole->m_pAcitveItem.Get(), ItemAt(*pRole, 0));
  ASSERT_TRUE(pShield->m_bEquip);

  SwitchTo(*pRole, 1);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), ItemAt(*pRole, 1));
  EXPECT_FALSE(pShield->m_bEquip);
  // The removed shield is remembered here, which is how the later one-handed draw knows what to
  // put back.
  EXPECT_EQ(pRole->m_pPreShield.Get(), pShield->m_pItem.Get());

  SwitchTo(*pRole, 0);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), ItemAt(*pRole, 0));
  EXPECT_TRUE(pShield->m_bEquip) << "the shield is the best one still";

  // A better shield worn meanwhile keeps the old one off.
  Wearable(EItemType::SquareShield_Red, EEquipType::Shield).m_eGrade = EGrade::Red;
  // Takes the old shield off once more, so the next switch has to decide again whether it returns.
  SwitchTo(*pRole, 1);
  auto& pBetter = pRole->m_pBackPackDataList[3];
  // Kind, count and worn flag are written straight into slot 3, without EquipItem, while the
  // two-handed sword is in hand.
  pBetter->ItemType(EItemType::SquareShield_Red);
  pBetter->m_iCount = 1;
  pBetter->m_bEquip = true;
  SwitchTo(*pRole, 0);
  EXPECT_FALSE(pShield->m_bEquip);
}

// ---- Refusing a switch ------------------------------------------------------------------

struct LoseSwitchCase {
  const char* sName;
  int32_t iSlot;
  bool bFullBodyInHand;
  // True means the switch is refused, as LoseSwitch returns it.
  bool bRefused;
};

class LoseSwitchTest : public RoleItemsTest, public testing::WithParamInterface<LoseSwitchCase> {};

// Slots 0 and 1 are filled and the katana in slot 0 is in hand, so its full-body flag is the one
// that counts.
TEST_P(LoseSwitchTest, EmptySlotsAndAFullBodyActionRefuseTheSwitch) {
  Blade(EItemType::Katana);
  Blade(EItemType::Axe);
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::Katana, 1);
  Put(items, 1, EItemType::Axe, 1);
  Role* pRole = Spawn(5, items);
  // Without an animator the full-body layer is in no idle state.
  ItemAt(*pRole, 0)->m_bFullBodyAnimation = GetParam().bFullBodyInHand;
  EXPECT_EQ(pRole->LoseSwitch(GetParam().iSlot), GetParam().bRefused);
}

// A slot of -1 asks for nothing and is allowed, unlike the empty slot 4 or slot 40 past the ten. A
// full-body action refuses even the request for no slot.
INSTANTIATE_TEST_SUITE_P(Cases, LoseSwitchTest,
                         testing::Values(LoseSwitchCase{"FilledSlot",           1,  false, false},
                                         LoseSwitchCase{"NoSlotAsked",          -1, false, false},
                                         LoseSwitchCase{"EmptySlot",            4,  false, true},
                                         LoseSwitchCase{"BeyondTheBackpack",    40, false, true},
                                         LoseSwitchCase{"FullBodyActionPlays",  1,  true,  true},
                                         LoseSwitchCase{"FullBodyNoSlotAsked",  -1, true,  true}),
                         [](const auto& info) { return std::string(info.param.sName); });

// ---- Equipment -------------------------------------------------------------------------

TEST_F(RoleItemsTest, PuttingOnAnArmourTakesTheOtherOfItsSlotOff) {
  Wearable(EItemType::LeatherJacket, EEquipType::Chest);
  Wearable(EItemType::MilitaryArmor, EEquipType::Chest);
  Wearable(EItemType::MilitaryHelmet, EEquipType::Head);
  Role::BackPackList items = Backpack(10);
  // Slots 6 and 8 share the chest and slot 7 holds the head, so one call can show both the
  // conflict and the piece it must not touch.
  Put(items, 6, EItemType::LeatherJacket, 1, true);
  Put(items, 7, EItemType::MilitaryHelmet, 1, true);
  Put(items, 8, EItemType::MilitaryArmor, 1);
  Role* pRole = Spawn(5, items);
  const auto& pWhite = pRole->m_pBackPackDataList[6];
  const auto& pHelmet = pRole->m_pBackPackDataList[7];
  const auto& pBlue = pRole->m_pBackPackDataList[8];

  struct Step {
    const char* sWhat;
    bool bKeepOthers;
    bool bWhiteWorn;
  };
  for (const Step& step : {Step{"kept", true, true}, Step{"taken off", false, false}}) {
    // Both chest pieces are set as worn before each step, so each starts from the same conflict
    // and the flag passed in alone decides the outcome.
    pWhite->m_bEquip = true;
    pBlue->m_bEquip = true;
    EXPECT_TRUE(pRole->EquipItem(pBlue, step.bKeepOthers)) << step.sWhat;
    EXPECT_EQ(pWhite->m_bEquip, step.bWhiteWorn) << step.sWhat;
    EXPECT_TRUE(pHelmet->m_bEquip) << "another equipment slot is left alone";
  }
  // An empty slot is reported as false rather than treated as an item.
  EXPECT_FALSE(pRole->EquipItem(pRole->m_pBackPackDataList[0], false)) << "an empty slot";
}

// ---- Reloading ---------------------------------------------------------------------------

TEST_F(RoleItemsTest, TheReloadTimerCountsDownThenFillsOnTheNextFrame) {
  Rifle();
  Rounds();
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::AK47, 1);
  Put(items, 9, EItemType::Ammo762, 90);
  Role* pRole = Spawn(5, items);
  Item* pRifle = pRole->m_pAcitveItem.Get();
  ASSERT_EQ(pRifle, ItemAt(*pRole, 0));
  ASSERT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 30) << "drawn loaded";
  // Loading the rifle at set-up took 30 of the 90 rounds.
  EXPECT_EQ(pRole->m_pBackPackDataList[9]->m_iCount, 60);
  pRole->m_fAdditionalReloadTime = 0.5f;
  // The definition's 2.0 seconds plus the role's own extra 0.5.
  EXPECT_FLOAT_EQ(pRole->MaxReloadTime(), 2.5f);

  // Leaves 26 rounds missing, the amount the refill must later take from the 60.
  pRifle->m_pCurrentData.m_iMagAmmo = 4;
  // A reference into the item, so each read below sees what the role's frame has just written.
  float& fTimer = pRifle->m_pCurrentData.m_fReloadTime;
  // The role's own frame runs the timer. Idle: nothing happens however long it waits.
  fTimer = kNoReload;
  // The idle value must stay exactly as it is: were it counted down like a running timer, a refill
  // would follow.
  Frames(5);
  EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 4);
  EXPECT_EQ(fTimer, kNoReload);

  // Running: counts down by the frame time, the magazine waits.
  fTimer = 0.1f;
  int iFrames = 0;
  // The frame limit keeps a timer that never falls from hanging the test.
  while (fTimer > 0.0f && iFrames < 1000) {
    const float fBefore = fTimer;
    Frames(1);
    // Compares with the time of the frame just run, so the delta is read after Frames and not
    // before.
    EXPECT_FLOAT_EQ(fTimer, fBefore - GameManager::m_fDeltaTime);
    EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 4);
    ++iFrames;
  }
  // The loop ends on a value at or slightly below zero. This bound shows that it is not yet the
  // idle value, so running out and refilling are separate frames.
  ASSERT_GT(fTimer, -9999.0f);
  // Just ended: the next frame fills the magazine and goes idle.
  Frames(1);
  EXPECT_EQ(fTimer, kNoReload);
  EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 30);
  // 34 rounds remain: the refill takes what is missing, not a whole magazine.
  EXPECT_EQ(pRole->m_pBackPackDataList[9]->m_iCount, 60 - 26);
}

struct RefillCase {
  const char* sName;
  int32_t iHeld;
  // Entry i belongs to slot 3 + i, so the seventh entry is slot 9, the last of the backpack.
  std::vector<int32_t> pAmmoSlots;  // slot 3 onwards; 0: empty
  int32_t iExpectedHeld;
  std::vector<int32_t> pExpectedSlots;
};

class RefillTest : public RoleItemsTest, public testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, TheMagazineTakesFromTheLastSlotsFirst) {
  Rifle();
  Rounds();
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::AK47, 1);
  const RefillCase& c = GetParam();
  // Zero entries are skipped, which leaves their slots empty.
  for (size_t i = 0; i < c.pAmmoSlots.size(); ++i)
    if (c.pAmmoSlots[i] > 0) Put(items, static_cast<int32_t>(3 + i), EItemType::Ammo762, c.pAmmoSlots[i]);
  Role* pRole = Spawn(5, items);
  Item* pRifle = ItemAt(*pRole, 0);
  // Undo the set-up's refill.
  for (size_t i = 0; i < c.pAmmoSlots.size(); ++i) {
    // Spawning has already loaded the rifle from these slots, so the case's numbers are written
    // back. The kind is restored too, because a slot that was used up has lost it.
    auto& pSlot = pRole->m_pBackPackDataList[3 + i];
    pSlot->ItemType(c.pAmmoSlots[i] > 0 ? EItemType::Ammo762 : EItemType::None);
    pSlot->m_iCount = c.pAmmoSlots[i];
  }
  pRifle->m_pCurrentData.m_iMagAmmo = c.iHeld;
  // Called directly, without a reload timer, so the result depends on the slots and the held
  // rounds alone.
  pRole->RefillMagazine(pRifle);
  EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, c.iExpectedHeld);
  for (size_t i = 0; i < c.pExpectedSlots.size(); ++i) {
    const auto& pSlot = pRole->m_pBackPackDataList[3 + i];
    EXPECT_EQ(pSlot->m_iCount, c.pExpectedSlots[i]) << "slot " << 3 + i;
    // A slot emptied by the refill must also give up its kind, or it would still look like
    // ammunition with a count of zero.
    EXPECT_EQ(pSlot->m_eItemType, c.pExpectedSlots[i] > 0 ? EItemType::Ammo762 : EItemType::None) << "slot " << 3 + i;
  }
}

// Missing rounds are drawn from the back. In the first case 25 are missing and slot 9 goes from 30
// to 5, leaving slot 3 alone. When slots add up, slot 9 gives its 15 and slot 3 the other 15 of
// its 20. Too few rounds fill the magazine partly: 12 stay 12.
INSTANTIATE_TEST_SUITE_P(Cases, RefillTest,
                         testing::Values(
                             RefillCase{"LastSlotGivesWhatIsMissing", 5, {10, 0, 0, 0, 0, 0, 30}, 30, {10, 0, 0, 0, 0, 0, 5}},
                             RefillCase{"OneSmallSlotIsUsedUp",       0, {12},                    12, {0}},
                             RefillCase{"SeveralSlotsAddUp",          0, {20, 0, 0, 0, 0, 0, 15}, 30, {5, 0, 0, 0, 0, 0, 0}},
                             RefillCase{"ExactlyEnoughEmptiesTheSlot", 10, {20},                  30, {0}},
                             RefillCase{"NoRoundsNoChange",           7, {},                      7,  {}}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleItemsTest, AnItemWithoutAmmunitionIsFilledAndABowIsLeftAlone) {
  ItemInitial& cannon = Weapon(EItemType::SciFiLaser);
  // The cannon names no consumed kind, so its magazine is filled to 8 without taking anything from
  // a slot.
  cannon.m_iMagAmmo = 8;
  ItemInitial& bow = Weapon(EItemType::Bow, 1, "Bolt");
  bow.m_iMagAmmo = 1;
  bow.m_eConsumeItemType = EItemType::AmmoArrow;
  Weapon(EItemType::AmmoArrow);
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::SciFiLaser, 1);
  Put(items, 1, EItemType::Bow, 1);
  Put(items, 2, EItemType::AmmoArrow, 20);
  Role* pRole = Spawn(5, items);
  Item* pCannon = ItemAt(*pRole, 0);
  Item* pBow = ItemAt(*pRole, 1);
  // The outcome for the bow rests on it being a BoltWeapon, so the test stops if the prefab built
  // something else.
  ASSERT_NE(dynamic_cast<BoltWeapon*>(pBow), nullptr);
  pCannon->m_pCurrentData.m_iMagAmmo = 0;
  // Emptied by hand with 20 arrows carried, so a magazine still at 0 shows a refusal and not a
  // lack of arrows.
  pBow->m_pCurrentData.m_iMagAmmo = 0;
  pRole->RefillMagazine(pCannon);
  pRole->RefillMagazine(pBow);
  EXPECT_EQ(pCannon->m_pCurrentData.m_iMagAmmo, 8);
  EXPECT_EQ(pBow->m_pCurrentData.m_iMagAmmo, 0);
  EXPECT_EQ(pRole->m_pBackPackDataList[2]->m_iCount, 20);
}

// ---- Backpack queries ---------------------------------------------------------------------

TEST_F(RoleItemsTest, BackpackQueriesCountWhatIsCarried) {
  const ItemInitial& rifle = Rifle();
  const ItemInitial& rounds = Rounds();
  Blade(EItemType::Katana);
  // The two-handed sword is defined here but not carried until later, so the first melee count
  // finds the katana alone.
  GameUtility::AddTrunkItemType(Blade(EItemType::TwoHandedSword), ETrunkItemType::TwoHanded);
  ItemInitial& shells = Weapon(EItemType::AmmoShotgun);
  Wearable(EItemType::SquareShield, EEquipType::Shield);
  Role::BackPackList items = Backpack(10);
  Put(items, 0, EItemType::Katana, 1);
  Put(items, 4, EItemType::Ammo762, 30);
  Put(items, 8, EItemType::Ammo762, 12);
  Put(items, 9, EItemType::SquareShield, 1, true);
  Role* pRole = Spawn(5, items);

  EXPECT_TRUE(pRole->BackPackHaveConsumeItemType(&rifle)) << "its rounds are carried";
  EXPECT_TRUE(pRole->BackPackHaveConsumeItemType(&rounds)) << "rounds need nothing";
  // The query in the other direction: it looks for a carried item that consumes the given kind.
  EXPECT_FALSE(pRole->BackPackConsumeHaveOwnerItemType(&rounds)) << "no rifle carried";
  EXPECT_FALSE(pRole->BackPackConsumeHaveOwnerItemType(&shells));
  // Adds up all the stacks of the kind, here 30 in slot 4 and 12 in slot 8.
  EXPECT_EQ(pRole->BackPackHaveItemTypeCount(EItemType::Ammo762), 42);
  EXPECT_EQ(pRole->BackPackHaveItemTypeCount(EItemType::AmmoShotgun), 0);
  EXPECT_EQ(pRole->BackPackHaveRootItemTypeCount(ERootItemType::Melee), 1);
  // Still worn after the first melee count, so the removal seen at the end belongs to the second.
  EXPECT_TRUE(pRole->m_pBackPackDataList[9]->m_bEquip);

  // Slot 3 is filled after the set-up and gets no item object; the query goes by the slot's kind.
  pRole->m_pBackPackDataList[3]->ItemType(EItemType::AK47);
  pRole->m_pBackPackDataList[3]->m_iCount = 1;
  EXPECT_TRUE(pRole->BackPackConsumeHaveOwnerItemType(&rounds));
  pRole->m_pBackPackDataList[5]->ItemType(EItemType::TwoHandedSword);
  pRole->m_pBackPackDataList[5]->m_iCount = 1;
  // This count has a side effect: on meeting the two-handed sword it also takes the worn shield
  // off. Callers cannot treat it as a plain read.
  EXPECT_EQ(pRole->BackPackHaveRootItemTypeCount(ERootItemType::Melee), 2);
  EXPECT_FALSE(pRole->m_pBackPackDataList[9]->m_bEquip) << "counting a two-handed item takes the shield off";
}

// ---- The aim camera -------------------------------------------------------------------------

TEST_F(RoleItemsTest, AimingWithAnEmptyHandHidesBothCrosshairs) {
  auto* pPanel = GameObject::Create("Hud")->AddComponent<InGamePanel>();
  // The backpack has no items, so the set-up draws nothing and the hand stays empty.
  Role* pPlayer = Spawn(0, Backpack(10));
  ASSERT_FALSE(pPlayer->m_pAcitveItem);
  // Shown first, so that finding it hidden afterwards is the work of SwitchCMV.
  pPanel->SetActiveNormalCrosshair(true);
  pPlayer->SwitchCMV(false);
  // With nothing in hand the role does not end up aiming, and neither crosshair takes the other's
  // place.
  EXPECT_FALSE(pPlayer->m_bAim);
  EXPECT_FALSE(pPanel->m_bActiveNormalCrosshair);
  EXPECT_FALSE(pPanel->m_bActiveAimCrosshair);
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.0f);
}

}  // namespace
}  // namespace torvane
