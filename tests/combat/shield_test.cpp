/*
 * Puts shields through their whole service on a role: worn, struck until they break, and returned
 * to the pool. A blow goes in through Block, which lowers the shield's own health; at zero or
 * below, the break empties the backpack slot, clears the role's shield links and sends stuck
 * arrows back to their pool. Most tests start from a shield of health 100 in slot 0, so the blows
 * can be added up by hand. The last test covers the health setter of a bullet block, which needs
 * no role.
 */
#include <gtest/gtest.h>

#include <vector>

#include "actors/Role.h"
#include "combat/Arrow.h"
#include "combat/BulletBlock.h"
#include "combat/CombatTestWorld.h"
#include "combat/Shield.h"
#include "content/StackItem.h"
#include "core/ObjectPool.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

class ShieldTest : public test::CombatTestWorld {
 protected:
  // The item definition is filled in before any shield is made, because the shields take their
  // health of 100 from it. The negative speed value reappears as the wearer's additional speed.
  void SetUp() override {
    CombatTestWorld::SetUp();
    m_pShieldInitial = Define(EItemType::SquareShield, ERootItemType::Shield);
    m_pShieldInitial->m_eEquipType = EEquipType::Shield;
    m_pShieldInitial->m_fHealth = 100.0f;
    m_pShieldInitial->m_fBoltFlySpeed = -0.3f;
    m_pShieldInitial->m_iStackLimit = 1;
  }

  // A shield of health 100 worn by the role in slot 0.
  Shield* Worn(Role* pRole) {
    Shield* pShield = Live<Shield>("equip/Shield", EItemType::SquareShield, pRole);
    // Null is passed on to the caller, which asserts on it, because a fatal gtest assertion cannot
    // be used in a function that returns a value.
    if (!pShield) return nullptr;
    pRole->m_pBackPackDataList[0]->m_bEquip = true;
    EXPECT_TRUE(pRole->EquipItem(pRole->m_pBackPackDataList[0], false));
    return pShield;
  }

  // A missing audio source counts as silence, so the helper can be called on any shield with an
  // entry in its source list.
  static bool Sounding(const Shield* pShield) {
    const AudioSource* pSource = pShield->m_pAudioSourceList.front().Get();
    return pSource && pSource->isPlaying();
  }

  ItemInitial* m_pShieldInitial = nullptr;
};

TEST_F(ShieldTest, WearingMakesItTheActiveShieldAndACarriedShieldCanBeHit) {
  Role* pRole = MakeRole(50);
  Shield* pShield = Worn(pRole);
  ASSERT_NE(pShield, nullptr);
  EXPECT_EQ(pRole->m_pAcitveShield.Get(), pShield);
  EXPECT_TRUE(pShield->m_pCollider->enabled());
  EXPECT_FLOAT_EQ(pRole->m_fAdditionalSpeed, -0.3f);

  // Taking the shield off moves it from the active link to the previous one, so the role still
  // knows which shield it carried.
  EXPECT_TRUE(pRole->UnloadShield(pRole->m_pBackPackDataList[0]));
  EXPECT_EQ(pRole->m_pAcitveShield.Get(), nullptr);
  EXPECT_EQ(pRole->m_pPreShield.Get(), pShield);
}

