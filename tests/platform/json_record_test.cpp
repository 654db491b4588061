/*
 * Pins down the JSON text that ToJson writes for records and how FromJson reads it back. A record
 * lists its saved members in TORVANE_JSON_RECORD, and that list drives both directions. The
 * fixtures centre on Filled, which builds a record of many member kinds, and kFilledText, its
 * exact text; the two have to change together. Failed reads must name the member or position and
 * leave the target as it was, so many tests start from a filled record and compare it afterwards.
 * The dictionary's own ordering and copying rules are tested here as well.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonRecord.h"

using namespace torvane;

namespace {

// The underlying type sets the range a reader accepts. Enums are saved as their numbers, so
// renumbering an enumerator changes what existing text means.
enum class ETeam : int32_t { None = 0, TeamA = 1, TeamB = 2 };
// Far is the largest uint16_t, so 65535 must read and 65536 must be refused.
enum class ESceneName : uint16_t { None = 0, Lobby = 7, Far = 65535 };
enum class EItemType : int32_t { None = 0, Sword = 12, Sword_Red = 17, Bag = 40 };

struct StackItem {
  EItemType m_eItemType = EItemType::None;
  int32_t m_iCount = 0;
  int32_t m_iEndure = 0;
  bool m_bEquip = false;
  int32_t m_iIndex = -1;  // not saved
  // Members are written in the order listed here. m_iIndex is left out, yet the defaulted
  // comparison still includes it, so two items with the same text can be unequal.
  TORVANE_JSON_RECORD(m_eItemType, m_iCount, m_iEndure, m_bEquip)
  bool operator==(const StackItem&) const = default;
};

struct Config {
  std::string m_sDownloadURL;
  int32_t m_iVersion = 0;
  // Defaults to true, so a test can tell a member reset to its default from one that was merely
  // zeroed.
  bool m_bShowAD = true;
  int32_t m_iFullScreenPostpone = 0;
  TORVANE_JSON_RECORD(m_sDownloadURL, m_iVersion, m_bShowAD, m_iFullScreenPostpone)
};

struct TownPersist {
  ETeam Tm = ETeam::None;
  std::vector<int32_t> FlLi;
  int32_t Pop = 0;
  // The default is 1, not 0, which is what a town lacking this member reads as.
  float HlRa = 1;
  TORVANE_JSON_RECORD(Tm, FlLi, Pop, HlRa)
  bool operator==(const TownPersist&) const = default;
};

// One member of every kind the save uses.
struct Everything {
  // The integer members cover each width from 8 to 64 bits, signed and unsigned, because each has
  // its own range check.
  int8_t m_cSigned = 0;
  uint8_t HlSP = 0;
  int16_t m_stShort = 0;
  uint16_t m_ustCount = 0;
  int32_t m_iId = 0;
  uint32_t m_uMask = 0;
  int64_t m_lTicks = 0;
  uint64_t m_ulBig = 0;
  float Hl = 0;
  double m_dPrecise = 0;
  bool m_bFlag = false;
  std::string m_sName;
  ETeam Tm = ETeam::None;
  ESceneName m_eScene = ESceneName::None;
  std::vector<int32_t> m_pNumbers;
  std::vector<ESceneName> m_pScenes;
  std::vector<StackItem> m_pBackPack;
  TownPersist m_pTown;
  // A dictionary is written as an object with two parallel arrays, m_Keys and m_Values, so keys
  // need not be strings.
  SerializableDictionary<EItemType, EItemType> m_pBlackSmith;
  SerializableDictionary<int32_t, TownPersist> m_pTowns;
  Vector3Int Pos;
  Vector3 m_vPosition;
  Vector2 m_vAnchor;
  Quaternion m_qRotation;
  Color m_cTint;
  // An optional without a value is written like an empty one: "" for a string and [] for a list.
  // The difference is therefore lost in the text.
  std::optional<std::string> m_sNone;
  std::optional<std::vector<int32_t>> m_pNoneList;
  TORVANE_JSON_RECORD(m_cSigned, HlSP, m_stShort, m_ustCount, m_iId, m_uMask, m_lTicks, m_ulBig, Hl, m_dPrecise,
                      m_bFlag, m_sName, Tm, m_eScene, m_pNumbers, m_pScenes, m_pBackPack, m_pTown, m_pBlackSmith,
                      m_pTowns, Pos, m_vPosition, m_vAnchor, m_qRotation, m_cTint, m_sNone, m_pNoneList)
};

// Many values sit at the edge of their type, such as -128, 255, -32768 and 65535, so a conversion
// through a narrower or wrongly signed type would change them.
Everything Filled() {
  Everything e;
  e.m_cSigned = -128;
  e.HlSP = 255;
  e.m_stShort = -32768;
  e.m_ustCount = 65535;
  e.m_iId = -20006;
  e.m_uMask = 4294967295u;
  e.m_lTicks = 638000000000000000;
  // This is the largest uint64_t. It fits neither a signed 64-bit integer nor a double exactly.
  e.m_ulBig = 18446744073709551615ull;
  e.Hl = 87.5f;
  e.m_dPrecise = 0.1;
  e.m_bFlag = true;
  // Mixes text outside ASCII with quotes: the first is written as it is, the second has to be
  // escaped.
  e.m_sName = "游戏进度已保存 \"quoted\"";
  e.Tm = ETeam::TeamB;
  e.m_eScene = ESceneName::Far;
  e.m_pNumbers = {3, -1, 0};
  e.m_pScenes = {ESceneName::Lobby, ESceneName::Far};
  // The last value of each item is m_iIndex, which does not appear in kFilledText.
  e.m_pBackPack = {{EItemType::Sword, 1, 90, true, 0}, {EItemType::None, 0, 0, false, 1}};
  e.m_pTown = {ETeam::TeamA, {6, 8}, 120, 0.75f};
  e.m_pBlackSmith.Add(EItemType::Sword, EItemType::Sword_Red);
  // Key 9 goes in before key 2, so sorting the keys on write would show up as a mismatch.
  e.m_pTowns.Add(9, {ETeam::TeamB, {}, 40, 1});
  e.m_pTowns.Add(2, {ETeam::TeamA, {9}, 7, 0.5f});
  e.Pos = {-3, 0, 12};
  e.m_vPosition = {1.5f, -2, 0.25f};
  e.m_vAnchor = {-0.5f, 8};
  // The squared length is 0.25 + 0.5625 = 0.8125, so a reader that normalised the rotation would
  // change its components.
  e.m_qRotation = {0, 0.5f, 0, 0.75f};
  e.m_cTint = {1, 0.5f, 0, 1};
  return e;
}

// Compared byte for byte, so member order, spacing and number format all count. There is no space
// between tokens, and whole floats carry no decimal point: -2 and 1, not -2.0 and 1.0.
const char* const kFilledText =
    R"({"m_cSigned":-128,"HlSP":255,"m_stShort":-32768,"m_ustCount":65535,"m_iId":-20006,)"
    R"("m_uMask":4294967295,"m_lTicks":638000000000000000,"m_ulBig":18446744073709551615,)"
    R"("Hl":87.5,"m_dPrecise":0.1,"m_bFlag":true,"m_sName":"游戏进度已保存 \"quoted\"","Tm":2,"m_eScene":65535,)"
    R"("m_pNumbers":[3,-1,0],"m_pScenes":[7,65535],)"
    R"("m_pBackPack":[{"m_eItemType":12,"m_iCount":1,"m_iEndure":90,"m_bEquip":true},)"
    R"({"m_eItemType":0,"m_iCount":0,"m_iEndure":0,"m_bEquip":false}],)"
    R"("m_pTown":{"Tm":1,"FlLi":[6,8],"Pop":120,"HlRa":0.75},)"
    R"("m_pBlackSmith":{"m_Keys":[12],"m_Values":[17]},)"
    R"("m_pTowns":{"m_Keys":[9,2],"m_Values":[{"Tm":2,"FlLi":[],"Pop":40,"HlRa":1},{"Tm":1,"FlLi":[9],"Pop":7,"HlRa":0.5}]},)"
    R"("Pos":{"x":-3,"y":0,"z":12},"m_vPosition":{"x":1.5,"y":-2,"z":0.25},"m_vAnchor":{"x":-0.5,"y":8},)"
    R"("m_qRotation":{"x":0,"y":0.5,"z":0,"w":0.75},"m_cTint":{"r":1,"g":0.5,"b":0,"a":1},)"
    R"("m_sNone":"","m_pNoneList":[]})";

// Copies the bits of a float so that values can be compared exactly. Plain equality treats 0.0 and
// -0.0 as equal; their bits differ.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

struct Named {
  std::string m_sName;
  TORVANE_JSON_RECORD(m_sName)
};

struct Holder {
  SerializableDictionary<std::string, int32_t> m_pDict;
  TORVANE_JSON_RECORD(m_pDict)
};

struct FloatBox {
  float m_fValue = 0;
  TORVANE_JSON_RECORD(m_fValue)
};

}  // namespace

TEST(JsonRecordWrite, SmallRecordHasExactText) {
  // The index 5 is set on purpose and must not appear in the text.
  StackItem item{EItemType::Sword, 3, -1, true, 5};
  EXPECT_EQ(ToJson(item), R"({"m_eItemType":12,"m_iCount":3,"m_iEndure":-1,"m_bEquip":true})");
}

TEST(JsonRecordWrite, EveryKindOfMemberInOrderOnOneLine) {
  const Everything e = Filled();
  const std::string text = ToJson(e);
  EXPECT_EQ(text, kFilledText);
  // Writing again gives the same text, so a write leaves nothing behind that affects the next one.
  EXPECT_EQ(ToJson(e), text);
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(JsonRecordRead, RoundTripGivesBackEveryValue) {
  const Everything e = Filled();
  Everything back;
  std::string error;
  // Stops here on failure, since the comparisons below would only repeat it for every member.
  ASSERT_TRUE(FromJson(ToJson(e), back, &error)) << error;
  EXPECT_EQ(back.m_cSigned, e.m_cSigned);
  EXPECT_EQ(back.HlSP, e.HlSP);
  EXPECT_EQ(back.m_stShort, e.m_stShort);
  EXPECT_EQ(back.m_ustCount, e.m_ustCount);
  EXPECT_EQ(back.m_iId, e.m_iId);
  EXPECT_EQ(back.m_uMask, e.m_uMask);
  EXPECT_EQ(back.m_lTicks, e.m_lTicks);
  EXPECT_EQ(back.m_ulBig, e.m_ulBig);
  EXPECT_EQ(Bits(back.Hl), Bits(e.Hl));
  EXPECT_EQ(back.m_dPrecise, e.m_dPrecise);
  EXPECT_EQ(back.m_bFlag, e.m_bFlag);
  EXPECT_EQ(back.m_sName, e.m_sName);
  EXPECT_EQ(back.Tm, e.Tm);
  EXPECT_EQ(back.m_eScene, e.m_eScene);
  EXPECT_EQ(back.m_pNumbers, e.m_pNumbers);
  EXPECT_EQ(back.m_pScenes, e.m_pScenes);
  // The size is asserted because the next check indexes into the vector.
  ASSERT_EQ(back.m_pBackPack.size(), 2u);
  // The slot index is not saved, so it comes back as the default.
  EXPECT_EQ(back.m_pBackPack[0], (StackItem{EItemType::Sword, 1, 90, true, -1}));
  EXPECT_EQ(back.m_pTown, e.m_pTown);
  EXPECT_EQ(back.m_pBlackSmith, e.m_pBlackSmith);
  EXPECT_EQ(back.m_pTowns, e.m_pTowns);
  EXPECT_EQ(back.Pos, e.Pos);
  EXPECT_TRUE(back.m_vPosition.Exact(e.m_vPosition));
  EXPECT_EQ(back.m_vAnchor.x, e.m_vAnchor.x);
  EXPECT_EQ(back.m_vAnchor.y, e.m_vAnchor.y);
  EXPECT_EQ(back.m_qRotation.y, e.m_qRotation.y);
  EXPECT_EQ(back.m_qRotation.w, e.m_qRotation.w);
  EXPECT_EQ(back.m_cTint, e.m_cTint);
  // None comes back as an empty value, as the engine gives it.
  EXPECT_EQ(back.m_sNone, std::optional<std::string>(""));
  // The original holds no value while the copy holds an empty list, so the two optionals differ.
  EXPECT_EQ(back.m_pNoneList, std::optional<std::vector<int32_t>>(std::vector<int32_t>{}));
  // The texts still agree, because a missing and an empty optional are written alike. Saving a
  // loaded record is therefore stable.
  EXPECT_EQ(ToJson(back), ToJson(e));
}

TEST(JsonRecordRead, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Config config;
  // Both members start away from their defaults, to show that a read replaces the whole record
  // rather than merging into it.
  config.m_sDownloadURL = "old";
  config.m_bShowAD = false;
  ASSERT_TRUE(FromJson(R"({"m_iVersion":1000,"m_sExtra":{"a":[1,null]},"m_iFullScreenPostpone":2})", config));
  EXPECT_EQ(config.m_iVersion, 1000);
  EXPECT_EQ(config.m_iFullScreenPostpone, 2);
  EXPECT_TRUE(config.m_bShowAD);         // the record's default, not what was there
  EXPECT_EQ(config.m_sDownloadURL, "");  // likewise

  // An empty object is a valid document and takes every member back to its default: the version
  // goes from 1000 to 0.
  ASSERT_TRUE(FromJson("{}", config));
  EXPECT_EQ(config.m_iVersion, 0);
  EXPECT_TRUE(config.m_bShowAD);
}

TEST(JsonRecordRead, BadTextIsAnErrorAndLeavesTheTargetUntouched) {
  struct Case {
    const char* sText;
    const char* sError;  // part of the message
  };
  // The number 2147483648 is one above the largest int32_t, so it must be refused rather than
  // wrapped. The byte 0xff in the last case never occurs in UTF-8; reading rejects it, whereas
  // writing replaces such bytes.
  const Case cases[] = {
      {"", "empty document"},
      {"   ", "empty document"},
      {"{", "parse error"},
      {R"({"m_iCount":})", "parse error"},
      {R"({"m_iCount":1,})", "parse error"},
      {R"({"m_iCount":1} trailing)", "parse error"},
      {"[1,2]", "document: expected an object, found an array"},
      {"null", "document: expected an object"},
      {"\"text\"", "document: expected an object"},
      {R"({"m_iCount":"3"})", "m_iCount: expected an integer, found a string"},
      {R"({"m_iCount":1.5})", "m_iCount: expected an integer, found a fractional number"},
      {R"({"m_iCount":2147483648})", "m_iCount: 2147483648 is outside -2147483648..2147483647"},
      {R"({"m_eItemType":null})", "m_eItemType: expected an integer, found null"},
      {R"({"m_bEquip":1})", "m_bEquip: expected a boolean, found an integer"},
      {R"({"m_iCount":1,"m_iCount":2})", "appears twice"},
      {"{\"m_iCount\":\"\xff\"}", "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sText);
    // Each value differs from its default, so both a partial read and a reset to defaults would be
    // noticed.
    StackItem item{EItemType::Bag, 7, 8, true, 9};
    const StackItem before = item;
    std::string error;
    EXPECT_FALSE(FromJson(c.sText, item, &error));
    EXPECT_NE(error.find(c.sError), std::string::npos) << error;
    // This comparison includes the unsaved m_iIndex, so it too must still be 9.
    EXPECT_EQ(item, before);
  }
}

TEST(JsonRecordRead, WrongKindOrRangeDeepInsideNamesThePlace) {
  struct Case {
    const char* sText;
    const char* sError;
  };
  // The error starts with the path to the bad value: a dot before a member and an index in
  // brackets, as in m_pBackPack[1].m_bEquip. Dictionaries also need m_Keys and m_Values of equal
  // length and no repeated key; a missing m_Values counts as a length mismatch.
  const Case cases[] = {
      {R"({"HlSP":256})", "HlSP: 256 is outside 0..255"},
      {R"({"m_cSigned":-129})", "m_cSigned: -129 is outside -128..127"},
      {R"({"m_ustCount":-1})", "m_ustCount: -1 is outside 0..65535"},
      {R"({"m_eScene":65536})", "m_eScene: 65536 is outside 0..65535"},
      {R"({"m_lTicks":9223372036854775808})", "m_lTicks: 9223372036854775808 is outside"},
      {R"({"Hl":1e39})", "Hl: 1e39 is too large for a float"},
      {R"({"Hl":"fast"})", "Hl: expected a number, found a string"},
      {R"({"m_sName":5})", "m_sName: expected a string, found an integer"},
      {R"({"m_pNumbers":{}})", "m_pNumbers: expected an array, found an object"},
      {R"({"m_pNumbers":[1,"2"]})", "m_pNumbers[1]: expected an integer"},
      {R"({"m_pBackPack":[{},{"m_bEquip":"yes"}]})", "m_pBackPack[1].m_bEquip: expected a boolean"},
      {R"({"m_pTown":[]})", "m_pTown: expected an object, found an array"},
      {R"({"Pos":{"x":1.5}})", "Pos.x: expected an integer"},
      {R"({"m_pTowns":{"m_Keys":[1],"m_Values":[{"Pop":"many"}]}})", "m_pTowns.m_Values[0].Pop: expected an integer"},
      {R"({"m_pTowns":{"m_Keys":[1,2],"m_Values":[{}]}})", "m_pTowns: m_Keys and m_Values differ in length"},
      {R"({"m_pTowns":{"m_Keys":[1]}})", "m_pTowns: m_Keys and m_Values differ in length"},
      {R"({"m_pTowns":{"m_Keys":[4,4],"m_Values":[{},{}]}})", "m_pTowns: m_Keys holds the same key twice"},
      {R"({"m_pBlackSmith":[12,17]})", "m_pBlackSmith: expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sText);
    Everything e = Filled();
    std::string error;
    EXPECT_FALSE(FromJson(c.sText, e, &error));
    EXPECT_NE(error.find(c.sError), std::string::npos) << error;
    // Everything has no comparison operator, so its text stands in for one. The slot indexes are
    // not covered by this.
    EXPECT_EQ(ToJson(e), kFilledText);
  }
}

TEST(JsonRecordRead, EveryTruncationOfADocumentIsAnError) {
  const std::string text = kFilledText;
  // The full length is left out, as that text is valid. Any shorter piece lacks at least the
  // closing brace; some cuts also fall inside a string, a number or a multi-byte character.
  for (std::size_t length = 0; length < text.size(); ++length) {
    Everything e = Filled();
    std::string error;
    // ASSERT ends the test at the first bad length instead of repeating a failure for each one.
    ASSERT_FALSE(FromJson(std::string_view(text).substr(0, length), e, &error)) << length;
    ASSERT_FALSE(error.empty());
    ASSERT_EQ(ToJson(e), kFilledText) << length;
  }
}

TEST(JsonRecordRead, HostileNestingIsAnErrorNotACrash) {
  // The brackets balance, so only the depth is at fault. A reader that recursed once per bracket
  // with no limit could exhaust the stack here.
  const std::string deep = R"({"m_pNumbers":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  Everything e;
  std::string error;
  EXPECT_FALSE(FromJson(deep, e, &error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

TEST(JsonRecordFloat, AwkwardValuesReadBackBitForBit) {
  struct Case {
    float fValue;
    const char* sText;  // nullptr: only the round trip is checked
  };
  // The text is the shortest one that reads back to the same float. For example, denorm_min is
  // about 1.4e-45, yet 1e-45 is enough because no other float is nearer. Negative zero keeps its
  // sign as -0.0, while positive zero is plain 0.
  const Case cases[] = {
      {0.1f, "0.1"},
      {1e-7f, "1e-07"},
      {3.4e38f, "3.4e+38"},
      {-0.0f, "-0.0"},
      {0.0f, "0"},
      {100.0f, "100"},
      {-2.5f, "-2.5"},
      {16777216.0f, "16777216"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {1.0f / 3.0f, "0.33333334"},
      // Read through a double this one would round twice and come back one step off.
      {7.038531e-26f, "7.038531e-26"},
      {0.3333333f, nullptr},
      {359.9f, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fValue);
    FloatBox box{c.fValue};
    const std::string text = ToJson(box);
    if (c.sText) {
      EXPECT_EQ(text, std::string(R"({"m_fValue":)") + c.sText + "}");
    }
    // The starting value matches none of the cases, so a read that stored nothing would fail.
    FloatBox back{12345.0f};
    ASSERT_TRUE(FromJson(text, back));
    // Compares bits, since plain equality would accept 0.0 for -0.0.
    EXPECT_EQ(Bits(back.m_fValue), Bits(c.fValue)) << text;
  }
}

TEST(JsonRecordFloat, NonFiniteValuesSurviveAsNamedStrings) {
  const float values[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // JSON has no number for these values, so they are written as strings. A float member thus
  // accepts these three strings, while other text such as "fast" is an error.
  const char* const texts[] = {R"({"m_fValue":"Infinity"})", R"({"m_fValue":"-Infinity"})", R"({"m_fValue":"NaN"})"};
  for (int i = 0; i < 3; ++i) {
    FloatBox box{values[i]};
    EXPECT_EQ(ToJson(box), texts[i]);
    FloatBox back;
    ASSERT_TRUE(FromJson(texts[i], back));
    // NaN is not equal even to itself, so it needs a check of its own.
    if (std::isnan(values[i]))
      EXPECT_TRUE(std::isnan(back.m_fValue));
    else
      EXPECT_EQ(back.m_fValue, values[i]);
  }
}

TEST(JsonRecordFloat, OtherNumberSpellingsRead) {
  // A number too small for a float, such as 1e-50, reads as zero, while one too large, such as
  // 1e39, is an error. Integers are accepted for a float member.
  const std::pair<const char*, float> cases[] = {
      {R"({"m_fValue":7})", 7.0f},       {R"({"m_fValue":-7})", -7.0f},
      {R"({"m_fValue":1.0E2})", 100.0f}, {R"({"m_fValue":0.10000000149011612})", 0.1f},  // the double spelling of 0.1f
      {R"({"m_fValue":1e-50})", 0.0f},
  };
  for (const auto& [text, value] : cases) {
    FloatBox back;
    std::string error;
    ASSERT_TRUE(FromJson(text, back, &error)) << text << ": " << error;
    EXPECT_EQ(Bits(back.m_fValue), Bits(value)) << text;
  }
}

TEST(JsonRecordString, AnyTextReadsBackAndStaysOnOneLine) {
  const std::string texts[] = {
      "",
      "plain",
      "line\nbreak\r\ttab",
      "quote\" back\\slash /",
      std::string("nul\0byte", 8),
      "\x01\x1f\x7f",
      "存档 ✓ 🎮",
      "游戏进度已保存",
  };
  // The text with a zero byte was built with an explicit length of 8, otherwise it would end after
  // "nul".
  for (const std::string& s : texts) {
    const std::string json = ToJson(Named{s});
    EXPECT_EQ(json.find('\n'), std::string::npos);
    // Starts non-empty, so the empty text passes only if the read really replaces the name.
    Named back{"x"};
    ASSERT_TRUE(FromJson(json, back)) << json;
    EXPECT_EQ(back.m_sName, s);
  }
  // Bytes that are not UTF-8 are replaced rather than making an unreadable save.
  Named broken{
      "a\xff"
      "b\xc3"};
  const std::string json = ToJson(broken);
  // Each bad byte becomes U+FFFD, whose UTF-8 form is EF BF BD: 0xff is never valid, and 0xc3
  // opens a two-byte character that is cut off by the end of the string. The literals are split
  // because a following b would be taken as another hex digit.
  EXPECT_EQ(json,
            "{\"m_sName\":\"a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\"}");
  Named back;
  EXPECT_TRUE(FromJson(json, back));
}

TEST(JsonRecordDictionary, OrderIsKeptThroughARoundTrip) {
  Holder h;
  // Count is taken before the key is added, so the values run 0, 1, 2, 3 in insertion order.
  for (const char* key : {"zeta", "alpha", "关卡", "mid"}) h.m_pDict.Add(key, static_cast<int32_t>(h.m_pDict.Count()));
  const std::string text = ToJson(h);
  EXPECT_EQ(text, R"({"m_pDict":{"m_Keys":["zeta","alpha","关卡","mid"],"m_Values":[0,1,2,3]}})");
  Holder back;
  ASSERT_TRUE(FromJson(text, back));
  std::vector<std::string> keys;
  for (const auto& [key, value] : back.m_pDict) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "关卡", "mid"}));
  EXPECT_EQ(*back.m_pDict.Find("关卡"), 2);
}

TEST(SerializableDictionary, KeepsInsertionOrderThroughChanges) {
  SerializableDictionary<int, std::string> d;
  EXPECT_TRUE(d.Add(5, "five"));
  EXPECT_TRUE(d.Add(1, "one"));
  // Adding an existing key returns false; the entry is neither replaced nor moved.
  EXPECT_FALSE(d.Add(5, "again"));
  // Indexing with a new key appends an entry, while indexing with an existing one, as on the next
  // line, changes the value in place.
  d[3] = "three";
  d[5] = "FIVE";
  EXPECT_TRUE(d.Remove(1));
  EXPECT_FALSE(d.Remove(1));
  // A key that was removed and added again goes to the end. The order runs 5, 1, then 5, 1, 3,
  // then 5, 3 and finally 5, 3, 1.
  d.Add(1, "back");
  std::vector<std::pair<int, std::string>> seen(d.begin(), d.end());
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{5, "FIVE"}, {3, "three"}, {1, "back"}}));
  EXPECT_EQ(d.Count(), 3u);
  EXPECT_EQ(d.Find(2), nullptr);
}

TEST(SerializableDictionary, CopiesAreIndependent) {
  SerializableDictionary<int, int> a;
  a.Add(1, 10);
  a.Add(2, 20);
  SerializableDictionary<int, int> b = a;
  *b.Find(1) = 11;
  b.Remove(2);
  EXPECT_EQ(*a.Find(1), 10);
  EXPECT_TRUE(a.ContainsKey(2));
  EXPECT_EQ(*b.Find(1), 11);
  SerializableDictionary<int, int> c = std::move(b);
  EXPECT_EQ(*c.Find(1), 11);
  // Assignment replaces the old contents instead of merging, so key 2 must be gone from the
  // target.
  a = c;
  EXPECT_EQ(a, c);
  EXPECT_FALSE(a.ContainsKey(2));
}

// Every error names the line and column where the text goes wrong, so a
// player's damaged save or a hand-edited file can be found and mended.
TEST(JsonRecordRead, ErrorsNameLineAndColumn) {
  struct Case {
    const char* sText;
    const char* sError;
  };
  // Lines and columns count from 1 and point at the value. In the first case two spaces, the
  // quoted name, the colon and a space fill 16 columns, so the string starts at column 17. A
  // repeated member is reported at the start of its object, not at the second occurrence.
  const Case cases[] = {
      {"{\n  \"m_pNumbers\": \"x\"\n}", "m_pNumbers: expected an array, found a string at line 2, column 17"},
      {"{\"m_pNumbers\":[1,2,\n true]}", "m_pNumbers[2]: expected an integer, found a boolean at line 2, column 2"},
      {"{\"m_iId\": 1, \"m_pTown\": {\"Pop\": 1.5}}",
       "m_pTown.Pop: expected an integer, found a fractional number at line 1, column 33"},
      {"{\"m_iId\":1,\n\"m_iId\":2}", "member \"m_iId\" appears twice in one object at line 1, column 1"},
      {"{\"m_cSigned\": 200}", "200 is outside -128..127 at line 1, column 15"},
      {"[]", "document: expected an object, found an array at line 1, column 1"},
      {"{\"m_iId\":\n\n  }", "line 3, column 3"},
      {"{\"m_pNumbers\":\n[[[[[[[[", "line 2"},
  };
  for (const Case& c : cases) {
    Everything e;
    std::string error;
    EXPECT_FALSE(FromJson(c.sText, e, &error)) << c.sText;
    EXPECT_NE(error.find(c.sError), std::string::npos) << c.sText << "\n  gives: " << error;
  }
  const std::string deep = "{\"m_pNumbers\":\n" + std::string(300, '[') + std::string(300, ']') + "}";
  Everything e;
  std::string error;
  EXPECT_FALSE(FromJson(deep, e, &error));
  EXPECT_NE(error.find("nested deeper than 256 levels at line 2, column 256"), std::string::npos) << error;
}

TEST(JsonRecordRead, EveryMemberCanBeRequired) {
  // With this option a missing member is an error instead of taking its default.
  const JsonReadOptions whole{.bEveryMember = true};
  Config config;
  std::string error;
  EXPECT_TRUE(FromJson(R"({"m_sDownloadURL":"","m_iVersion":3,"m_bShowAD":false,"m_iFullScreenPostpone":2})", config,
                       &error, whole))
      << error;
  EXPECT_EQ(config.m_iVersion, 3);
  EXPECT_FALSE(FromJson(R"({"m_sDownloadURL":"","m_iVersion":4,"m_bShowAD":false})", config, &error, whole));
  EXPECT_NE(error.find("the member m_iFullScreenPostpone is missing"), std::string::npos) << error;
  // Still 3 and not 4: the version in the refused text was valid but must not be stored.
  EXPECT_EQ(config.m_iVersion, 3);
  // Without the option the same text reads, keeping the default.
  EXPECT_TRUE(FromJson(R"({"m_sDownloadURL":"","m_iVersion":4,"m_bShowAD":false})", config, &error));
  // The value was 2 before this read, so 0 is the default and not a leftover.
  EXPECT_EQ(config.m_iFullScreenPostpone, 0);
  // Nested records may lack members even when the record itself must be whole.
  TownPersist town;
  EXPECT_TRUE(FromJson(R"({"Tm":1,"FlLi":[],"Pop":3,"HlRa":1})", town, &error, whole)) << error;
}
