/*
 * Checks how ShopItemData::AddTo fills a new offer and what a default-built offer holds. The
 * maximum is stored as given, and the current count starts equal to it unless the draw flag is set
 * and there is a range to draw from. A drawn count lies between 1 and the maximum minus one, and
 * -9999 means unlimited and is not drawn from.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/ShopItemData.h"
#include "core/StaticInfo.h"

namespace torvane {
namespace {

TEST(ShopItemDataTest, CountsByMaximumAndDrawFlag) {
  struct Case {
    int32_t iMax;
    bool bDraw;
    int32_t iCurrent;
  };
  const Case cases[] = {
      {-9999, true, -9999},  // unlimited stays unlimited
      {-9999, false, -9999},
      {10, false, 10},
      {1, true, 1},  // nothing to draw between 1 and 0: one left
      // A maximum below 1 has no range to draw from; it is kept as given.
      {0, true, 0},
      {-5, true, -5},
  };
  for (const Case& c : cases) {
    std::vector<ShopItemData> offers;
    const ShopItemData& offer = ShopItemData::AddTo(offers, EItemType::Apple, 0.5f, c.iMax, c.bDraw);
    EXPECT_EQ(offer.m_iMaxCount, c.iMax);
    EXPECT_EQ(offer.m_iCurrentCount, c.iCurrent) << "max " << c.iMax << " draw " << c.bDraw;
  }
}

TEST(ShopItemDataTest, DrawnCountCoversOneToMaximumMinusOne) {
  std::vector<ShopItemData> offers;
  std::set<int32_t> seen;
  // With roughly even odds, 2000 draws make it practically impossible to miss one of the nine
  // values.
  for (int i = 0; i < 2000; ++i) {
    const ShopItemData& offer = ShopItemData::AddTo(offers, EItemType::Bow, 1.0f, 10, true);
    ASSERT_GE(offer.m_iCurrentCount, 1);
    ASSERT_LE(offer.m_iCurrentCount, 9);
    // The offer is read before the next AddTo, because a growing vector may move its elements and
    // leave the reference dangling.
    seen.insert(offer.m_iCurrentCount);
  }
  EXPECT_EQ(seen.size(), 9u);
}

TEST(ShopItemDataTest, NewOfferIsAppendedLast) {
  std::vector<ShopItemData> offers;
  ShopItemData::AddTo(offers, EItemType::Apple, 0.3f, 5, false);
  ShopItemData::AddTo(offers, EItemType::Milk, 0.7f, -9999, true);
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers.back().m_eItemType, EItemType::Milk);
  EXPECT_EQ(offers.back().m_fRate, 0.7f);
  EXPECT_EQ(offers.front().m_eItemType, EItemType::Apple);
  EXPECT_EQ(offers.front().m_iCurrentCount, 5);
}

TEST(ShopItemDataTest, OfferFromSceneDataIsUnlimited) {
  const ShopItemData offer;
  EXPECT_EQ(offer.m_iMaxCount, StaticInfo::InvalidId);
  EXPECT_EQ(offer.m_iCurrentCount, StaticInfo::InvalidId);
  EXPECT_EQ(offer.m_eItemType, EItemType::None);
  EXPECT_EQ(offer.m_fRate, 0.0f);
}

}  // namespace
}  // namespace torvane
