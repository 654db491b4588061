// Records inside components and lists of records, as templates author them.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Diagnostics.h"
#include "platform/Engine.h"
#include "platform/EnumField.h"
#include "platform/EnumTable.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

// Each pair is a name and its value. The names are also the strings that ParseEnumName accepts in
// a template, so "Sphere" is read as value 1 and "Cube" is an error.
#define TEST_SHAPE_LIST(X) X(Box, 0) X(Sphere, 1) X(Capsule, 2)
TORVANE_ENUM(ETestShape, int32_t, TEST_SHAPE_LIST)

struct TestLimits {
  // A template may write either bound alone. With just m_fHigh written as 9.5, m_fLow keeps the -1
  // given here, and the first test relies on that.
  TORVANE_RECORD(TestLimits)
  float m_fLow = -1.0f;
  float m_fHigh = 1.0f;
};

struct TestBlock {
  TORVANE_RECORD(TestBlock)
  std::vector<Ref<GameObject>> m_pObjects;
  // The same { "ref": name } form fills both kinds of Ref. The declared type decides whether the
  // object itself or its Transform is stored.
  Ref<Transform> m_pCheckPoint;
  std::vector<ETestShape> m_pShapes;
  TestLimits m_Limits;
  float m_fRetain = 0.0f;
  // Left out of the field list below on purpose of the tests: a built record keeps 7, and a
  // template that writes this key is refused as having an unknown member.
  int32_t m_iNotAuthored = 7;
};

// Lists just its own field. TORVANE_RECORD_FIELDS_OF names TestBlock as the base, which lets a far
// block be authored with m_pObjects and m_fRetain as well.
struct TestFarBlock : TestBlock {
  TORVANE_RECORD(TestFarBlock)
  float m_fOutSqrDistance = 0.0f;
};

// The strings are the keys a template writes, and error messages repeat them in their paths.
// Renaming one changes the template format as well as the expected messages below.
TORVANE_RECORD_FIELDS(TestLimits, {"m_fLow", &TestLimits::m_fLow}, {"m_fHigh", &TestLimits::m_fHigh})

TORVANE_RECORD_FIELDS(TestBlock, {"m_pObjects", &TestBlock::m_pObjects}, {"m_pCheckPoint", &TestBlock::m_pCheckPoint},
                      {"m_pShapes", &TestBlock::m_pShapes, ParseEnumName<ETestShape>},
                      {"m_Limits", &TestBlock::m_Limits}, {"m_fRetain", &TestBlock::m_fRetain})

TORVANE_RECORD_FIELDS_OF(TestFarBlock, TestBlock, {"m_fOutSqrDistance", &TestFarBlock::m_fOutSqrDistance})

class TestBlockOwner : public Component {
  TORVANE_COMPONENT(TestBlockOwner)
  TestLimits m_Limits;
  std::vector<TestBlock> m_pBlocks;
  std::vector<TestFarBlock> m_pFarBlocks;
  TemplateHandle m_pNext;
  std::shared_ptr<Material> m_pMaterial;

  // What Awake saw of the first block's references.
  std::string m_sFirstObjectAtAwake;

 protected:
  // Keeps a copy of the name, so a test can later tell whether the reference was already filled in
  // when Awake ran. The guards matter because many templates here leave the list empty or write a
  // block without objects.
  void Awake() override {
    if (!m_pBlocks.empty() && !m_pBlocks[0].m_pObjects.empty() && m_pBlocks[0].m_pObjects[0])
      m_sFirstObjectAtAwake = m_pBlocks[0].m_pObjects[0]->name();
  }

 private:
  static const RegisterComponent<TestBlockOwner> s_Registration;
};

// m_sFirstObjectAtAwake is not registered, so a value in it comes from Awake and not from a
// template.
const RegisterComponent<TestBlockOwner> TestBlockOwner::s_Registration{{
    {"m_Limits", &TestBlockOwner::m_Limits},
    {"m_pBlocks", &TestBlockOwner::m_pBlocks},
    {"m_pFarBlocks", &TestBlockOwner::m_pFarBlocks},
    {"m_pNext", &TestBlockOwner::m_pNext},
    {"m_pMaterial", &TestBlockOwner::m_pMaterial},
}};

