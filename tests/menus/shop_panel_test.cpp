/*
 * Checks the shop from stored stock to purchase. An opening either rolls new stock from the offers
 * and stores it with a refresh time, or, while that time has not passed, loads the stored string
 * for that shop id. Buying goes through the detail panel, which moves coins, backpack slots and
 * the offer's count together and saves the stock again. The tests steer the route by writing the
 * preference keys, or by opening the same shop twice.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemInitial.h"
#include "content/ShopItemData.h"
#include "content/StackItem.h"
#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/BackPackPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/Lobby.h"
#include "menus/ShopPanel.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

using Offers = ShopPanel::OfferList;

class ShopPanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    // The selected item is a static shared pointer; clearing it here and in TearDown keeps one
    // test's item from living on into the next.
    StackItemContainer::m_pSelectedStackItem.reset();
    PlayerProfile::Instance().m_iCoin = 0;
    // Price times pick-up count is what one purchase costs: ammunition 10 * 5 = 50, the rifle 300
    // * 1 = 300.
    m_pAmmo = Define(EItemType::Ammo556, 30, 10);
    m_pAmmo->m_ustPickUpCount = 5;
    m_pRifle = Define(EItemType::AK47, 1, 300);
    m_pRifle->m_ustPickUpCount = 1;
    Frames(1);
  }
  void TearDown() override {
    StackItemContainer::m_pSelectedStackItem.reset();
    test::UITestWorld::TearDown();
  }

  // Hides the base fixture's Define, hence the qualified call, and adds the price that buying
  // needs.
  ItemInitial* Define(EItemType eType, int32_t iStackLimit, int32_t iPrice) {
    ItemInitial* pItem = UITestWorld::Define(eType, iStackLimit);
    pItem->m_iPrice = iPrice;
    return pItem;
  }

  ShopPanel* OpenShop(std::shared_ptr<Offers> pOffers, int32_t iShopId) {
    // Hiding first makes the next show a real opening, even when a test has the shop on screen
    // already. The offers come first in the arguments and the shop id second.
    m_pUi->HideSurface(EUIType::ShopPanel);
    m_pUi->ShowSurface(EUIType::ShopPanel, {std::any(std::move(pOffers)), std::any(iShopId)});
    ShopPanel* pShop = m_pUi->GetActiveUIBase<ShopPanel>(EUIType::ShopPanel);
    EXPECT_NE(pShop, nullptr);
    return pShop;
  }

  // Both offers have rate 1, so the roll keeps them and the tests can rely on two entries in this
  // order.
  static std::shared_ptr<Offers> TwoOffers() {
    auto pOffers = std::make_shared<Offers>();
    ShopItemData::AddTo(*pOffers, EItemType::Ammo556, 1.0f, -9999, false);
    ShopItemData::AddTo(*pOffers, EItemType::AK47, 1.0f, 3, false);
    return pOffers;
  }

  // Reduces the stock to type and count left, so that a whole stock can be compared with one
  // expected list.
  static std::vector<std::pair<EItemType, int32_t>> Contents(const ShopPanel::Stock& pStock) {
    std::vector<std::pair<EItemType, int32_t>> pOut;
    for (const auto& pOffer : pStock) pOut.emplace_back(pOffer->m_eItemType, pOffer->m_iCurrentCount);
    return pOut;
  }

  ItemInitial* m_pAmmo = nullptr;
  ItemInitial* m_pRifle = nullptr;
};

// Stock strings hold the number of the item type. Deriving it here spares the expected strings
// from depending on the enum's values.
std::string Id(EItemType eType) { return std::to_string(static_cast<int32_t>(eType)); }

// ---- Stock string ----------------------------------------------------------

TEST_F(ShopPanelTest, StockStringRoundTrip) {
  ShopPanel::Stock pStock;
  pStock.push_back(std::make_shared<ShopItemData>(EItemType::AK47, 0.3f, 5, false));
  // The count left is made to differ from the maximum of 5, to show which of the two is written:
  // the string holds 2.
  pStock.back()->m_iCurrentCount = 2;
  pStock.push_back(std::make_shared<ShopItemData>(EItemType::Ammo556, 0.8f, -9999, false));
  const std::string sText = ShopPanel::ToStockString(pStock);
  EXPECT_EQ(sText, Id(EItemType::AK47) + "|2_" + Id(EItemType::Ammo556) + "|-9999");
  EXPECT_EQ(ShopPanel::ToStockString({}), "");

  ShopPanel::Stock pRead;
  // Entries are type|count, joined by an underscore. Maximum and rate are not stored, so after
  // reading the maximum equals the count, 2 where it was 5, and the rate is 1 where it was 0.3.
  ASSERT_TRUE(ShopPanel::ParseStockString(sText, pRead));
  ASSERT_EQ(pRead.size(), 2u);
  EXPECT_EQ(pRead[0]->m_eItemType, EItemType::AK47);
  EXPECT_EQ(pRead[0]->m_iMaxCount, 2);
  EXPECT_EQ(pRead[0]->m_iCurrentCount, 2);
  EXPECT_FLOAT_EQ(pRead[0]->m_fRate, 1.0f);
  EXPECT_EQ(pRead[1]->m_iMaxCount, -9999);
  EXPECT_EQ(pRead[1]->m_iCurrentCount, -9999);
}

TEST_F(ShopPanelTest, MalformedStockStringsAreRefusedWhole) {
  const std::string sRifle = Id(EItemType::AK47);
  // The cases cover missing or extra fields, stray separators, a space, non-digits, numbers beyond
  // 32 bits, the type numbers 0 and -123456, and empty text. A valid first entry does not rescue a
  // string whose rest is bad.
  for (const std::string& sText :
       {std::string("abc"), std::string("5"), sRifle + "|", "|" + sRifle, sRifle + "|x", sRifle + "|2_",
        "_" + sRifle + "|2", sRifle + "|2|3", sRifle + "| 2", std::string("99999999999|1"), std::string("0|1"),
        std::string("-123456|1"), sRifle + "|99999999999", std::string("")}) {
    ShopPanel::Stock pStock;
    // An entry that is already in the target shows that a failed parse neither clears nor extends
    // the list.
    pStock.push_back(std::make_shared<ShopItemData>(EItemType::Ammo556, 1.0f, 4, false));
    EXPECT_FALSE(ShopPanel::ParseStockString(sText, pStock)) << sText;
    ASSERT_EQ(pStock.size(), 1u) << sText;
    EXPECT_EQ(pStock[0]->m_eItemType, EItemType::Ammo556);
  }
}

// ---- Opening ---------------------------------------------------------------

TEST_F(ShopPanelTest, FirstOpeningRollsAndStoresAndAReopeningLoadsTheCountsLeft) {
  ShopPanel* pShop = OpenShop(TwoOffers(), 7);
  ASSERT_NE(pShop, nullptr);
  EXPECT_EQ(pShop->m_iShopId, 7);
  EXPECT_EQ(pShop->m_pTitleNameText->text(), "商店");
  EXPECT_TRUE(PlayerPrefs::HasKey("ShopRefreshTime7"));
  // The refresh time now lies in the future, which is what makes the second opening load instead
  // of roll.
  EXPECT_FALSE(GameUtility::HasPrefTimePassed("ShopRefreshTime7"));
  EXPECT_EQ(PlayerPrefs::GetString("ShopData7"), Id(EItemType::Ammo556) + "|-9999_" + Id(EItemType::AK47) + "|3");
  EXPECT_EQ(pShop->GetNumberOfCells(pShop->m_pScroller.Get()), 2);

  // Takes one rifle, 3 down to 2. The result is false here, with stock still left, and SaveData
  // then writes the lower count.
  ASSERT_FALSE(pShop->TakePurchase(pShop->m_pShopItemDataList[1]));
  pShop->SaveData();
  // Within the refresh time the stored stock comes back, whatever is offered.
  pShop = OpenShop(std::make_shared<Offers>(), 7);
  EXPECT_EQ(Contents(pShop->m_pShopItemDataList),
            (std::vector<std::pair<EItemType, int32_t>>{{EItemType::Ammo556, -9999}, {EItemType::AK47, 2}}));
  // Other shops keep their own stock.
  EXPECT_TRUE(OpenShop(std::make_shared<Offers>(), 8)->m_pShopItemDataList.empty());
}

TEST_F(ShopPanelTest, UnreadableStoredStockIsRolledAgainAndReplaced) {
  // A refresh time still to come sends the opening down the loading route, where it meets the
  // damaged string. Without it the shop would simply roll and the string would never be read.
  GameUtility::SetPrefTimeFromNow("ShopRefreshTime-9999", ShopPanel::RefreshSeconds);
  PlayerPrefs::SetString("ShopData-9999", "23|2_oops");
  DiagnosticCollector reports;
  ShopPanel* pShop = OpenShop(TwoOffers(), -9999);
  // The report names the preference key, so the damaged entry can be found.
  EXPECT_TRUE(reports.Contains("ShopData-9999"));
  ASSERT_NE(pShop, nullptr);
  EXPECT_EQ(Contents(pShop->m_pShopItemDataList),
            (std::vector<std::pair<EItemType, int32_t>>{{EItemType::Ammo556, -9999}, {EItemType::AK47, 3}}));
  // The fresh roll overwrites the damaged string, so the next opening can read it.
  EXPECT_EQ(PlayerPrefs::GetString("ShopData-9999"), Id(EItemType::Ammo556) + "|-9999_" + Id(EItemType::AK47) + "|3");
}

TEST_F(ShopPanelTest, EmptyStoredStockKeepsTheStockShownLast) {
  ShopPanel* pShop = OpenShop(TwoOffers(), 3);
  ASSERT_NE(pShop, nullptr);
  // Empty text is also refused by the parser, but here the panel does not roll again. The second
  // opening offers nothing, so a roll would leave 0 entries; finding 2 proves that the earlier
  // stock was kept.
  PlayerPrefs::SetString("ShopData3", "");
  pShop = OpenShop(std::make_shared<Offers>(), 3);
  EXPECT_EQ(pShop->m_pShopItemDataList.size(), 2u);
}

TEST_F(ShopPanelTest, RollKeepsRateOneAndDropsRateZero) {
  auto pOffers = std::make_shared<Offers>();
  // Twenty of each, because a roll that treated either limit wrongly by chance could slip through
  // with a single offer.
  for (int i = 0; i < 20; ++i) {
    ShopItemData::AddTo(*pOffers, EItemType::Ammo556, 0.0f, -9999, false);
    ShopItemData::AddTo(*pOffers, EItemType::AK47, 1.0f, -9999, false);
  }
  ShopPanel* pShop = OpenShop(pOffers, 11);
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(pShop->m_pShopItemDataList.size(), 20u);
  for (const auto& pOffer : pShop->m_pShopItemDataList) EXPECT_EQ(pOffer->m_eItemType, EItemType::AK47);
}

// ---- Buying ----------------------------------------------------------------

TEST_F(ShopPanelTest, BuyingTheLastOfALimitedOfferSellsItOut) {
  auto pOffers = std::make_shared<Offers>();
  ShopItemData::AddTo(*pOffers, EItemType::Ammo556, 1.0f, 1, false);
  ShopPanel* pShop = OpenShop(pOffers, 5);
  StackItem::List backPack;
  for (int i = 0; i < 4; ++i) backPack.push_back(std::make_shared<StackItem>(i));
  // The backpack panel works on the local list through its address, so the purchase below can be
  // read from backPack directly.
  m_pUi->ShowSurface(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pShop, nullptr);
  ASSERT_EQ(pShop->m_pShopItemDataList.size(), 1u);
  PlayerProfile::Instance().m_iCoin = 100;

  ItemDetailSubPanel* pDetail = pShop->m_pItemDetailSubPanel.Get();
  ASSERT_NE(pDetail, nullptr);
  // The index, item and offer must belong together: offer 0 is the ammunition, matching m_pAmmo.
  pDetail->SetInfo(0, pShop, m_pAmmo, pShop->m_pShopItemDataList[0]);
  // One purchase is a pick-up of 5 rounds at 10 each, so 50. The button text starts with the same
  // figure.
  EXPECT_EQ(pDetail->m_iTotalPrice, 50);
  EXPECT_EQ(pDetail->m_pTotalPriceText->text(), "50购买");
  pDetail->OnBuyOrSale();
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 50);
  EXPECT_EQ(backPack[0]->ItemType(), EItemType::Ammo556);
  EXPECT_EQ(backPack[0]->m_iCount, 5);
  // The offer's count was 1. Taking it leaves none, so the offer leaves the stock and the detail
  // panel closes.
  EXPECT_TRUE(pShop->m_pShopItemDataList.empty());
  EXPECT_FALSE(pDetail->gameObject()->activeSelf());
  const std::vector<std::string> pPops = Pops();
  // A fatal check, since the two lines below index into the list. The purchase message has to come
  // before the sold-out one.
  ASSERT_GE(pPops.size(), 2u);
  EXPECT_EQ(pPops[0], "购买成功");
  EXPECT_EQ(pPops[1], Translation::SellOut());
  // An empty stock is stored as empty text, not by removing the key.
  EXPECT_EQ(PlayerPrefs::GetString("ShopData5"), "");
}

TEST_F(ShopPanelTest, BuyingWithTooFewCoinsOrNoRoomChangesNothing) {
  ShopPanel* pShop = OpenShop(TwoOffers(), 6);
  // A single slot already taken by a rifle, whose stack limit is 1: there is neither a free slot
  // nor a stack to add to.
  StackItem::List backPack{std::make_shared<StackItem>(0, EItemType::AK47, 1, 0)};
  m_pUi->ShowSurface(EUIType::BackPackPanel, {std::any(&backPack)});
  ASSERT_NE(pShop, nullptr);
  ItemDetailSubPanel* pDetail = pShop->m_pItemDetailSubPanel.Get();
  pDetail->SetInfo(1, pShop, m_pRifle, pShop->m_pShopItemDataList[1]);

  // One coin short of the price of 300.
  PlayerProfile::Instance().m_iCoin = 299;
  pDetail->OnBuyOrSale();
  EXPECT_EQ(Pops().at(0), "金币不足");
  EXPECT_EQ(pShop->m_pShopItemDataList[1]->m_iCurrentCount, 3);

  // Coins enough but the backpack is full: no coins go.
  m_pUi->m_bPopMessageShowing = false;
  // Old messages are dropped so that index 0 below is the answer to the second attempt.
  m_pUi->m_pPopMessageQueue.clear();
  PlayerProfile::Instance().m_iCoin = 1000;
  pDetail->OnBuyOrSale();
  EXPECT_EQ(Pops().at(0), "背包空间不足");
  // Payment depends on the item finding room: coins, offer count and backpack all stay as they
  // were.
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 1000);
  EXPECT_EQ(pShop->m_pShopItemDataList[1]->m_iCurrentCount, 3);
  EXPECT_EQ(backPack.size(), 1u);
}

}  // namespace
}  // namespace torvane
