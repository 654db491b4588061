/*
 * Checks the text getters of Translation against the table they are generated from. AllRows
 * expands that table a second time into Row records, which pair the raw text of a row with a call
 * of the getter of the same name, and most tests loop over these records. Fixed texts must come
 * back unchanged, while composed descriptions must equal their template with another property's
 * text put in. Separate tests compare chosen texts with literals, because a comparison with the
 * table alone cannot notice a change made in the table. The language is static state, which the
 * fixture saves and restores.
 */
#include "core/Translation.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {
namespace {

// Every property, read through its own getter, next to the row it comes from.
struct Row {
  std::string_view sName;
  std::string_view sRowText;  // the fixed text, or the template of a composed description
  std::string_view sSource;   // empty for fixed texts
  // Called anew on each check and not stored as a string, so a test can change the language or run
  // Init between two reads.
  std::function<std::string()> pRead;
  // Reads the text that a composed description is filled with. It is null for fixed texts, so test
  // sSource before calling it.
  std::function<std::string()> pReadSource;
};

std::vector<Row> AllRows() {
  // The table file holds only macro calls, and these two definitions turn each call into one
  // initializer of the list. A new kind of row in the table needs a macro here too. The names come
  // from the macro arguments, so the name and the getter in a row cannot drift apart.
  return {
#define TORVANE_TEXT(Name, Text) {#Name, Text, {}, [] { return Translation::Name(); }, nullptr},
#define TORVANE_COMPOSED(Name, Template, Source) \
  {#Name, Template, #Source, [] { return Translation::Name(); }, [] { return std::string(Translation::Source()); }},
#include "core/TranslationTable.inc"
#undef TORVANE_TEXT
#undef TORVANE_COMPOSED
  };
}

// Keeps long runs of blanks countable in the expected texts. The count must not be negative, since
// the cast would turn it into a huge size.
std::string Spaces(int iCount) { return std::string(static_cast<std::size_t>(iCount), ' '); }

class TranslationTest : public ::testing::Test {
 protected:
  // Several tests overwrite the language, which is static and would otherwise carry over to the
  // tests that follow.
  void SetUp() override { m_eSaved = Translation::m_eSystemLanguage; }
  void TearDown() override { Translation::m_eSystemLanguage = m_eSaved; }
  ESystemLanguage m_eSaved = ESystemLanguage::None;
};

TEST_F(TranslationTest, TableHasEveryPropertyOnceWithTheRightKinds) {
  // The counts are checked at compile time, 611 fixed + 47 composed = 658. The run-time size below
  // then confirms that the expanded table has as many rows.
  static_assert(Translation::PropertyCount == 658);
  static_assert(Translation::ComposedTextCount == 47);
  static_assert(Translation::FixedTextCount == 611);

  const std::vector<Row> aRows = AllRows();
  ASSERT_EQ(aRows.size(), 658u);
  std::set<std::string_view> aNames;
  // The second member of insert's result is false when the name was already in the set, so a
  // duplicate is reported by its name.
  for (const Row& row : aRows) EXPECT_TRUE(aNames.insert(row.sName).second) << row.sName;
}

TEST_F(TranslationTest, EveryGetterReturnsItsOwnRow) {
  // Catches a getter wired to a neighbouring row of the table.
  for (const Row& row : AllRows()) {
    // The row text of a composed description is its unfilled template, which its getter does not
    // return; those rows have their own test below.
    if (!row.sSource.empty()) continue;
    EXPECT_EQ(row.pRead(), row.sRowText) << row.sName;
    // The equality above would also hold for a blank row, so emptiness is checked separately.
    EXPECT_FALSE(row.pRead().empty()) << row.sName;
  }
}

TEST_F(TranslationTest, SharedTextsAreTheOnlyRepeats) {
  std::set<std::string> aDistinct;
  for (const Row& row : AllRows()) aDistinct.insert(row.pRead());
  // The 658 properties give 644 different texts, so 14 are repeats. The 14 pairs below account for
  // all of them, which means that a new accidental duplicate lowers the count and fails here. A
  // text that is meant to be shared needs a new pair and a lower number.
  EXPECT_EQ(aDistinct.size(), 644u);

  const std::vector<std::pair<std::string, std::string>> aShared = {
      {Translation::Clickheretoenter(), Translation::MaxPlayerCountPlaceholderText()},
      {Translation::LeaveTheVehicle(), Translation::Leave()},
      {Translation::ShopText(), Translation::Shop()},
      {Translation::CollectXXX(), Translation::GatherItem()},
      {Translation::Trader(), Translation::FoodDealer()},
      {Translation::Viewthisadtogetarandomweapon(), Translation::Gainweapons()},
      {Translation::GradeRed(), Translation::AnimalGradeRed()},
      {Translation::GradeYellow(), Translation::AnimalGradeYellow()},
      {Translation::ShotgunTrunkItemType(), Translation::Shotgun()},
      {Translation::SpearTrunkItemType(), Translation::Spear()},
      {Translation::DaggerTrunkItemType(), Translation::Knife()},
      {Translation::SwordTrunkItemType(), Translation::Sword()},
      {Translation::BowTrunkItemType(), Translation::Bow()},
      {Translation::ShieldTrunkItemType(), Translation::Shield()},
  };
  for (const auto& [a, b] : aShared) EXPECT_EQ(a, b);
}

struct GivenText {
  const char* sName;
  std::function<std::string()> pRead;
  std::string sExpected;
};

// Line breaks, full-width punctuation, blanks and placeholders are all part of these texts, and
// string equality compares them byte by byte. The expected values are written out here on purpose
// and not taken from the table.
TEST_F(TranslationTest, GivenTextsAreExactToTheByte) {
  const std::vector<GivenText> aCases = {
      {"QuitOrNot", [] { return Translation::QuitOrNot(); }, "是否退出？"},
      {"Space", [] { return Translation::Space(); }, " {0} "},
      {"ItemTime", [] { return Translation::ItemTime(); }, "{0}x{1}"},
      {"GradeWhite", [] { return Translation::GradeWhite(); }, "{0}"},
      {"GradeGray", [] { return Translation::GradeGray(); }, "粗糙的{0}"},
      {"CharacterGradeGray", [] { return Translation::CharacterGradeGray(); }, "{0}新兵"},
      {"AnimalGradeYellow", [] { return Translation::AnimalGradeYellow(); }, "神之{0}"},
      {"SPDescription", [] { return Translation::SPDescription(); },
       "\n\n必须的能力值\n耐力^{0}^、集中力^{1}^、\n智力^{2}^、魅力^{3}^、运气^{4}^"},
      {"NeedToBeOpenedAfterCompletingTheTask", [] { return Translation::NeedToBeOpenedAfterCompletingTheTask(); },
       "需要完成任务\"{0}\"后开启"},
      {"HasBeenAddedToTheTaskLog", [] { return Translation::HasBeenAddedToTheTaskLog(); }, "\"{0}\"已加入任务日志"},
      {"TotalDefeatTorvane", [] { return Translation::TotalDefeatTorvane(); },
       "{0} :总共击败 {1}" + Spaces(2) + "爆头击杀数{2}" + Spaces(2) + "近战击杀数{3}"},
      {"HealthAttackPowerHeadDamageChestDamageLimbDamage",
       [] { return Translation::HealthAttackPowerHeadDamageChestDamageLimbDamage(); },
       "生命值{0}/{1}" + Spaces(5) + "攻击力{2}\n移速{3}" + Spaces(17) + "头部伤害{4}%\n胸部伤害{5}%" + Spaces(5) +
           "四肢伤害{6}%\n等级{7}" + Spaces(23) + "经验{8}\n"},
      {"TalentPoint", [] { return Translation::TalentPoint(); },
       "{0} {1}、{2} {3}、{4} {5}、{6} {7}、\n{8} {9}、{10} {11}、{12} {13}、{14} {15}、"},
      {"Loading", [] { return Translation::Loading(); }, "加载中..."},
      {"ChallengerDivision", [] { return Translation::ChallengerDivision(); }, "王者"},
      {"Tip100wavesofzombiescanyousurvive", [] { return Translation::Tip100wavesofzombiescanyousurvive(); },
       "小提示：100波尸潮，你能坚持下来吗？"},
      {"IsThereAWarWith", [] { return Translation::IsThereAWarWith(); }, "是否进攻 {0}？"},
      {"CanUse", [] { return Translation::CanUse(); }, "\n可以使用："},
      {"ItemDetailRawMaterial", [] { return Translation::ItemDetailRawMaterial(); }, "\n\n合成材料："},
      {"ProductionFailureRate", [] { return Translation::ProductionFailureRate(); }, "\n制作失败率{0}%"},
      {"SpendCoinsOrNot", [] { return Translation::SpendCoinsOrNot(); }, "是否花费{0}金币\n永久增加仓库容积1"},
      {"CoinCount", [] { return Translation::CoinCount(); }, "{0} 金币"},
      {"RestoreHealthTo", [] { return Translation::RestoreHealthTo(); }, "恢复到{0}%的生命值"},
      {"MoveSpeedIncreasedHealthIncreased", [] { return Translation::MoveSpeedIncreasedHealthIncreased(); },
       "移动速度增加{0},生命值增加{1}"},
      {"HPRestoresPointsImmediatelyAndThenReducesHPEverySecondsForSeconds",
       [] { return Translation::HPRestoresPointsImmediatelyAndThenReducesHPEverySecondsForSeconds(); },
       "立刻恢复{0}点生命值，\n负面效果之后每{1}秒，减少{2}生命值，持续{3}"},
      {"IfYouHaveAStrongboxOfTheSuppliesWillNotBeLostWhenTheGameFails",
       [] { return Translation::IfYouHaveAStrongboxOfTheSuppliesWillNotBeLostWhenTheGameFails(); },
       "游戏失败时如果有保险箱,\n{0}%的物品不会丢失"},
      {"YouCanBeRevivedByWatchingAnAdDoYouWantToWatchIt",
       [] { return Translation::YouCanBeRevivedByWatchingAnAdDoYouWantToWatchIt(); }, "观看广告可以复活 , 是否观看？"},
      {"RepeatDelayADPopMessage", [] { return Translation::RepeatDelayADPopMessage(); },
       "玩了这么久，看个广告休息一下吧~"},
      {"Roshi", [] { return Translation::Roshi(); }, "Roshi"},
      {"AcpAmmo", [] { return Translation::AcpAmmo(); }, ".45子弹"},
      {"Sniper0", [] { return Translation::Sniper0(); }, "AWM"},
      {"ForAk47andScar", [] { return Translation::ForAk47andScar(); }, "Ak47、Scar使用"},
      {"SkillsInCDCompleteAfterSeconds", [] { return Translation::SkillsInCDCompleteAfterSeconds(); }, "冷却中{0}秒"},
      {"Health", [] { return Translation::Health(); }, "生命力"},
      {"Wasteland_22", [] { return Translation::Wasteland_22(); }, "浣熊镇"},
      {"SummonRoshiDescription", [] { return Translation::SummonRoshiDescription(); }, "{0}：石头做成的战士，无比坚硬"},
  };
  for (const GivenText& c : aCases) EXPECT_EQ(c.pRead(), c.sExpected) << c.sName;
}

TEST_F(TranslationTest, LeadingBlanksBelongToTheText) {
  // A search with rfind from position 0 can match only at the very start, so the result 0 means
  // "begins with". The next check rules out a second blank, and the pair after it fixes exactly
  // two in the same way.
  EXPECT_EQ(Translation::ConditionNotMet().rfind(" ", 0), 0u);
  EXPECT_NE(Translation::ConditionNotMet()[1], ' ');
  EXPECT_EQ(Translation::ADPurchase().rfind("  ", 0), 0u);
  EXPECT_NE(Translation::ADPurchase()[2], ' ');
}

TEST_F(TranslationTest, ComposedDescriptionsFillTheirTemplateWithTheNamedText) {
  EXPECT_EQ(Translation::HealthPointDescription(), "生命力: 增加生命值");
  EXPECT_EQ(Translation::SummonZombieDescription(), "召唤僵尸：召唤出可爱的小僵尸");
  EXPECT_EQ(Translation::EnergyShieldDescription(), "能量盾：格挡绝大部分的伤害（不包括爆炸、特殊技能等照成的伤害");

  int iComposed = 0;
  for (const Row& row : AllRows()) {
    if (row.sSource.empty()) continue;
    ++iComposed;
    const std::string sSource = row.pReadSource();
    // The expected text is built here with a plain replace, independent of the way Translation
    // fills its templates. A template "{0}: x" with the source "A" must read "A: x".
    std::string sExpected(row.sRowText);
    const std::size_t iAt = sExpected.find("{0}");
    // Must stop the test, because replace throws when it is given npos as the position.
    ASSERT_NE(iAt, std::string::npos) << row.sName;
    sExpected.replace(iAt, 3, sSource);

    const std::string sText = row.pRead();
    // An empty source would still satisfy the equality below, as both sides would be filled with
    // nothing.
    EXPECT_FALSE(sSource.empty()) << row.sName;
    EXPECT_EQ(sText, sExpected) << row.sName;
    // Only the first placeholder was replaced above, so this also rejects a template that contains
    // it twice.
    EXPECT_EQ(sText.find("{0}"), std::string::npos) << row.sName;
    // Each description is named after what it describes.
    const bool bAttribute = row.sName == std::string(row.sSource) + "PointDescription";
    // Two name patterns are accepted: for a source Foo the description is called
    // FooPointDescription or FooDescription. This catches a row that names the wrong source, which
    // the text comparison cannot see because it reads the same source.
    const bool bSkill = row.sName == std::string(row.sSource) + "Description";
    EXPECT_TRUE(bAttribute || bSkill) << row.sName;
  }
  EXPECT_EQ(iComposed, 47);
}

TEST_F(TranslationTest, SummonRoshiDescriptionKeepsItsItemUnfilled) {
  const std::string& sText = Translation::SummonRoshiDescription();
  // The getter hands out the placeholder as it stands, so this is a fixed text despite its name
  // ending like the composed ones. Turning it into a composed row would break this check and the
  // count of 47.
  EXPECT_EQ(sText.rfind("{0}", 0), 0u);
  EXPECT_EQ(sText.find(Translation::Roshi()), std::string::npos);
}

TEST_F(TranslationTest, InitSystemLanguageSetsChinese) {
  Translation::m_eSystemLanguage = ESystemLanguage::None;
  Translation::InitSystemLanguage();
  EXPECT_EQ(Translation::m_eSystemLanguage, ESystemLanguage::Chinese);
  // A second start value shows that the call overwrites a language already set and does not just
  // fill in None.
  Translation::m_eSystemLanguage = ESystemLanguage::Turkish;
  Translation::InitSystemLanguage();
  EXPECT_EQ(Translation::m_eSystemLanguage, ESystemLanguage::Chinese);
  // Pins the number that the language loop in the next test uses as its upper bound. A language
  // added after Turkish would need that loop extended.
  EXPECT_EQ(static_cast<int>(ESystemLanguage::Turkish), 11);
}

TEST_F(TranslationTest, NoTextDependsOnTheLanguageOrOnInit) {
  const std::vector<Row> aRows = AllRows();
  Translation::m_eSystemLanguage = ESystemLanguage::None;
  std::vector<std::string> aBefore;
  // The reference is read before the Init call below, so a text that changed through Init would
  // show up as well as one that changed with the language.
  for (const Row& row : aRows) aBefore.push_back(row.pRead());

  Translation::Instance().Init();
  // Covers the values 0 to 11, so the 658 getters are read in 12 languages, 7896 comparisons in
  // all. The index pairs a row with its earlier text, as both vectors have the same order.
  for (int iLanguage = 0; iLanguage <= 11; ++iLanguage) {
    Translation::m_eSystemLanguage = static_cast<ESystemLanguage>(iLanguage);
    for (std::size_t i = 0; i < aRows.size(); ++i) {
      EXPECT_EQ(aRows[i].pRead(), aBefore[i]) << aRows[i].sName << " in language " << iLanguage;
    }
  }
}

}  // namespace
}  // namespace torvane
