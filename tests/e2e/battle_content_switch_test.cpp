// A soldier on the battlefield changes the gun in its hands through the
// switch tasks its tree may run: to its pistol, to a better graded slot, or
// at random among the others, once per cool-down, played by its animation.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Role.h"
#include "ai/ItemSwitchActions.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "e2e/BattleContentWorld.h"
#include "platform/bt/BehaviorGraph.h"
#include "platform/bt/ExternalBehavior.h"

namespace torvane::test {
namespace {

class SoldierSwitchTest : public BattleContentWorld {
 protected:
  std::shared_ptr<BehaviorGraph> Tree(Role* pRole, const std::string& sTask) {
    m_pAsset = ExternalBehavior::FromJson(R"({ "root": )" + sTask + " }", "BehaviorTree/Test");
    EXPECT_TRUE(m_pAsset) << sTask;
    if (!m_pAsset) return nullptr;
    std::shared_ptr<BehaviorGraph> pGraph = m_pAsset->Instantiate(pRole->gameObject());
    pGraph->Awake();
    return pGraph;
  }

  static ERootItemType HeldFamily(const Role& role) {
    const Item* pItem = role.m_pAcitveItem.Get();
    if (!pItem) return ERootItemType::None;
    return GameUtility::HasRootItemType(pItem->m_iRootItemType, ERootItemType::Secondary) ? ERootItemType::Secondary
                                                                                          : ERootItemType::Primary;
  }

  ExternalBehaviorHandle m_pAsset;
};

TEST_F(SoldierSwitchTest, TheSoldierDrawsItsPistolOncePerCoolDown) {
  DiagnosticCollector reports;
  Role* pSoldier = StillSoldier(9, EItemType::AK47);
  ASSERT_NE(pSoldier, nullptr);
  ASSERT_EQ(HeldFamily(*pSoldier), ERootItemType::Primary);
  auto pGraph = Tree(pSoldier, R"({ "type": "SwitchItem", "m_eRootItemType": "Secondary",
                                     "m_fMinRandomDurationTime": 3, "m_fMaxRandomDurationTime": 3 })");
  ASSERT_TRUE(pGraph);
  EXPECT_EQ(pGraph->Tick(), TaskStatus::Success);
  m_pEngine->Run(30);
  EXPECT_EQ(HeldFamily(*pSoldier), ERootItemType::Secondary) << "the switch animation drew the pistol";
  // Within the cool-down it refuses; afterwards it acts again.
  EXPECT_EQ(pGraph->Tick(), TaskStatus::Failure);
  m_pEngine->Run(30 * 3);
  EXPECT_EQ(pGraph->Tick(), TaskStatus::Success);
  ExpectNoFaults(reports);
}

TEST_F(SoldierSwitchTest, GradeAndRandomSwitchesLeaveTheHeldSlotOut) {
  DiagnosticCollector reports;
  Role* pSoldier = StillSoldier(9, EItemType::AK47);
  ASSERT_NE(pSoldier, nullptr);
  // The only primary is the one in hand: nothing else to switch to.
  for (const char* sTask : {"SwitchItemGrade", "SwitchItemRandom"}) {
    auto pGraph = Tree(pSoldier, std::string(R"({ "type": ")") + sTask + R"(", "m_eRootItemType": "Primary" })");
    ASSERT_TRUE(pGraph);
    EXPECT_EQ(pGraph->Tick(), TaskStatus::Failure) << sTask;
  }
  // The pistol is another slot; a plain pistol is no better than a plain rifle.
  auto pRandom = Tree(pSoldier, R"({ "type": "SwitchItemRandom", "m_eRootItemType": "Secondary" })");
  EXPECT_EQ(pRandom->Tick(), TaskStatus::Success);
  m_pEngine->Run(30);
  EXPECT_EQ(HeldFamily(*pSoldier), ERootItemType::Secondary);
  auto pGrade = Tree(pSoldier, R"({ "type": "SwitchItemGrade", "m_eRootItemType": "Primary" })");
  EXPECT_EQ(pGrade->Tick(), TaskStatus::Failure) << "the rifle's grade does not beat the pistol's";
  ExpectNoFaults(reports);
}

}  // namespace
}  // namespace torvane::test
