/*
 * Turns a list of offers into a shop's stock and keeps that stock in PlayerPrefs between openings.
 * InitArgs decides between a new roll and the stored text; both end in m_pShopItemDataList, which
 * feeds the scroll view and which TakePurchase shrinks. The static ShowShopPanel overloads are the
 * way in: the keeper version builds offers and id, then calls the general one, which packs them in
 * the order InitArgs unpacks them.
 */
#include "menus/ShopPanel.h"

#include "platform/Diagnostics.h"

#include <any>
#include <charconv>

#include "actors/Character.h"
#include "content/CharacterInitial.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/ShopRecord.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "menus/ChoosePartnerPanel.h"
#include "menus/ItemDetailSubPanel.h"
#include "platform/EnumNames.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<ShopPanel, ScrollViewUIBase> ShopPanel::s_Registration{{
    {"m_pItemDetailSubPanel", &ShopPanel::m_pItemDetailSubPanel},
    {"m_pTitleNameText", &ShopPanel::m_pTitleNameText},
    {"m_pCoinText", &ShopPanel::m_pCoinText},
}};

namespace {

// Accepts text only if the number uses all of it, so "12x" fails. iOut may already be overwritten
// when the result is false.
bool ParseWhole(std::string_view sText, int64_t& iOut) {
  if (sText.empty()) return false;
  const char* pEnd = sText.data() + sText.size();
  const auto [pStop, eError] = std::from_chars(sText.data(), pEnd, iOut);
  return eError == std::errc() && pStop == pEnd;
}

}  // namespace

std::string ShopPanel::SaveDataKey(int32_t iShopId) { return "ShopData" + std::to_string(iShopId); }

std::string ShopPanel::RefreshTimeKey(int32_t iShopId) { return "ShopRefreshTime" + std::to_string(iShopId); }

void ShopPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  std::shared_ptr<OfferList> pOffers;
  // The pointer form of any_cast gives null on a type mismatch, so wrong arguments fall back to no
  // offers and the default id instead of throwing.
  if (!pArgs.empty())
    if (const auto* ppOffers = std::any_cast<std::shared_ptr<OfferList>>(&pArgs[0])) pOffers = *ppOffers;
  int32_t iShopId = StaticInfo::InvalidId;
  if (pArgs.size() > 1)
    if (const auto* piId = std::any_cast<int32_t>(&pArgs[1])) iShopId = *piId;
  const OfferList pNoOffers;
  const OfferList& offers = pOffers ? *pOffers : pNoOffers;

  ShopRecord::EnsureShopFactor(GameManager::Instance ? static_cast<int32_t>(GameManager::Instance->m_eTown) : 0);
  // Must be set before SaveData and LoadData, which build their key from it.
  m_iShopId = iShopId;
  const std::string sTimeKey = RefreshTimeKey(m_iShopId);
  if (GameUtility::HasPrefTimePassed(sTimeKey)) {
    // The next refresh time moves only on this branch. A roll that replaces unreadable text below
    // keeps the old time and so lasts just for what remains of the period.
    GameUtility::SetPrefTimeFromNow(sTimeKey, RefreshSeconds);
    RerollStock(offers);
    SaveData();
  } else if (!LoadData()) {
    Report(Severity::Error, "ShopPanel",
           "the stock under \"" + SaveDataKey(m_iShopId) + "\" does not read back (\"" + m_sSaveData +
               "\"); rolled again");
    RerollStock(offers);
    SaveData();
  }
  SetScrollData(m_pShopItemDataList, 1);
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(false);
  RefreshUI();
}

void ShopPanel::RefreshUI() {
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::Shop());
}

void ShopPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(true);
}

void ShopPanel::RerollStock(const OfferList& pOffers) {
  Stock pStock;
  pStock.reserve(pOffers.size());
  // Each offer is copied into its own object, so purchases lower the stock's counts and leave the
  // owner's offers as they were.
  for (const ShopItemData& offer : pOffers) pStock.push_back(std::make_shared<ShopItemData>(offer));
  // Going backwards, an erase shifts only entries already visited. The mean of two draws gathers
  // around 0.5: a rate of 0.25 survives about 12.5% of rolls, 0.5 half of them, 0.75 about 87.5%.
  for (std::size_t i = pStock.size(); i-- > 0;)
    if (pStock[i]->m_fRate < GameUtility::RandomAverage(0.0f, 1.0f, 2))
      pStock.erase(pStock.begin() + static_cast<std::ptrdiff_t>(i));
  m_pShopItemDataList = std::move(pStock);
}

