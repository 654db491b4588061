/*
 * Lists the recipes open to the player and makes one of them from the selected partner's backpack.
 * ShowWorkTablePanel passes the owner's recipes as the first argument to the table or to the
 * partner chooser, and InitArgs unpacks them and builds the rows. OnMake serves two purposes:
 * RebuildRecipeList calls it as a check to mark each row, and a real make runs the same check
 * before it plans, takes, rolls and adds. A finished make refreshes the rows, since the materials
 * have changed, and then saves.
 */
#include "menus/WorkTablePanel.h"

#include <algorithm>
#include <any>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "content/EquipItem.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "menus/BackPackPanel.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<WorkTablePanel, ScrollViewUIBase> WorkTablePanel::s_Registration{{
    {"m_pItemDetailSubPanel", &WorkTablePanel::m_pItemDetailSubPanel},
    {"m_pTitleNameText", &WorkTablePanel::m_pTitleNameText},
    {"m_pCoinText", &WorkTablePanel::m_pCoinText},
}};

namespace {

// Takes one occurrence of the type out of the list; false when it has none.
bool TakeOne(std::vector<EItemType>& need, EItemType eType) {
  // The list may name a type several times, once per unit needed: taking A from {A, A, B} leaves
  // {A, B}.
  const auto found = std::find(need.begin(), need.end(), eType);
  if (found == need.end()) return false;
  need.erase(found);
  return true;
}

bool Holds(const std::vector<EItemType>& need, EItemType eType) {
  return std::find(need.begin(), need.end(), eType) != need.end();
}

// Returns a copy that the caller can use up. A recipe without a formula gives an empty list, and
// so counts as makeable whenever there is a backpack.
std::vector<EItemType> MaterialsOf(const ItemInitial& recipe) {
  return recipe.m_pFormulaItemTypeList.value_or(std::vector<EItemType>{});
}

EItemType SubTypeOf(const StackItem& slot) {
  return slot.m_pItemInitial ? slot.m_pItemInitial->m_eSubType : EItemType::None;
}

}  // namespace

void WorkTablePanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::Workbench());
}

void WorkTablePanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  // Cleared first so that the recipes of an earlier owner do not remain when no list is passed.
  // The cast matches only the exact shared_ptr type that ShowWorkTablePanel stores and yields null
  // for anything else.
  m_pOwnerItemTypeList.reset();
  if (!pArgs.empty())
    if (const auto* ppTypes = std::any_cast<std::shared_ptr<ItemTypeList>>(&pArgs[0])) m_pOwnerItemTypeList = *ppTypes;
  RebuildRecipeList();
  SetScrollData(m_pWorkTableItemTypeList, 1);
  // The lobby panel hidden here is brought back by DisablePanel.
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(false);
  RefreshUI();
}

void WorkTablePanel::RefreshUI() {
  RebuildRecipeList();
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
}

void WorkTablePanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(true);
}

void WorkTablePanel::RebuildRecipeList() {
  m_pWorkTableItemTypeList.clear();
  if (m_pOwnerItemTypeList)
    for (EItemType eType : *m_pOwnerItemTypeList) m_pWorkTableItemTypeList.emplace_back(eType, false);
  if (PersistManager* pPersist = PersistManager::Instance())
    for (EItemType eType : pPersist->m_pFormulaPersistList) m_pWorkTableItemTypeList.emplace_back(eType, false);
  // The check writes its answer straight into the row through the reference, and a type without a
  // definition comes out as not makeable.
  for (WorkTableEntry& entry : m_pWorkTableItemTypeList)
    OnMake(true, GameUtility::TryGetItemInitial(entry.m_eItemType), entry.m_bCanMake);
  // Each makeable one goes to the front in turn, so they end up first in
  // reverse order of their former places.
  for (std::size_t i = 0; i < m_pWorkTableItemTypeList.size(); ++i) {
    if (!m_pWorkTableItemTypeList[i].m_bCanMake) continue;
    // A copy is needed because the erase destroys the original. Moving an entry to the front
    // shifts only those before it, so the scan misses none: with B and C makeable, A B C D becomes
    // B A C D, then C B A D.
    const WorkTableEntry entry = m_pWorkTableItemTypeList[i];
    m_pWorkTableItemTypeList.erase(m_pWorkTableItemTypeList.begin() + static_cast<std::ptrdiff_t>(i));
    m_pWorkTableItemTypeList.insert(m_pWorkTableItemTypeList.begin(), entry);
  }
}

