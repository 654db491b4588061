/*
 * Keeps shop prices in PlayerPrefs: one factor per town, and for each traded item a rate with a
 * time until which it holds. EnsureShopFactor must have run for a town before its rates are read.
 * GetItemRate combines the factor with the held rate or the town's own sale rate, and RecordTrade
 * moves both and hides open item details. IsItemTradable stands apart and consults the current
 * match's dealer.
 */
#include "core/ShopRecord.h"

#include <algorithm>
#include <optional>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "menus/BackPackPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "menus/ShopPanel.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "story/Town.h"
#include "ui/UIManager.h"

namespace torvane {
namespace {

// The sale rate of the item in the town's definition, when it has one.
std::optional<float> TownSaleRate(int32_t iTown, int32_t iItem) {
  const RecordPtr<TownInitial>* pTown = StaticInfo::Instance().m_pTownInitialData.Find(static_cast<ETown>(iTown));
  if (!pTown || !*pTown) return std::nullopt;
  const float* pRate = (*pTown)->m_pSaleRateDict.Find(static_cast<EItemType>(iItem));
  if (!pRate) return std::nullopt;
  return *pRate;
}

}  // namespace

std::string ShopRecord::FactorKey(int32_t iTown) { return "P" + std::to_string(iTown); }

// The underscore keeps the numbers apart: town 1 with item 23 gives R1_23 and town 12 with item 3
// gives R12_3, where both would otherwise be R123.
std::string ShopRecord::RateKey(int32_t iTown, int32_t iItem) {
  return "R" + std::to_string(iTown) + "_" + std::to_string(iItem);
}

std::string ShopRecord::HoldKey(int32_t iTown, int32_t iItem) {
  return "T" + std::to_string(iTown) + "_" + std::to_string(iItem);
}

void ShopRecord::EnsureShopFactor(int32_t iTown) {
  const std::string sKey = FactorKey(iTown);
  // A stored factor is kept, so the random draw is made once for a town and not on each visit.
  if (PlayerPrefs::HasKey(sKey) || m_pCreatedFactorSet.contains(iTown)) return;
  m_pCreatedFactorSet.insert(iTown);
  PlayerPrefs::SetFloat(sKey, Random::Range(MinShopFactor, MaxShopFactor));
}

// Gives 0 for a town without a stored factor, which makes every GetItemRate result for that town 0
// as well.
float ShopRecord::GetShopFactor(int32_t iTown) { return PlayerPrefs::GetFloat(FactorKey(iTown), 0.0f); }

float ShopRecord::GetItemRate(int32_t iTown, int32_t iItem) {
  const float fFactor = GetShopFactor(iTown);
  // A held rate counts until its time passes; a stored 0 means no rate was recorded. After that
  // the town's sale rate applies, or the bare factor when the town defines none.
  if (!GameUtility::HasPrefTimePassed(HoldKey(iTown, iItem))) {
    const float fRate = PlayerPrefs::GetFloat(RateKey(iTown, iItem), 0.0f);
    if (fRate != 0.0f) return fRate * fFactor;
  }
  if (const std::optional<float> fSaleRate = TownSaleRate(iTown, iItem)) return *fSaleRate * fFactor;
  return fFactor;
}

void ShopRecord::AdjustShopFactor(int32_t iTown, int32_t iCount) {
  const float fFactor = GetShopFactor(iTown) + static_cast<float>(iCount) * RatePerItem;
  PlayerPrefs::SetFloat(FactorKey(iTown), std::clamp(fFactor, MinShopFactor, MaxShopFactor));
}

void ShopRecord::RecordTrade(int32_t iTown, int32_t iItem, int32_t iCount) {
  // Read before AdjustShopFactor runs, so the rate builds on the factor from before this trade. A
  // positive count raises both values and a negative one lowers them.
  const float fRate = GetItemRate(iTown, iItem) + static_cast<float>(iCount) * RatePerItem;
  PlayerPrefs::SetFloat(RateKey(iTown, iItem), std::clamp(fRate, MinItemRate, MaxItemRate));
  // Each trade starts the hold time anew, so steady trading keeps the recorded rate in force.
  GameUtility::SetPrefTimeFromNow(HoldKey(iTown, iItem), RateHoldSeconds);
  AdjustShopFactor(iTown, iCount);
  // The details shown were of the old prices and counts.
  UIManager* pUi = UIManager::Instance();
  if (!pUi) return;
  const auto Hide = [](const Ref<ItemDetailSubPanel>& pDetail) {
    if (ItemDetailSubPanel* p = pDetail.Get()) p->gameObject()->SetActive(false);
  };
  if (ShopPanel* pShop = pUi->GetActiveUIBase<ShopPanel>(EUIType::ShopPanel)) Hide(pShop->m_pItemDetailSubPanel);
  for (EUIType eType : {EUIType::BackPackPanel, EUIType::PartnerBackPackPanel})
    if (BackPackPanel* pPanel = pUi->GetActiveUIBase<BackPackPanel>(eType)) Hide(pPanel->m_pItemDetailSubPanel);
}

// Refuses only cargo, and only while the match has a FoodDealer with initial data who does not
// offer it. A dealer with no offer list refuses all cargo.
bool ShopRecord::IsItemTradable(int32_t iItem) {
  const Match* pMatch = Match::Instance;
  if (!pMatch) return true;
  const Character* pDealer = pMatch->FindSpecialCharacter(ESpecialCharacter::FoodDealer);
  if (!pDealer || !pDealer->m_pInitialData) return true;
  const EItemType eItem = static_cast<EItemType>(iItem);
  const ItemInitial* pItem = GameUtility::TryGetItemInitial(eItem);
  if (!pItem || !GameUtility::HasRootItemType(pItem->m_iRootItemType, ERootItemType::Cargo)) return true;
  const auto& pShopList = pDealer->m_pInitialData->m_pShopItemDataList;
  if (!pShopList) return false;
  return std::any_of(pShopList->begin(), pShopList->end(),
                     [eItem](const ShopItemData& offer) { return offer.m_eItemType == eItem; });
}

}  // namespace torvane
