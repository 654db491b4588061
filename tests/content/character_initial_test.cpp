/*
 * Checks a single character record without the filled table: its defaults, the health clamp it
 * shares with vehicles, the candidate lists that GameUtility creates on demand, and the random
 * draw from one list. Lists are optionals, so "no list" and "empty list" are separate states,
 * though both draw None. The draw tests seed Random themselves, which keeps the measured shares
 * repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/CharacterInitial.h"
#include "content/VehicleInitial.h"
#include "core/GameUtility.h"
#include "platform/Random.h"

namespace torvane {
namespace {

TEST(CharacterInitialTest, NewRecordReadsItsDefaults) {
  const CharacterInitial character;
  EXPECT_EQ(character.KnockdownRate(), 1.0f);
  EXPECT_EQ(character.StiffRate(), 1.0f);
  EXPECT_EQ(character.SuckBlood(), 0.0f);
  EXPECT_EQ(character.Height(), 0.0f);
  EXPECT_EQ(character.m_fStamina, 8.0f);
  EXPECT_EQ(character.m_fHealth, 0.0f);
  // A new record has no candidate list at all, which is not the same as holding empty ones.
  for (const ItemTypeList* pList : character.CandidateListsInDrawOrder()) EXPECT_FALSE(pList->has_value());
  EXPECT_FALSE(character.m_pTalkList);
  EXPECT_FALSE(character.m_pShopItemDataList.has_value());
  EXPECT_FALSE(character.m_pMagicList.has_value());
  EXPECT_EQ(CharacterData().m_fStamina, 8.0f);
}

TEST(CharacterInitialTest, HealthNeverGoesBelowZero) {
  struct Case {
    float fSet, fRead;
  };
  // Negative input reads back as 0, while 0.5 and 120 pass unchanged; the clamp has no upper bound
  // in this range.
  for (const Case c : {Case{-3.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{120.0f, 120.0f}}) {
    CharacterData data;
    data.SetHealth(c.fSet);
    EXPECT_EQ(data.GetHealth(), c.fRead) << c.fSet;
    VehicleData vehicle;
    vehicle.SetHealth(c.fSet);
    EXPECT_EQ(vehicle.GetHealth(), c.fRead) << c.fSet;
  }
  VehicleData vehicle;
  vehicle.SetHealth(-50.0f);
  EXPECT_EQ(vehicle.GetHealth(), 0.0f);
}

TEST(CharacterInitialTest, ListsAreMadeOnTheFirstEntry) {
  CharacterInitial character;
  GameUtility::AddToItemZList(character, EItemType::AK47);
  GameUtility::AddToItemZList(character, EItemType::M4A1);
  GameUtility::AddToItemUList(character, EItemType::Medkit);
  GameUtility::AddToMagicList(character, EMagic::HealCircle);
  GameUtility::AddCanUseTrunkItemType(character, ETrunkItemType::HeavyArmor);
  ASSERT_TRUE(character.m_pItemZList.has_value());
  EXPECT_EQ(*character.m_pItemZList, (std::vector<EItemType>{EItemType::AK47, EItemType::M4A1}));
  EXPECT_EQ(*character.m_pItemUList, (std::vector<EItemType>{EItemType::Medkit}));
  // Adding to Z and U must not create the lists that nothing was added to.
  EXPECT_FALSE(character.m_pItemYList.has_value());
  EXPECT_EQ(*character.m_pMagicList, (std::vector<EMagic>{EMagic::HealCircle}));
  // Usable trunk items are a bit mask: HeavyArmor sets bit 19 and nothing else.
  EXPECT_EQ(character.m_iCanUseTrunkItemType, 1 << 19);
  // The draw order starts with Z and ends with K.
  const auto lists = character.CandidateListsInDrawOrder();
  // Addresses are compared, so the function must hand out the record's own lists and not copies.
  EXPECT_EQ(lists.front(), &character.m_pItemZList);
  EXPECT_EQ(lists[5], &character.m_pItemUList);
  EXPECT_EQ(lists.back(), &character.m_pItemKList);
}

// Share of each result over many draws from one list.
std::map<EItemType, double> DrawShares(const ItemTypeList& list, int iDraws) {
  std::map<EItemType, double> shares;
  // Each draw adds 1/iDraws to its kind, so the shares sum to about 1 whatever the number of
  // draws.
  for (int i = 0; i < iDraws; ++i) shares[CharacterInitial::DrawCandidate(list)] += 1.0 / iDraws;
  return shares;
}

TEST(CharacterInitialTest, CandidatesAreDrawnUniformlyByEntry) {
  Random::InitState(2024);
  constexpr int kDraws = 60000;
  // A repeated entry weighs more: a knife two times in five.
  const ItemTypeList melee =
      std::vector<EItemType>{EItemType::Knife, EItemType::Axe, EItemType::Knife, EItemType::Axe, EItemType::Cudgel};
  auto shares = DrawShares(melee, kDraws);
  // With 60000 draws the standard error at 0.4 is about 0.002, so 0.015 leaves ample room for
  // chance.
  EXPECT_NEAR(shares[EItemType::Knife], 0.4, 0.015);
  EXPECT_NEAR(shares[EItemType::Axe], 0.4, 0.015);
  EXPECT_NEAR(shares[EItemType::Cudgel], 0.2, 0.015);
  // The lookups above insert their three keys if absent, so this catches a fourth, unexpected
  // kind.
  EXPECT_EQ(shares.size(), 3u);

  // None entries draw nothing: one medkit and five None give a medkit one time in six.
  const ItemTypeList medicine = std::vector<EItemType>{EItemType::Medkit, EItemType::None, EItemType::None,
                                                       EItemType::None,   EItemType::None, EItemType::None};
  shares = DrawShares(medicine, kDraws);
  EXPECT_NEAR(shares[EItemType::Medkit], 1.0 / 6.0, 0.015);
  EXPECT_NEAR(shares[EItemType::None], 5.0 / 6.0, 0.015);
}

TEST(CharacterInitialTest, MissingOrEmptyListDrawsNothingAndUsesNoDraw) {
  Random::InitState(7);
  const Random::State before = Random::state();
  EXPECT_EQ(CharacterInitial::DrawCandidate(std::nullopt), EItemType::None);
  EXPECT_EQ(CharacterInitial::DrawCandidate(std::vector<EItemType>{}), EItemType::None);
  // An unchanged state proves that no random number was used; an extra draw would shift every
  // later result of the same seed.
  EXPECT_EQ(Random::state(), before);
  EXPECT_EQ(CharacterInitial::DrawCandidate(std::vector<EItemType>{EItemType::Bow}), EItemType::Bow);
}

}  // namespace
}  // namespace torvane
