/*
 * Checks how list rows and cells tint themselves by grade, switch their object on and off, and
 * fetch their icons. The grade cases send one row and one cell through the same SetGrade calls and
 * then compare their images with the expected colours. The icon cases write small JSON templates
 * to a temporary directory, make it the resource root and empty the sprite dictionaries of the
 * ResourceCache singleton, so lookups start from nothing. The icon fixture is also the scroller's
 * delegate: the scroller asks it for cells, and it binds each one to the same sword record.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/AssetPathTool.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/ListCellViews.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

// ---- Grades -----------------------------------------------------------------

struct GradeCase {
  // Doubles as the suffix of the generated test name, so GoogleTest needs it to be unique in the
  // table and made of letters, digits and underscores.
  const char* sName;
  std::vector<EGrade> pGrades;  // applied in order
  Color cFrame;
  Color cBackGround;
};

// The colour an Image holds here before a tint is applied; the FirstNone case expects to find it
// again on all four images.
const Color kUntouched{1, 1, 1, 1};

// Serves both TEST_P and TEST_F. GetParam is valid only in the TEST_P body; the ActiveGO test has
// no parameter behind it.
class GradeTest : public test::UITestWorld, public testing::WithParamInterface<GradeCase> {
 protected:
  Image* NewImage(const char* sName) {
    GameObject* pObject = GameObject::Create(sName);
    pObject->transform()->SetParent(m_pRoot->transform(), false);
    return pObject->AddComponent<Image>();
  }
};

TEST_P(GradeTest, RowsTintFrameAndIconBackgroundCellsFrameAndBackground) {
  const GradeCase& c = GetParam();
  auto* pRow = GameObject::Create("Row")->AddComponent<IndexGradeActiveRowView>();
  pRow->m_pGradeImage = NewImage("RowFrame");
  pRow->m_pIconBGImage = NewImage("RowIconBG");
  auto* pCell = GameObject::Create("Cell")->AddComponent<IndexGradeCellView>();
  pCell->m_pGradeImage = NewImage("CellFrame");
  pCell->m_pBackGroundImage = NewImage("CellBG");
  // Colours are compared only after the whole sequence, so a case can show what an earlier grade
  // leaves behind. With {Red, None} the second call changes the background to the None colour but
  // leaves the frame red.
  for (EGrade e : c.pGrades) {
    pRow->SetGrade(e);
    pCell->SetGrade(e);
  }
  EXPECT_EQ(pRow->m_pGradeImage->color(), c.cFrame);
  EXPECT_EQ(pRow->m_pIconBGImage->color(), c.cBackGround);
  EXPECT_EQ(pCell->m_pGradeImage->color(), c.cFrame);
  EXPECT_EQ(pCell->m_pBackGroundImage->color(), c.cBackGround);
}

// A value outside the enum takes the same path as None: after Blue, 99 keeps the blue frame and
// sets the None background.
INSTANTIATE_TEST_SUITE_P(
    Table, GradeTest,
    testing::Values(
        GradeCase{"Red", {EGrade::Red}, StaticInfo::GradeColorRed, StaticInfo::GradeBackGroundColorRed},
        GradeCase{"Gray", {EGrade::Gray}, StaticInfo::GradeColorGray, StaticInfo::GradeBackGroundColorGray},
        GradeCase{"Purple", {EGrade::Purple}, StaticInfo::GradeColorPurple, StaticInfo::GradeBackGroundColorPurple},
        GradeCase{"Yellow", {EGrade::Yellow}, StaticInfo::GradeColorYellow, StaticInfo::GradeBackGroundColorYellow},
        GradeCase{"NoneAfterRedKeepsTheRedFrame",
                  {EGrade::Red, EGrade::None},
                  StaticInfo::GradeColorRed,
                  StaticInfo::GradeBackGroundColorNone},
        GradeCase{"UnknownValueIsLikeNone",
                  {EGrade::Blue, static_cast<EGrade>(99)},
                  StaticInfo::GradeColorBlue,
                  StaticInfo::GradeBackGroundColorNone},
        // A fresh view shows None: a first None leaves the template's colours.
        GradeCase{"FirstNoneTouchesNothing", {EGrade::None}, kUntouched, kUntouched}),
    [](const testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.sName); });

// SetActiveGO compares with the state the view remembers, not with the object's real one. The test
// changes the object behind the view's back through SetActive, so a repeated call that did touch
// the object would show up in activeSelf.
TEST_F(GradeTest, ActiveGOTwiceActivatesOnce) {
  auto* pRow = GameObject::Create("Row")->AddComponent<IndexActiveRowView>();
  pRow->SetActiveGO(true);
  pRow->gameObject()->SetActive(false);
  // The view believes it is shown already: nothing is touched.
  pRow->SetActiveGO(true);
  EXPECT_FALSE(pRow->gameObject()->activeSelf());
  // This is a change for the view, from true to false, so it is remembered even though the object
  // is already off. The next SetActiveGO(false) is then the repeat, and the object switched on in
  // between stays on.
  pRow->SetActiveGO(false);
  pRow->gameObject()->SetActive(true);
  pRow->SetActiveGO(false);
  EXPECT_TRUE(pRow->gameObject()->activeSelf());
}

// ---- Icons ------------------------------------------------------------------

// Item and character templates of the test's own in a directory of its own.
class IconTest : public test::UITestWorld, public IScrollerDelegate {
 protected:
  // The base world comes first, then the AssetPathTool, because the template files are written to
  // the paths that it returns. The process id in the directory name keeps test processes running
  // side by side out of each other's files.
  void SetUp() override {
    test::UITestWorld::SetUp();
    m_pPaths = GameObject::Create("Loading")->AddComponent<AssetPathTool>();
    m_Dir = std::filesystem::temp_directory_path() / ("torvane_icons_" + std::to_string(::getpid()));
    Write("Sprite/TwoHandedSword", "{}");
    Write(m_pPaths->GetItemTypePath(EItemType::TwoHandedSword),
          R"({ "name": "TwoHandedSword", "components": [ { "type": "Item",
               "m_pIconSprite": { "asset": "Sprite/TwoHandedSword" } } ] })");
    // This template loads but has no components, which gives the spear its missing Item component
    // for the error test.
    Write(m_pPaths->GetItemTypePath(EItemType::Spear), R"({ "name": "Spear", "components": [] })");
    Write("Sprite/Naoko", "{}");
    Write(m_pPaths->GetCharacterTypePath(ECharacterType::Naoko),
          R"({ "name": "Naoko", "components": [ { "type": "Character",
               "m_pIconSprite": { "asset": "Sprite/Naoko" } } ] })");
    Resources::SetRoot(m_Dir.string());
    // The cache outlives a single test. Without clearing it, a sprite from an earlier test could
    // answer the lookup and the checks on the number of entries would mean nothing.
    ResourceCache::Instance().m_pItemSpriteDict.clear();
    ResourceCache::Instance().m_pCharacterSpriteDict.clear();
    m_Sword.m_eAssetItemType = EItemType::TwoHandedSword;
    m_Spear.m_eAssetItemType = EItemType::Spear;
  }
  void TearDown() override {
    test::UITestWorld::TearDown();
    std::filesystem::remove_all(m_Dir);
  }
  // Takes a resource path without its extension and creates the folders in between. The temporary
  // stream closes at the end of its statement, so the text is on disk before the next call.
  void Write(const std::string& sPath, const std::string& sText) {
    const std::filesystem::path file = m_Dir / (sPath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << sText;
  }

  // A list of twenty sword rows, five on screen.
  int32_t GetNumberOfCells(Scroller*) override { return 20; }
  // The list is 500 high, so 500 / 100 gives the five rows on screen that createdCellViewCount is
  // checked against.
  float GetCellViewSize(Scroller*, int32_t) override { return 100.0f; }
  // The cast relies on m_pTemplate being the view type that the scroller hands back. The record
  // must be assigned before SetIconImageInfo, which chooses the icon from it.
  CellView* GetCellView(Scroller* pScroller, int32_t iData, int32_t) override {
    auto* pRow = static_cast<IndexGradeActiveItemRowView*>(pScroller->GetCellView(m_pTemplate));
    pRow->m_iDataIndex = iData;
    pRow->SetActiveGO(true);
    pRow->m_pItemInitial = &m_Sword;
    pRow->SetIconImageInfo();
    return pRow;
  }

  AssetPathTool* m_pPaths = nullptr;
  std::filesystem::path m_Dir;
  // Views are given the addresses of these records, so they live in the fixture and outlast the
  // test body.
  ItemInitial m_Sword;
  ItemInitial m_Spear;
  IndexGradeActiveItemRowView* m_pTemplate = nullptr;
};

TEST_F(IconTest, TwentySwordsTakeTheIconOnceAndRecycledViewsSkip) {
  GameObject* pList = GameObject::Create("List");
  pList->transform()->SetParent(m_pRoot->transform(), false);
  pList->AddComponent<RectTransform>()->SetSizeDelta({600, 500});
  Scroller* pScroller = pList->AddComponent<Scroller>();
  GameObject* pTemplate = GameObject::Create("Row");
  pTemplate->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
  m_pTemplate = pTemplate->AddComponent<IndexGradeActiveItemRowView>();
  GameObject* pIcon = GameObject::Create("Icon");
  pIcon->transform()->SetParent(pTemplate->transform(), false);
  m_pTemplate->m_pIconImage = pIcon->AddComponent<Image>();
  // The template itself stays hidden; GetCellView shows each row through SetActiveGO.
  pTemplate->SetActive(false);
  pScroller->SetDelegate(this);

  pScroller->ReloadData(0.0f);
  // One entry after five rows shows that they share a single cached sprite. The assertion also
  // guards the at() call below, which needs the key to be there.
  ASSERT_EQ(ResourceCache::Instance().m_pItemSpriteDict.size(), 1u);
  const SpriteHandle pSword = ResourceCache::Instance().m_pItemSpriteDict.at(EItemType::TwoHandedSword);
  ASSERT_NE(pSword, nullptr);
  EXPECT_EQ(pSword->name(), "Sprite/TwoHandedSword");
  for (const Ref<CellView>& pView : pScroller->activeCellViews())
    EXPECT_EQ(static_cast<IndexGradeActiveItemRowView*>(pView.Get())->m_pIconImage->sprite(), pSword);

  // A recycled view that shows a sword again does no work at all.
  static_cast<IndexGradeActiveItemRowView*>(pScroller->activeCellViews()[0].Get())->m_pIconImage->SetSprite(nullptr);
  // The blanked view is bound to a sword again. It remembers that type as already shown and skips
  // the assignment, so exactly one view stays without a sprite. A count of 0 would mean that the
  // icon was set again.
  pScroller->ReloadData(1.0f);
  int iBlank = 0;
  for (const Ref<CellView>& pView : pScroller->activeCellViews())
    iBlank += static_cast<IndexGradeActiveItemRowView*>(pView.Get())->m_pIconImage->sprite() ? 0 : 1;
  EXPECT_EQ(iBlank, 1);
  // Still five after two reloads, so the second one reused the views of the first.
  EXPECT_EQ(pScroller->createdCellViewCount(), 5u);
}

// Each pass builds a new cell, so the single report cannot come from something the cell remembers:
// the failed lookup itself is not reported a second time.
TEST_F(IconTest, ATemplateWithoutItsComponentGivesNoIconAndOneError) {
  DiagnosticCollector reports;
  for (int i = 0; i < 2; ++i) {
    auto* pCell = GameObject::Create("Cell")->AddComponent<IndexGradeItemCellView>();
    pCell->m_pIconImage = pCell->gameObject()->AddComponent<Image>();
    pCell->m_pItemInitial = &m_Spear;
    pCell->SetIconImageInfo();
    EXPECT_EQ(pCell->m_pIconImage->sprite(), nullptr);
    // The type is recorded even though no sprite was found.
    EXPECT_EQ(pCell->m_eIconItemType, EItemType::Spear);
  }
  EXPECT_EQ(reports.Count("has no Item component"), 1u);
}

// The sprite is found through the character template written in SetUp and ends up in the character
// dictionary, which is separate from the one for items.
TEST_F(IconTest, ACharacterCellTakesTheIconOfItsAssetType) {
  CharacterInitial naoko;
  naoko.m_eCharacterType = ECharacterType::Naoko;
  naoko.m_eAssetCharacterType = ECharacterType::Naoko;
  auto* pCell = GameObject::Create("Cell")->AddComponent<IndexGradeCharacterCellView>();
  pCell->m_pIconImage = pCell->gameObject()->AddComponent<Image>();
  pCell->m_pCharacterInitial = &naoko;
  pCell->SetIconImageInfo();
  ASSERT_NE(pCell->m_pIconImage->sprite(), nullptr);
  EXPECT_EQ(pCell->m_pIconImage->spriteName(), "Sprite/Naoko");
  EXPECT_EQ(ResourceCache::Instance().m_pCharacterSpriteDict.count(ECharacterType::Naoko), 1u);
}

}  // namespace
}  // namespace torvane
