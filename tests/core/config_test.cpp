/*
 * Checks how a configuration record is read from JSON text and written back. Parse fills in the
 * members it finds over the default values; if the text gives no usable record it returns the
 * defaults and puts a reason into the optional error string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"

namespace torvane {
namespace {

void ExpectDefault(const Config& config, const char* sWhat) {
  EXPECT_EQ(config.m_sDownloadURL, "") << sWhat;
  EXPECT_EQ(config.m_iVersion, 0) << sWhat;
  EXPECT_TRUE(config.m_bShowAD) << sWhat;
  EXPECT_EQ(config.m_iFullScreenPostpone, 0) << sWhat;
}

TEST(ConfigTest, FullTextFillsEveryMember) {
  // Holds old text on purpose: a successful Parse has to clear it.
  std::string sError = "stale";
  const Config config = Config::Parse(
      R"({"m_sDownloadURL":"https://example.invalid/get","m_iVersion":12,"m_bShowAD":false,"m_iFullScreenPostpone":3})",
      &sError);
  EXPECT_EQ(config.m_sDownloadURL, "https://example.invalid/get");
  EXPECT_EQ(config.m_iVersion, 12);
  EXPECT_FALSE(config.m_bShowAD);
  EXPECT_EQ(config.m_iFullScreenPostpone, 3);
  EXPECT_EQ(sError, "");
}

TEST(ConfigTest, MissingMembersKeepTheirDefaults) {
  // Without m_bShowAD the advertisement switches stay shown.
  Config config = Config::Parse(R"({"m_iVersion":5})");
  EXPECT_EQ(config.m_iVersion, 5);
  EXPECT_TRUE(config.m_bShowAD);
  EXPECT_EQ(config.m_sDownloadURL, "");
  EXPECT_EQ(config.m_iFullScreenPostpone, 0);

  // The result replaces the whole record, so nothing of the earlier version 5 carries over.
  config = Config::Parse(R"({"m_bShowAD":false,"m_sSomethingNew":{"x":[1,2]}})");
  EXPECT_FALSE(config.m_bShowAD);  // unknown members are ignored
  ExpectDefault(Config::Parse("{}"), "empty object");
}

TEST(ConfigTest, TextThatYieldsNoRecordGivesTheDefaults) {
  const char* asTexts[] = {
      "",                                          // nothing downloaded
      R"({"m_iVersion": 5, "m_bShowAD": false,)",  // cut off
      "not json at all",
      "[1, 2, 3]",  // not an object
      "null",
      R"({"m_iVersion":"5","m_bShowAD":false})",          // wrong kind: nothing of it is taken
      R"({"m_iVersion":99999999999,"m_bShowAD":false})",  // out of range
  };
  // Several of these texts set m_bShowAD to false, the opposite of its default, so a record taken
  // over in part would fail ExpectDefault.
  for (const char* sText : asTexts) {
    std::string sError;
    ExpectDefault(Config::Parse(sText, &sError), sText);
    EXPECT_FALSE(sError.empty()) << sText;
  }
}

TEST(ConfigTest, WrittenFormReadsBack) {
  Config config;
  // The quotes in the address must be escaped by ToJson, or Parse would see the string end too
  // early.
  config.m_sDownloadURL = "https://example.invalid/a?b=\"c\"";
  config.m_iVersion = 7;
  config.m_bShowAD = false;
  const Config back = Config::Parse(ToJson(config));
  EXPECT_EQ(back.m_sDownloadURL, config.m_sDownloadURL);
  EXPECT_EQ(back.m_iVersion, 7);
  EXPECT_FALSE(back.m_bShowAD);
}

}  // namespace
}  // namespace torvane
