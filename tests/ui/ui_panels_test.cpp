/*
 * Follows UI objects over time and across a change of scene: a panel with a real closing
 * animation, the pop message widget, the pooled flow texts, the sprites for magic and the test for
 * a pointer over the UI. Most of these objects hang under the UI root while shown and are kept for
 * reuse afterwards, so the tests compare both parent and identity. Time moves only through
 * Frames(), at 1/30 s each, which lets the expected positions and endings be worked out exactly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/FlowText.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

// A panel that counts its openings.
class CyclePanel : public UIBase {
  TORVANE_COMPONENT(CyclePanel)
  void InitArgs(const UIArgs& pArgs) override {
    UIBase::InitArgs(pArgs);
    // Counts initialisations, so a panel that is reused goes to 2 while a new one starts again at
    // 1.
    ++m_iOpened;
  }
  int m_iOpened = 0;

 private:
  static const RegisterComponent<CyclePanel, UIBase> s_Registration;
};
const RegisterComponent<CyclePanel, UIBase> CyclePanel::s_Registration{{}};

// The UI world with one panel template of its own (an animated one) beside
// a copy of the game's panel animator.
class UIPanelCycleTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    m_Dir = std::filesystem::temp_directory_path() / ("torvane_ui_cycle_" + std::to_string(::getpid()));
    const std::filesystem::path file = m_Dir / (AssetPathTool::GetUITypePath(EUIType::SettingPanel) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_directories(m_Dir / "UI/Animator");
    // Resources gets a new root below, so the controller named in the template has to lie under
    // that root too.
    std::filesystem::copy_file(std::filesystem::path(TORVANE_RESOURCES_DIR) / "UI/Animator/Panel.json",
                               m_Dir / "UI/Animator/Panel.json");
    // The depth of 40 and the scale of 2 are there for the layout test: the depth must not reach
    // the placed panel, the scale must.
    std::ofstream(file) << R"({ "name": "SettingPanel", "layer": "UI",
      "position": [0, 0, 40], "scale": [2, 2, 1],
      "components": [
        { "type": "RectTransform", "sizeDelta": [300, 200], "anchoredPosition": [10, 20] },
        { "type": "Animator", "controller": { "asset": "UI/Animator/Panel" } },
        { "type": "CyclePanel" } ] })";
    // Comes last, when both files are in place.
    Resources::SetRoot(m_Dir.string());
  }
  void TearDown() override {
    test::UITestWorld::TearDown();
    std::filesystem::remove_all(m_Dir);
  }
  // Finds the panel whether it is open or hidden, and gives null once it is destroyed.
  CyclePanel* Panel() const { return m_pUi->GetUIBase<CyclePanel>(EUIType::SettingPanel); }
  std::filesystem::path m_Dir;
};

TEST_F(UIPanelCycleTest, CloseHidesWhenDisableEndsAndReopeningReusesThePanel) {
  m_pUi->ShowSurface(EUIType::SettingPanel);
  CyclePanel* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  EXPECT_EQ(pPanel->m_iOpened, 1);
  // The animator needs a frame before its current state can be read.
  Frames(1);
  EXPECT_EQ(pPanel->GetAnim()->GetCurrentAnimatorStateInfo(0).shortNameHash, StaticInfo::EnableHash);

  m_pUi->CloseActiveUIBase(EUIType::SettingPanel);
  Frames(1);
  // Still closing: the panel stays until "Disable" has played.
  EXPECT_TRUE(m_pUi->UIBaseIsActive(EUIType::SettingPanel));
  EXPECT_EQ(pPanel->GetAnim()->GetCurrentAnimatorStateInfo(0).shortNameHash, StaticInfo::DisableHash);
  // Enough frames for "Disable" to end; hiding hangs on that end and not on the call to close.
  Frames(test::kClosingFrames);
  EXPECT_FALSE(m_pUi->UIBaseIsActive(EUIType::SettingPanel));
  EXPECT_FALSE(pPanel->gameObject()->activeSelf());

  m_pUi->ShowSurface(EUIType::SettingPanel);
  EXPECT_EQ(Panel(), pPanel);
  // The same object was initialised a second time, so a panel has to cope with InitArgs running
  // more than once.
  EXPECT_EQ(pPanel->m_iOpened, 2);
  EXPECT_TRUE(pPanel->gameObject()->activeSelf());
}

TEST_F(UIPanelCycleTest, APanelKeepsItsTemplateLayoutUnderTheRoot) {
  m_pUi->ShowSurface(EUIType::SettingPanel);
  CyclePanel* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  const RectTransform* pRect = pPanel->GetComponent<RectTransform>();
  EXPECT_EQ(pPanel->transform()->parent(), m_pRoot->transform());
  EXPECT_EQ(pRect->sizeDelta(), (Vector2{300, 200}));
  EXPECT_EQ(pRect->anchoredPosition(), (Vector2{10, 20}));
  // The template's depth of 40 is gone: under the root the panel lies at depth 0.
  EXPECT_FLOAT_EQ(pRect->anchoredPosition3D().z, 0.0f);
  EXPECT_EQ(pPanel->transform()->localScale(), (Vector3{2, 2, 1}));
}

TEST_F(UIPanelCycleTest, AfterASceneChangeANewPanelIsMadeUnderTheNewRoot) {
  m_pUi->ShowSurface(EUIType::SettingPanel);
  // The id is remembered and not the pointer, which would dangle once the old root is destroyed.
  const int32_t iFirst = Panel()->GetInstanceID();
  // The old scene goes with its root and everything under it.
  DestroyImmediate(m_pRoot);
  GameObject* pNewRoot = GameObject::Create("UIRoot");
  pNewRoot->AddComponent<Canvas>();
  // The manager outlives the old root, so its table still has an entry for the destroyed panel. It
  // has to notice that, find the new root and build the panel afresh.
  m_pUi->ShowSurface(EUIType::SettingPanel);
  CyclePanel* pPanel = Panel();
  ASSERT_NE(pPanel, nullptr);
  EXPECT_NE(pPanel->GetInstanceID(), iFirst);
  EXPECT_EQ(pPanel->transform()->parent(), pNewRoot->transform());
  EXPECT_EQ(pPanel->m_iOpened, 1);
}

TEST_F(UIPanelCycleTest, DisablePanelWithoutAManagerIsReported) {
  m_pUi->ShowSurface(EUIType::SettingPanel);
  // Fetched before the manager goes, because Panel() asks the manager for it.
  CyclePanel* pPanel = Panel();
  DestroyImmediate(m_pUi->gameObject());
  DiagnosticCollector reports;
  pPanel->DisablePanel();
  EXPECT_TRUE(reports.Contains("UISceneManager.Instance = null"));
  // The manager does the hiding, so without it the panel reports the problem and stays open.
  EXPECT_TRUE(pPanel->gameObject()->activeSelf());
}

// ---- Pop message ------------------------------------------------------------

class UIPopMessageTest : public test::UITestWorld {
 protected:
  const Text* Shown() const { return m_pUi->m_pPopMessageText.Get(); }
};

TEST_F(UIPopMessageTest, TheMessageIsAWidgetUnderTheRootWithItsShadow) {
  m_pUi->ShowPopMessage("金币不足");
  const Text* pText = Shown();
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->text(), "金币不足");
  // The shadow is a second text that has to be set along with the first, or the two would differ.
  EXPECT_EQ(m_pUi->m_pPopMessageShadowText->text(), "金币不足");
  EXPECT_EQ(pText->transform()->parent(), m_pRoot->transform());
  EXPECT_EQ(pText->GetComponent<RectTransform>()->anchoredPosition3D(), (Vector3{0, -150, 0}));
  EXPECT_TRUE(pText->IsShown());
}

// One case: show a message for fSeconds, run iFrames at fTimeScale, then compare with bShown. For
// 2 s the cases take 59 and 61 frames, leaving out the 60th, where rounding would decide.
struct PopCase {
  const char* sName;
  float fSeconds;
  int iFrames;
  float fTimeScale;
  bool bShown;
};

class UIPopMessageTimeTest : public UIPopMessageTest, public testing::WithParamInterface<PopCase> {};

TEST_P(UIPopMessageTimeTest, AnExpiredMessageMovesUnderTheManagerAndIsNotShown) {
  const PopCase& c = GetParam();
  m_pUi->ShowPopMessage("tip", c.fSeconds, false);
  Time::SetTimeScale(c.fTimeScale);
  Frames(c.iFrames);
  // Restored before the checks, since a failing ASSERT returns at once and would leave the clock
  // changed.
  Time::SetTimeScale(1.0f);
  const Text* pText = Shown();
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(pText->IsShown(), c.bShown);
  EXPECT_EQ(m_pUi->m_bPopMessageShowing, c.bShown);
  // An expired message is parked under the manager, which takes it out of the root's widgets
  // without destroying it.
  EXPECT_EQ(pText->transform()->parent(), (c.bShown ? m_pRoot : m_pUi->gameObject())->transform());
  // The object is kept for the next message.
  m_pUi->ShowPopMessage("next", 1.0f, false);
  // Checked only for an expired message: while one is still on screen, "next" is not forced and
  // just joins the queue.
  if (!c.bShown) {
    EXPECT_EQ(Shown(), pText);
    EXPECT_TRUE(pText->IsShown());
  }
}

// 1/30 s a frame: 2 seconds are 60 frames.
INSTANTIATE_TEST_SUITE_P(Table, UIPopMessageTimeTest,
                         testing::Values(PopCase{"TwoSecondsNotYetOver", 2.0f, 59, 1.0f, true},
                                         PopCase{"TwoSecondsOver", 2.0f, 61, 1.0f, false},
                                         PopCase{"ShortOneOver", 0.1f, 4, 1.0f, false},
                                         PopCase{"ClockStandsStill", 0.1f, 90, 0.0f, true}),
                         [](const testing::TestParamInfo<PopCase>& info) { return std::string(info.param.sName); });

// ---- Flow texts -------------------------------------------------------------

class UIFlowTextTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    FlowText::m_fRandom = 0.0f;
    // A last hit this far in the past makes the first hit of a test count as one after a pause.
    FlowText::m_fBeHitTime = -10.0f;
  }
  // The flow texts on screen, newest last.
  std::vector<FlowText*> OnScreen() const {
    std::vector<FlowText*> out;
    // Texts that have gone back to the pool are inactive, so the active check leaves them out.
    for (Transform* t : m_pRoot->transform()->children())
      if (FlowText* p = t->gameObject()->GetComponent<FlowText>(); p && t->gameObject()->activeSelf()) out.push_back(p);
    return out;
  }
};

TEST_F(UIFlowTextTest, ATextRisesAndGoesBackToItsPool) {
  m_pUi->ShowFlowText("+5", 10.0f, 20.0f, 0.5f);
  std::vector<FlowText*> shown = OnScreen();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->m_pText->text(), "+5");
  EXPECT_EQ(shown[0]->transform()->localPosition(), (Vector3{10, 20, 0}));
  Frames(3);
  // The text rises 80 units a second: three frames add 3 * 80 / 30 = 8, from 20 to 28.
  EXPECT_NEAR(shown[0]->transform()->localPosition().y, 20.0f + 3 * 80.0f / 30.0f, 0.01f);
  // With the three before, 23 frames are about 0.77 s, past the text's half second.
  Frames(20);
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(m_pUi->m_pFlowTextPool.IdleCount(), 1u);
  m_pUi->ShowFlowText("again", 0, 0, 0.5f);
  // Still one text made in all, so the second showing took the idle one from the pool.
  EXPECT_EQ(m_pUi->m_pFlowTextPool.MadeCount(), 1u);
}

TEST_F(UIFlowTextTest, ANewRootDropsTheIdleTextsOfTheOldScene) {
  m_pUi->ShowFlowText("+5", 0, 0, 0.1f);
  Frames(10);
  ASSERT_EQ(m_pUi->m_pFlowTextPool.IdleCount(), 1u);
  DestroyImmediate(m_pRoot);
  GameObject::Create("UIRoot")->AddComponent<Canvas>();
  // Looking up the root is enough to notice the change and empty the pool; no new text has to be
  // shown.
  m_pUi->GetUIRoot();
  EXPECT_EQ(m_pUi->m_pFlowTextPool.IdleCount(), 0u);
}

struct HitCase {
  const char* sName;
  std::vector<float> pGaps;  // seconds before each hit
  float fSpread;             // of the last hit
  // The height around which the hit is placed: 50 for a first hit, 40 within a series.
  float fBase;
};

class UIBeHitTest : public UIFlowTextTest, public testing::WithParamInterface<HitCase> {};

TEST_P(UIBeHitTest, QuickHitsSpreadOutAndAPauseStartsOver) {
  const HitCase& c = GetParam();
  for (float fGap : c.pGaps) {
    // Adding 0.5 rounds to the nearest frame, so a gap of 0.1 s gives 3 frames even if the product
    // comes out just below 3.
    Frames(static_cast<int>(fGap * 30.0f + 0.5f));
    m_pUi->ShowBeHitFlowText(12.9f);
  }
  EXPECT_FLOAT_EQ(FlowText::m_fRandom, c.fSpread);
  const FlowText* pLast = OnScreen().back();
  // 12.9 is cut to 12, not rounded to 13.
  EXPECT_EQ(pLast->m_pText->text(), "12");
  const Vector3 p = pLast->transform()->localPosition();
  // The offset is random, so only its bound can be checked; with a spread of 0 the text must sit
  // exactly at x = 0 and y = fBase.
  EXPECT_LE(std::abs(p.x), c.fSpread);
  EXPECT_LE(std::abs(p.y - c.fBase), c.fSpread);
}

// The spread goes 0, 30, 40, 50, 60 over quick hits and then stays at 60, so four hits end at 50
// and seven at 60. A gap of 1.2 s sets it back to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, UIBeHitTest,
    testing::Values(HitCase{"FirstHit", {0.1f}, 0, 50}, HitCase{"SecondWithinASecond", {0.1f, 0.5f}, 30, 40},
                    HitCase{"SeriesGrowsByTen", {0.1f, 0.2f, 0.2f, 0.2f}, 50, 40},
                    HitCase{"SpreadStopsAtSixty", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 60, 40},
                    HitCase{"PauseStartsOver", {0.1f, 0.1f, 0.1f, 1.2f}, 0, 50}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.sName); });

// ---- Skill sprites ----------------------------------------------------------

struct SpriteCase {
  const char* sName;
  std::vector<std::string> pSprites;
  EMagic eMagic;
  const char* sFound;  // empty: none
};

class UIMagicSpriteTest : public test::UITestWorld, public testing::WithParamInterface<SpriteCase> {};

TEST_P(UIMagicSpriteTest, TheFirstMatchingSpriteIsFound) {
  const SpriteCase& c = GetParam();
  // Sprites already in the list could match first, so the case starts from an empty one.
  m_pUi->m_pMagicSpriteList.clear();
  for (const std::string& s : c.pSprites) m_pUi->m_pMagicSpriteList.push_back(std::make_shared<const Sprite>(s));
  const SpriteHandle pFound = m_pUi->GetMagicSprite(c.eMagic);
  // Turns a null handle into an empty name, so one comparison serves found and not found alike.
  EXPECT_EQ(pFound ? pFound->name() : std::string(), c.sFound);
}

// The order of the list decides, not the closeness of the match: SummonZombie takes "Summon" when
// that stands first, and its own name when that does. Jet does not summon, so a lone "Summon"
// gives it nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, UIMagicSpriteTest,
    testing::Values(SpriteCase{"ExactName", {"Jet", "HealCircle"}, EMagic::HealCircle, "HealCircle"},
                    SpriteCase{"SummonBeforeTheOwnName", {"Summon", "SummonZombie"}, EMagic::SummonZombie, "Summon"},
                    SpriteCase{"OwnNameBeforeSummon", {"SummonZombie", "Summon"}, EMagic::SummonZombie, "SummonZombie"},
                    SpriteCase{"SummonItself", {"Summon"}, EMagic::Summon, "Summon"},
                    SpriteCase{"SummonOnlyForSummoning", {"Summon"}, EMagic::Jet, ""},
                    SpriteCase{"NoSprites", {}, EMagic::Jet, ""}),
    [](const testing::TestParamInfo<SpriteCase>& info) { return std::string(info.param.sName); });

// ---- Pointer over the UI ----------------------------------------------------

TEST_F(UIPopMessageTest, BlockUIIsTrueOverAWidgetOnTheUILayerOnly) {
  GameObject* pWidget = GameObject::Create("Blocker");
  pWidget->transform()->SetParent(m_pRoot->transform(), false);
  pWidget->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
  pWidget->AddComponent<Image>();
  Input::SetMousePosition({960, 540, 0});
  // The pointer is over the widget here as well; only the layer differs from the check that
  // follows.
  pWidget->SetLayer(0);
  EXPECT_FALSE(m_pUi->BlockUI());
  pWidget->SetLayer(LayerMask::NameToLayer("UI"));
  EXPECT_TRUE(m_pUi->BlockUI());
  // Moves the pointer off the widget while its layer stays "UI", so the position has to matter
  // too.
  Input::SetMousePosition({10, 10, 0});
  EXPECT_FALSE(m_pUi->BlockUI());
}

}  // namespace
}  // namespace torvane