void WorkTablePanel::OnMake(bool bCheckOnly, const ItemInitial* pRecipe, bool& bCanMake) {
  bCanMake = false;
  StackItem::List* pBackPack = StackItem::GetSelectedPartnerBackPack();
  // A recipe without a definition, or no backpack to make from: nothing.
  if (!pRecipe || !pBackPack) return;
  StackItem::List& backPack = *pBackPack;

  std::vector<EItemType> need = MaterialsOf(*pRecipe);
  for (const std::shared_ptr<StackItem>& pSlot : backPack) {
    if (!pSlot || pSlot->ItemType() == EItemType::None) continue;
    const EItemType eSub = SubTypeOf(*pSlot);
    for (int32_t iUnit = 0; iUnit < pSlot->m_iCount && !need.empty(); ++iUnit) {
      TakeOne(need, pSlot->ItemType());
      if (eSub != EItemType::None) TakeOne(need, eSub);
    }
  }
  bCanMake = need.empty();
  // RebuildRecipeList relies on this return: past it the backpack changes, and the RefreshUI at
  // the end would call back into the rebuild.
  if (bCheckOnly) return;

  UIManager* pManager = UIManager::Instance();
  if (!bCanMake) {
    std::string sNames;
    // What is left in need is what is missing, so a material short by two is named twice. A type
    // without a definition falls back to its enum name.
    for (EItemType eType : need) {
      if (!sNames.empty()) sNames += "、";
      const ItemInitial* pMaterial = GameUtility::TryGetItemInitial(eType);
      sNames += pMaterial ? pMaterial->m_sName : std::string(EnumNames<EItemType>::Name(eType));
    }
    if (pManager) pManager->ShowPopMessage(Format(Translation::Lack(), sNames), 2.0f, true);
    if (ItemDetailSubPanel* pDetail = m_pItemDetailSubPanel.Get()) pDetail->gameObject()->SetActive(false);
    return;
  }

  // Which units go, from the last slot to the first. Planned before anything
  // is taken, so that a worn bag that may not come off stops the make with
  // every material still in place.
  struct Take {
    // Holding the slot by shared_ptr keeps it alive should the backpack's list change while the
    // plan is carried out.
    std::shared_ptr<StackItem> pSlot;
    int32_t iUnits = 0;
  };
  std::vector<Take> plan;
  need = MaterialsOf(*pRecipe);
  // The index is compared before it is decremented, so the body sees size - 1 down to 0 and an
  // unsigned index does no harm.
  for (std::size_t i = backPack.size(); i-- > 0 && !need.empty();) {
    const std::shared_ptr<StackItem>& pSlot = backPack[i];
    if (!pSlot || pSlot->ItemType() == EItemType::None) continue;
    const EItemType eSub = SubTypeOf(*pSlot);
    int32_t iUnits = 0;
    while (iUnits < pSlot->m_iCount &&
           (Holds(need, pSlot->ItemType()) || (eSub != EItemType::None && Holds(need, eSub)))) {
      // Each planned unit strikes off one material, by its own type first and by its subtype
      // otherwise. A stack of 5 whose type is needed twice more gives 2 units.
      if (!TakeOne(need, pSlot->ItemType())) TakeOne(need, eSub);
      ++iUnits;
    }
    if (iUnits > 0) plan.push_back({pSlot, iUnits});
  }
  // The whole plan is checked before the first unit is taken; a return from here leaves the
  // backpack's contents untouched.
  for (const Take& take : plan) {
    if (!take.pSlot->m_bEquip || BagItem::DecreaseSpaceCheck(backPack, take.pSlot) != -1) continue;
    BackPackPanel::ShowWarnningCell(backPack, take.pSlot);
    if (pManager) pManager->ShowPopMessage(Translation::ThereAreItemsInTheBackpackGrid());
    return;
  }
  for (const Take& take : plan) {
    // The bag's space is withdrawn while the slot still counts as worn. The flag is then cleared
    // even if part of the stack remains.
    if (take.pSlot->m_bEquip) BagItem::DecreaseSpace(backPack, take.pSlot);
    take.pSlot->m_bEquip = false;
    take.pSlot->m_iCount -= take.iUnits;
    if (take.pSlot->m_iCount <= 0) take.pSlot->ItemType(EItemType::None);
  }

  // The materials are already gone, so a failed roll costs them. At a rate of 30, a roll of 29
  // fails and 30 succeeds.
  if (Random::Range(0, 100) < static_cast<int>(pRecipe->m_byMakeFailureRate)) {
    if (pManager) pManager->ShowPopMessage(Translation::CraftingFailedMaterialDisappeared());
  } else {
    if (pManager) pManager->ShowPopMessage(Translation::MadeSuccessfully());
    const std::shared_ptr<StackItem> pMade =
        StackItem::AddToBackPack(backPack, pRecipe->m_eItemType, 1, pRecipe->m_iEndure);
    if (!pMade) {
      if (pManager) pManager->ShowPopMessage(Translation::InsufficientSpaceForBackpack());
    } else if (StackItem::IsBetterThanEquipped(backPack, pMade, true)) {
      StackItem::ToggleEquip(pMade, backPack, pMade->GetOwnerRole());
    }
  }
  if (pManager) pManager->RefreshUIBase(EUIType::BackPackPanel);
  // This rebuilds the rows, and bCanMake may refer into one of them, so it must not be touched
  // from here on.
  RefreshUI();
  if (PersistManager* pPersist = PersistManager::Instance()) pPersist->SaveAll();
}

void WorkTablePanel::ShowWorkTablePanel(std::shared_ptr<ItemTypeList> pOwnerTypes, bool bKeepChooser) {
  UIManager* pManager = UIManager::Instance();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pManager || !pPersist) return;
  if (!bKeepChooser)
    if (ChoosePartnerPanel* pChooser = pManager->GetUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel))
      pChooser->ResetData();
  // With mates only the chooser opens, and it is handed the recipes; otherwise the table and the
  // backpack open at once.
  if (pPersist->PlayerNotHaveMate()) {
    pManager->ShowSurface(EUIType::WorkTablePanel, {std::any(pOwnerTypes)});
    pManager->ShowSurface(EUIType::BackPackPanel, {std::any(StackItem::GetSelectedPartnerBackPack())});
  } else {
    pManager->ShowSurface(EUIType::ChoosePartnerPanel, {std::any(pOwnerTypes)});
  }
}

void WorkTablePanel::ShowWorkTablePanel(Character* pOwner, bool bKeepChooser) {
  std::shared_ptr<ItemTypeList> pTypes;
  // The definition's list is copied, so the panel does not share it. Without one the pointer stays
  // null and only the learned recipes are listed.
  if (pOwner && pOwner->m_pInitialData && pOwner->m_pInitialData->m_pWorkTableItemTypeList)
    pTypes = std::make_shared<ItemTypeList>(*pOwner->m_pInitialData->m_pWorkTableItemTypeList);
  ShowWorkTablePanel(std::move(pTypes), bKeepChooser);
}

}  // namespace torvane
