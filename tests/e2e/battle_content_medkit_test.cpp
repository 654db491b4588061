// A wounded soldier that carries a medkit takes it in hand, uses it through
// the medkit's use clip, and draws its rifle again, all by its own tree.

#include <gtest/gtest.h>

#include <memory>

#include "actors/Role.h"
#include "content/Item.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "e2e/BattleContentWorld.h"

namespace torvane::test {
namespace {

class SoldierMedkitTest : public BattleContentWorld {};

TEST_F(SoldierMedkitTest, AWoundedSoldierHealsWithItsMedkitAndTakesUpItsRifle) {
  DiagnosticCollector reports;
  Role* pSoldier = StillSoldier(9, EItemType::AK47);
  ASSERT_NE(pSoldier, nullptr);
  std::shared_ptr<StackItem> pFree;
  for (const auto& pSlot : pSoldier->m_pBackPackDataList)
    if (pSlot->m_eItemType == EItemType::None && !pFree) pFree = pSlot;
  ASSERT_TRUE(pFree);
  pFree->ItemType(EItemType::Medkit);
  pFree->m_iCount = 1;
  const float fMax = pSoldier->MaxHealth();
  pSoldier->m_pCurrentData->m_fHealth = 0.3f * fMax;
  // Only the wounded soldier thinks; its rival stays where it stands.
  pSoldier->m_iAITick = 2;
  m_pEngine->Run(30 * 6);
  EXPECT_GT(pSoldier->m_pCurrentData->m_fHealth, 0.4f * fMax) << "the medkit was used";
  EXPECT_EQ(pFree->m_eItemType, EItemType::None) << "the medkit is used up";
  const Item* pHeld = pSoldier->m_pAcitveItem.Get();
  ASSERT_NE(pHeld, nullptr) << "the hands are not left empty";
  EXPECT_TRUE(GameUtility::HasRootItemType(pHeld->m_iRootItemType, ERootItemType::Primary));
  ExpectNoFaults(reports);
}

}  // namespace
}  // namespace torvane::test
