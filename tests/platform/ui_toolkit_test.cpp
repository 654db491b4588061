/*
 * Builds small widget trees on a 1920 by 1080 canvas, feeds them pointer events and checks what
 * the widgets report. Events mostly enter through the EventSystem, which finds the target under
 * the point and passes the press, drags, release and click on to it. A table of cases covers which
 * target gets a press, and single tests cover toggles, sliders, text, dropdowns and scrolling. The
 * list tests use a delegate that supplies rows on request and count how many views are made, kept
 * or filled again. Widgets are centred on their parent, so expected positions follow from the
 * canvas centre and the widget sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// Records the pointer calls it gets, in order.
class RecordingSelectable : public Selectable {
  // The press and release handlers call Selectable first and then record, while the drag and click
  // handlers just record.
  TORVANE_COMPONENT(RecordingSelectable)
  void OnPointerDown(const PointerEventData& d) override {
    Selectable::OnPointerDown(d);
    m_pCalls.push_back("down");
  }
  // Records the horizontal movement since the previous event, not since the press. Moving from 960
  // to 970 and then to 1000 gives "drag 10" and "drag 30".
  void OnDrag(const PointerEventData& d) override { m_pCalls.push_back("drag " + std::to_string(int(d.delta.x))); }
  void OnPointerUp(const PointerEventData& d) override {
    Selectable::OnPointerUp(d);
    m_pCalls.push_back("up");
  }
  void OnPointerClick(const PointerEventData&) override { m_pCalls.push_back("click"); }
  std::vector<std::string> m_pCalls;

 private:
  static const RegisterComponent<RecordingSelectable, Selectable> s_Registration;
};
const RegisterComponent<RecordingSelectable, Selectable> RecordingSelectable::s_Registration{{}};

// Answers a button bound by name.
class ClickReceiver : public Component {
  // The table in s_UIEvents ties the string "OnPick" to the method. A button stores that string
  // and an argument, with no compiled link to this class.
  TORVANE_COMPONENT(ClickReceiver)
  void OnPick(int32_t i) { m_pPicked.push_back(i); }
  std::vector<int32_t> m_pPicked;

 private:
  static const RegisterComponent<ClickReceiver> s_Registration;
  static const RegisterUIEvents<ClickReceiver> s_UIEvents;
};
const RegisterComponent<ClickReceiver> ClickReceiver::s_Registration{{}};
const RegisterUIEvents<ClickReceiver> ClickReceiver::s_UIEvents{{{"OnPick", &ClickReceiver::OnPick}}};

// Sets up the canvas, its raycaster and the event system that the tests below share. Widgets made
// without a parent go directly under the canvas, where a later one lies above an earlier one.
class UIToolkitTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // Runs before the first object is created, as the objects below belong to the engine that the
    // base fixture sets up.
    test::EngineTest::SetUp();
    m_pCanvasObject = GameObject::Create("Canvas");
    m_pCanvas = m_pCanvasObject->AddComponent<Canvas>();
    m_pCanvas->SetSize({1920, 1080});
    m_pCanvasObject->AddComponent<GraphicRaycaster>();
    m_pEvents = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }

  // A widget of the size at the centre of its parent.
  GameObject* Widget(const char* sName, Vector2 vSize, GameObject* pParent = nullptr) {
    // A null parent stands for the canvas. The RectTransform is added here, so callers can fetch
    // it but should not add another.
    GameObject* pObject = GameObject::Create(sName);
    pObject->transform()->SetParent((pParent ? pParent : m_pCanvasObject)->transform(), false);
    pObject->AddComponent<RectTransform>()->SetSizeDelta(vSize);
    return pObject;
  }
  // The button covers x 860 to 1060 and y 500 to 580, and the pointer cases are chosen around
  // these edges. Its listener counts clicks in m_iClicks.
  Button* CentreButton() {
    GameObject* pObject = Widget("Button", {200, 80});
    pObject->AddComponent<Image>();
    auto* pButton = pObject->AddComponent<Button>();
    pButton->onClick.AddListener([this] { ++m_iClicks; });
    return pButton;
  }

  GameObject* m_pCanvasObject = nullptr;
  Canvas* m_pCanvas = nullptr;
  EventSystem* m_pEvents = nullptr;
  int m_iClicks = 0;
};

struct PointerCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* sName;
  // Changes the world after the centre button is made.
  std::function<void(UIToolkitTest&, Button*)> fnSetUp;
  // Must not be empty. A single point serves as both press and release, and with three points the
  // middle one is a move.
  std::vector<Vector2> pPath;  // down at the first point, moves, up at the last
  int32_t iPointerId;
  int iClicks;
};

// The cases are plain lambdas outside the fixture, so Widget and the canvas, which are protected
// in the base, are made public here for them.
class UIPointerTest : public UIToolkitTest, public ::testing::WithParamInterface<PointerCase> {
 public:
  using UIToolkitTest::Widget;
  Canvas* canvas() { return m_pCanvas; }
};

TEST_P(UIPointerTest, PressReachesTheTopmostTarget) {
  const PointerCase& c = GetParam();
  Button* pButton = CentreButton();
  // Cases that need no change pass nullptr, and calling an empty std::function would throw.
  if (c.fnSetUp) c.fnSetUp(*this, pButton);
  m_pEvents->PointerDown(c.pPath.front(), c.iPointerId);
  // Written as i + 1 < size() so that nothing is subtracted from an unsigned size. With one or two
  // points the loop does not run.
  for (std::size_t i = 1; i + 1 < c.pPath.size(); ++i) m_pEvents->PointerMove(c.pPath[i], c.iPointerId);
  m_pEvents->PointerUp(c.pPath.back(), c.iPointerId);
  EXPECT_EQ(m_iClicks, c.iClicks);
}

const Vector2 kCentre{960, 540};

// The point (1060, 580) is the button's exact corner and still counts, while x 1061 is one unit
// outside. A release at (200, 200) gives no click, but leaving the button and coming back before
// the release does.
INSTANTIATE_TEST_SUITE_P(
    Table, UIPointerTest,
    ::testing::Values(
        PointerCase{"AtTheCentre", nullptr, {kCentre}, 0, 1}, PointerCase{"OnTheEdge", nullptr, {{1060, 580}}, 0, 1},
        PointerCase{"JustOutside", nullptr, {{1061, 540}}, 0, 0}, PointerCase{"FarOutside", nullptr, {{10, 10}}, 0, 0},
        PointerCase{"AnotherPointer", nullptr, {kCentre}, 1, 0},
        PointerCase{"UpElsewhere", nullptr, {kCentre, {200, 200}, {200, 200}}, 0, 0},
        PointerCase{"DraggedAndBack", nullptr, {kCentre, {300, 300}, kCentre}, 0, 1},
        PointerCase{"CoverThatIsNoTarget",
                    [](UIToolkitTest& t, Button*) {
                      // The cast is valid because the test body passes itself, which is a
                      // UIPointerTest.
                      auto& p = static_cast<UIPointerTest&>(t);
                      // The cover is larger than the button and lies above it, but as it is no
                      // raycast target the press goes through.
                      p.Widget("Cover", {400, 400})->AddComponent<Image>()->SetRaycastTarget(false);
                    },
                    {kCentre},
                    0,
                    1},
        PointerCase{"CoverThatIsATarget",
                    [](UIToolkitTest& t, Button*) {
                      // An Image without any click handler is enough to keep the press from the
                      // button underneath.
                      static_cast<UIPointerTest&>(t).Widget("Cover", {400, 400})->AddComponent<Image>();
                    },
                    {kCentre},
                    0,
                    0},
        PointerCase{"TargetBelowTheButton",
                    [](UIToolkitTest& t, Button* pButton) {
                      GameObject* pBack = static_cast<UIPointerTest&>(t).Widget("Back", {400, 400});
                      pBack->AddComponent<Image>();
                      // Being made after the button, the panel would lie above it. Moving it to
                      // the front of the sibling list puts it underneath.
                      pBack->transform()->SetAsFirstSibling();
                      (void)pButton;
                    },
                    {kCentre},
                    0,
                    1},
        PointerCase{
            "LabelChildOfTheButton",
            [](UIToolkitTest& t, Button* pButton) {
              // The label sits over the middle of the button, yet a press there must still count
              // as a click on its parent.
              static_cast<UIPointerTest&>(t).Widget("Label", {50, 20}, pButton->gameObject())->AddComponent<Text>();
            },
            {kCentre},
            0,
            1},
        PointerCase{"NotInteractable",
                    [](UIToolkitTest&, Button* pButton) { pButton->SetInteractable(false); },
                    {kCentre},
                    0,
                    0},
        PointerCase{"Hidden",
                    [](UIToolkitTest&, Button* pButton) { pButton->gameObject()->SetActive(false); },
                    {kCentre},
                    0,
                    0},
        PointerCase{"DisabledCanvas",
                    [](UIToolkitTest& t, Button*) { static_cast<UIPointerTest&>(t).canvas()->SetEnabled(false); },
                    {kCentre},
                    0,
                    0},
        PointerCase{"CanvasScaledTwice",
                    [](UIToolkitTest& t, Button*) {
                      Canvas* pCanvas = static_cast<UIPointerTest&>(t).canvas();
                      // A scale of 2 with a size of 960 by 540 covers the same 1920 by 1080
                      // pixels. The button's right edge moves to 960 + 200 = 1160, so 1150 hits,
                      // though unscaled it would miss.
                      pCanvas->SetScaleFactor(2.0f);
                      pCanvas->SetSize({960, 540});
                    },
                    // 100 canvas units right of the centre are 200 pixels.
                    {{1150, 540}},
                    0,
                    1},
        PointerCase{"TurnedAQuarter",
                    [](UIToolkitTest&, Button* pButton) {
                      // The turned button reaches up to 540 + 100 = 640, so 630 hits. Without the
                      // turn its edge would be at 580.
                      pButton->transform()->SetLocalEulerAngles({0, 0, 90});
                    },
                    // Now 80 wide and 200 high.
                    {{960, 630}},
                    0,
                    1},
        PointerCase{"TurnedAQuarterOutside",
                    [](UIToolkitTest&, Button* pButton) {
                      // The right edge is now at 960 + 40 = 1000, so 1050 misses, though it would
                      // hit the button before the turn.
                      pButton->transform()->SetLocalEulerAngles({0, 0, 90});
                    },
                    {{1050, 540}},
                    0,
                    0}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.sName); });

TEST_F(UIToolkitTest, DownDragsAndUpReachASelectableInOrder) {
  GameObject* pObject = Widget("Pad", {400, 400});
  pObject->AddComponent<Image>();
  auto* pPad = pObject->AddComponent<RecordingSelectable>();
  m_pEvents->PointerDown(kCentre);
  m_pEvents->PointerMove({970, 540});
  m_pEvents->PointerMove({1000, 540});
  // The release is at the last drag point, so no further drag is recorded. The click comes after
  // "up", and having dragged 40 units inside the pad does not cancel it.
  m_pEvents->PointerUp({1000, 540});
  EXPECT_EQ(pPad->m_pCalls, (std::vector<std::string>{"down", "drag 10", "drag 30", "up", "click"}));
}

TEST_F(UIToolkitTest, ProgramInputIsRoutedEachFrame) {
  CentreButton();
  Input::SetMousePosition({960, 540, 0});
  // One frame sees the button held and the next sees it released. The test makes no direct call to
  // the event system, so the click has to come from the per-frame routing.
  Input::SetMouseButton(0, true);
  Frames(1);
  Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(m_iClicks, 1);
}

TEST_F(UIToolkitTest, AButtonCallsTheHandlerItNamesWithItsArgument) {
  Button* pButton = CentreButton();
  auto* pReceiver = GameObject::Create("Panel")->AddComponent<ClickReceiver>();
  // The target is the object, not the component. The handler is found on it by the name given
  // next.
  pButton->m_pOnClickTarget = pReceiver->gameObject();
  pButton->m_sOnClick = "OnPick";
  pButton->m_iOnClickArgument = 7;
  m_pEvents->Click(kCentre);
  EXPECT_EQ(pReceiver->m_pPicked, (std::vector<int32_t>{7}));
  // The handler bound by name and the listener added in code both run for the same click.
  EXPECT_EQ(m_iClicks, 1);
}

TEST_F(UIToolkitTest, WidgetsAreShownOnlyActiveUnderAnEnabledCanvas) {
  auto* pText = Widget("Label", {10, 10})->AddComponent<Text>();
  // Active but without a canvas above it, so it does not count as shown.
  auto* pLoose = GameObject::Create("Loose")->AddComponent<Text>();
  EXPECT_TRUE(pText->IsShown());
  EXPECT_FALSE(pLoose->IsShown());
  m_pCanvas->SetEnabled(false);
  EXPECT_FALSE(pText->IsShown());
  // Enabled again first, so that the inactive object is the one remaining reason for the label to
  // be hidden.
  m_pCanvas->SetEnabled(true);
  pText->gameObject()->SetActive(false);
  EXPECT_FALSE(pText->IsShown());
}

TEST_F(UIToolkitTest, ToggleGroupKeepsOneOn) {
  auto* pGroup = Widget("Group", {10, 10})->AddComponent<ToggleGroup>();
  auto* pA = Widget("A", {10, 10})->AddComponent<Toggle>();
  auto* pB = Widget("B", {10, 10})->AddComponent<Toggle>();
  // Both toggles join before either is switched on, so that switching B on makes the group switch
  // A off.
  pA->SetGroup(pGroup);
  pB->SetGroup(pGroup);
  pA->SetIsOn(true);
  pB->SetIsOn(true);
  EXPECT_FALSE(pA->isOn());
  // The on toggle of a group that needs one on stays on when clicked.
  pB->OnPointerClick(m_pEvents->pointer());
  EXPECT_TRUE(pB->isOn());
}

// The slider covers x 760 to 1160. A press at 860 is a quarter of the way, or 2.5 on a range of 0
// to 10, and 1160 is the full 10. The release at the same point changes nothing, so two values are
// heard.
TEST_F(UIToolkitTest, SliderTakesTheValueUnderThePointer) {
  GameObject* pObject = Widget("Slider", {400, 40});
  pObject->AddComponent<Image>();
  auto* pFill = Widget("Fill", {400, 40}, pObject)->AddComponent<Image>();
  pFill->SetRaycastTarget(false);
  auto* pSlider = pObject->AddComponent<Slider>();
  pSlider->m_fMinValue = 0;
  pSlider->m_fMaxValue = 10;
  pSlider->m_bWholeNumbers = true;
  pSlider->m_pFillImage = pFill;
  std::vector<float> heard;
  pSlider->onValueChanged.AddListener([&](float f) { heard.push_back(f); });
  m_pEvents->PointerDown({860, 540});   // a quarter from the left
  m_pEvents->PointerMove({1160, 540});  // past the right end
  m_pEvents->PointerUp({1160, 540});
  EXPECT_EQ(heard, (std::vector<float>{3, 10}));  // whole numbers: 2.5 rounds up
  EXPECT_FLOAT_EQ(pFill->fillAmount(), 1.0f);
}

// The text has four characters, each counted as one font size wide, so 4 * 20 = 80. Counting its
// eight UTF-8 bytes would give 160.
TEST_F(UIToolkitTest, TextWidthAndFieldLimitCountCharacters) {
  auto* pText = Widget("Label", {10, 10})->AddComponent<Text>();
  pText->SetFontSize(20);
  pText->SetText("金币x2");
  EXPECT_FLOAT_EQ(pText->preferredWidth(), 80.0f);
  auto* pField = Widget("Field", {10, 10})->AddComponent<InputField>();
  // Set before the text, as SetText is what applies the limit. Three characters here take nine
  // bytes, so a limit counted in bytes would keep just one.
  pField->m_iCharacterLimit = 3;
  pField->m_pTextComponent = pText;
  pField->SetText("名字很长");
  EXPECT_EQ(pField->text(), "名字很");
  EXPECT_EQ(pText->text(), "名字很");
}

TEST_F(UIToolkitTest, DropdownCaptionFollowsTheClampedChoice) {
  auto* pCaption = Widget("Caption", {10, 10})->AddComponent<Text>();
  auto* pDropdown = Widget("Dropdown", {10, 10})->AddComponent<Dropdown>();
  // Linked before the options are added, so that adding them already shows the first one. This
  // does not notify the listener.
  pDropdown->m_pCaptionText = pCaption;
  pDropdown->AddOptions({"中文", "English"});
  std::vector<int32_t> heard;
  pDropdown->onValueChanged.AddListener([&](int32_t i) { heard.push_back(i); });
  EXPECT_EQ(pCaption->text(), "中文");
  // Two options allow indices 0 and 1, so 5 becomes 1 and is announced as 1. Setting 1 afterwards
  // changes nothing and is not announced again.
  pDropdown->SetValue(5);
  pDropdown->SetValue(1);
  EXPECT_EQ(pDropdown->value(), 1);
  EXPECT_EQ(pCaption->text(), "English");
  EXPECT_EQ(heard, (std::vector<int32_t>{1}));
}

// The position is 1 at the top and 0 at the bottom. The content can move by its height less the
// view's, 900 - 300 = 600.
TEST_F(UIToolkitTest, ScrollRectDragStaysInsideTheContent) {
  GameObject* pView = Widget("View", {400, 300});
  pView->AddComponent<Image>();
  auto* pScroll = pView->AddComponent<ScrollRect>();
  auto* pContent = Widget("Content", {400, 900}, pView)->GetComponent<RectTransform>();
  pScroll->m_pContent = pContent;
  EXPECT_FLOAT_EQ(pScroll->verticalNormalizedPosition(), 1.0f);
  m_pEvents->PointerDown(kCentre);
  // The view covers y 390 to 690, so this point is already outside it. The drag goes on because
  // the press began inside.
  m_pEvents->PointerMove({960, 840});  // 300 up: half of the 600 it can move
  EXPECT_FLOAT_EQ(pScroll->verticalNormalizedPosition(), 0.5f);
  m_pEvents->PointerMove({960, 1540});  // far past the end
  m_pEvents->PointerUp({960, 1540});
  // The pointer is now 1000 above the press, but the content stops after its 600.
  EXPECT_FLOAT_EQ(pScroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_FLOAT_EQ(pContent->anchoredPosition().y, 600.0f);
}

// ---- List view --------------------------------------------------------------

class Row : public CellView {
  TORVANE_COMPONENT(Row)
  Ref<Text> m_pLabel;
  // Tells a view that was kept (1) from one that was given a new row (more than 1).
  int32_t m_iFills = 0;

 private:
  static const RegisterComponent<Row, CellView> s_Registration;
};
// The label is registered as a field, so a copy of the template gets a reference to its own label
// and not to the template's.
const RegisterComponent<Row, CellView> Row::s_Registration{{{"m_pLabel", &Row::m_pLabel}}};

// The data side of the list: the scroller asks how many rows there are and how high they are, then
// requests a view for each row it has to show.
class RowList : public IScrollerDelegate {
 public:
  int32_t GetNumberOfCells(Scroller*) override { return m_iCount; }
  float GetCellViewSize(Scroller*, int32_t) override { return 100.0f; }
  // The scroller hands out a view made from the template, either new or used before, so the text
  // must be set each time. The cast holds because the template is a Row.
  CellView* GetCellView(Scroller* pScroller, int32_t iData, int32_t) override {
    auto* pRow = static_cast<Row*>(pScroller->GetCellView(m_pTemplate));
    pRow->m_pLabel->SetText("row " + std::to_string(iData));
    ++pRow->m_iFills;
    return pRow;
  }
  int32_t m_iCount = 1000;
  Row* m_pTemplate = nullptr;
};

// A list 500 high with rows of 100 shows five full rows, or six when the ends are cut. The full
// 1000 rows make 100000 of content.
class UIListViewTest : public UIToolkitTest {
 protected:
  void SetUp() override {
    UIToolkitTest::SetUp();
    GameObject* pList = Widget("List", {600, 500});
    m_pScroller = pList->AddComponent<Scroller>();
    GameObject* pTemplate = Widget("RowTemplate", {600, 100});
    m_List.m_pTemplate = pTemplate->AddComponent<Row>();
    m_List.m_pTemplate->m_pLabel = Widget("Label", {600, 100}, pTemplate)->AddComponent<Text>();
    // The template is a widget on the canvas itself and would be visible next to the rows if left
    // active.
    pTemplate->SetActive(false);
    // The scroller is given the address of m_List, so a test can change the row count and have the
    // next ReloadData use it.
    m_pScroller->SetDelegate(&m_List);
  }
  // The visible row texts in the scroller's order. Empty references and rows whose label is hidden
  // are left out.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const Ref<CellView>& pView : m_pScroller->activeCellViews())
      if (auto* pRow = dynamic_cast<Row*>(pView.Get()); pRow && pRow->m_pLabel->IsShown())
        out.push_back(pRow->m_pLabel->text());
    return out;
  }
  Scroller* m_pScroller = nullptr;
  RowList m_List;
};

TEST_F(UIListViewTest, OnlyTheRowsOnScreenHaveViews) {
  m_pScroller->ReloadData(0.0f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"row 0", "row 1", "row 2", "row 3", "row 4"}));
  EXPECT_EQ(m_pScroller->createdCellViewCount(), 5u);
  // Each view has its own label, not the template's.
  EXPECT_NE(static_cast<Row*>(m_pScroller->GetCellViewAtDataIndex(0))->m_pLabel.Get(),
            m_List.m_pTemplate->m_pLabel.Get());
  // Still empty, because the rows were written into copies.
  EXPECT_EQ(m_List.m_pTemplate->m_pLabel->text(), "");
}

// The window runs from 49750 to 50250. Six rows touch it, so the five existing views are filled
// again and a sixth is made.
TEST_F(UIListViewTest, HalfWayTheViewsAreReusedForTheNewRows) {
  m_pScroller->ReloadData(0.0f);
  m_pScroller->ReloadData(0.5f);
  // (100000 - 500) / 2 from the top: rows 497 to 502, the ends cut.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"row 497", "row 498", "row 499", "row 500", "row 501", "row 502"}));
  EXPECT_EQ(m_pScroller->createdCellViewCount(), 6u);
  int32_t iReused = 0;
  for (const Ref<CellView>& pView : m_pScroller->activeCellViews())
    iReused += static_cast<Row*>(pView.Get())->m_iFills > 1 ? 1 : 0;
  EXPECT_EQ(iReused, 5);
  EXPECT_FLOAT_EQ(m_pScroller->NormalizedScrollPosition(), 0.5f);
}

TEST_F(UIListViewTest, ScrollingKeepsTheViewsOfRowsStillOnScreen) {
  m_pScroller->ReloadData(0.0f);
  CellView* pRow2 = m_pScroller->GetCellViewAtDataIndex(2);
  // A distance from the top, unlike the 0 to 1 value that ReloadData takes. The window is now 150
  // to 650, which touches rows 1 to 6, so row 2 stays and must keep its view without being filled
  // again.
  m_pScroller->SetScrollPosition(150.0f);
  EXPECT_EQ(m_pScroller->GetCellViewAtDataIndex(2), pRow2);
  EXPECT_EQ(static_cast<Row*>(pRow2)->m_iFills, 1);
  EXPECT_EQ(Shown().front(), "row 1");
  EXPECT_EQ(Shown().back(), "row 6");
}

// Three rows are 300 high and fit into 500, so the distance to scroll is 0 and not negative. The
// two views left over from the first load must be inactive.
TEST_F(UIListViewTest, AReloadWithFewerRowsHidesTheRest) {
  m_pScroller->ReloadData(0.0f);
  m_List.m_iCount = 3;
  m_pScroller->ReloadData(0.0f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"row 0", "row 1", "row 2"}));
  int32_t iShownViews = 0;
  for (Transform* t : m_pScroller->transform()->children()) iShownViews += t->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(iShownViews, 3);
  EXPECT_FLOAT_EQ(m_pScroller->ScrollSize(), 0.0f);
}

// Rows go downwards, so y is negative: row 2 is below the padding and two steps of 100 + 5, at
// -220. Spacing lies between rows, which gives nine gaps for ten rows and a content size of 1055.
TEST_F(UIListViewTest, PaddingAndSpacingPlaceTheRows) {
  m_pScroller->m_fPaddingTop = 10;
  m_pScroller->m_fSpacing = 5;
  m_List.m_iCount = 10;
  m_pScroller->ReloadData(0.0f);
  auto* pRect = m_pScroller->GetCellViewAtDataIndex(2)->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(pRect->anchoredPosition().y, -(10.0f + 2 * 105.0f));
  EXPECT_FLOAT_EQ(m_pScroller->contentSize(), 10.0f + 10 * 100.0f + 9 * 5.0f);
}

}  // namespace
}  // namespace torvane