TEST_F(ShieldTest, BlowsWearItDownAndTheOneThatReachesZeroBreaksIt) {
  struct Case {
    std::vector<float> pBlows;
    int iBreaksOn;  // -1: never
  };
  // From 100 health, 60 and 60 overshoot to -20, while 60 and 40 land exactly on 0; both break on
  // the second blow. A single 99 leaves 1 and the shield holds, and a single 100 breaks it at
  // once.
  for (const Case& c : {Case{{60.0f, 60.0f}, 1}, Case{{60.0f, 40.0f}, 1}, Case{{99.0f}, -1}, Case{{100.0f}, 0}}) {
    Role* pRole = MakeRole(50);
    Shield* pShield = Worn(pRole);
    ASSERT_NE(pShield, nullptr);
    for (size_t i = 0; i < c.pBlows.size(); ++i) {
      pShield->Block(c.pBlows[i], nullptr);
      // True from the breaking blow onward. The second condition keeps -1 from counting as already
      // broken at index 0.
      const bool bBroken = static_cast<int>(i) >= c.iBreaksOn && c.iBreaksOn >= 0;
      SCOPED_TRACE(::testing::Message() << "blow " << i << " of " << c.pBlows.size());
      EXPECT_EQ(pShield->m_bActiveGo, !bBroken);
      EXPECT_EQ(pRole->m_pAcitveShield.Get() == nullptr, bBroken);
      EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_eItemType == EItemType::None, bBroken);
    }
  }
}

TEST_F(ShieldTest, ABrokenShieldLeavesTheBackpackLowersTheGuardAndGivesItsBonusesBack) {
  Role* pPlayer = MakeRole(kPlayerId);
  pPlayer->m_pCurrentData->m_fHealth = 50.0f;
  m_character.m_fHealth = 100.0f;
  Shield* pShield = Worn(pPlayer);
  ASSERT_NE(pShield, nullptr);
  // The previous link is set by hand as well, so the break has two links to clear.
  pPlayer->m_pPreShield = pShield;
  // Value 0 stands for the raised guard here, and the break is expected to bring it to 1.
  pPlayer->SetPressBAnimator(0);
  ASSERT_EQ(pPlayer->m_iPressBAnimator, 0);
  // A health ratio cannot be -1, so this marker shows whether the HUD was written. It must survive
  // the first blow and be replaced when the shield breaks.
  m_pHud->m_fHealthBarFillAmount = -1.0f;

  pShield->Block(60.0f, nullptr);
  EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth, 40.0f);
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, -1.0f);

  // The remaining 40 minus 60 falls below zero, which triggers the break.
  pShield->Block(60.0f, nullptr);
  // The slot object stays in the list and is emptied in place: type, count, equip flag and item
  // all have to be reset together.
  const std::shared_ptr<StackItem>& pSlot = pPlayer->m_pBackPackDataList[0];
  EXPECT_EQ(pSlot->m_eItemType, EItemType::None);
  EXPECT_EQ(pSlot->m_iCount, 0);
  EXPECT_FALSE(pSlot->m_bEquip);
  EXPECT_EQ(pSlot->m_pItem.Get(), nullptr);
  EXPECT_EQ(pShield->m_pOwner.Get(), nullptr);
  EXPECT_FALSE(pShield->m_bActiveGo);
  EXPECT_EQ(pPlayer->m_pAcitveShield.Get(), nullptr);
  EXPECT_EQ(pPlayer->m_pPreShield.Get(), nullptr);
  EXPECT_EQ(pPlayer->m_iPressBAnimator, 1);
  EXPECT_FLOAT_EQ(pPlayer->m_fAdditionalSpeed, 0.0f);
  // The local player's HUD was refreshed.
  EXPECT_FLOAT_EQ(m_pHud->m_fHealthBarFillAmount, 50.0f / pPlayer->MaxHealth());
}

TEST_F(ShieldTest, WhatIsStuckInAShieldGoesBackToItsPoolWithIt) {
  Role* pRole = MakeRole(50);
  Shield* pShield = Worn(pRole);
  ASSERT_NE(pShield, nullptr);
  ASSERT_NE(m_pMatch->m_pArrowPool, nullptr);
  std::vector<Arrow*> pArrows;
  for (int i = 0; i < 2; ++i) {
    Arrow* pArrow = m_pMatch->m_pArrowPool->Take(60.0f);
    ASSERT_NE(pArrow, nullptr);
    pArrows.push_back(pArrow);
    pShield->m_pArrowList.emplace_back(pArrow);
  }
  // One of them was already gone: the empty entry is skipped.
  pShield->m_pArrowList.emplace_back();
  // Counted after both arrows were taken, so the rise of exactly 2 is their return, and the empty
  // entry adds nothing.
  const size_t iIdleBefore = m_pMatch->m_pArrowPool->IdleCount();

  pShield->Block(100.0f, nullptr);
  for (Arrow* pArrow : pArrows) EXPECT_FALSE(pArrow->m_bActiveGo);
  EXPECT_EQ(m_pMatch->m_pArrowPool->IdleCount(), iIdleBefore + 2);
  EXPECT_TRUE(pShield->m_pArrowList.empty());
}

