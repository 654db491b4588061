/*
 * Loads JSON templates from a test data folder, builds live objects and scenes from them, and
 * compares the result with the authored values. Small components list their fields by name in
 * static registration tables; the loader matches JSON keys against those names, and Instantiate
 * turns a loaded template into an object tree. The components' Awake methods record what they find
 * at that moment, so tests can later check the order of building and waking. Layer names and the
 * resource root are process-wide settings, put in place before each test and put back after it.
 * Tests that need a frame to pass drive the fixture's engine with Step.
 */
#include <gtest/gtest.h>

#include <array>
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
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

// Narrow and signed on purpose of coverage: None is -1, so a value has to keep its sign when it is
// stored in 16 bits.
enum class ETestArmy : int16_t { None = -1, Red = 0, Blue = 1 };

// Matches exact, case-sensitive names. An empty result makes the loader refuse the template:
// "Green" ends up as the unknown enumeration name error in StrictLoadingNamesFileAndPlace.
std::optional<ETestArmy> ParseArmy(std::string_view name) {
  if (name == "None") return ETestArmy::None;
  if (name == "Red") return ETestArmy::Red;
  if (name == "Blue") return ETestArmy::Blue;
  return std::nullopt;
}

// The names and values are written once in this list. ETestRank is registered with
// ParseEnumName<ETestRank>, so unlike ETestArmy it has no parser written by hand.
#define TEST_RANK_LIST(X) X(Private, 0) X(Sergeant, 1) X(Major, 2)
TORVANE_ENUM(ETestRank, int32_t, TEST_RANK_LIST)

class TestSoldier;

// Refers back to the soldier that in turn points to it. The cycle is why TestSoldier is declared
// ahead and why Awake is defined further down, where that class is complete.
class TestWeapon : public Component {
  TORVANE_COMPONENT(TestWeapon)
  float m_fRange = 1.0f;
  Ref<TestSoldier> m_pOwner;
  Ref<GameObject> m_pTarget;

  // Not in the registration table, so a template cannot set it; Awake alone changes it, which
  // makes it a true count of wakings.
  int m_iAwakeCount = 0;
  // Stays at -1 if Awake has not run or found no owner. The templates author 1.55 and 2.0, so the
  // marker cannot be mistaken for a real value.
  float m_fOwnerFocusAtAwake = -1.0f;

  // Being a static object, it is constructed during static initialisation, so the type is in the
  // registry before the tests load anything.
  static const RegisterComponent<TestWeapon> s_Registration;

 protected:
  void Awake() override;
};

// Carries a field of each kind the tests author: numbers of several widths, text, vectors,
// colours, enums, lists, references, a template handle and an asset path. Adding a field here has
// no effect on loading until it is also listed in s_Registration.
class TestSoldier : public Component {
  TORVANE_COMPONENT(TestSoldier)
  float m_fFocusOffset = 0.0f;
  int32_t m_iHealth = 0;
  // Eight bits wide to test range checks: authoring 300 must be an error, where a plain narrowing
  // conversion would quietly store 44.
  int8_t m_iSmall = 0;
  uint16_t m_uFlags = 0;
  int64_t m_lBig = 0;
  bool m_bAlive = false;
  std::string m_sTitle;
  Vector2 m_vAim;
  Vector3 m_vHome;
  Vector3Int m_vCell;
  Quaternion m_qFacing;
  Color m_cTint;
  Color m_cGlow;
  ETestArmy m_eArmy = ETestArmy::Red;
  std::vector<ETestRank> m_pRanks;
  std::vector<ETestArmy> m_pArmies;
  std::vector<float> m_pWeights;
  std::vector<bool> m_pFlags;
  Ref<Transform> m_pHeadBone;
  Ref<GameObject> m_pModel;
  // A plain pointer among Ref members; the registry treats it as a reference field too, and the
  // loader checks the component's type before filling it.
  TestWeapon* m_pWeapon = nullptr;
  std::vector<Ref<GameObject>> m_pMarkers;
  // A shared handle, so a soldier, or the template that describes it, keeps the bullet template
  // alive through UnloadUnusedAssets.
  TemplateHandle m_pBullet;
  // Holds a path rather than a loaded asset, but the loader still checks its form: "../Secret" is
  // refused.
  AssetPath m_Controller;
  int32_t Secret() const { return m_iSecret; }

