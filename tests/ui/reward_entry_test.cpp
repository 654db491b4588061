/*
 * Checks RewardEntry, which stands for a coin, item or character reward and finds its definition
 * in the StaticInfo tables. The constructor looks the definition up at once, and SetItemType does
 * so again only when the type changes, so it matters whether a record is added before or after the
 * entry is built.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/StaticInfo.h"
#include "ui/RewardEntry.h"

namespace torvane {
namespace {

class RewardEntryTest : public ::testing::Test {
 protected:
  // The tables are process-wide, so the records are taken out again. All three types are removed
  // whichever test ran, including those that were never added.
  void TearDown() override {
    StaticInfo& info = StaticInfo::Instance();
    info.m_pItemInitialData.Remove(EItemType::Bow);
    info.m_pItemInitialData.Remove(EItemType::Sword);
    info.m_pCharacterInitialData.Remove(ECharacterType::Soldier);
  }
  // The raw pointer is taken before the move because the table then owns the record. It stays
  // valid until TearDown removes the entry.
  static const ItemInitial* AddItem(EItemType eType) {
    auto pItem = std::make_unique<ItemInitial>();
    pItem->m_eItemType = eType;
    const ItemInitial* pRecord = pItem.get();
    StaticInfo::Instance().m_pItemInitialData.Add(eType, std::move(pItem));
    return pRecord;
  }
};

TEST_F(RewardEntryTest, CoinReward) {
  // A lone number selects the coin constructor; item and character entries take a type and a
  // count.
  const RewardEntry coins(500);
  EXPECT_EQ(coins.m_eBaseType, EBaseType::Coin);
  EXPECT_EQ(coins.m_iCount, 500);
  EXPECT_FLOAT_EQ(coins.m_fIconScale, 0.4f);
  EXPECT_EQ(coins.GetItemType(), EItemType::None);
  EXPECT_EQ(coins.GetItemInitial(), nullptr);
  EXPECT_EQ(coins.GetCharacterInitial(), nullptr);
}

TEST_F(RewardEntryTest, ItemAndCharacterRewardsFindTheirDefinitions) {
  const ItemInitial* pBow = AddItem(EItemType::Bow);
  auto pSoldier = std::make_unique<CharacterInitial>();
  const CharacterInitial* pSoldierRecord = pSoldier.get();
  StaticInfo::Instance().m_pCharacterInitialData.Add(ECharacterType::Soldier, std::move(pSoldier));

  const RewardEntry bow(EItemType::Bow, 3);
  EXPECT_EQ(bow.m_eBaseType, EBaseType::Item);
  EXPECT_EQ(bow.m_fIconScale, 1.0f);
  EXPECT_EQ(bow.m_iCount, 3);
  EXPECT_EQ(bow.GetItemInitial(), pBow);

  const RewardEntry soldier(ECharacterType::Soldier, 1);
  EXPECT_EQ(soldier.m_eBaseType, EBaseType::Character);
  EXPECT_EQ(soldier.GetCharacterInitial(), pSoldierRecord);

  // A type without a definition (food) gives none rather than failing.
  const RewardEntry apple(EItemType::Apple, 2);
  EXPECT_EQ(apple.GetItemType(), EItemType::Apple);
  EXPECT_EQ(apple.GetItemInitial(), nullptr);
}

// The entry keeps the null it found at construction, even once a bow is defined, because setting
// Bow again is no change. Going to Sword and back to Bow makes two changes, and the second finds
// the bow record.
TEST_F(RewardEntryTest, SettingTypesLooksUpOnlyOnChange) {
  RewardEntry reward(EItemType::Bow, 1);
  EXPECT_EQ(reward.GetItemInitial(), nullptr);  // no bow defined yet
  const ItemInitial* pBow = AddItem(EItemType::Bow);
  // The same type again is not looked up again.
  reward.SetItemType(EItemType::Bow);
  EXPECT_EQ(reward.GetItemInitial(), nullptr);
  // A change is.
  const ItemInitial* pSword = AddItem(EItemType::Sword);
  reward.SetItemType(EItemType::Sword);
  EXPECT_EQ(reward.GetItemInitial(), pSword);
  reward.SetItemType(EItemType::Bow);
  EXPECT_EQ(reward.GetItemInitial(), pBow);
  // None clears the definition.
  reward.SetItemType(EItemType::None);
  EXPECT_EQ(reward.GetItemType(), EItemType::None);
  EXPECT_EQ(reward.GetItemInitial(), nullptr);
}

}  // namespace
}  // namespace torvane
