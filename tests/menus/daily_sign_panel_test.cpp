/*
 * Checks the daily sign-in rewards against a clock the tests set themselves. Opening the panel
 * writes one date per reward into PlayerPrefs, closing it pays the reward whose date is today and
 * overwrites that date with "Signed". Later openings read those strings back, so the tests depend
 * on the order of setting the day, opening and closing.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/PersistManager.h"
#include "core/PlayerProfile.h"
#include "menus/DailySignPanel.h"
#include "menus/Lobby.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "support/EngineFixture.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class DailySignPanelTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    // A leap year, two days before March, so that a three-day schedule crosses both the leap day
    // and the end of the month.
    SetDay(2024, 2, 28);
    GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    GameObject::Create("PersistManager")->AddComponent<PersistManager>();
    GameObject::Create("Lobby")->AddComponent<Lobby>();
    PlayerProfile::Instance().m_iCoin = 0;
    Frames(1);
  }
  void TearDown() override {
    WallClock::ResetNow();
    test::UITestWorld::TearDown();
  }

  static void SetDay(int iYear, int iMonth, int iDay) {
    // The result is dereferenced unchecked, so callers must pass a real date. The lambda keeps its
    // own copy of the ticks, which stops the clock until the next SetDay or ResetNow.
    const int64_t iTicks = *WallClock::TicksFromDate(iYear, iMonth, iDay, 13, 30);
    WallClock::SetNowForTests([iTicks] { return iTicks; });
  }

  DailySignPanel* Open() {
    m_pUi->ShowSurface(EUIType::DailySignPanel);
    // Fetched without asking for an active panel, since the panel may be hidden after an opening
    // with nothing to claim. Rewards of 100, 200 and 300 are filled in only when the list is
    // empty.
    DailySignPanel* pPanel = m_pUi->GetUIBase<DailySignPanel>(EUIType::DailySignPanel);
    if (pPanel && pPanel->m_pStackUnitBaseList.empty())
      for (int i = 1; i <= 3; ++i) pPanel->m_pStackUnitBaseList.emplace_back(100 * i);
    return pPanel;
  }
};

TEST_F(DailySignPanelTest, ShortDatesCrossMonthsAndLeapDays) {
  EXPECT_EQ(DailySignPanel::ShortDate(0), "2024/2/28");
  EXPECT_EQ(DailySignPanel::ShortDate(1), "2024/2/29");
  EXPECT_EQ(DailySignPanel::ShortDate(2), "2024/3/1");
  SetDay(2023, 12, 31);
  EXPECT_EQ(DailySignPanel::ShortDate(1), "2024/1/1");
  SetDay(1, 1, 1);
  // Year, month and day are written without leading zeros, even for year 1.
  EXPECT_EQ(DailySignPanel::ShortDate(0), "1/1/1");
}

TEST_F(DailySignPanelTest, FirstOpeningMakesTheScheduleAndClosingClaimsTodayOnce) {
  DailySignPanel* pPanel = Open();
  ASSERT_NE(pPanel, nullptr);
  // The list came after this opening's schedule check: open again with it.
  m_pUi->HideSurface(EUIType::DailySignPanel);
  m_pUi->ShowSurface(EUIType::DailySignPanel);
  EXPECT_EQ(PlayerPrefs::GetString("DailySign1"), "2024/2/28");
  EXPECT_EQ(PlayerPrefs::GetString("DailySign3"), "2024/3/1");
  ASSERT_TRUE(m_pUi->UIBaseIsActive(EUIType::DailySignPanel));

  pPanel->OnClose();
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 100);
  EXPECT_EQ(PlayerPrefs::GetString("DailySign1"), "Signed");
  Frames(test::kClosingFrames);
  // Today is already signed, so this opening does not leave the panel active.
  m_pUi->ShowSurface(EUIType::DailySignPanel);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::DailySignPanel));

  // Two days on: day 3 is claimable, day 2 never is.
  SetDay(2024, 3, 1);
  m_pUi->ShowSurface(EUIType::DailySignPanel);
  ASSERT_TRUE(m_pUi->UIBaseIsActive(EUIType::DailySignPanel));
  pPanel->OnClose();
  // 100 from day 1 plus 300 from day 3; the 200 of the missed day is not paid and its date stays
  // in place.
  EXPECT_EQ(PlayerProfile::Instance().m_iCoin, 400);
  EXPECT_EQ(PlayerPrefs::GetString("DailySign2"), "2024/2/29");
}

}  // namespace
}  // namespace torvane
