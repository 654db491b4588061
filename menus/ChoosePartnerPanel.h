#pragma once
// The partner chooser. It keeps the pending return to the panel that sent
// the player to choose a partner (storage, shop or work table): choosing a
// partner binds the return with that panel's arguments captured, and an
// item-list panel that closes runs the first return that is bound.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/ItemEnums.h"
#include "content/StackItem.h"
#include "core/ActionCall.h"
#include "core/StaticInfo.h"
#include "ui/UIBase.h"

namespace torvane {

class ShopItemData;

class ChoosePartnerPanel : public UIBase {
  TORVANE_COMPONENT(ChoosePartnerPanel)
  using ShopItemDataList = std::vector<ShopItemData>;
  using ItemTypeList = std::vector<EItemType>;

  // Forgets every pending return; the three panels call it when they are
  // opened the ordinary way.
  void ResetData();

  // args[0] the list of the panel to come: the storage (StackItem::List*),
  // the shop's offers (shared_ptr<ShopItemDataList>) or the work table's
  // recipes (shared_ptr<ItemTypeList>); args[1] (optional) the shop's id.
  void InitArgs(const UIArgs& pArgs) override;
  // Hides the chooser and shows the HUD, the lobby and the minimap again.
  void DisablePanel() override;
  // A partner's row was chosen: binds the return to the panel to come with
  // its arguments, opens that panel and the partner's backpack beside it.
  // A partner without a backpack (dead, or no role) is refused.
  void ChoosePartner(int32_t iId);

  // The list of the panel to come; at most one is set.
  StackItem::List* m_pDepositoryPersistList = nullptr;
  std::shared_ptr<ShopItemDataList> m_pShopItemDataList;
  std::shared_ptr<ItemTypeList> m_pWorkTableItemTypeList;
  // The shop's owner id, passed on to it.
  int32_t m_iId = StaticInfo::InvalidId;

  // Id of the partner chosen last.
  static inline int32_t m_iSelectedId = 0;

  // Back to the storage (its flag), the shop (offers, owner id, flag) and the
  // work table (item types, flag). The lists are shared with the return, so
  // it sees them as they are when it runs.
  ActionCall1<bool> m_pBackToDepositoryPanelActionParam;
  ActionCall3<std::shared_ptr<ShopItemDataList>, int32_t, bool> m_pBackToShopPanelActionParam;
  ActionCall2<std::shared_ptr<ItemTypeList>, bool> m_pBackToWorkTablePanelActionParam;

 private:
  static const RegisterComponent<ChoosePartnerPanel, UIBase> s_Registration;
};

}  // namespace torvane
