// The attack states of the shipped controller: entering a skill group's
// attack state sets the group and starts the charge of the item in hand;
// leaving the attack state ends the charge (and a medicine's hold).

#include <gtest/gtest.h>

#include "actors/StateMachineReceivers.h"
#include "actors/character_frame_world.h"
#include "combat/MeleeWeapon.h"
#include "content/Item.h"

namespace torvane {

// Counts the charge starts it is given.
class ChargeCountingItem : public Item {
  TORVANE_COMPONENT(ChargeCountingItem)
  void OnChargeStart() override {
    ++m_iStarts;
    Item::OnChargeStart();
  }
  int m_iStarts = 0;
  static const RegisterComponent<ChargeCountingItem, Item> s_Registration;
};
const RegisterComponent<ChargeCountingItem, Item> ChargeCountingItem::s_Registration{{}};

namespace {

class MeleeReceiverTest : public test::CharacterFrameWorld {
 protected:
  void SetUp() override {
    CharacterFrameWorld::SetUp();
    m_pRole = MakeCharacter<Role>(5, ETeam::TeamB);
    AddBody(m_pRole);
    m_pAnimator = AddModel(m_pRole);
    m_pItem = GameObject::Create("Held")->AddComponent<ChargeCountingItem>();
    m_pItem->m_pOwner = m_pRole;
    m_pRole->m_pAcitveItem = m_pItem;
    Frames(1);
  }

  void Enter(const char* sState, int iLayer) {
    m_pAnimator->Play(sState, iLayer, 0.0f);
    m_pAnimator->Update(0.0f);
  }

  Role* m_pRole = nullptr;
  Animator* m_pAnimator = nullptr;
  ChargeCountingItem* m_pItem = nullptr;
};

TEST_F(MeleeReceiverTest, EnteringASkillGroupsAttackStateSetsTheGroupAndStartsTheCharge) {
  struct Case {
    const char* sState;
    int iLayer;
    EMagic eGroup;
  };
  const Case cases[] = {
      {"SkillD", StaticInfo::RightArmLayer, EMagic::SkillD0},
      {"SkillE", StaticInfo::FullBodyLayer, EMagic::SkillE0},
      {"SkillF", StaticInfo::FullBodyLayer, EMagic::SkillF0},
      {"SkillG", StaticInfo::FullBodyLayer, EMagic::SkillG0},
  };
  int iStarts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sState);
    m_pRole->m_eSkillGroup = EMagic::HealCircle;
    m_pRole->m_eChargeState = EChargeState::End;
    Enter(c.sState, c.iLayer);
    EXPECT_EQ(m_pRole->m_eSkillGroup, c.eGroup);
    EXPECT_EQ(m_pItem->m_iStarts, ++iStarts);
    EXPECT_EQ(m_pRole->m_eChargeState, EChargeState::Start);
    Enter("Idle", c.iLayer);
  }
  // With an empty hand only the group changes.
  m_pRole->m_pAcitveItem.Reset();
  m_pRole->m_eSkillGroup = EMagic::None;
  Enter("SkillF", StaticInfo::FullBodyLayer);
  EXPECT_EQ(m_pRole->m_eSkillGroup, EMagic::SkillF0);
  EXPECT_EQ(m_pItem->m_iStarts, iStarts);
}

TEST_F(MeleeReceiverTest, LeavingTheAttackStateEndsTheChargeAndAMedicinesHold) {
  Role* pTreated = MakeCharacter<Role>(6, ETeam::TeamB);
  m_pRole->m_pDesireInteractiveCharacter = pTreated;
  for (bool bMedicine : {false, true}) {
    SCOPED_TRACE(bMedicine ? "medicine" : "weapon");
    m_pItem->m_iRootItemType = bMedicine ? int32_t{1} << static_cast<int32_t>(ERootItemType::Medicine)
                                         : int32_t{1} << static_cast<int32_t>(ERootItemType::Melee);
    Enter("SkillA", StaticInfo::RightArmLayer);
    m_pRole->m_bStartFocusIK = true;
    m_pRole->m_eChargeState = EChargeState::Damage;
    m_pRole->m_bPressA = true;
    m_pRole->m_pRunForbidClock.Stop();
    m_pRole->m_pLoseControlClock.Begin(5.0f);
    pTreated->m_pLoseControlClock.Begin(5.0f);
    Enter("Idle", StaticInfo::RightArmLayer);
    EXPECT_FALSE(m_pRole->m_bStartFocusIK);
    EXPECT_EQ(m_pRole->m_eChargeState, EChargeState::End);
    EXPECT_FALSE(m_pRole->m_bPressA);
    EXPECT_TRUE(m_pRole->m_pRunForbidClock.IsRunning());
    EXPECT_EQ(m_pRole->m_pLoseControlClock.IsRunning(), !bMedicine);
    EXPECT_EQ(pTreated->m_pLoseControlClock.IsRunning(), !bMedicine);
  }
}

// A blow thrown back by a shield plays the recoil of the arm from where the
// blow had come to, and the attack state is left as any attack ends.
TEST_F(MeleeReceiverTest, ABlockedBlowRecoilsFromWhereItWas) {
  m_pRole->m_bIsVisable = true;
  Enter("SkillA", StaticInfo::RightArmLayer);
  m_pAnimator->Play("SkillA", StaticInfo::RightArmLayer, 0.3f);
  m_pAnimator->Update(0.0f);
  m_pRole->m_eChargeState = EChargeState::Damage;
  auto* pWeapon = GameObject::Create("Blade")->AddComponent<MeleeWeapon>();
  pWeapon->m_pOwner = m_pRole;
  m_pRole->m_pAcitveItem = pWeapon;
  pWeapon->BeBlocked();
  m_pAnimator->Update(0.0f);
  const AnimatorStateInfo info = m_pAnimator->GetCurrentAnimatorStateInfo(StaticInfo::RightArmLayer);
  EXPECT_TRUE(info.IsName("BeBlock"));
  EXPECT_NEAR(info.normalizedTime, 0.7f, 1e-4f);
  EXPECT_EQ(m_pRole->m_eChargeState, EChargeState::End);
  EXPECT_TRUE(m_pRole->m_pBeBlockClock.IsRunning());
}

}  // namespace
}  // namespace torvane