  // What Awake saw.
  int m_iAwakeCount = 0;
  // The -1 values here and below mean that Awake has not recorded anything, which differs from the
  // authored 1.55 and 30.
  float m_fFocusAtAwake = -1.0f;
  std::string m_sHeadAtAwake;
  float m_fWeaponRangeAtAwake = -1.0f;
  bool m_bWeaponOwnerIsMeAtAwake = false;

  static const RegisterComponent<TestSoldier> s_Registration;

 protected:
  // Copies what it sees instead of asserting, because a later look at the fields could not tell
  // whether they were filled before or after waking. The null checks let a soldier without a head
  // bone or weapon wake normally.
  void Awake() override {
    ++m_iAwakeCount;
    m_fFocusAtAwake = m_fFocusOffset;
    if (m_pHeadBone) m_sHeadAtAwake = m_pHeadBone->gameObject()->name();
    if (m_pWeapon) {
      m_fWeaponRangeAtAwake = m_pWeapon->m_fRange;
      // True only if the weapon's own reference was already resolved when the soldier woke,
      // although the weapon sits on a child object.
      m_bWeaponOwnerIsMeAtAwake = m_pWeapon->m_pOwner.Get() == this;
    }
  }

 private:
  // Private to show that registration reaches it: the table is a static member, so its initialiser
  // may form a pointer to a private member.
  int32_t m_iSecret = 0;
};

// Reads the opposite direction of TestSoldier::Awake. Together they show that whichever side wakes
// first, the other's fields are already filled.
void TestWeapon::Awake() {
  ++m_iAwakeCount;
  if (m_pOwner) m_fOwnerFocusAtAwake = m_pOwner->m_fFocusOffset;
}

// Names TestSoldier as its base when registering, which is how inherited fields become available
// to templates. It has no Awake of its own and so uses the soldier's.
class TestElite : public TestSoldier {
  TORVANE_COMPONENT(TestElite)
  int32_t m_iRank = 0;
  static const RegisterComponent<TestElite, TestSoldier> s_Registration;
};

// The strings are the JSON keys and must match the templates exactly; "m_fRnge" is rejected as an
// unknown field. Renaming a member without its string leaves the authored key unchanged.
const RegisterComponent<TestWeapon> TestWeapon::s_Registration{{
    {"m_fRange", &TestWeapon::m_fRange},
    {"m_pOwner", &TestWeapon::m_pOwner},
    {"m_pTarget", &TestWeapon::m_pTarget},
}};

// Enum fields take a name parser as a third entry. For a list of enums the same parser is given
// and serves its elements, as with m_eArmy and m_pArmies.
const RegisterComponent<TestSoldier> TestSoldier::s_Registration{{
    {"m_fFocusOffset", &TestSoldier::m_fFocusOffset},
    {"m_iHealth", &TestSoldier::m_iHealth},
    {"m_iSmall", &TestSoldier::m_iSmall},
    {"m_uFlags", &TestSoldier::m_uFlags},
    {"m_lBig", &TestSoldier::m_lBig},
    {"m_bAlive", &TestSoldier::m_bAlive},
    {"m_sTitle", &TestSoldier::m_sTitle},
    {"m_vAim", &TestSoldier::m_vAim},
    {"m_vHome", &TestSoldier::m_vHome},
    {"m_vCell", &TestSoldier::m_vCell},
    {"m_qFacing", &TestSoldier::m_qFacing},
    {"m_cTint", &TestSoldier::m_cTint},
    {"m_cGlow", &TestSoldier::m_cGlow},
    {"m_eArmy", &TestSoldier::m_eArmy, ParseArmy},
    {"m_pRanks", &TestSoldier::m_pRanks, ParseEnumName<ETestRank>},
    {"m_pArmies", &TestSoldier::m_pArmies, ParseArmy},
    {"m_pWeights", &TestSoldier::m_pWeights},
    {"m_pFlags", &TestSoldier::m_pFlags},
    {"m_iSecret", &TestSoldier::m_iSecret},
    {"m_pHeadBone", &TestSoldier::m_pHeadBone},
    {"m_pModel", &TestSoldier::m_pModel},
    {"m_pWeapon", &TestSoldier::m_pWeapon},
    {"m_pMarkers", &TestSoldier::m_pMarkers},
    {"m_pBullet", &TestSoldier::m_pBullet},
    {"m_Controller", &TestSoldier::m_Controller},
}};