std::string ShopPanel::ToStockString(const Stock& pStock) {
  std::string sText;
  for (const std::shared_ptr<ShopItemData>& pOffer : pStock) {
    // The separator goes before every entry but the first, since ParseStockString would reject the
    // empty entry after a trailing one.
    if (!sText.empty()) sText += '_';
    sText += std::to_string(static_cast<int32_t>(pOffer->m_eItemType));
    sText += '|';
    sText += std::to_string(pOffer->m_iCurrentCount);
  }
  return sText;
}

bool ShopPanel::ParseStockString(std::string_view sText, Stock& pOut) {
  Stock pStock;
  while (true) {
    // For "3|5_7|2" the first pass takes "3|5" and cuts four characters, leaving "7|2". The next
    // search finds no "_", so substr takes the rest and the loop ends after that entry.
    const std::size_t iEnd = sText.find('_');
    const std::string_view sEntry = sText.substr(0, iEnd);
    const std::size_t iBar = sEntry.find('|');
    if (iBar == std::string_view::npos) return false;
    int64_t iType = 0;
    int64_t iCount = 0;
    if (!ParseWhole(sEntry.substr(0, iBar), iType) || !ParseWhole(sEntry.substr(iBar + 1), iCount)) return false;
    // Parsed as 64-bit and checked here, so that an oversized number is refused rather than
    // changed by the narrowing casts.
    if (iType < INT32_MIN || iType > INT32_MAX || iCount < INT32_MIN || iCount > INT32_MAX) return false;
    const EItemType eType = static_cast<EItemType>(iType);
    if (eType == EItemType::None || !EnumNames<EItemType>::IsDefined(eType)) return false;
    pStock.push_back(std::make_shared<ShopItemData>(eType, 1.0f, static_cast<int32_t>(iCount), false));
    if (iEnd == std::string_view::npos) break;
    sText.remove_prefix(iEnd + 1);
  }
  // Handed over only after every entry has passed, which keeps the caller's stock whole on
  // failure.
  pOut = std::move(pStock);
  return true;
}

void ShopPanel::SaveData() { PlayerPrefs::SetString(SaveDataKey(m_iShopId), ToStockString(m_pShopItemDataList)); }

bool ShopPanel::LoadData() {
  m_sSaveData = PlayerPrefs::GetString(SaveDataKey(m_iShopId));
  // Handled before parsing, because the parser returns false for empty text and InitArgs would
  // then report an error and roll again.
  if (m_sSaveData.empty()) return true;
  return ParseStockString(m_sSaveData, m_pShopItemDataList);
}

bool ShopPanel::TakePurchase(const std::shared_ptr<ShopItemData>& pOffer) {
  if (!pOffer || pOffer->m_iMaxCount == StaticInfo::InvalidId) return false;
  // The offer object is shared, so other holders see the lower count too. From 2 it drops to 1 and
  // stays listed; from 1 it reaches 0 and is removed. Nothing is written to the preferences here.
  --pOffer->m_iCurrentCount;
  if (pOffer->m_iCurrentCount > 0) return false;
  std::erase(m_pShopItemDataList, pOffer);
  return true;
}

void ShopPanel::ShowShopPanel(std::shared_ptr<OfferList> pOffers, int32_t iShopId, bool bKeepChooser) {
  UIManager* pManager = UIManager::Instance();
  PersistManager* pPersist = PersistManager::Instance();
  if (!pManager || !pPersist) return;
  if (!bKeepChooser)
    if (ChoosePartnerPanel* pChooser = pManager->GetUIBase<ChoosePartnerPanel>(EUIType::ChoosePartnerPanel))
      pChooser->ResetData();
  if (pPersist->PlayerNotHaveMate()) {
    pManager->ShowSurface(EUIType::ShopPanel, {std::any(pOffers), std::any(iShopId)});
    pManager->ShowSurface(EUIType::BackPackPanel, {std::any(StackItem::GetSelectedPartnerBackPack())});
  } else {
    // The chooser receives the same two arguments, in the same order, as the shop does above.
    pManager->ShowSurface(EUIType::ChoosePartnerPanel, {std::any(pOffers), std::any(iShopId)});
  }
}

void ShopPanel::ShowShopPanel(Character* pKeeper, bool bKeepChooser) {
  if (!pKeeper || !pKeeper->m_pInitialData) return;
  const CharacterInitial& keeper = *pKeeper->m_pInitialData;
  // A copy owned by the shared pointer, independent of the keeper's definition; a keeper without a
  // list gets an empty one.
  auto pOffers = std::make_shared<OfferList>(keeper.m_pShopItemDataList.value_or(OfferList{}));
  // With the type as id, keepers of one type share a single stored stock and refresh time.
  ShowShopPanel(std::move(pOffers), static_cast<int32_t>(pKeeper->m_eCharacterType), bKeepChooser);
}

}  // namespace torvane