// Gives each test an empty resource directory of its own. Tests write JSON files there and load
// them through Resources, whose root is shared by the whole process and so has to be put back
// afterwards.
class TemplateRecordsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test name and the process id keep directories apart when several test processes run at
    // the same time.
    m_Root = std::filesystem::temp_directory_path() /
             ("torvane_records_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    // Process ids are reused, so a run that ended early may have left a directory of the same
    // name. Its files would otherwise mix with this test's.
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root);
    Resources::SetRoot(m_Root.string());
  }
  void TearDown() override {
    // Without this the root would go on pointing at the directory deleted on the next line.
    Resources::SetRoot("resources");
    std::filesystem::remove_all(m_Root);
  }

  // Takes a resource path without its extension, such as "Chain/T0", makes the directories on the
  // way and replaces a file already there. The stream is a temporary that closes at the end of its
  // statement, so the text is on disk before a following Load.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = m_Root / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // The full file name as error messages begin with it.
  std::string File(const std::string& path) const { return (m_Root / (path + ".json")).string(); }

  std::filesystem::path m_Root;
  Engine m_Engine;
};

// The references name children of the same template, and the second block writes one field so that
// the others show their initial values. "Stone" is a separate resource, which a test has to write
// before loading this one.
constexpr const char* kBlocks = R"({
  "name": "Level",
  "components": [ { "type": "TestBlockOwner",
    "m_Limits": { "m_fHigh": 9.5 },
    "m_pBlocks": [
      { "m_pObjects": [ { "ref": "Wall" }, { "ref": "Roof" } ], "m_pCheckPoint": { "ref": "Eye" },
        "m_pShapes": [ "Sphere", "Box" ], "m_Limits": { "m_fLow": 2, "m_fHigh": 3 }, "m_fRetain": 4.5 },
      { "m_fRetain": 1 }
    ],
    "m_pFarBlocks": [ { "m_pObjects": [ { "ref": "Roof" } ], "m_fOutSqrDistance": 400, "m_fRetain": 2 } ],
    "m_pMaterial": { "asset": "Stone" } } ],
  "children": [ { "name": "Wall" }, { "name": "Roof" }, { "name": "Eye" } ]
})";

TEST_F(TemplateRecordsTest, RecordsAndListsOfRecordsAreBuiltWithTheirReferences) {
  Write("Level", kBlocks);
  // Has to exist before Level is loaded, since an asset that cannot be found makes the whole load
  // fail.
  Write("Stone", R"({ "shader": "Universal Render Pipeline/Lit" })");
  TemplateHandle t = Resources::Load("Level");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* root = Instantiate(*t);
  auto* owner = root->GetComponent<TestBlockOwner>();
  ASSERT_NE(owner, nullptr);

  EXPECT_FLOAT_EQ(owner->m_Limits.m_fLow, -1.0f);  // not written: initial value
  EXPECT_FLOAT_EQ(owner->m_Limits.m_fHigh, 9.5f);
  ASSERT_EQ(owner->m_pBlocks.size(), 2u);
  const TestBlock& first = owner->m_pBlocks[0];
  ASSERT_EQ(first.m_pObjects.size(), 2u);
  // Compares pointers, not names: the reference must lead to the child of this very copy.
  EXPECT_EQ(first.m_pObjects[0].Get(), root->transform()->Find("Wall")->gameObject());
  EXPECT_EQ(first.m_pObjects[1].Get(), root->transform()->Find("Roof")->gameObject());
  EXPECT_EQ(first.m_pCheckPoint.Get(), root->transform()->Find("Eye"));
  // The authored order is kept. Sorting by value would put Box, which is 0, before Sphere, which
  // is 1.
  EXPECT_EQ(first.m_pShapes, (std::vector<ETestShape>{ETestShape::Sphere, ETestShape::Box}));
  EXPECT_FLOAT_EQ(first.m_Limits.m_fLow, 2.0f);
  EXPECT_FLOAT_EQ(first.m_fRetain, 4.5f);
  EXPECT_EQ(first.m_iNotAuthored, 7);
  EXPECT_TRUE(owner->m_pBlocks[1].m_pObjects.empty());
  EXPECT_FALSE(owner->m_pBlocks[1].m_pCheckPoint);
  // A derived record takes its base's fields.
  ASSERT_EQ(owner->m_pFarBlocks.size(), 1u);
  EXPECT_FLOAT_EQ(owner->m_pFarBlocks[0].m_fOutSqrDistance, 400.0f);
  EXPECT_FLOAT_EQ(owner->m_pFarBlocks[0].m_fRetain, 2.0f);
  EXPECT_EQ(owner->m_pFarBlocks[0].m_pObjects[0].Get(), root->transform()->Find("Roof")->gameObject());
  // An asset its own class loads.
  ASSERT_NE(owner->m_pMaterial, nullptr);
  EXPECT_EQ(owner->m_pMaterial->shader(), Shader::Find("Universal Render Pipeline/Lit"));
  // References inside records are in place before Awake.
  EXPECT_EQ(owner->m_sFirstObjectAtAwake, "Wall");

  // A second copy refers to its own objects.
  GameObject* other = Instantiate(*t);
  EXPECT_EQ(other->GetComponent<TestBlockOwner>()->m_pBlocks[0].m_pObjects[0].Get(),
            other->transform()->Find("Wall")->gameObject());
}