// Lists just the field TestElite adds. Statics in one source file are initialised in order of
// definition, so the base is registered before this line runs.
const RegisterComponent<TestElite, TestSoldier> TestElite::s_Registration{{
    {"m_iRank", &TestElite::m_iRank},
}};

// The game's table: a few names of its own over the engine's first layers.
constexpr std::array<std::string_view, 10> kLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Character", "Item", "Ground", "Vehicle"};

// GoogleTest makes a new fixture object for each test, so each starts with its own engine.
class ResourcesTest : public testing::Test {
 protected:
  // Must come before any Load: layer names in a template are looked up while it loads, and
  // resource paths are taken relative to the root.
  void SetUp() override {
    LayerMask::SetLayerNames(kLayers);
    Resources::SetRoot(Root());
  }
  // Runs even when an ASSERT ends the test early, so these static settings do not leak into the
  // next test.
  void TearDown() override {
    LayerMask::ResetLayerNames();
    Resources::SetRoot("resources");
  }
  // Relies on the macro being a string literal, since the two pieces are joined by literal
  // concatenation.
  static std::string Root() { return TORVANE_TEST_DATA_DIR "/templates"; }

  // An empty path means the root itself, the same convention the templates use for references.
  // Returns null both when no object is at the path and when the object lacks the component, so
  // callers check before dereferencing.
  template <class T>
  static T* Find(GameObject* root, std::string_view path) {
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  // A member, hence alive from before SetUp until after TearDown.
  Engine m_Engine;
};

// The authored values differ from the initialisers in TestSoldier, for example Blue against the
// default Red, so a field that the loader skipped would show up.
TEST_F(ResourcesTest, AuthoredValuesOfEveryKind) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  EXPECT_EQ(Resources::LastError(), "");
  EXPECT_EQ(t->name(), "Soldier");
  EXPECT_EQ(t->path(), "Soldier");
  EXPECT_FALSE(t->isScene());
  // The root, Model, Hips, Head, Hand and Backpack.
  EXPECT_EQ(t->objectCount(), 6u);

  GameObject* root = Instantiate(*t);
  ASSERT_NE(root, nullptr);
  auto* s = root->GetComponent<TestSoldier>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->m_fFocusOffset, 1.55f);
  EXPECT_EQ(s->m_iHealth, -120);
  EXPECT_EQ(s->m_iSmall, -7);
  // The largest value a uint16_t can hold, so the upper bound itself must be accepted.
  EXPECT_EQ(s->m_uFlags, 65535);
  // This is 2^53 + 1; the nearest doubles are 9007199254740992 and 9007199254740994.
  EXPECT_EQ(s->m_lBig, 9007199254740993LL);  // not rounded through a double
  EXPECT_TRUE(s->m_bAlive);
  EXPECT_EQ(s->m_sTitle, "Sergeant");
  EXPECT_EQ(s->m_vAim, Vector2(0.5f, -1.0f));
  EXPECT_EQ(s->m_vHome, Vector3(1, 2, 3));
  EXPECT_EQ(s->m_vCell, Vector3Int(4, -5, 6));
  EXPECT_EQ(s->m_qFacing, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(s->m_cTint, Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(s->m_cGlow, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(s->m_eArmy, ETestArmy::Blue);
  EXPECT_EQ(s->m_pRanks, (std::vector<ETestRank>{ETestRank::Private, ETestRank::Major}));
  EXPECT_EQ(s->m_pArmies, (std::vector<ETestArmy>{ETestArmy::Red, ETestArmy::None}));
  EXPECT_EQ(s->m_pWeights, (std::vector<float>{1.0f, 2.5f}));
  EXPECT_EQ(s->m_pFlags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(s->Secret(), 42);  // private members register through the class-scope table
  ASSERT_TRUE(s->m_pBullet);
  // Compares handles, not contents: the field and a direct Load must share one cached template.
  EXPECT_EQ(s->m_pBullet, Resources::Load("Projectile/Bullet"));
  EXPECT_EQ(s->m_pBullet->name(), "Bullet");  // named after its file
  EXPECT_EQ(s->m_Controller.path, "Animator/Soldier");

  // The object blocks: name, tag, layer by name, active, placement.
  EXPECT_EQ(root->tag(), "Player");
  // "Character" is entry 6 of kLayers, counting from zero and including the unnamed entry 3.
  EXPECT_EQ(root->layer(), 6);
  EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(root->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));
  Transform* backpack = root->transform()->Find("Backpack");
  ASSERT_NE(backpack, nullptr);
  EXPECT_FALSE(backpack->gameObject()->activeSelf());
  EXPECT_EQ(backpack->gameObject()->layer(), 7);
  EXPECT_EQ(backpack->gameObject()->tag(), "Untagged");
  EXPECT_EQ(root->transform()->Find("Model/Hips/Head")->localPosition(), Vector3(0, 1.6f, 0));
  // Children in the order written.
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->name(), "Model");
  EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "Backpack");
  EXPECT_EQ(root->transform()->Find("Model")->GetChild(1)->gameObject()->name(), "Hand");
}

