/*
 * Checks how a town's prices are drawn, moved by trades and held for a time, and which items a
 * food dealer accepts. Factors, rates and hold times are stored as player preferences under keys
 * built from the town and the item type, so tests often write a key directly to set up a state. A
 * trade updates the rate, its hold and the town's factor together, and also closes open detail
 * sub-panels. The fixtures set the wall clock by hand, since the end of a hold depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/ShopRecord.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "menus/BackPackPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "menus/ShopPanel.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "story/Town.h"
#include "support/DefinitionScope.h"
#include "support/EngineFixture.h"
#include "support/LobbyUiWorld.h"
#include "ui/StackItemContainer.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

constexpr int32_t kTown = 3;
const int32_t kSword = static_cast<int32_t>(EItemType::Sword);

class ShopRecordTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // This set lives for the whole process, so a town drawn in one test would otherwise not be
    // drawn again in the next.
    ShopRecord::m_pCreatedFactorSet.clear();
    m_lNow = *WallClock::TicksFromDate(2024, 5, 17, 12, 0, 0);
    // The clock reads the member on each call, so Advance moves time without setting the clock
    // again.
    WallClock::SetNowForTests([this] { return m_lNow; });
  }
  void TearDown() override {
    // The clock function points into this fixture, so it must be taken out before the fixture
    // goes.
    WallClock::ResetNow();
    ShopRecord::m_pCreatedFactorSet.clear();
    test::EngineTest::TearDown();
  }
  void Advance(double dSeconds) { m_lNow += static_cast<int64_t>(dSeconds * WallClock::TicksPerSecond); }

  int64_t m_lNow = 0;
};

TEST_F(ShopRecordTest, KeysCarryTheTownAndTheItemTypeAsIntegers) {
  const int32_t iRedSword = static_cast<int32_t>(EItemType::Sword_Red);
  EXPECT_EQ(ShopRecord::FactorKey(kTown), "P3");
  EXPECT_EQ(ShopRecord::RateKey(kTown, iRedSword), "R3_" + std::to_string(iRedSword));
  EXPECT_EQ(ShopRecord::HoldKey(kTown, iRedSword), "T3_" + std::to_string(iRedSword));
  EXPECT_EQ(ShopRecord::RateKey(12, kSword), "R12_2");
  EXPECT_EQ(ShopRecord::FactorKey(-1), "P-1");
}

// Two things prevent a new draw: the set of towns already handled in this run, and the stored key.
// The test takes away one at a time to show that either is enough.
TEST_F(ShopRecordTest, AFactorIsDrawnOncePerRunAndKeptAcrossRuns) {
  ShopRecord::EnsureShopFactor(kTown);
  ASSERT_TRUE(PlayerPrefs::HasKey("P3"));
  const float fFactor = ShopRecord::GetShopFactor(kTown);
  EXPECT_GE(fFactor, 0.4f);
  EXPECT_LE(fFactor, 1.6f);

  // A second opening in the same run draws nothing, even with the key gone.
  PlayerPrefs::DeleteKey("P3");
  ShopRecord::EnsureShopFactor(kTown);
  EXPECT_FALSE(PlayerPrefs::HasKey("P3"));

  // After a restart the stored key is what prevents a new draw.
  PlayerPrefs::SetFloat("P3", 1.25f);
  // Clearing the set stands for a restart, since the set is kept only in memory while the
  // preference stays.
  ShopRecord::m_pCreatedFactorSet.clear();
  ShopRecord::EnsureShopFactor(kTown);
  EXPECT_FLOAT_EQ(ShopRecord::GetShopFactor(kTown), 1.25f);

  // Other towns draw their own.
  ShopRecord::EnsureShopFactor(4);
  EXPECT_TRUE(PlayerPrefs::HasKey("P4"));
}

TEST_F(ShopRecordTest, FactorsSpreadOverTheWholeRange) {
  float fLowest = 2.0f, fHighest = 0.0f;
  // A town draws only once, so 200 draws need 200 different towns.
  for (int32_t iTown = 100; iTown < 300; ++iTown) {
    ShopRecord::EnsureShopFactor(iTown);
    const float f = ShopRecord::GetShopFactor(iTown);
    ASSERT_GE(f, 0.4f);
    ASSERT_LE(f, 1.6f);
    fLowest = std::min(fLowest, f);
    fHighest = std::max(fHighest, f);
  }
  // Each outer band is a sixth of the range from 0.4 to 1.6. With evenly spread draws, the chance
  // that 200 of them all miss one band is about 1 in 10 to the 16th.
  EXPECT_LT(fLowest, 0.6f);
  EXPECT_GT(fHighest, 1.4f);
}

TEST_F(ShopRecordTest, AdjustingTheFactorStaysWithinItsRange) {
  struct Case {
    float fStart;
    int32_t iCount;
    float fExpected;
  };
  // Each item moves the factor by 0.005, so 4 items add 0.02 and -10 take off 0.05. The limits
  // apply after the step: 1.59 + 0.05 = 1.64 becomes 1.6, and 0 + 0.005 becomes 0.4.
  const Case cases[] = {{1.0f, 4, 1.02f},  {1.0f, -10, 0.95f}, {1.6f, 3, 1.6f},
                        {1.59f, 10, 1.6f}, {0.4f, -1, 0.4f},   {0.0f, 1, 0.4f}};  // a missing factor reads 0
  for (const Case& c : cases) {
    PlayerPrefs::SetFloat("P3", c.fStart);
    ShopRecord::AdjustShopFactor(kTown, c.iCount);
    EXPECT_FLOAT_EQ(ShopRecord::GetShopFactor(kTown), c.fExpected) << c.fStart << " + " << c.iCount;
  }
}

TEST_F(ShopRecordTest, ATradeMovesTheRateAndHoldsItForFiveMinutes) {
  PlayerPrefs::SetFloat("P3", 1.0f);
  PlayerPrefs::SetFloat("R3_2", 1.395f);
  // A rate counts only while its hold lasts, so the seeded one needs a hold that ends in the
  // future.
  GameUtility::SetPrefTimeFromNow("T3_2", 100);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 1.395f);

  // Two items move the rate and the factor by 0.01 each, to 1.405 and 1.01. The rate is then
  // limited to 1.4.
  ShopRecord::RecordTrade(kTown, kSword, 2);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("R3_2"), 1.4f);  // 1.405 held at the top
  // The end of the hold is stored as text in ticks. It counts from the moment of the trade and
  // replaces the 100 seconds set above.
  EXPECT_EQ(PlayerPrefs::GetString("T3_2"), std::to_string(m_lNow + 300 * WallClock::TicksPerSecond));
  EXPECT_FLOAT_EQ(ShopRecord::GetShopFactor(kTown), 1.01f);

  Advance(299);
  // The held rate is multiplied by the factor as it stands after the trade.
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 1.4f * 1.01f);
  Advance(2);
  // The town has no definition: the factor alone.
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 1.01f);
}

TEST_F(ShopRecordTest, AfterTheHoldTheTownsSaleRateApplies) {
  auto& towns = StaticInfo::Instance().m_pTownInitialData;
  const ETown eTown = static_cast<ETown>(kTown);
  // The table is shared and the test adds its own entry, so the town must not be defined already.
  ASSERT_FALSE(towns.ContainsKey(eTown));
  // Takes the town out again when the test ends, also when a failed assert leaves it early.
  struct Forget {
    decltype(towns)& dict;
    ETown eTown;
    ~Forget() { dict.Remove(eTown); }
  } forget{towns, eTown};
  RecordPtr<TownInitial> pTown = std::make_unique<TownInitial>();
  pTown->m_pSaleRateDict.Add(EItemType::Sword, 0.8f);
  towns.Add(eTown, std::move(pTown));

  PlayerPrefs::SetFloat("P3", 1.5f);
  const int32_t iAxe = static_cast<int32_t>(EItemType::Axe);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 0.8f * 1.5f);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, iAxe), 1.5f);  // not in the table

  ShopRecord::RecordTrade(kTown, kSword, 10);  // 1.2 + 0.05, factor 1.55
  // The trade starts from the full rate, 0.8 * 1.5 = 1.2, with the factor already in it, and adds
  // 10 * 0.005. Reading it back multiplies by the new factor once more.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("R3_2"), 1.25f);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 1.25f * 1.55f);
  Advance(301);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 0.8f * 1.55f);
}

TEST_F(ShopRecordTest, ARateIsHeldAtItsBottomAndAZeroRateCountsAsNone) {
  PlayerPrefs::SetFloat("P3", 0.4f);
  // -50 items take 0.25 off both values. The rate falls from 0.4 to 0.15 and is raised to its
  // lower limit of 0.6, and the factor stays at 0.4.
  ShopRecord::RecordTrade(kTown, kSword, -50);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("R3_2"), 0.6f);
  EXPECT_FLOAT_EQ(ShopRecord::GetShopFactor(kTown), 0.4f);
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 0.6f * 0.4f);

  PlayerPrefs::SetFloat("R3_2", 0.0f);
  // The hold from the trade is still running, so it is the zero itself that makes the stored rate
  // count as missing.
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(kTown, kSword), 0.4f);
  // Without any record the rate is the factor, 0 for a town never opened.
  EXPECT_FLOAT_EQ(ShopRecord::GetItemRate(9, kSword), 0.0f);
}

// ---- Trading cargo with a food dealer ---------------------------------------------------

class ShopTradeTest : public ShopRecordTest {
 protected:
  void SetUp() override {
    ShopRecordTest::SetUp();
    m_pGameManager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    Frames(1);
    PutItem(EItemType::Flour, GameUtility::MakeRootItemTypeMask({ERootItemType::Cargo}));
    PutItem(EItemType::Corn, GameUtility::MakeRootItemTypeMask({ERootItemType::Cargo}));
    PutItem(EItemType::Sword, StaticInfo::PrimaryMask);
    m_dealer.m_eSpecialCharacter = ESpecialCharacter::FoodDealer;
    m_dealer.m_pShopItemDataList.emplace();
    // Flour is the only item on the dealer's list. Corn is cargo as well but is not on it, which
    // makes the two comparable.
    m_dealer.m_pShopItemDataList->emplace_back(EItemType::Flour, 1.0f, 5, false);
  }
  void TearDown() override {
    // The definitions were changed in the shared item table, so the old ones are put back.
    m_items.Restore();
    ShopRecordTest::TearDown();
  }

  void PutItem(EItemType eType, int32_t iRootMask) { m_items.Define(eType).m_iRootItemType = iRootMask; }

  Character* SpawnDealer(const CharacterInitial* pInitial) {
    Character* pCharacter = GameObject::Create("Dealer")->AddComponent<Character>();
    pCharacter->m_eTeam = ETeam::None;
    // The character keeps a pointer to the definition, so a test can change the shop list after
    // the dealer has been spawned.
    pCharacter->m_pInitialData = pInitial;
    // The match is given the dealer by hand, filed under no team.
    m_pMatch->m_pAllCharacterDict[ETeam::None].push_back(pCharacter);
    return pCharacter;
  }

  static bool Tradable(EItemType eType) { return ShopRecord::IsItemTradable(static_cast<int32_t>(eType)); }

  GameManager* m_pGameManager = nullptr;
  Match* m_pMatch = nullptr;
  CharacterInitial m_dealer;
  test::DefinitionScope<EItemType, ItemInitial> m_items{StaticInfo::Instance().m_pItemInitialData};
};

TEST_F(ShopTradeTest, WithoutAFoodDealerEverythingTrades) {
  EXPECT_TRUE(Tradable(EItemType::Corn));
  EXPECT_TRUE(Tradable(EItemType::Sword));
}

TEST_F(ShopTradeTest, AFoodDealerTakesOnlyTheCargoHeSells) {
  SpawnDealer(&m_dealer);
  EXPECT_TRUE(Tradable(EItemType::Flour));
  EXPECT_FALSE(Tradable(EItemType::Corn));
  EXPECT_TRUE(Tradable(EItemType::Sword));   // not cargo
  EXPECT_TRUE(Tradable(EItemType::Potato));  // no definition: not known as cargo

  m_dealer.m_pShopItemDataList.reset();
  // Flour was accepted a moment ago with the same dealer, so the missing list alone makes the
  // difference.
  EXPECT_FALSE(Tradable(EItemType::Flour));  // a dealer with no shop list sells no cargo
}

// Uses no fixture, so that no match is created. The assert makes sure that none is left over from
// another test either.
TEST(ShopRecordNoMatchTest, OutsideABattleEverythingTrades) {
  ASSERT_EQ(Match::Instance, nullptr);
  EXPECT_TRUE(ShopRecord::IsItemTradable(static_cast<int32_t>(EItemType::Flour)));
}

// A trade changes prices and counts: the detail sub-panels showing the old
// ones close.
class ShopRecordPanelsTest : public ShopRecordTest {
 protected:
  void SetUp() override {
    ShopRecordTest::SetUp();
    m_pWorld = std::make_unique<test::LobbyUiWorld>();
    m_pUi = m_pWorld->Ui();
    Frames(1);
  }
  void TearDown() override {
    // The menus are taken down first, while the engine they live in is still running.
    m_pWorld.reset();
    ShopRecordTest::TearDown();
  }

  std::unique_ptr<test::LobbyUiWorld> m_pWorld;
  UIManager* m_pUi = nullptr;
};

TEST_F(ShopRecordPanelsTest, ATradeClosesTheOpenDetailSubPanels) {
  StackItem::List backPack;
  for (int i = 0; i < 4; ++i) backPack.push_back(std::make_shared<StackItem>(i));
  m_pUi->ShowSurface(EUIType::ShopPanel, {std::any(std::make_shared<ShopPanel::OfferList>()), std::any(int32_t{1})});
  m_pUi->ShowSurface(EUIType::BackPackPanel, {std::any(&backPack)});
  auto* pShop = m_pUi->GetActiveUIBase<ShopPanel>(EUIType::ShopPanel);
  auto* pBackPack = m_pUi->GetActiveUIBase<BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pShop, nullptr);
  ASSERT_NE(pBackPack, nullptr);
  ASSERT_TRUE(pShop->m_pItemDetailSubPanel && pBackPack->m_pItemDetailSubPanel);
  // Both sub-panels are switched on by hand, so that the trade has something to close.
  pShop->m_pItemDetailSubPanel->gameObject()->SetActive(true);
  pBackPack->m_pItemDetailSubPanel->gameObject()->SetActive(true);

  ShopRecord::RecordTrade(kTown, kSword, 1);
  EXPECT_FALSE(pShop->m_pItemDetailSubPanel->gameObject()->activeSelf());
  EXPECT_FALSE(pBackPack->m_pItemDetailSubPanel->gameObject()->activeSelf());
  // With the partner backpack closed, nothing else is touched.
  EXPECT_EQ(m_pUi->GetActiveUIBase<BackPackPanel>(EUIType::PartnerBackPackPanel), nullptr);
}

TEST_F(ShopRecordTest, ATradeWithoutAnyPanelOnlyRecords) {
  // This fixture creates no menus, so the trade must do its recording without finding any panel to
  // close.
  ShopRecord::RecordTrade(kTown, kSword, 2);
  EXPECT_TRUE(PlayerPrefs::HasKey(ShopRecord::RateKey(kTown, kSword)));
}

}  // namespace
}  // namespace torvane