// Loads one broken template per case and checks that the message gives the file, the path to the
// wrong value and the reason.
TEST_F(TemplateRecordsTest, MalformedRecordsAreClearErrors) {
  struct Case {
    const char* owner;    // the component's fields after "type"
    const char* message;  // after "<file>: "
  };
  // Indices in the paths count from zero. In [ {}, [] ] the empty object is a valid block with
  // initial values, so the error is at m_pBlocks[1].
  const Case cases[] = {
      {R"("m_Limits": 3)", "object \"Broken\", components[0].m_Limits: expected an object (a TestLimits)"},
      {R"("m_Limits": { "m_fMiddle": 1 })", "components[0].m_Limits.m_fMiddle: unknown member of TestLimits"},
      {R"("m_Limits": { "m_fLow": "low" })", "components[0].m_Limits.m_fLow: expected a number"},
      {R"("m_pBlocks": { "m_fRetain": 1 })", "components[0].m_pBlocks: expected an array"},
      {R"("m_pBlocks": [ {}, [] ])", "components[0].m_pBlocks[1]: expected an object (a TestBlock)"},
      {R"("m_pBlocks": [ { "m_iNotAuthored": 1 } ])",
       "components[0].m_pBlocks[0].m_iNotAuthored: unknown member of TestBlock"},
      {R"("m_pBlocks": [ { "m_pShapes": [ "Box", "Cube" ] } ])",
       "components[0].m_pBlocks[0].m_pShapes[1]: unknown enumeration name \"Cube\""},
      {R"("m_pBlocks": [ { "m_pShapes": "Box" } ])", "components[0].m_pBlocks[0].m_pShapes: expected an array"},
      {R"("m_pBlocks": [ { "m_Limits": { "m_fHigh": [1] } } ])",
       "components[0].m_pBlocks[0].m_Limits.m_fHigh: expected a number"},
      {R"("m_pBlocks": [ { "m_pObjects": [ { "ref": "Gate" } ] } ])",
       "object \"Broken\", components[0].m_pBlocks[0].m_pObjects[0].ref: no object at \"Gate\""},
      {R"("m_pBlocks": [ { "m_pCheckPoint": "Wall" } ])",
       "components[0].m_pBlocks[0].m_pCheckPoint: expected { \"ref\": path } or null"},
      {R"("m_pFarBlocks": [ { "m_fOutSqrDistance": true } ])",
       "components[0].m_pFarBlocks[0].m_fOutSqrDistance: expected a number"},
      {R"("m_pBlocks": [], "m_pBlocks": [])", "key \"m_pBlocks\" appears twice"},
      {R"("m_pMaterial": { "asset": "Nowhere" })", "components[0].m_pMaterial: no resource \"Nowhere\""},
      {R"("m_pMaterial": { "asset": "BadMaterial" })", "components[0].m_pMaterial: cannot load \"BadMaterial\""},
      {R"("m_pMaterial": "Water")", "components[0].m_pMaterial: expected { \"asset\": path } or null"},
  };
  // This file has to exist, so that its case reports "cannot load" and not "no resource" as for
  // "Nowhere".
  Write("BadMaterial", R"({ "colors": {} })");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    Resources::SetRoot(m_Root.string());  // forget the last failure
    // The root has no name, so errors call it "Broken" after the resource. It does have a child
    // "Wall", so the "Wall" case fails for its form alone, while "Gate" fails because no such
    // object exists.
    Write("Broken",
          std::string(R"({ "children": [ { "name": "Wall" } ], "components": [ { "type": "TestBlockOwner", )") +
              c.owner + " } ] }");
    DiagnosticCollector quiet1;
    EXPECT_FALSE(Resources::Load("Broken"));
    const std::string prefix = File("Broken") + ": ";
    const std::string& error = Resources::LastError();
    // rfind with position 0 can match at the start alone, which makes this a test for a prefix.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    // The search starts after the prefix so that the file name cannot supply the match. Messages
    // may begin in the middle of the text, which is why some cases leave out the object part.
    EXPECT_NE(error.find(c.message, prefix.size()), std::string::npos) << error;
  }
}