// Guards the order in which Instantiate works: build the objects, fill fields, resolve references,
// and wake last. Waking each object as soon as it was built would fail the checks on the root,
// whose Awake looks into its children.
TEST_F(ResourcesTest, AwakeSeesAuthoredValuesAndResolvedReferences) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* root = Instantiate(*t);
  auto* s = root->GetComponent<TestSoldier>();
  auto* gun = Find<TestWeapon>(root, "Model/Hand");
  auto* spare = Find<TestWeapon>(root, "Backpack");
  ASSERT_TRUE(s && gun && spare);

  EXPECT_EQ(s->m_iAwakeCount, 1);
  EXPECT_FLOAT_EQ(s->m_fFocusAtAwake, 1.55f);
  EXPECT_EQ(s->m_sHeadAtAwake, "Head");
  // The weapon sits on a child, woken after the root: its fields and its own
  // reference were in place already.
  EXPECT_FLOAT_EQ(s->m_fWeaponRangeAtAwake, 30.0f);
  EXPECT_TRUE(s->m_bWeaponOwnerIsMeAtAwake);
  EXPECT_EQ(gun->m_iAwakeCount, 1);
  EXPECT_FLOAT_EQ(gun->m_fOwnerFocusAtAwake, 1.55f);
  // An object authored inactive is built but not woken.
  EXPECT_EQ(spare->m_iAwakeCount, 0);
  // References are resolved on inactive objects too; only the waking is put off.
  EXPECT_EQ(spare->m_pOwner.Get(), s);
  // Activation wakes the component at once, with no frame stepped in between.
  spare->gameObject()->SetActive(true);
  EXPECT_EQ(spare->m_iAwakeCount, 1);
}

// References inside a template must be resolved anew for each copy. Were they shared, the second
// soldier's head bone would lie in the first one's tree.
TEST_F(ResourcesTest, TwoInstancesAreIndependentCopies) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* a = Instantiate(*t);
  GameObject* b = Instantiate(*t);
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);

  for (GameObject* root : {a, b}) {
    auto* s = root->GetComponent<TestSoldier>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_pHeadBone.Get(), root->transform()->Find("Model/Hips/Head"));
    EXPECT_EQ(s->m_pModel.Get(), root->transform()->Find("Model")->gameObject());
    EXPECT_EQ(s->m_pWeapon, Find<TestWeapon>(root, "Model/Hand"));
    ASSERT_EQ(s->m_pMarkers.size(), 3u);
    EXPECT_EQ(s->m_pMarkers[0].Get(), s->m_pModel.Get());
    EXPECT_EQ(s->m_pMarkers[1].Get(), root);  // "" is the root itself
    EXPECT_FALSE(s->m_pMarkers[2]);           // null stays empty
    EXPECT_EQ(Find<TestWeapon>(root, "Model/Hand")->m_pOwner.Get(), s);
    EXPECT_EQ(Find<TestWeapon>(root, "Backpack")->m_pOwner.Get(), s);
  }

  // Changing one copy leaves the other, and the template, as they were.
  a->GetComponent<TestSoldier>()->m_pWeights.push_back(9.0f);
  a->GetComponent<TestSoldier>()->m_fFocusOffset = 5.0f;
  EXPECT_EQ(b->GetComponent<TestSoldier>()->m_pWeights.size(), 2u);
  EXPECT_FLOAT_EQ(b->GetComponent<TestSoldier>()->m_fFocusOffset, 1.55f);
  // A third copy made after the change shows that the template still holds 1.55.
  EXPECT_FLOAT_EQ(Instantiate(*t)->GetComponent<TestSoldier>()->m_fFocusOffset, 1.55f);

  // References of a destroyed copy go null; the other copy's stay.
  DestroyImmediate(a);
  EXPECT_TRUE(b->GetComponent<TestSoldier>()->m_pHeadBone);
}

