/*
 * Checks plain data records for props, armies and heroes: what their constructors leave by
 * default, how InitItems resets the item lists, and how helpers fill lists from rows. No engine is
 * started, and each test builds its own values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/ArmyInitial.h"
#include "content/ItemWeight.h"
#include "content/PropInitial.h"
#include "menus/HeroData.h"

namespace torvane {
namespace {

TEST(PropInitialRecord, ConstructorsStartFromTheDefaults) {
  const PropInitial yielding(EPropYield::DestroyDrop, 40.0f);
  EXPECT_EQ(yielding.m_eYieldMode, EPropYield::DestroyDrop);
  EXPECT_EQ(yielding.m_fHealth, 40.0f);
  EXPECT_EQ(yielding.m_fGatherTime, -9999.0f) << "not gatherable";

  // A single float selects gathering by time, so the value lands in the gather time and health
  // keeps its default of 1.
  const PropInitial gathered(2.5f);
  EXPECT_EQ(gathered.m_eYieldMode, EPropYield::SpendTimeGather);
  EXPECT_EQ(gathered.m_fGatherTime, 2.5f);
  EXPECT_EQ(gathered.m_fHealth, 1.0f);

  for (const PropInitial* p : {&yielding, &gathered}) {
    // The lists are optionals that start absent, not empty. Code has to call InitItems or emplace
    // before dereferencing them.
    EXPECT_FALSE(p->m_pItemWeightList.has_value());
    EXPECT_FALSE(p->m_pItemTypeList.has_value());
    EXPECT_EQ(p->m_ustItemCount, 0);
    EXPECT_FALSE(p->m_bKeepObject);
    EXPECT_EQ(p->m_iExp, 0);
    EXPECT_EQ(p->m_iRespawnTime, 0);
  }
}

TEST(PropInitialRecord, InitItemsGivesFreshEmptyListsEachTime) {
  PropInitial prop(EPropYield::HitAddBackPack, 10.0f);
  prop.InitItems(3);
  ASSERT_TRUE(prop.m_pItemWeightList && prop.m_pItemTypeList);
  EXPECT_EQ(prop.m_ustItemCount, 3);
  prop.m_pItemWeightList->push_back(ItemWeight(EItemType::Medkit, 1));
  prop.m_pItemTypeList->push_back(EItemType::Medkit);
  // A second call replaces and does not add: the count goes from 3 to 1, not 4, and the entries
  // pushed above are dropped.
  prop.InitItems(1);
  EXPECT_EQ(prop.m_ustItemCount, 1);
  EXPECT_TRUE(prop.m_pItemWeightList->empty());
  EXPECT_TRUE(prop.m_pItemTypeList->empty());
}

TEST(ArmyInitialRecord, InitItemsAndTheExpandedCharacterList) {
  ArmyInitial army;
  army.InitItems(2);
  ASSERT_TRUE(army.m_pItemWeightList && army.m_pItemTypeList);
  // The count is stored on its own and does not size the lists, which stay empty with a count of
  // 2.
  EXPECT_TRUE(army.m_pItemWeightList->empty());
  EXPECT_EQ(army.m_ustItemCount, 2);

  // The garrison list is the rows expanded by weight.
  army.m_pCharacterWeightList.emplace();
  army.m_pCharacterWeightList->push_back(CharacterWeight(ECharacterType::Soldier, 2));
  // None is a row like any other: weights 2 and 1 expand to three entries, in row order.
  army.m_pCharacterWeightList->push_back(CharacterWeight(ECharacterType::None, 1));
  army.m_pCharacterTypeList.emplace();
  CharacterWeight::FillWeightedList(*army.m_pCharacterWeightList, *army.m_pCharacterTypeList);
  EXPECT_EQ(*army.m_pCharacterTypeList,
            (std::vector<ECharacterType>{ECharacterType::Soldier, ECharacterType::Soldier, ECharacterType::None}));
}

TEST(HeroDataRecord, EachEntryJoinsTheListInOrder) {
  std::vector<HeroData> list;
  HeroData::AddTo(list, ECharacterType::Soldier, EBaseType::Coin);
  // The returned reference points into the vector, so a later AddTo that makes it grow would
  // invalidate it. That is why just the last one is kept.
  HeroData& last = HeroData::AddTo(list, ECharacterType::Zombie, EBaseType::AD);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(&last, &list.back());
  EXPECT_EQ(list[0].m_eCharacterType, ECharacterType::Soldier);
  EXPECT_EQ(list[0].m_eBaseType, EBaseType::Coin);
  EXPECT_EQ(list[1].m_eCharacterType, ECharacterType::Zombie);
  EXPECT_EQ(list[1].m_eBaseType, EBaseType::AD);
}

}  // namespace
}  // namespace torvane
