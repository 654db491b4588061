/*
 * Shows the daily reward list and pays out the entry whose stored date equals today's. InitArgs
 * writes one date per reward into PlayerPrefs when the schedule is absent, and hides the panel
 * again when no key holds today. OnClose searches the same keys, hands the matching entry to Grant
 * and overwrites its date with SignedValue, so a second close finds nothing to pay. Dates are
 * compared as text, so writing and comparing must both go through ShortDate.
 */
#include "menus/DailySignPanel.h"

#include "actors/CharacterPersist.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "core/Translation.h"
#include "platform/PlayerPrefs.h"
#include "platform/WallClock.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<DailySignPanel, ScrollViewUIBase> DailySignPanel::s_Registration{{
    {"m_pTitleNameText", &DailySignPanel::m_pTitleNameText},
    {"m_pConfirmText", &DailySignPanel::m_pConfirmText},
}};

namespace {

// Civil date of a day count from 0001-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t iDays, int& iYear, int& iMonth, int& iDay) {
  // Shifted to an era count from 0000-03-01 so that leap days come last.
  const int64_t z = iDays + 306;
  // An era is 400 years, or 146097 days. Day 0 gives z = 306, era 0, yoe 0, doy 306 and mp 10, so
  // iDay is 306 - 306 + 1 = 1, iMonth is 10 - 9 = 1 and iYear is 0 + 1 = 1. Division cuts toward
  // zero, so z must not be negative.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  iDay = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  iMonth = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  iYear = static_cast<int>(yoe + era * 400 + (iMonth <= 2 ? 1 : 0));
}

}  // namespace

void DailySignPanel::Start() {
  if (m_pTitleNameText) m_pTitleNameText->SetText(Translation::DailyRewards());
  if (m_pConfirmText) m_pConfirmText->SetText(Translation::SignText());
}

std::string DailySignPanel::DayKey(int32_t iDay) { return "DailySign" + std::to_string(iDay); }

std::string DailySignPanel::ShortDate(int32_t iDaysFromToday) {
  constexpr int64_t kTicksPerDay = WallClock::TicksPerSecond * 86400;
  int iYear = 0;
  int iMonth = 0;
  int iDay = 0;
  // CivilFromDays needs a day number from 0001-01-01, so NowTicks has to count from that date.
  CivilFromDays(WallClock::NowTicks() / kTicksPerDay + iDaysFromToday, iYear, iMonth, iDay);
  return std::to_string(iYear) + "/" + std::to_string(iMonth) + "/" + std::to_string(iDay);
}

void DailySignPanel::InitArgs(const UIArgs& pArgs) {
  ScrollViewUIBase::InitArgs(pArgs);
  const int32_t iDays = static_cast<int32_t>(m_pStackUnitBaseList.size());
  UIManager* pManager = UIManager::Instance();
  // The last key stands for the whole schedule because the loop writes it last. A longer reward
  // list leaves that key empty and starts the schedule over from today.
  if (iDays > 0 && PlayerPrefs::GetString(DayKey(iDays)).empty())
    for (int32_t i = 1; i <= iDays; ++i) PlayerPrefs::SetString(DayKey(i), ShortDate(i - 1));
  const std::string sToday = ShortDate(0);
  bool bClaimable = false;
  for (int32_t i = 1; i <= iDays && !bClaimable; ++i) bClaimable = PlayerPrefs::GetString(DayKey(i)) == sToday;
  if (!bClaimable) {
    if (pManager) pManager->HideSurface(EUIType::DailySignPanel);
    return;
  }
  SetScrollData(m_pStackUnitBaseList, 7);
  if (pManager) pManager->ActiveLobbyPanel(false);
}

void DailySignPanel::OnClose() {
  ScrollViewUIBase::OnClose();
  if (UIManager* pManager = UIManager::Instance()) pManager->ActiveLobbyPanel(true);
  // Read again here, so a panel left open past midnight claims the new day's entry.
  const std::string sToday = ShortDate(0);
  for (std::size_t a = 0; a < m_pStackUnitBaseList.size(); ++a) {
    const std::string sKey = DayKey(static_cast<int32_t>(a) + 1);
    // Passes over signed days as well as missed ones, whose dates no longer match.
    if (PlayerPrefs::GetString(sKey) != sToday) continue;
    Grant(m_pStackUnitBaseList[a]);
    PlayerPrefs::SetString(sKey, SignedValue);
    if (PersistManager* pPersist = PersistManager::Instance()) pPersist->WriteToPlayerPrefs(false);
  }
}

void DailySignPanel::Grant(const RewardEntry& pEntry) {
  switch (pEntry.m_eBaseType) {
    case EBaseType::Coin: {
      PlayerProfile& profile = PlayerProfile::Instance();
      profile.SetCoin(profile.m_iCoin + pEntry.m_iCount);
      break;
    }
    case EBaseType::Item: {
      StackItem::List* pList = StackItem::GetSelectedPartnerBackPack();
      const ItemInitial* pInitial = pEntry.GetItemInitial();
      if (!pList || !pInitial) break;
      const std::shared_ptr<StackItem> pStack =
          StackItem::AddToBackPack(*pList, pEntry.GetItemType(), pEntry.m_iCount, pInitial->m_iEndure);
      if (pStack && StackItem::IsBetterThanEquipped(*pList, pStack, true)) pStack->m_bEquip = true;
      break;
    }
    case EBaseType::Character: {
      PersistManager* pPersist = PersistManager::Instance();
      if (!pPersist) break;
      // The mate joins with a newly generated id, an empty backpack and no team.
      pPersist->m_pCharacterPersistList.push_back(
          std::make_shared<CharacterPersist>(pPersist->GeneratorMateId(), pEntry.GetCharacterType(), StackItem::List{},
                                             ETeam::None, std::vector<ECharacterType>{}, 1.0f, 0));
      break;
    }
    default: break;
  }
}

}  // namespace torvane
