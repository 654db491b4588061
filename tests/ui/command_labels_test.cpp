// The squad-command menu's labels, built from a template as a designer lays
// them out: each label gets its text when the menu starts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"
#include "ui/CommandLabels.h"

namespace torvane {
namespace {

// Ties together the component's field name, which is also the name of the child object, and the
// text expected there.
struct Label {
  const char* sField;
  const char* sText;
};

// In the order the menu lists them.
const std::vector<Label> kCommandLabels = {
    {"m_pAssaultText", "冲锋"},       {"m_pFollowMeText", "跟着我"},     {"m_pStandText", "站住"},
    {"m_pGatherText", "拾取物资"},    {"m_pStopAssaultText", "停止攻击"}, {"m_pCureText", "治疗"},
    {"m_pCutTreeText", "砍树"},       {"m_pDestroyBoxText", "破坏箱子"},  {"m_pNoneText", "没事"},
};
const std::vector<Label> kTakerLabels = {
    {"m_pAllText", "所有人"}, {"m_pCavalryText", "骑兵"}, {"m_pInfantryText", "步兵"}, {"m_pArcherText", "弓箭手"}};

class CommandLabelsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    static std::atomic<int> s_iRun{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for the tests within one process.
    m_sDir = std::filesystem::temp_directory_path() /
             ("torvane_command_" + std::to_string(::getpid()) + "_" + std::to_string(s_iRun++));
    std::filesystem::create_directories(m_sDir);
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(m_sDir.string());
  }
  void TearDown() override {
    // The engine and its objects go first, then the old resources root comes back, and the
    // directory is deleted last, when nothing points at it any more.
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
    std::error_code error;
    std::filesystem::remove_all(m_sDir, error);
  }

  // A menu object with the component and one child label per field, each
  // holding a placeholder text; all but sLeftOut are wired.
  GameObject* Menu(const char* sType, const std::vector<Label>& labels, const std::string& sLeftOut = "") {
    // Two pieces of JSON grow side by side: the references on the menu's component and the child
    // objects they refer to.
    std::string sFields, sChildren;
    for (const Label& label : labels) {
      const std::string sField = label.sField;
      // Children form a list, so a comma goes between them but not before the first. Each field
      // brings its own leading comma, because it always follows the "type" entry.
      if (!sChildren.empty()) sChildren += ",";
      sChildren += R"({ "name": ")" + sField + R"(", "components": [ { "type": "Text", "text": "?" } ] })";
      // The reference finds the child by name, so both must use the same string. A left-out label
      // still gets its child and its "?", and only the reference is missing.
      if (sField != sLeftOut) sFields += R"(, ")" + sField + R"(": { "ref": ")" + sField + R"(", "component": "Text" })";
    }
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(m_sDir / "Menu.json") << R"({ "name": "Menu", "components": [ { "type": ")" << sType << '"'
                                        << sFields << R"( } ], "children": [ )" << sChildren << " ] }";
    const TemplateHandle pTemplate = Resources::Load("Menu");
    EXPECT_NE(pTemplate, nullptr) << Resources::LastError();
    // A failed expectation does not end the test, so null is passed on and the callers assert on
    // it before using the menu.
    return pTemplate ? Instantiate(*pTemplate) : nullptr;
  }

  static std::vector<std::string> Texts(GameObject* pMenu, const std::vector<Label>& labels) {
    std::vector<std::string> texts;
    for (const Label& label : labels) {
      Transform* pChild = pMenu->transform()->Find(label.sField);
      const Text* pText = pChild ? pChild->gameObject()->GetComponent<Text>() : nullptr;
      // A missing child or text component still adds an entry, so the list keeps its length and a
      // mismatch shows which label is wrong.
      texts.push_back(pText ? pText->text() : "(none)");
    }
    return texts;
  }
  static std::vector<std::string> Wanted(const std::vector<Label>& labels, const std::string& sLeftOut = "") {
    std::vector<std::string> texts;
    // The left-out label is expected to keep the placeholder that Menu wrote. The comparison is by
    // content, since sLeftOut is a std::string.
    for (const Label& label : labels) texts.push_back(label.sField == sLeftOut ? "?" : label.sText);
    return texts;
  }

  std::filesystem::path m_sDir;
  std::string m_sOldRoot;
};

TEST_F(CommandLabelsTest, TheCommandMenuLabelsItsNineCommandsWhenItStarts) {
  GameObject* pMenu = Menu("CommandRoot", kCommandLabels);
  ASSERT_NE(pMenu, nullptr);
  // The labels are filled when the menu starts, which happens in the first frame, so without this
  // they would still read "?".
  Frames(1);
  EXPECT_EQ(Texts(pMenu, kCommandLabels), Wanted(kCommandLabels));
}

TEST_F(CommandLabelsTest, TheTakerMenuLabelsItsFourTakersWhenItStarts) {
  GameObject* pMenu = Menu("CommandTakerRoot", kTakerLabels);
  ASSERT_NE(pMenu, nullptr);
  Frames(1);
  EXPECT_EQ(Texts(pMenu, kTakerLabels), Wanted(kTakerLabels));
}

TEST_F(CommandLabelsTest, AnUnwiredLabelIsLeftAndTheOthersAreStillFilled) {
  // The field left out is in the middle of the list, so the labels after it show that the menu
  // does not stop at a missing one.
  GameObject* pMenu = Menu("CommandRoot", kCommandLabels, "m_pCutTreeText");
  ASSERT_NE(pMenu, nullptr);
  Frames(1);
  EXPECT_EQ(Texts(pMenu, kCommandLabels), Wanted(kCommandLabels, "m_pCutTreeText"));
}

}  // namespace
}  // namespace torvane