// The message locates the value twice: by object names joined with slashes, and by its indices
// from the root of the file.
TEST_F(TemplateRecordsTest, ErrorsNameTheObjectByItsNames) {
  Write("Deep", R"({ "name": "Tank", "children": [ { "name": "Turret", "children": [ { "name": "Gun",
    "components": [ { "type": "TestBlockOwner", "m_pBlocks": [ { "m_fRetain": "long" } ] } ] } ] } ] })");
  DiagnosticCollector quiet2;
  EXPECT_FALSE(Resources::Load("Deep"));
  EXPECT_EQ(Resources::LastError(), File("Deep") +
                                        ": object \"Tank/Turret/Gun\", children[0].children[0].components[0]."
                                        "m_pBlocks[0].m_fRetain: expected a number");
}

TEST_F(TemplateRecordsTest, AFailedLoadChangesNothingLoaded) {
  Write("Level", kBlocks);
  Write("Stone", R"({ "shader": "Universal Render Pipeline/Lit" })");
  TemplateHandle before = Resources::Load("Level");
  ASSERT_TRUE(before);
  // Replaces the file on disk while the handle still holds the good template. The next load must
  // return the same handle, which shows that the file was not read again.
  Write("Level", R"({ "components": [ { "type": "TestBlockOwner", "m_pBlocks": [ { "m_fRetain": "x" } ] } ] })");
  Resources::UnloadUnusedAssets();  // still held: stays cached
  EXPECT_EQ(Resources::Load("Level"), before);
  // With the last handle gone the template can be unloaded, so the load below reads the broken
  // file and fails.
  before.reset();
  Resources::UnloadUnusedAssets();
  DiagnosticCollector quiet3;
  EXPECT_FALSE(Resources::Load("Level"));
  // A copy built from the good template earlier is untouched.
  Write("Level", kBlocks);
  // The file is good again, and the earlier failure under the same path must not keep it from
  // loading.
  Resources::UnloadUnusedAssets();
  TemplateHandle again = Resources::Load("Level");
  ASSERT_TRUE(again) << Resources::LastError();
  EXPECT_EQ(Instantiate(*again)->GetComponent<TestBlockOwner>()->m_pBlocks.size(), 2u);
}

// Every template names the next through m_pNext, so loading the first would nest 5000 deep. The
// test wants an error message instead of an exhausted stack.
TEST_F(TemplateRecordsTest, AVeryLongChainOfTemplatesIsAClearError) {
  constexpr int kCount = 5000;
  for (int i = 0; i < kCount; ++i) {
    // T0 refers to Chain/T1 and so on up to T4999, which gets null. The chain therefore ends and
    // is long without being a cycle.
    const std::string next =
        i + 1 < kCount ? R"({ "asset": "Chain/T)" + std::to_string(i + 1) + R"(" })" : std::string("null");
    Write("Chain/T" + std::to_string(i),
          R"({ "components": [ { "type": "TestBlockOwner", "m_pNext": )" + next + " } ] }");
  }
  DiagnosticCollector quiet4;
  EXPECT_FALSE(Resources::Load("Chain/T0"));
  const std::string& error = Resources::LastError();
  // The message starts with the file that was asked for, not the one at which the limit was met.
  // The ten templates from T4990 to T4999 must still load after this failure.
  EXPECT_EQ(error.rfind(File("Chain/T0") + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("templates nested more than"), std::string::npos) << error;
  // The end of the chain is fine on its own.
  EXPECT_TRUE(Resources::Load("Chain/T4990")) << Resources::LastError();
}

}  // namespace
}  // namespace torvane
