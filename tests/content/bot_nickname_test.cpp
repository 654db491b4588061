/*
 * Checks the two nickname lists as plain data, then the picker that draws from them. The list
 * tests need no language, while the pick tests first set Translation::m_eSystemLanguage, the
 * shared static that decides which list PickName uses. The fixture saves and restores that
 * language around each test and seeds Random, so the counted draws come out the same on every run.
 */
#include "content/BotNicknameTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Translation.h"
#include "platform/Random.h"

namespace torvane {
namespace {

// Code points of a UTF-8 string, or nothing when the bytes are not UTF-8.
std::optional<int> CodePoints(std::string_view s) {
  int iCount = 0;
  for (std::size_t i = 0; i < s.size(); ++iCount) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the sequence length: 追 is E8 BF BD, and 0xE8 >> 4 is 0xE,
    // so 3 bytes. A stray continuation byte such as 0x80 matches no pattern and gives 0.
    const std::size_t iLength = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The second test stops a string that ends inside a sequence before the loop below reads past
    // it.
    if (iLength == 0 || i + iLength > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < iLength; ++k) {
      // Every byte after the lead must look like 10xxxxxx.
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    i += iLength;
  }
  return iCount;
}

bool IsLatinOnly(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

class BotNicknameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_eSaved = Translation::m_eSystemLanguage;
    Random::InitState(20240);
  }
  void TearDown() override { Translation::m_eSystemLanguage = m_eSaved; }
  ESystemLanguage m_eSaved = ESystemLanguage::None;
};

TEST_F(BotNicknameTest, ChineseListHas746DistinctWellFormedNames) {
  const auto pNames = BotNicknameTable::ChineseNicknames();
  ASSERT_EQ(pNames.size(), 746u);
  const std::set<std::string> aDistinct(pNames.begin(), pNames.end());
  EXPECT_EQ(aDistinct.size(), 746u);

  int iLatinOnly = 0;
  for (const std::string& sName : pNames) {
    const std::optional<int> iLength = CodePoints(sName);
    ASSERT_TRUE(iLength.has_value()) << "not UTF-8: " << sName;
    EXPECT_GE(*iLength, 2) << sName;
    EXPECT_LE(*iLength, 10) << sName;
    EXPECT_EQ(sName.find(' '), std::string::npos) << sName;
    if (IsLatinOnly(sName)) ++iLatinOnly;
  }
  EXPECT_EQ(iLatinOnly, 38);
}

TEST_F(BotNicknameTest, ExamplesKeepTheirOrder) {
  const auto pNames = BotNicknameTable::ChineseNicknames();
  std::size_t iLast = 0;
  bool bFirst = true;
  for (const char* sExample : {"追风", "灵魂法师", "天道", "踏雪随风", "十字军风云", "月光光", "sky"}) {
    const auto it = std::find(pNames.begin(), pNames.end(), sExample);
    ASSERT_NE(it, pNames.end()) << sExample;
    const std::size_t iAt = static_cast<std::size_t>(it - pNames.begin());
    if (!bFirst) {
      // The first example has no predecessor; without the flag, a name at index 0 would fail
      // against the initial iLast of 0.
      EXPECT_GT(iAt, iLast) << sExample;
    }
    iLast = iAt;
    bFirst = false;
  }
}

TEST_F(BotNicknameTest, OtherListIsEmptyMarker) {
  const auto pNames = BotNicknameTable::OtherNicknames();
  ASSERT_EQ(pNames.size(), 1u);
  EXPECT_EQ(pNames[0], "Empty");
}

TEST_F(BotNicknameTest, EveryLanguageButChineseGivesEmpty) {
  for (int iLanguage = 0; iLanguage <= 11; ++iLanguage) {
    const auto eLanguage = static_cast<ESystemLanguage>(iLanguage);
    if (eLanguage == ESystemLanguage::Chinese) continue;
    Translation::m_eSystemLanguage = eLanguage;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(BotNicknameTable::PickName(), "Empty") << "language " << iLanguage;
  }
}

TEST_F(BotNicknameTest, ChinesePicksCoverTheListEvenly) {
  // The language must be Chinese after this call, or every pick would be "Empty" and the map would
  // hold a single key.
  Translation::InitSystemLanguage();
  const auto pNames = BotNicknameTable::ChineseNicknames();
  constexpr int kPerName = 300;
  std::map<std::string, int> aCounts;
  // 746 names x 300 make 223800 draws. One name's count has a standard deviation of about 17,
  // hence the margin of 100.
  for (std::size_t i = 0; i < pNames.size() * kPerName; ++i) ++aCounts[BotNicknameTable::PickName()];

  // Only entries of the list come out, and each about equally often (the
  // bounds sit near six standard deviations from the mean).
  EXPECT_EQ(aCounts.size(), pNames.size());
  for (const std::string& sName : pNames) {
    // Indexing inserts a zero for a name that was never drawn, so the size check has to come
    // before this loop.
    const int iCount = aCounts[sName];
    EXPECT_GT(iCount, kPerName - 100) << sName;
    EXPECT_LT(iCount, kPerName + 100) << sName;
  }
}

TEST_F(BotNicknameTest, PicksRepeatWithTheSeed) {
  Translation::InitSystemLanguage();
  Random::InitState(7);
  std::vector<std::string> aFirst;
  for (int i = 0; i < 16; ++i) aFirst.push_back(BotNicknameTable::PickName());
  // Seeding again rewinds the sequence, so the second run must match pick by pick.
  Random::InitState(7);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(BotNicknameTable::PickName(), aFirst[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace torvane