TEST_F(ResourcesTest, PlacementAndParent) {
  TemplateHandle t = Resources::Load("Soldier");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({10, 0, 0});

  // The given position and rotation are in world space and replace the authored ones. Under a
  // holder at x = 10 the local x must therefore become -10, while the authored scale of 2 stays.
  GameObject* placed = Instantiate(*t, {0, 0, 7}, Quaternion::Euler(0, 180, 0), holder->transform());
  EXPECT_EQ(placed->transform()->parent(), holder->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(0, 0, 7));
  EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(placed->transform()->localScale(), Vector3(2, 2, 2));

  // Without a pose the authored one is kept as local to the parent, so x is 1 locally and 10 + 1 =
  // 11 in the world.
  GameObject* underParent = Instantiate(*t, holder->transform());
  EXPECT_EQ(underParent->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(underParent->transform()->position(), Vector3(11, 2, 3));

  // An inactive parent: built, but nothing wakes until it is switched on.
  holder->SetActive(false);
  GameObject* sleeping = Instantiate(*t, holder->transform());
  EXPECT_EQ(sleeping->GetComponent<TestSoldier>()->m_iAwakeCount, 0);
  holder->SetActive(true);
  EXPECT_EQ(sleeping->GetComponent<TestSoldier>()->m_iAwakeCount, 1);
}

TEST_F(ResourcesTest, InheritedFieldsAndComponentReferences) {
  TemplateHandle t = Resources::Load("Elite");
  ASSERT_TRUE(t) << Resources::LastError();
  GameObject* root = Instantiate(*t);
  auto* elite = root->GetComponent<TestElite>();
  ASSERT_NE(elite, nullptr);
  EXPECT_FLOAT_EQ(elite->m_fFocusOffset, 2.0f);  // a base field
  EXPECT_EQ(elite->m_iRank, 3);
  EXPECT_EQ(elite->m_pWeapon, Find<TestWeapon>(root, "Gun"));
  // A TestElite is a TestSoldier: a Ref<TestSoldier> may name it.
  EXPECT_EQ(Find<TestWeapon>(root, "Gun")->m_pOwner.Get(), elite);
  EXPECT_FLOAT_EQ(Find<TestWeapon>(root, "Gun")->m_fOwnerFocusAtAwake, 2.0f);
}

TEST_F(ResourcesTest, StrictLoadingNamesFileAndPlace) {
  // The message is matched as a substring, so the loader may add detail before or after it.
  struct Case {
    const char* path;
    const char* message;  // after "<root>/<path>.json: "
  };
  // Places are written from the root object with zero-based indices:
  // children[1].components[0].m_pWeights[2] is the third weight of the first component on the
  // second child. Object paths are quoted, and "" stands for the root.
  const Case cases[] = {
      {"Broken/Malformed", "parse error at line 3"},
      {"Broken/NotAnObject", "expected a JSON object at the top"},
      {"Broken/UnknownComponent", "components[1].type: unknown component type \"Gunn\""},
      {"Broken/UnknownField", "components[0].m_fRnge: unknown field of TestWeapon"},
      {"Broken/WrongKind", "components[1].m_fRange: expected a number"},
      {"Broken/WrongElement", "children[1].components[0].m_pWeights[2]: expected a number"},
      {"Broken/OutOfRange", "components[0].m_iSmall: 300 is out of range for an 8-bit integer"},
      {"Broken/BadPosition", "children[0].position[2]: expected a number"},
      {"Broken/BadColor", "components[0].m_cTint: expected an array of 3 or 4 numbers"},
      {"Broken/UnknownEnum", "components[0].m_eArmy: unknown enumeration name \"Green\""},
      {"Broken/UnknownLayer", "children[0].layer: unknown layer \"Nowhere\""},
      {"Broken/UnknownKey", "colour: unknown key of an object"},
      {"Broken/BadRef", "components[0].m_pHeadBone.ref: no object at \"Model/Hipz\""},
      {"Broken/BadRefComponent", "components[0].m_pWeapon: no TestWeapon on \"Model\""},
      {"Broken/BadRefType", "components[0].m_pWeapon: TestSoldier on \"\" is not a TestWeapon"},
      {"Broken/MissingAsset", "components[0].m_pBullet: cannot load \"Projectile/Nothing\""},
      {"Broken/AssetOutside", "components[0].m_Controller: invalid resource path \"../Secret\""},
      {"Broken/AddTransform", "components[0].type: every object has a Transform"},
      {"Broken/CycleA", "templates refer to each other: Broken/CycleA -> Broken/CycleB -> Broken/CycleA"},
      {"Broken/TooDeep", "objects nested too deep"},
      {"Broken/Nothing", "no such resource"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Created inside the loop and before Load, so that each case counts its own reports.
    DiagnosticCollector reports;
    TemplateHandle t = Resources::Load(c.path);
    EXPECT_FALSE(t);
    const std::string prefix = Root() + "/" + c.path + ".json: ";
    const std::string& error = Resources::LastError();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // starts-with test.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    // Starts after the prefix so that text in the file path cannot satisfy the match.
    EXPECT_NE(error.find(c.message, prefix.size()), std::string::npos) << error;
    // Exactly one report, even for CycleA, where the failure arises in a nested load. The ASSERT
    // also guards the index below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.reports()[0].sMessage, error);
  }
}

TEST_F(ResourcesTest, FailureIsPrintedOnceAndRemembered) {
  DiagnosticCollector reports;
  EXPECT_FALSE(Resources::Load("Broken/WrongKind"));
  // Taken as a copy, because the successful load that follows clears LastError.
  const std::string first = Resources::LastError();
  EXPECT_TRUE(Resources::Load("Soldier"));
  EXPECT_EQ(Resources::LastError(), "");
  EXPECT_FALSE(Resources::Load("Broken/WrongKind"));
  EXPECT_EQ(Resources::LastError(), first);
  // Two failed loads but one report: the second restores the error text without printing it again.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.reports()[0].sMessage, first);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheRoot) {
  // Paths are judged by form, not by where they lead: "../templates/Soldier" would come back into
  // the root and is still refused. So are empty segments, a trailing slash and backslashes.
  for (const char* path :
       {"", "/etc/passwd", "../templates/Soldier", "Item/../Soldier", "a//b", "./Soldier", "Item\\Gun", "Item/"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Resources::IsValidPath(path));
    DiagnosticCollector reports;
    EXPECT_FALSE(Resources::Load(path));
    EXPECT_NE(Resources::LastError().find("invalid resource path"), std::string::npos) << Resources::LastError();
  }
  EXPECT_TRUE(Resources::IsValidPath("Torvane/Item/Bow_Red"));
}

TEST_F(ResourcesTest, CacheSharesAndUnloadDropsWhatNobodyHolds) {
  TemplateHandle soldier = Resources::Load("Soldier");
  ASSERT_TRUE(soldier) << Resources::LastError();
  EXPECT_EQ(Resources::Load("Soldier"), soldier);

  // Weak pointers observe without holding. The handles returned by the next two loads die at the
  // end of their statements, leaving Elite to the cache alone and the bullet to the cache and the
  // soldier's m_pBullet.
  std::weak_ptr<const Template> watchSoldier = soldier;
  std::weak_ptr<const Template> watchBullet = Resources::Load("Projectile/Bullet");
  std::weak_ptr<const Template> watchElite = Resources::Load("Elite");

  // Held by the caller, or through an asset field of a held template: kept.
  Resources::UnloadUnusedAssets();
  EXPECT_FALSE(watchSoldier.expired());
  EXPECT_FALSE(watchBullet.expired());
  EXPECT_TRUE(watchElite.expired());

  // An instance keeps what its fields hold, not the template it came from.
  GameObject* instance = Instantiate(*soldier);
  soldier.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(watchSoldier.expired());
  // The template that held the bullet is gone, so the instance's own m_pBullet is now what keeps
  // it.
  EXPECT_FALSE(watchBullet.expired());
  DestroyImmediate(instance);
  m_Engine.Step();  // destroyed objects are freed at the end of the frame
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(watchBullet.expired());

  // Loading again reads the file again.
  TemplateHandle again = Resources::Load("Soldier");
  ASSERT_TRUE(again);
  EXPECT_TRUE(Instantiate(*again));
}

TEST_F(ResourcesTest, LayerNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Character"), 6);
  EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by the empty name
  EXPECT_EQ(LayerMask::LayerToName(7), "Item");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::GetMask("Ground"), 1 << 8);
  // Accepts literals and std::string together; the unknown name adds no bit, giving 512 + 64 =
  // 576.
  EXPECT_EQ(LayerMask::GetMask("Vehicle", std::string("Character"), "Nowhere"), (1 << 9) | (1 << 6));
  EXPECT_EQ(LayerMask::GetMask({"Item"}), 1 << 7);
  EXPECT_EQ(LayerMask::GetMask(), 0);

  // Layer 31 is the sign bit of the mask.
  EXPECT_TRUE(LayerMask::SetLayerName(31, "Top"));
  EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int32_t>(0x80000000u));
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));

  // A name is on one layer at a time: naming another layer moves it.
  EXPECT_TRUE(LayerMask::SetLayerName(20, "Character"));
  EXPECT_EQ(LayerMask::NameToLayer("Character"), 20);
  EXPECT_EQ(LayerMask::LayerToName(6), "");
  EXPECT_EQ(LayerMask::GetMask("Character"), 1 << 20);

  // Refused tables change nothing.
  std::array<std::string_view, 33> tooMany{};
  EXPECT_FALSE(LayerMask::SetLayerNames(tooMany));
  const std::array<std::string_view, 3> twice = {"Ground", "Water", "Ground"};
  EXPECT_FALSE(LayerMask::SetLayerNames(twice));
  // Had the refused table been applied, "Character" would be gone and "Ground" would no longer be
  // on layer 8.
  EXPECT_EQ(LayerMask::NameToLayer("Character"), 20);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);

  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Character"), -1);
  // A template naming a layer the table lacks no longer loads.
  DiagnosticCollector reports;
  // The first load of "Soldier" in this test, so the result cannot come from a template cached
  // while the name was known.
  EXPECT_FALSE(Resources::Load("Soldier"));
  EXPECT_NE(Resources::LastError().find("layer: unknown layer \"Character\""), std::string::npos);
}

