#pragma once
// The work table: the recipes of the table's owner and those the player has
// learned, makeable ones first, and the making itself, which takes the
// materials out of the chosen partner's backpack and, unless the recipe's
// failure roll hits, adds the made item to it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "menus/WorkTableEntry.h"
#include "platform/ui/Widgets.h"
#include "ui/UIBase.h"

namespace torvane {

class Character;
class ItemDetailSubPanel;
class ItemInitial;

class WorkTablePanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(WorkTablePanel)
  using ItemTypeList = std::vector<EItemType>;

  // args[0] the owner's recipes (shared_ptr<ItemTypeList>), else none.
  void InitArgs(const UIArgs& pArgs) override;
  void RefreshUI() override;
  void DisablePanel() override;

  // The rows again: the owner's recipes, then the learned ones, each marked
  // makeable or not; the makeable ones are moved to the front.
  void RebuildRecipeList();
  // With bCheckOnly, only whether the backpack holds the materials. Else
  // makes the recipe: says what is missing, or takes the materials (a worn
  // bag among them stops the make while its slots hold items), rolls the
  // failure rate and adds the made item.
  void OnMake(bool bCheckOnly, const ItemInitial* pRecipe, bool& bCanMake);

  // Opens the table with the chosen partner's backpack beside it, or the
  // partner chooser first when the player has mates; unless bKeepChooser,
  // pending returns of the chooser are forgotten first.
  static void ShowWorkTablePanel(std::shared_ptr<ItemTypeList> pOwnerTypes, bool bKeepChooser);
  // The table of a character: its definition's recipes; none without one.
  static void ShowWorkTablePanel(Character* pOwner, bool bKeepChooser);

  std::vector<WorkTableEntry> m_pWorkTableItemTypeList;
  Ref<ItemDetailSubPanel> m_pItemDetailSubPanel;
  Ref<Text> m_pCoinText;
  Ref<Text> m_pTitleNameText;
  std::shared_ptr<ItemTypeList> m_pOwnerItemTypeList;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<WorkTablePanel, ScrollViewUIBase> s_Registration;
};

}  // namespace torvane
