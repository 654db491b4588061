/*
 * Fills the hero and tavern lists from a vector that the opener passes by pointer. InitArgs
 * unpacks the pointer, gives the list to the scroller, hides the lobby and refreshes; DisablePanel
 * brings the lobby back. For heroes, entries are raised to the owned grade before rows are drawn,
 * and GetCellView then binds a recycled HeroRow to an entry by index. Rows and panels keep raw
 * pointers into the caller's vector, so it must outlive them and not grow meanwhile.
 */
#include "menus/HeroPanel.h"

#include <algorithm>

#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<HeroPanel, ScrollViewUIBase> HeroPanel::s_Registration{{
    {"m_pTitleNameText", &HeroPanel::m_pTitleNameText},
    {"m_pCoinText", &HeroPanel::m_pCoinText},
}};
const RegisterComponent<TavernPanel, ScrollViewUIBase> TavernPanel::s_Registration{{
    {"m_pTitleNameText", &TavernPanel::m_pTitleNameText},
    {"m_pCoinText", &TavernPanel::m_pCoinText},
}};

const RegisterComponent<HeroRow, IndexGradeActiveCharacterRowView> HeroRow::s_Registration{{
    {"m_pNameText", &HeroRow::m_pNameText},
    {"m_pPriceText", &HeroRow::m_pPriceText},
    {"m_pCoinGo", &HeroRow::m_pCoinGo},
}};

namespace {

// The pointer form of any_cast returns null on a type mismatch instead of throwing. The argument
// must hold exactly T*; a pointer to a const list would give null and show an empty panel.
template <class T>
T* ListArg(const UIArgs& pArgs) {
  if (pArgs.empty()) return nullptr;
  T* const* ppList = std::any_cast<T*>(&pArgs[0]);
  return ppList ? *ppList : nullptr;
}

void ShowLobby(bool bShow) {
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(bShow);
}

}  // namespace

// ---- Heroes -----------------------------------------------------------------------

void HeroRow::SetActiveCoinGo(bool bActive) {
  // The cached flag starts as true, so the coin object has to start out shown in the row template.
  if (m_bActiveCoinGo == bActive) return;
  m_bActiveCoinGo = bActive;
  if (m_pCoinGo) m_pCoinGo->SetActive(bActive);
}

void HeroRow::SetInfo(int32_t iIndex, const HeroData* pEntry, HeroPanel* pPanel) {
  m_iDataIndex = iIndex;
  m_pHeroData = pEntry;
  m_pHeroPanel = pPanel;
  SetActiveGO(true);
  m_pCharacterInitial = pEntry ? GameUtility::TryGetCharacterInitial(pEntry->m_eCharacterType) : nullptr;
  if (!pEntry || !m_pCharacterInitial) return;
  SetGrade(m_pCharacterInitial->m_eGrade);
  if (m_eCharacterType != pEntry->m_eCharacterType) {
    m_eCharacterType = pEntry->m_eCharacterType;
    if (m_pNameText) m_pNameText->SetText(m_pCharacterInitial->m_sName);
  }
  const PersistManager* pPersist = PersistManager::Instance();
  // Ownership is an exact type match. An upgraded hero is still found because UpgradeGrades has
  // already moved the entry to the owned grade.
  const bool bOwned = pPersist && std::find(pPersist->m_pHeroPersistList.begin(), pPersist->m_pHeroPersistList.end(),
                                            pEntry->m_eCharacterType) != pPersist->m_pHeroPersistList.end();
  std::string sPrice;
  if (bOwned) {
    SetActiveCoinGo(false);
    // Safe to dereference here, since bOwned is true only with a persist manager.
    sPrice = pPersist->GetSelectedHero() == pEntry->m_eCharacterType ? Translation::Selected() : std::string();
  } else {
    SetActiveCoinGo(true);
    sPrice = pEntry->m_eBaseType == EBaseType::AD ? std::string() : std::to_string(m_pCharacterInitial->m_iPrice);
  }
  if (m_pPriceText) m_pPriceText->SetText(sPrice);
  SetIconImageInfo();
}

CellView* HeroPanel::GetCellView(Scroller* pScroller, int32_t iDataIndex, int32_t /*iCellIndex*/) {
  // A missing scroller or a template of another kind ends in a null row; an index outside the list
  // returns the recycled row unbound.
  auto* pRow = dynamic_cast<HeroRow*>(pScroller ? pScroller->GetCellView(m_pCellTemplate.Get()) : nullptr);
  if (!pRow || !m_pHeroDataList || iDataIndex < 0 || iDataIndex >= static_cast<int32_t>(m_pHeroDataList->size()))
    return pRow;
  pRow->SetInfo(iDataIndex, &(*m_pHeroDataList)[static_cast<std::size_t>(iDataIndex)], this);
  return pRow;
}

void HeroPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::Hero());
}

void HeroPanel::UpgradeGrades() {
  const PersistManager* pPersist = PersistManager::Instance();
  if (!pPersist || !m_pHeroDataList) return;
  // Writes into the caller's list, so the raised types remain there after the panel closes.
  for (HeroData& entry : *m_pHeroDataList)
    entry.m_eCharacterType = pPersist->FindMaxGradeCharacterType(entry.m_eCharacterType);
}

void HeroPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  m_pHeroDataList = ListArg<std::vector<HeroData>>(pArgs);
  UpgradeGrades();
  // Static, so the empty list outlives this call. As both arms of the conditional are lvalues, it
  // yields a reference and copies no vector.
  static const std::vector<HeroData> s_None;
  SetScrollData(m_pHeroDataList ? *m_pHeroDataList : s_None, 1);
  ShowLobby(false);
  RefreshUI();
}

void HeroPanel::RefreshUI() {
  // Repeated on every refresh so that a hero acquired while the panel is open shows its new grade.
  UpgradeGrades();
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
  ReloadKeepingPosition();
}

void HeroPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  ShowLobby(true);
}

// ---- Tavern -----------------------------------------------------------------------

void TavernPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::PetText());
}

void TavernPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  m_pTavernDataList = ListArg<std::vector<TavernData>>(pArgs);
  static const std::vector<TavernData> s_None;
  SetScrollData(m_pTavernDataList ? *m_pTavernDataList : s_None, 1);
  ShowLobby(false);
  RefreshUI();
}

// Updates the coin text alone; unlike the hero panel's refresh it does not reload the rows.
void TavernPanel::RefreshUI() {
  if (m_pCoinText) m_pCoinText->SetText(std::to_string(PlayerProfile::Instance().m_iCoin));
}

void TavernPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  ShowLobby(true);
}

}  // namespace torvane
