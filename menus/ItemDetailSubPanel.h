#pragma once
// The detail view of one item that every trade and inventory panel embeds
// (each its own, as m_pItemDetailSubPanel): the item's name, a count slider
// with the price of that count, and the actions that fit where the player
// is: buy in the shop, sell, deposit into and take out of the storage or a
// partner's backpack, destroy, equip or take off, and make at the work table.
//
// The SetInfo that opened it sets its mode: shop (a shop and its offer),
// container (a list panel and its entry) or make (the work table). Every
// action that would take a worn bag out of its backpack first asks the bag
// check and refuses, with the warning cells, while the bag's slots hold
// items.
//
// Until the UI toolkit is in, texts and the slider are plain state.

#include <cstdint>
#include <memory>
#include <string>

#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class ItemInitial;
class ShopItemData;
class ShopPanel;
class StackItemContainer;
class WorkTablePanel;

class ItemDetailSubPanel : public Component {
  TORVANE_COMPONENT(ItemDetailSubPanel)

  // Container mode, from a cell: the slider runs to the entry's count.
  void SetInfo(int32_t iIndex, StackItemContainer* pContainer, const std::shared_ptr<StackItem>& pEntry);
  // Shop mode, from a shop row.
  void SetInfo(int32_t iIndex, ShopPanel* pShop, const ItemInitial* pInitial, const std::shared_ptr<ShopItemData>& pOffer);
  // Make mode, from a work-table row.
  void SetInfo(int32_t iIndex, WorkTablePanel* pTable, const ItemInitial* pRecipe);

  // Name and price of the definition; null hides the sub-panel.
  void BindItem(int32_t iIndex, const ItemInitial* pInitial);
  // The slider moved: the price of its count in the current mode.
  void RefreshPrice(float fValue);
  void OnAdd();
  void OnSubtract();

  void OnBuyOrSale();
  void OnSell();
  void OnThrow();
  void OnDeposit();
  void OnTake();
  void OnEquip();
  void OnMake();

  // The container's list; null without a container.
  StackItem::List* GetStackItemList() const;
  // The slider's count, cut to a whole number.
  int32_t SliderCount() const { return static_cast<int32_t>(m_fBuyCountSliderValue); }
  void SetSliderValue(float fValue);

  int32_t m_iDataIndex = -1;
  const ItemInitial* m_pItemInitial = nullptr;
  EItemType m_eItemType = EItemType::None;

  // Modes.
  Ref<ShopPanel> m_pShopPanel;
  std::shared_ptr<ShopItemData> m_pShopItemData;
  Ref<StackItemContainer> m_pOwnerContainer;
  std::shared_ptr<StackItem> m_pStackItem;
  Ref<WorkTablePanel> m_pWorkTablePanel;
  int32_t m_iTotalPrice = 0;

  // What it shows.
  std::string m_sNameText;
  std::string m_sTotalPriceText;
  std::string m_sBuyOrSaleCountText;
  // The equip button's caption: "装备" or "卸下" by the entry's worn flag.
  std::string m_pEquipText;
  float m_fBuyCountSliderValue = 1.0f;
  float m_fBuyCountSliderMin = 1.0f;
  float m_fBuyCountSliderMax = 1.0f;
  bool m_bActiveBuyOrSaleCountGo = false;

 private:
  static const RegisterComponent<ItemDetailSubPanel> s_Registration;
};

}  // namespace torvane
