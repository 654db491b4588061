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
// Its texts, the count slider and the count group are widgets of the panel
// template it sits in; the action buttons call the handlers below by name.

#include <cstdint>
#include <memory>
#include <string>

#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"
#include "ui/ListCellViews.h"

namespace torvane {

class ItemInitial;
class ShopItemData;
class ShopPanel;
class StackItemContainer;
class WorkTablePanel;

class ItemDetailSubPanel : public IndexGradeItemCellView {
  TORVANE_COMPONENT(ItemDetailSubPanel)

  // No row shown yet: the first tap on any row opens the sub-panel.
  ItemDetailSubPanel() { m_iDataIndex = -1; }

  // Container mode, from a cell: the slider runs to the entry's count.
  void SetInfo(int32_t iIndex, StackItemContainer* pContainer, const std::shared_ptr<StackItem>& pEntry);
  // Shop mode, from a shop row.
  void SetInfo(int32_t iIndex, ShopPanel* pShop, const ItemInitial* pInitial,
               const std::shared_ptr<ShopItemData>& pOffer);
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
  // The slider's value; 1 without a slider.
  float SliderValue() const { return m_pBuyCountSlider ? m_pBuyCountSlider->value() : 1.0f; }
  // The slider's count, cut to a whole number.
  int32_t SliderCount() const { return static_cast<int32_t>(SliderValue()); }
  // Clamped to the slider's range (its least value when the range is empty).
  void SetSliderValue(float fValue);

  // Modes.
  Ref<ShopPanel> m_pShopPanel;
  std::shared_ptr<ShopItemData> m_pShopItemData;
  Ref<StackItemContainer> m_pOwnerContainer;
  std::shared_ptr<StackItem> m_pStackItem;
  Ref<WorkTablePanel> m_pWorkTablePanel;
  int32_t m_iTotalPrice = 0;

  // Widgets (template).
  Ref<Text> m_pNameText;
  Ref<Text> m_pTotalPriceText;
  Ref<Text> m_pBuyOrSaleCountText;
  // The equip button's caption: "装备" or "卸下" by the entry's worn flag.
  Ref<Text> m_pEquipText;
  // The count slider, from 1 to the count the mode allows.
  Ref<Slider> m_pBuyCountSlider;
  Ref<GameObject> m_pBuyOrSaleCountGo;

 private:
  // The slider's range and value, without telling its listeners.
  void SetSliderRange(float fMax, float fValue);

  static const RegisterComponent<ItemDetailSubPanel, IndexGradeItemCellView> s_Registration;
  static const RegisterUIEvents<ItemDetailSubPanel> s_UIEvents;
};

}  // namespace torvane