// A blow of 500 would break a worn shield five times over. Without an owner, Block must leave
// before it touches the health.
TEST_F(ShieldTest, ABlowOnAShieldWithoutOwnerDoesNothing) {
  Shield* pShield = Live<Shield>("equip/Shield", EItemType::SquareShield, nullptr);
  ASSERT_NE(pShield, nullptr);
  pShield->Block(500.0f, nullptr);
  EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth, 100.0f);
  EXPECT_TRUE(pShield->m_bActiveGo);
}

TEST_F(ShieldTest, ABlowSoundsNearTheCameraOrWhenTheLocalPlayerStruckIt) {
  struct Case {
    float fSqrDistance;
    bool bPlayerStrikes;
    bool bSounds;
  };
  Role* pPlayer = MakeRole(kPlayerId);
  Role* pOther = MakeRole(60);
  // Squared distance 19 sounds and 20 does not, so the limit itself is already too far. At 100 the
  // striker decides: the local player's blow is heard, another role's is not.
  for (const Case& c :
       {Case{19.0f, false, true}, Case{100.0f, true, true}, Case{100.0f, false, false}, Case{20.0f, false, false}}) {
    // A new role and shield for each case keep a sound still playing from the case before out of
    // the check.
    Role* pRole = MakeRole(50);
    pRole->m_fCameraSqrDistance = c.fSqrDistance;
    Shield* pShield = Worn(pRole);
    ASSERT_NE(pShield, nullptr);
    pShield->Block(10.0f, c.bPlayerStrikes ? pPlayer : pOther);
    EXPECT_EQ(Sounding(pShield), c.bSounds) << "squared distance " << c.fSqrDistance;
  }
}

TEST_F(ShieldTest, BackInItsPoolTheShieldIsNoLongerTheOwnersShield) {
  Role* pRole = MakeRole(50);
  Shield* pShield = Worn(pRole);
  ASSERT_NE(pShield, nullptr);
  // Both links point at the shield, so returning it must clear the two of them, not just the
  // active one.
  pRole->m_pPreShield = pShield;
  pShield->OnPush();
  EXPECT_EQ(pRole->m_pAcitveShield.Get(), nullptr);
  EXPECT_EQ(pRole->m_pPreShield.Get(), nullptr);
}

using BulletBlockTest = test::EngineTest;

// Of the writes 30, 0, 10, -1 and -2, three are zero or less, so the callback runs three times. It
// is not limited to the first death: -2 calls it again right after -1. The value is stored
// unclamped, so the health ends at -2.
TEST_F(BulletBlockTest, EveryWriteOfZeroOrLessCallsTheDieCallback) {
  BulletBlock* pBlock = GameObject::Create("Block")->AddComponent<BulletBlock>();
  int iCalls = 0;
  pBlock->SetHealth(-5.0f);  // no callback yet: nothing happens
  pBlock->m_pDieCallBackAction = [&] { ++iCalls; };
  for (float fHealth : {30.0f, 0.0f, 10.0f, -1.0f, -2.0f}) pBlock->SetHealth(fHealth);
  EXPECT_EQ(iCalls, 3);
  EXPECT_FLOAT_EQ(pBlock->Health(), -2.0f);
}

}  // namespace
}  // namespace torvane