TEST_F(ResourcesTest, SceneBuiltThroughTheSceneManager) {
  SceneManager& scenes = m_Engine.sceneManager();
  scenes.AddScene("Lobby", Resources::SceneBuilder("Scenes/Lobby"));
  ASSERT_TRUE(scenes.LoadScene("Lobby"));
  m_Engine.Step();

  Scene* scene = scenes.GetActiveScene();
  ASSERT_EQ(scene->name(), "Lobby");
  ASSERT_EQ(scene->rootGameObjects().size(), 3u);
  GameObject* spawn = scene->rootGameObjects()[0];
  GameObject* guard = scene->rootGameObjects()[1];
  GameObject* watcher = scene->rootGameObjects()[2];
  EXPECT_EQ(spawn->name(), "Spawn");
  EXPECT_EQ(spawn->transform()->position(), Vector3(5, 0, 5));
  EXPECT_EQ(guard->name(), "Guard");
  // The three roots and the guard's child "Eyes".
  EXPECT_EQ(scene->objectCount(), 4u);
  auto* guardWeapon = guard->GetComponent<TestWeapon>();
  ASSERT_NE(guardWeapon, nullptr);
  EXPECT_FLOAT_EQ(guardWeapon->m_fRange, 12.0f);
  EXPECT_EQ(guardWeapon->m_iAwakeCount, 1);
  // References across roots: the first name picks the root.
  EXPECT_EQ(guardWeapon->m_pTarget.Get(), spawn);
  EXPECT_EQ(watcher->GetComponent<TestWeapon>()->m_pTarget.Get(), guard->transform()->Find("Eyes")->gameObject());

  // The settings, as the game reads them.
  TemplateHandle t = Resources::Load("Scenes/Lobby");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->isScene());
  EXPECT_EQ(t->name(), "Lobby");
  const SceneSettings& settings = t->sceneSettings();
  // Compared in sequence, and the keys are not alphabetical, so a container that sorts them would
  // fail here.
  EXPECT_EQ(settings.Keys(), (std::vector<std::string>{"gravity", "aiCount", "fog", "music", "ambient"}));
  EXPECT_FLOAT_EQ(settings.GetFloat("gravity").value_or(0), -9.81f);
  EXPECT_EQ(settings.GetInt("aiCount"), 60);
  EXPECT_EQ(settings.GetInt("gravity"), std::nullopt);  // not integral
  EXPECT_EQ(settings.GetBool("fog"), true);
  EXPECT_EQ(settings.GetString("music"), "Lobby");
  EXPECT_EQ(settings.GetVector3("ambient"), Vector3(0.2f, 0.3f, 0.4f));
  EXPECT_EQ(settings.GetNumbers("ambient").size(), 3u);
  EXPECT_FALSE(settings.Has("missing"));
  EXPECT_EQ(settings.GetString("fog"), std::nullopt);  // another kind

  // Scene templates are not instantiated as objects, nor objects built as scenes.
  EXPECT_EQ(Instantiate(*t), nullptr);
  Scene other("Other");
  // The refusal must come before anything is added, as the empty scene below confirms.
  EXPECT_FALSE(BuildScene(*Resources::Load("Soldier"), other));
  EXPECT_EQ(other.objectCount(), 0u);
}

