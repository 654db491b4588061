#pragma once
// The daily sign-in: one reward a calendar day over a run of consecutive
// days that starts on the day the panel is first opened. The schedule lives
// in the preferences store under "DailySign1" ... "DailySign{n}" as the
// day's short date, or "Signed" once that day was claimed. Closing the panel
// claims today's reward: coins, an item into the chosen partner's backpack,
// or a new mate in the save.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Widgets.h"
#include "ui/RewardEntry.h"
#include "ui/UIBase.h"

namespace torvane {

class DailySignPanel : public ScrollViewUIBase {
  TORVANE_COMPONENT(DailySignPanel)
  static constexpr const char* SignedValue = "Signed";

  // Makes the schedule on the first opening; hides the panel at once when
  // today is no day of it that can still be claimed.
  void InitArgs(const UIArgs& pArgs) override;
  // The sign and close buttons: hides the panel and claims today's reward.
  void OnClose() override;

  // "DailySign" + day (1 to n).
  static std::string DayKey(int32_t iDay);
  // The local date iDaysFromToday days on, as "yyyy/M/d".
  static std::string ShortDate(int32_t iDaysFromToday);

  // One entry a day, in day order (authored with the panel).
  std::vector<RewardEntry> m_pStackUnitBaseList;
  Ref<Text> m_pTitleNameText;
  Ref<Text> m_pConfirmText;

 protected:
  void Start() override;

 private:
  void Grant(const RewardEntry& pEntry);

  static const RegisterComponent<DailySignPanel, ScrollViewUIBase> s_Registration;
};

}  // namespace torvane
