// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <string>

#include "actors/RoleActionWorld.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"

namespace torvane {
namespace {

using test::ProbeItem;

constexpr EItemType kWeapon = test::RoleActionWorld::kWeapon;
constexpr EItemType kBlade = EItemType::Knife;

// Drives the animation events and the steps before an action directly, mostly without waiting for
// the animator to reach them.
class RoleEventsTest : public test::RoleActionWorld {
 protected:
  void SetUp() override {
    RoleActionWorld::SetUp();
    DefineProbe(kBlade, GameUtility::MakeRootItemTypeMask({ERootItemType::Melee}));
  }
};

TEST_F(RoleEventsTest, EventsTheRoleDoesNotKnowChangeNothing) {
  Role* pRole = Spawn(0, false);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  // Aim type and charge state are set up as they are for the accepted strike in the next test, so
  // that nothing but the event number can be the reason for no effect.
  pItem->m_eCurrentAimType = EAimType::Item;
  pRole->m_eChargeState = EChargeState::Start;
  for (int32_t iEvent : {0, 2, 3, 5, 7, 8, 10, 12, 13, 14, 18, 40, -1}) pRole->ReceiverAnimEvent(iEvent);
  EXPECT_FALSE(pRole->m_bStartFocusIK);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
  EXPECT_EQ(pItem->m_iDamage, 0);
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pItem);
}

// Events that arrive while the block clock runs are dropped and not kept for later. After the
// clock ends nothing happens until a new event comes.
TEST_F(RoleEventsTest, ABlockedRolesStrikeIsLost) {
  Role* pRole = Spawn(0, false);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pItem->m_eCurrentAimType = EAimType::Item;
  pRole->m_eChargeState = EChargeState::Start;
  pRole->m_pBeBlockClock.Begin(1.0f);
  pRole->ReceiverAnimEvent(StaticInfo::StartFocusIKEvent);
  pRole->ReceiverAnimEvent(StaticInfo::SkillStartAEvent);
  EXPECT_FALSE(pRole->m_bStartFocusIK);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Start);
  EXPECT_EQ(pItem->m_iDamage, 0);
  pRole->m_pBeBlockClock.ExpireNow();
  pRole->ReceiverAnimEvent(StaticInfo::SkillStartAEvent);
  // Only the strike event was sent again, so the strike alone also turns the focus on. The lost
  // focus event is not needed for it.
  EXPECT_TRUE(pRole->m_bStartFocusIK);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Damage);
  EXPECT_EQ(pItem->m_iDamage, 1);
}

TEST_F(RoleEventsTest, AFullBodyItemStrikesEvenWithAHeld) {
  Role* pRole = Spawn(0, false);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  pItem->m_bFullBodyAnimation = true;
  // With A held, an ordinary item waits in the charging state when the strike event comes. A
  // full-body item goes straight on to the damage.
  pRole->m_bPressA = true;
  pRole->m_eChargeState = EChargeState::Start;
  pRole->ReceiverAnimEvent(StaticInfo::SkillStartAEvent);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::Damage);
}

struct SwitchCase {
  const char* sName;
  EItemType eHeld;   // None: an empty hand
  float fLoadSlot;   // what the holster animation is told
};

class RoleSwitchPrepareTest : public RoleEventsTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(RoleSwitchPrepareTest, ASwitchRecordsTheWishAndPicksTheHolster) {
  const SwitchCase& c = GetParam();
  DefineProbe(EItemType::Grenade, GameUtility::MakeRootItemTypeMask({ERootItemType::Throw}));
  Role* pRole = Spawn(0);
  if (c.eHeld != EItemType::None) Hold(pRole, c.eHeld);
  // The value -1 marks the parameter as untouched. The empty-hand case expects to find it again,
  // which shows that no holster was picked.
  pRole->m_pAnimator->SetFloat(StaticInfo::LoadSlot, -1.0f);
  pRole->m_bStartFocusIK = true;
  pRole->BeforeReciveTrigger(EActionState::Switch, 3);
  EXPECT_EQ(pRole->m_iDesireSlotIndex, 3);
  EXPECT_FALSE(pRole->m_bStartFocusIK);
  EXPECT_FLOAT_EQ(pRole->m_pAnimator->GetFloat(StaticInfo::LoadSlot), c.fLoadSlot);
}

// The item in hand decides the holster: 0 for a primary, 1 for melee, 2 for a thrown item. Slot 3,
// the wished one, has no part in it.
INSTANTIATE_TEST_SUITE_P(Cases, RoleSwitchPrepareTest, testing::Values(
  SwitchCase{"APrimary",     kWeapon,             0.0f},
  SwitchCase{"AMeleeWeapon", kBlade,              1.0f},
  SwitchCase{"AThrownItem",  EItemType::Grenade,  2.0f},
  SwitchCase{"AnEmptyHand",  EItemType::None,     -1.0f}),
  [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleEventsTest, AReloadLeavesTheAimCameraAndStartsTheTimer) {
  Role* pRole = Spawn(0);
  ProbeItem* pItem = Hold(pRole, kWeapon);
  // Set on the shared definition. The reload copies it into the item's own data, where it counts
  // down.
  m_pWeapon->m_fReloadTime = 2.0f;
  pRole->m_bAim = true;
  pRole->BeforeReciveTrigger(EActionState::SkillC, -1);
  EXPECT_FALSE(pRole->m_bAim);
  EXPECT_FLOAT_EQ(pItem->m_pCurrentData.m_fReloadTime, 2.0f);
  // A switch as well; not aiming, it leaves the camera as it is.
  pRole->BeforeReciveTrigger(EActionState::Switch, 1);
  EXPECT_FALSE(pRole->m_bAim);
}

// The helping role puts its weapon away through the switch state on the right arm, while the
// control clock keeps it in place for 6.5 seconds. One frame has run by the time the clock is
// read, so one frame's time is taken off.
TEST_F(RoleEventsTest, HelpingAMateUpHolstersByTheRootTypeAndHoldsTheRole) {
  Role* pRole = Spawn(0);
  ProbeItem* pItem = Hold(pRole, kBlade);
  pRole->BeforeReciveTrigger(EActionState::HelpGetUp, -1);
  Frames(1);
  // The switch state got the root type where a slot is meant.
  EXPECT_EQ(pRole->m_iDesireSlotIndex, pItem->m_iRootItemType);
  EXPECT_EQ(State(pRole, StaticInfo::RightArmLayer), EActionState::Switch);
  EXPECT_NEAR(pRole->m_pLoseControlClock.GetRemaining(), 6.5f - GameManager::m_fDeltaTime, 1e-3f);
}

TEST_F(RoleEventsTest, APickUpHoldsTheRoleAndDropsFocus) {
  Role* pRole = Spawn(0);
  pRole->m_bStartFocusIK = true;
  pRole->BeforeReciveTrigger(EActionState::PickUp, -1);
  EXPECT_FALSE(pRole->m_bStartFocusIK);
  // No frame has run since the call, so the full 1.2 seconds remain.
  EXPECT_NEAR(pRole->m_pLoseControlClock.GetRemaining(), 1.2f, 1e-4f);
}

}  // namespace
}  // namespace torvane
