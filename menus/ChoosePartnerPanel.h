#pragma once
// The partner chooser. It keeps the pending return to the panel that sent
// the player to choose a partner (storage, shop or work table): choosing a
// partner binds the return with that panel's arguments captured, and an
// item-list panel that closes runs the first return that is bound.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/ItemEnums.h"
#include "core/ActionCall.h"
#include "ui/UIBase.h"

namespace torvane {

class ShopItemData;

class ChoosePartnerPanel : public UIBase {
 public:
  using ShopItemDataList = std::vector<ShopItemData>;
  using ItemTypeList = std::vector<EItemType>;

  const char* TypeName() const override { return "ChoosePartnerPanel"; }

  // Forgets every pending return; the three panels call it when they are
  // opened the ordinary way.
  void ResetData();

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
