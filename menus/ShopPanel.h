#pragma once
// A shop: the offers of its owner (the lobby's list, or a shop-keeper's) as
// a stock that is rolled again once its refresh time has passed, each offer
// surviving the roll with a chance that grows with its rate. The stock is
// kept in the preferences store per shop id, under "ShopData" + id as
// "{type}|{count}" entries joined by "_" (a count of -9999 is unlimited),
// with the time of the next roll under "ShopRefreshTime" + id.
//
// A stored stock that does not read back (the store was damaged or edited)
// is reported on stderr and replaced by a fresh roll, which is stored.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ShopItemData.h"
#include "core/StaticInfo.h"
#include "platform/ui/Widgets.h"
#include "ui/UIBase.h"

namespace torvane {

class Character;
class ItemDetailSubPanel;

class ShopPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(ShopPanel)
  using OfferList = std::vector<ShopItemData>;
  using Stock = std::vector<std::shared_ptr<ShopItemData>>;

  // A rolled stock stands this long before the next opening rolls again.
  static constexpr double RefreshSeconds = 140.0;

  // args[0] the owner's offers (shared_ptr<OfferList>), args[1] the shop id
  // (int32_t; -9999, the lobby's shop, when missing).
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  void DisablePanel() override;

  // The stock from the offers: from the last to the first, an offer whose
  // rate is below the mean of two uniform draws in 0..1 is dropped.
  void RerollStock(const OfferList& pOffers);
  // Writes the stock string of m_iShopId.
  void SaveData();
  // Reads the stock string of m_iShopId: empty leaves the stock as it is;
  // false (stock unchanged) when the text does not read as a stock.
  bool LoadData();
  // A purchase of the offer: one fewer left of a limited offer, which leaves
  // the stock at 0; true when it sold out.
  bool TakePurchase(const std::shared_ptr<ShopItemData>& pOffer);

  static std::string SaveDataKey(int32_t iShopId);
  static std::string RefreshTimeKey(int32_t iShopId);
  static std::string ToStockString(const Stock& pStock);
  // Offers of rate 1 with the stored count as maximum and no draw; false
  // (out untouched) for an entry that is not two whole numbers joined by "|"
  // or whose type is no item.
  static bool ParseStockString(std::string_view sText, Stock& pOut);

  // Opens the shop with the chosen partner's backpack beside it, or the
  // partner chooser first when the player has mates; unless bKeepChooser,
  // pending returns of the chooser are forgotten first.
  static void ShowShopPanel(std::shared_ptr<OfferList> pOffers, int32_t iShopId, bool bKeepChooser);
  // The shop of a shop-keeper: its definition's offers, its type as id.
  static void ShowShopPanel(Character* pKeeper, bool bKeepChooser);

  Stock m_pShopItemDataList;
  Ref<ItemDetailSubPanel> m_pItemDetailSubPanel;
  Ref<Text> m_pTitleNameText;
  Ref<Text> m_pCoinText;
  int32_t m_iShopId = StaticInfo::InvalidId;
  // The stock string last read.
  std::string m_sSaveData;

 private:
  static const RegisterComponent<ShopPanel, ScrollViewUIBase> s_Registration;
};

}  // namespace torvane