TEST_F(ResourcesTest, BrokenSceneLeavesTheSceneEmpty) {
  SceneManager& scenes = m_Engine.sceneManager();
  scenes.AddScene("Broken", Resources::SceneBuilder("Scenes/Missing"));
  scenes.AddScene("NotAScene", Resources::SceneBuilder("Soldier"));
  DiagnosticCollector reports;
  // LoadScene succeeds although the template does not exist. The scene becomes active with no
  // objects, and the cause is found in the diagnostics.
  ASSERT_TRUE(scenes.LoadScene("Broken"));
  m_Engine.Step();
  EXPECT_EQ(scenes.GetActiveScene()->objectCount(), 0u);
  ASSERT_TRUE(scenes.LoadScene("NotAScene"));
  m_Engine.Step();
  // Soldier describes six objects, yet none may appear when it is used as a scene.
  EXPECT_EQ(scenes.GetActiveScene()->objectCount(), 0u);
  EXPECT_TRUE(reports.Contains("Scenes/Missing.json: no such resource"));
  EXPECT_TRUE(reports.Contains("is not a scene template"));
}

TEST_F(ResourcesTest, RegistryKnowsTypesAndFields) {
  const ComponentType* soldier = ComponentRegistry::Find("TestSoldier");
  const ComponentType* elite = ComponentRegistry::Find("TestElite");
  ASSERT_TRUE(soldier && elite);
  EXPECT_EQ(ComponentRegistry::Find(typeid(TestElite)), elite);
  EXPECT_EQ(elite->base(), soldier);
  // Field lookup climbs from the derived type to its base; the next line shows that it does not go
  // down to derived types.
  EXPECT_NE(elite->FindField("m_fFocusOffset"), nullptr);
  EXPECT_EQ(soldier->FindField("m_iRank"), nullptr);
  EXPECT_EQ(soldier->FindField("m_fFocusOffset")->eKind, FieldKind::Float);
  EXPECT_EQ(soldier->FindField("m_pRanks")->eKind, FieldKind::List);
  EXPECT_EQ(soldier->FindField("m_pRanks")->eElementKind, FieldKind::Enum);
  EXPECT_EQ(soldier->FindField("m_pWeapon")->eKind, FieldKind::Reference);
  const ComponentType* transform = ComponentRegistry::Find("Transform");
  ASSERT_NE(transform, nullptr);
  // Matches the loader's refusal to add a Transform as a component, since every object already has
  // one.
  EXPECT_FALSE(transform->canAdd());
  EXPECT_EQ(ComponentRegistry::Find("Nothing"), nullptr);
}

}  // namespace
}  // namespace torvane
