/*
 * Tests the player profile against the key-value store behind it, by setting values, reloading
 * with Init and comparing memory with what was stored. The profile is one shared object that
 * outlives the test cases, so the base fixture reloads it before each case, and many tests fill it
 * with wrong values first so that a later match must come from Init. Number setters and unlock
 * counters write to the store at once, while direct writes to the members stay in memory. Unlock
 * dictionaries travel as serialized bytes spelled out in decimal text, with a separator that
 * differs by key. The later cases put damaged text or numbers in the store and check that Init
 * returns false, reports the key and still loads the other values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/ADUnLock.h"
#include "core/PlayerProfile.h"
#include "platform/BinarySerializer.h"
#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"
#include "support/StoreFile.h"

namespace torvane {
namespace {

// Decimal numbers 0..255 without leading zeros, joined by the separator.
bool IsPlainByteText(const std::string& sText, char cSeparator) {
  // Walks the text piece by piece and returns false at the first bad piece; the last piece is the
  // one that ends at the end of the text.
  std::size_t iStart = 0;
  while (true) {
    // find gives npos when no separator is left, and min turns that into the text length, so the
    // last piece needs no special case.
    const std::size_t iEnd = std::min(sText.find(cSeparator, iStart), sText.size());
    const std::string sPiece = sText.substr(iStart, iEnd - iStart);
    // An empty piece rejects empty text as well as a leading, doubled or trailing separator: "1_"
    // ends with a second piece of length zero. "0" passes and "07" fails. The limit of three
    // characters also keeps std::stoi below from overflowing.
    if (sPiece.empty() || sPiece.size() > 3 || (sPiece.size() > 1 && sPiece[0] == '0')) return false;
    // The digit check has to come before std::stoi, which throws on text such as "abc". The range
    // check then rejects 256 to 999.
    if (sPiece.find_first_not_of("0123456789") != std::string::npos || std::stoi(sPiece) > 255) return false;
    if (iEnd == sText.size()) return true;
    iStart = iEnd + 1;
  }
}

// Shared base for the profile tests. The parameterized fixtures below derive from it, so they get
// the same reload before each case.
class PlayerProfileTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base setup runs first, so that Init reads the store as the engine fixture has prepared
    // it.
    test::EngineTest::SetUp();
    // The profile lives for the run; start each case from what the store says.
    Profile().Init();
  }

  static PlayerProfile& Profile() { return PlayerProfile::Instance(); }

  // Values a broken Init would leave behind.
  static void Scribble() {
    // The members are assigned directly instead of through the setters, so the store keeps its
    // contents and just the copy in memory is wrong. The character type is left out because Init
    // does not reset it.
    PlayerProfile& p = Profile();
    p.m_iCoin = p.m_iArmyExp = p.m_iLadderScore = p.m_iMatchCount = p.m_iGuideIndex = -123;
    p.m_iPlayerId = 99;
    p.m_pADWeaponDict.Clear();
    p.m_pADWeaponDict.Add(EItemType::Knife, {9, 9});
    p.m_pADLevelDict.Clear();
    p.m_pADLevelDict.Add("Scribbled", {9, 9});
  }

  // In each pair the first number is the count of videos needed and the second the count watched.
  // The three entries cover exactly enough (3 of 3), too few (2 of 5) and more than enough (4 of
  // 1).
  static SerializableDictionary<EItemType, ADUnLock> SampleWeapons() {
    SerializableDictionary<EItemType, ADUnLock> dict;
    dict.Add(EItemType::Sniper0, {3, 3});
    dict.Add(EItemType::AK47, {5, 2});
    dict.Add(EItemType::Sword_Red, {1, 4});
    return dict;
  }
};

TEST_F(PlayerProfileTest, AFreshStoreGivesZerosAndEmptyUnlocks) {
  // Without this, the zeros below could be left over from the Init in SetUp and would prove
  // nothing about this one.
  Scribble();
  EXPECT_TRUE(Profile().Init());
  const PlayerProfile& p = Profile();
  EXPECT_EQ(p.m_iCoin, 0);
  EXPECT_EQ(p.GetArmyExp(), 0);
  EXPECT_EQ(p.m_iLadderScore, 0);
  EXPECT_EQ(p.m_iMatchCount, 0);
  EXPECT_EQ(p.m_iGuideIndex, 0);
  EXPECT_EQ(p.m_iPlayerId, 0);
  EXPECT_TRUE(p.m_pADWeaponDict.Empty());
  EXPECT_TRUE(p.m_pADLevelDict.Empty());
  // Init only reads.
  for (std::string_view sKey :
       {PlayerProfile::CoinKey, PlayerProfile::ArmyExpKey, PlayerProfile::LadderScoreKey, PlayerProfile::MatchCountKey,
        PlayerProfile::GuideIndexKey, PlayerProfile::ADWeaponKey, PlayerProfile::UnLockLevelKey})
    EXPECT_FALSE(PlayerPrefs::HasKey(sKey)) << sKey;
}

// One setter call with its expected result. iStored is compared with the store, with the member
// right after the call and with the member after a reload, so a clamped input lists the clamped
// value: -50 coins expects 0.
struct SetterCase {
  const char* sName;
  std::function<bool(PlayerProfile&)> pSet;
  std::string_view sKey;
  int32_t iStored;
  std::function<int32_t(const PlayerProfile&)> pRead;
};

class PlayerProfileSetterTest : public PlayerProfileTest, public testing::WithParamInterface<SetterCase> {};

TEST_P(PlayerProfileSetterTest, StoresAtOnceAndAFreshInitReadsItBack) {
  const SetterCase& c = GetParam();
  ASSERT_TRUE(c.pSet(Profile()));
  // The default of -1 tells a missing key from a stored 0, which matters for the cases that expect
  // zero.
  EXPECT_EQ(PlayerPrefs::GetInt(c.sKey, -1), c.iStored);
  EXPECT_EQ(c.pRead(Profile()), c.iStored);
  // Wipes the value the setter left in memory, so the last check can pass only if Init fetched it
  // from the store.
  Scribble();
  ASSERT_TRUE(Profile().Init());
  EXPECT_EQ(c.pRead(Profile()), c.iStored);
}

// The keys are written out as literals here, so changing the text of a key constant, which would
// orphan existing saves, makes these cases fail. The case names become part of the test names and
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerProfileSetterTest,
    testing::Values(SetterCase{"Coin", [](PlayerProfile& p) { return p.SetCoin(1234); }, "Coin", 1234,
                               [](const PlayerProfile& p) { return p.m_iCoin; }},
                    SetterCase{"NegativeCoinIsZero", [](PlayerProfile& p) { return p.SetCoin(-50); }, "Coin", 0,
                               [](const PlayerProfile& p) { return p.m_iCoin; }},
                    SetterCase{"ZeroCoin",
                               [](PlayerProfile& p) {
                                 // Storing 70 first shows that a zero replaces an earlier value
                                 // and is not skipped as "nothing to save".
                                 p.SetCoin(70);
                                 return p.SetCoin(0);
                               },
                               "Coin", 0, [](const PlayerProfile& p) { return p.m_iCoin; }},
                    SetterCase{"ArmyExp", [](PlayerProfile& p) { return p.SetArmyExp(77); }, "ArmyExp", 77,
                               [](const PlayerProfile& p) { return p.GetArmyExp(); }},
                    SetterCase{"MatchCount",
                               [](PlayerProfile& p) {
                                 // Two calls show that the count adds up, 0 to 1 to 2, and that
                                 // the second call stores the new total.
                                 p.AddMatchCount();
                                 return p.AddMatchCount();
                               },
                               "MatchCount", 2, [](const PlayerProfile& p) { return p.m_iMatchCount; }},
                    SetterCase{"LadderScore", [](PlayerProfile& p) { return p.SetLadderScore(811); }, "LadderScore",
                               811, [](const PlayerProfile& p) { return p.m_iLadderScore; }},
                    SetterCase{"LadderScoreHeldAtZero", [](PlayerProfile& p) { return p.SetLadderScore(-5); },
                               "LadderScore", 0, [](const PlayerProfile& p) { return p.m_iLadderScore; }},
                    SetterCase{"GuideIndex", [](PlayerProfile& p) { return p.SetGuideIndex(2); }, "GuideIndex", 2,
                               [](const PlayerProfile& p) { return p.m_iGuideIndex; }}),
    [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.sName); });

TEST_F(PlayerProfileTest, InitPutsThePlayerBackInControl) {
  Profile().m_iPlayerId = 42;
  Profile().m_ePlayerCharacterType = ECharacterType::KnightTeamA;
  ASSERT_TRUE(Profile().Init());
  EXPECT_EQ(Profile().m_iPlayerId, 0);
  // Who the player is comes from the match and the lobby, not the store.
  EXPECT_EQ(Profile().m_ePlayerCharacterType, ECharacterType::KnightTeamA);
  // Init keeps this member and the profile is shared, so the value would otherwise leak into the
  // tests that follow.
  Profile().m_ePlayerCharacterType = ECharacterType::None;
}

// A threshold must be passed, not just reached: a score of 10 still counts as tier 0, while 11
// gives 10 / 810. The ratio is not capped at one, since 2431 gives 2430 / 810 = 3.
TEST_F(PlayerProfileTest, LadderTierRatioFollowsTheRankThresholds) {
  struct Case {
    int32_t iScore;
    int32_t iTier;
  };
  const Case cases[] = {{-100, 0},  {0, 0},     {10, 0},     {11, 10},     {30, 10},
                        {31, 30},   {90, 30},   {91, 90},    {270, 90},    {271, 270},
                        {810, 270}, {811, 810}, {2430, 810}, {2431, 2430}, {1000000, 2430}};
  for (const Case& c : cases) {
    // Assigning the member directly skips the clamp in SetLadderScore, which is how -100 gets as
    // far as the ratio.
    Profile().m_iLadderScore = c.iScore;
    EXPECT_FLOAT_EQ(Profile().GetLadderTierRatio(), static_cast<float>(c.iTier) / 810.0f) << c.iScore;
  }
}

TEST_F(PlayerProfileTest, NewAILevelAddsADrawAndStaysWithinZeroAndOne) {
  // A score of 0 makes the tier ratio 0, so the level in the loop is the random draw alone.
  Profile().m_iLadderScore = 0;
  // The two bounds start at the wrong ends, so the draws have to move them.
  float fLowest = 1.0f, fHighest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    const float f = Profile().NewAILevel();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    fLowest = std::min(fLowest, f);
    fHighest = std::max(fHighest, f);
  }
  // With draws spread evenly over 0 to 1, the chance that 200 of them all miss the lowest fifth is
  // about 4e-20, so this does not fail by bad luck.
  EXPECT_LT(fLowest, 0.2f);
  EXPECT_GT(fHighest, 0.8f);

  // Seeding twice with the same number makes NewAILevel receive the very draw recorded in fDraw.
  // This holds as long as it takes its first draw for the level; an extra draw before that would
  // break the comparison.
  Random::InitState(7);
  const float fDraw = Random::value();
  Random::InitState(7);
  Profile().m_iLadderScore = 91;  // Platinum: 90 / 810
  EXPECT_FLOAT_EQ(Profile().NewAILevel(), std::min(1.0f, 90.0f / 810.0f + fDraw));

  // The ratio alone already reaches one here, so whatever the draw is, the sum is cut to exactly
  // 1.
  for (int32_t iScore : {811, 2431}) {  // ratios 1 and 3
    Profile().m_iLadderScore = iScore;
    EXPECT_FLOAT_EQ(Profile().NewAILevel(), 1.0f) << iScore;
  }
}

// ---- Rewarded-video unlocks ---------------------------------------------------------

TEST_F(PlayerProfileTest, WeaponUnlocksReadBackEqualFromTheirDecimalText) {
  Profile().m_pADWeaponDict = SampleWeapons();
  ASSERT_TRUE(Profile().SaveADWeaponDict());
  const std::string sText = PlayerPrefs::GetString("ADWeapon");
  EXPECT_TRUE(IsPlainByteText(sText, '_')) << sText;
  // Compares the decoded bytes with a fresh serialization, which requires that equal dictionaries
  // serialize to equal bytes. Text that fails to decode yields an empty optional and so compares
  // unequal.
  EXPECT_EQ(BinarySerializer::FromDecimalText(sText, '_'), BinarySerializer::Serialize(SampleWeapons()));

  Scribble();
  ASSERT_TRUE(Profile().Init());
  EXPECT_EQ(Profile().m_pADWeaponDict, SampleWeapons());
  EXPECT_TRUE(Profile().m_pADLevelDict.Empty());
  // AK47 is missing because 2 is below 5. Sniper0 at 3 of 3 and Sword_Red at 4 of 1 both count as
  // unlocked. Comparing vectors also fixes the order of the result.
  EXPECT_EQ(Profile().GetADUnlockedWeapons(), (std::vector<EItemType>{EItemType::Sniper0, EItemType::Sword_Red}));
}

TEST_F(PlayerProfileTest, AVideoCountsOnlyForAnExistingLockedEntry) {
  Profile().m_pADWeaponDict = SampleWeapons();

  // An unknown weapon is refused without being added to the dictionary and without a write to the
  // store.
  EXPECT_FALSE(Profile().AddADWeaponCount(EItemType::Pistol0));
  EXPECT_FALSE(Profile().m_pADWeaponDict.ContainsKey(EItemType::Pistol0));
  EXPECT_FALSE(PlayerPrefs::HasKey("ADWeapon"));

  ASSERT_TRUE(Profile().AddADWeaponCount(EItemType::AK47));
  EXPECT_EQ(Profile().m_pADWeaponDict.Find(EItemType::AK47)->m_iADCurrentCount, 3);
  // The call still returns true although the count stays at 3, so the result does not tell whether
  // the video was counted.
  ASSERT_TRUE(Profile().AddADWeaponCount(EItemType::Sniper0));  // already unlocked: stays
  EXPECT_EQ(Profile().m_pADWeaponDict.Find(EItemType::Sniper0)->m_iADCurrentCount, 3);

  // No explicit save was made, so finding 3 after the reload shows that AddADWeaponCount stored
  // the change itself.
  ASSERT_TRUE(Profile().Init());
  EXPECT_EQ(Profile().m_pADWeaponDict.Find(EItemType::AK47)->m_iADCurrentCount, 3);
}

TEST_F(PlayerProfileTest, LevelUnlocksAreStoredWithEqualsSignsAndReadBack) {
  EXPECT_FALSE(Profile().AddADLevelCount("第一关"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UnLockLevel"));

  // Add changes memory alone; the entry reaches the store with the AddADLevelCount call that
  // follows, which writes the dictionary.
  Profile().m_pADLevelDict.Add("第一关", {2, 0});
  ASSERT_TRUE(Profile().AddADLevelCount("第一关"));
  const std::string sText = PlayerPrefs::GetString("UnLockLevel");
  // The weapon text uses '_' and the level text uses '=', so decoding one with the other's
  // separator would fail.
  EXPECT_EQ(sText.find('_'), std::string::npos);
  const auto pBytes = BinarySerializer::FromDecimalText(sText, '=');
  ASSERT_TRUE(pBytes.has_value()) << sText;
  const auto pDict = BinarySerializer::Deserialize<SerializableDictionary<std::string, ADUnLock>>(*pBytes);
  ASSERT_TRUE(pDict.has_value());
  EXPECT_EQ(pDict->Find("第一关")->m_iADCurrentCount, 1);

  ASSERT_TRUE(Profile().Init());
  ASSERT_TRUE(Profile().m_pADLevelDict.ContainsKey("第一关"));
  EXPECT_EQ(Profile().m_pADLevelDict.Find("第一关")->m_iADCurrentCount, 1);
}

TEST_F(PlayerProfileTest, UnlockedLevelsStayUnlockedAcrossARestart) {
  const std::string sFile = testing::TempDir() + "torvane_profile_restart.db";
  // Clears a file left by an earlier run, whose levels would otherwise be loaded. A missing file
  // is fine, as the result is ignored.
  std::remove(sFile.c_str());
  ASSERT_TRUE(PlayerPrefs::Open(sFile)) << PlayerPrefs::LastError();
  ASSERT_TRUE(Profile().Init());
  Profile().m_pADLevelDict.Add("第一关", {1, 0});
  Profile().m_pADLevelDict.Add("第二关", {2, 0});
  Profile().m_pADLevelDict.Add("第三关", {2, 0});
  ASSERT_TRUE(Profile().AddADLevelCount("第一关"));
  ASSERT_TRUE(Profile().AddADLevelCount("第二关"));
  ASSERT_TRUE(Profile().AddADLevelCount("第二关"));
  ASSERT_TRUE(Profile().AddADLevelCount("第三关"));

  // The program ends; the next start opens the same file.
  PlayerPrefs::Close();
  // Empties the copy in memory, so the levels checked below can come only from the reopened file.
  Profile().m_pADLevelDict.Clear();
  ASSERT_TRUE(PlayerPrefs::Open(sFile)) << PlayerPrefs::LastError();
  ASSERT_TRUE(Profile().Init());
  const auto Unlocked = [](const char* sLevel) {
    const ADUnLock* pEntry = Profile().m_pADLevelDict.Find(sLevel);
    // A level that was not loaded counts as locked instead of dereferencing a null pointer. After
    // the restart the counts are 1 of 1, 2 of 2 and 1 of 2, so the third level stays locked but
    // keeps its progress.
    return pEntry && pEntry->m_iADCurrentCount >= pEntry->m_iADUnlockCount;
  };
  EXPECT_TRUE(Unlocked("第一关"));
  EXPECT_TRUE(Unlocked("第二关"));
  EXPECT_FALSE(Unlocked("第三关"));
  EXPECT_EQ(Profile().m_pADLevelDict.Find("第三关")->m_iADCurrentCount, 1);

  // The file is closed before it is deleted, and an in-memory store takes its place so that
  // PlayerPrefs is left open on something other than the removed file.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::OpenInMemory());
  std::remove(sFile.c_str());
}

struct DamagedCase {
  const char* sName;
  std::string sText;
};

class PlayerProfileDamagedTest : public PlayerProfileTest, public testing::WithParamInterface<DamagedCase> {};

std::string Text(const std::vector<std::uint8_t>& pBytes) { return BinarySerializer::ToDecimalText(pBytes, '_'); }

// Cuts three bytes off a valid serialization. The decimal text itself stays well formed, so the
// damage shows up when the bytes are read as a dictionary.
std::string TruncatedWeapons() {
  SerializableDictionary<EItemType, ADUnLock> dict;
  dict.Add(EItemType::AK47, {5, 2});
  std::vector<std::uint8_t> pBytes = BinarySerializer::Serialize(dict);
  pBytes.resize(pBytes.size() - 3);
  return Text(pBytes);
}

// A complete, valid dictionary whose keys are strings instead of weapon types. It must be refused
// for its type, since nothing else about it is wrong.
std::string LevelDictUnderTheWeaponKey() {
  SerializableDictionary<std::string, ADUnLock> dict;
  dict.Add("第一关", {2, 0});
  return Text(BinarySerializer::Serialize(dict));
}

// Builds by hand a header that announces entries which do not follow. The three letters give the
// same 84_86_66 start that the literal cases below use.
std::string HugeCount() {
  BinaryWriter w;
  for (char c : {'T', 'V', 'B'}) w.WriteUInt8(static_cast<std::uint8_t>(c));
  w.WriteUInt8(BinarySerializer::Version);
  w.WriteTag(BinaryTag::Dictionary);
  w.WriteName("Enum");
  w.WriteName("ADUnLock");
  // Claims 4294967295 entries with no bytes after the count. A reader that reserved space for them
  // or looped without checking the remaining length would exhaust memory or run past the end.
  w.WriteUInt32(0xFFFFFFFFu);
  return Text(w.Bytes());
}

// A damaged value loses the weapon unlocks only: the coins and the rest load.
TEST_P(PlayerProfileDamagedTest, LeavesTheWeaponUnlocksEmptyAndLoadsTheRest) {
  PlayerPrefs::SetString("ADWeapon", GetParam().sText);
  PlayerPrefs::SetInt("Coin", 640);
  PlayerPrefs::SetInt("ArmyExp", 33);
  PlayerPrefs::SetInt("LadderScore", 95);
  // Puts a Knife entry and a level entry in memory, so the empty dictionaries below show that Init
  // clears them even when the stored text cannot be read.
  Scribble();
  // Must exist before Init runs in order to catch what it reports.
  DiagnosticCollector reports;
  // False means that something was damaged, not that loading stopped: the values checked below are
  // loaded all the same.
  EXPECT_FALSE(Profile().Init());
  EXPECT_TRUE(reports.Contains("ADWeapon"));
  EXPECT_TRUE(Profile().m_pADWeaponDict.Empty());
  EXPECT_TRUE(Profile().m_pADLevelDict.Empty());
  EXPECT_EQ(Profile().m_iCoin, 640);
  EXPECT_EQ(Profile().m_iArmyExp, 33);
  EXPECT_EQ(Profile().m_iLadderScore, 95);
  EXPECT_EQ(Profile().m_iPlayerId, 0);
  // The stored text is left for a later write to replace, not erased.
  EXPECT_EQ(PlayerPrefs::GetString("ADWeapon"), GetParam().sText);
}

// The first three are not byte text at all: letters, a piece above 255 and an empty piece. The
// others decode to bytes and have to be refused when those are read as a weapon dictionary.
INSTANTIATE_TEST_SUITE_P(ADWeapon, PlayerProfileDamagedTest,
                         testing::Values(DamagedCase{"Garbage", "garbage"}, DamagedCase{"NotBytes", "84_86_66_999"},
                                         DamagedCase{"EmptyPiece", "84__86"},
                                         DamagedCase{"SignatureOnly", "84_86_66_1"},
                                         DamagedCase{"RandomBytes", "1_2_3_4_5_6_7_8"},
                                         DamagedCase{"Truncated", TruncatedWeapons()},
                                         DamagedCase{"OtherDictionaryType", LevelDictUnderTheWeaponKey()},
                                         DamagedCase{"HugeCount", HugeCount()}),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.sName); });

// A number that is not a 32-bit integer reads 0 and is kept aside, so the
// next change of it (a purchase, a reward) loses nothing of what was stored.
struct DamagedNumberCase {
  const char* sName;
  const char* sKey;
  const char* sStored;  // SQL value and kind as the store would hold them
};

class PlayerProfileDamagedNumberTest : public PlayerProfileTest,
                                       public testing::WithParamInterface<DamagedNumberCase> {};

TEST_P(PlayerProfileDamagedNumberTest, ReadsZeroIsKeptAsideAndReported) {
  const DamagedNumberCase& c = GetParam();
  // A store on disk is needed because the damaged row is written with plain SQL, which can hold
  // values that SetInt cannot produce.
  test::StoreFile file;
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  PlayerPrefs::SetInt("Coin", 640);
  PlayerPrefs::SetInt("ArmyExp", 33);
  PlayerPrefs::SetInt("MatchCount", 4);
  // The store is closed while the row is replaced from outside, then opened again so that the
  // profile reads the changed row.
  PlayerPrefs::Close();
  // Sql returns an empty string on success, so a failing statement shows its text here.
  ASSERT_EQ(file.Sql("INSERT OR REPLACE INTO prefs VALUES ('" + std::string(c.sKey) + "', " + c.sStored + ")"), "");
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  // Keeps a copy of the damaged value before Init touches it. SameValue can later compare against
  // this copy, whatever kind of value it is.
  ASSERT_TRUE(PlayerPrefs::CopyKey(c.sKey, "Original"));

  DiagnosticCollector reports;
  Scribble();
  EXPECT_FALSE(Profile().Init());
  // The copy is named after the key, for example "CoinDamaged1" for "Coin".
  const std::string sCopy = std::string(c.sKey) + "Damaged1";
  EXPECT_TRUE(reports.Contains("\"" + std::string(c.sKey) + "\" does not hold a 32-bit integer")) << reports.size();
  EXPECT_TRUE(reports.Contains(sCopy));
  EXPECT_TRUE(PlayerPrefs::SameValue(sCopy, "Original"));
  // The others load as stored.
  const std::pair<const char*, int32_t> values[] = {
      {"Coin", Profile().m_iCoin}, {"ArmyExp", Profile().m_iArmyExp}, {"MatchCount", Profile().m_iMatchCount}};
  const std::pair<const char*, int32_t> expected[] = {{"Coin", 640}, {"ArmyExp", 33}, {"MatchCount", 4}};
  // The damaged key is expected to read 0 and the other two their stored numbers. With ArmyExp
  // damaged, the result is 640, 0 and 4.
  for (std::size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(values[i].second, std::string(c.sKey) == values[i].first ? 0 : expected[i].second) << values[i].first;

  // A new value replaces the damaged one; the copy stays.
  ASSERT_TRUE(Profile().SetCoin(10));
  // Both numbers are set so that whichever key was damaged gets a valid value, which lets the
  // final Init succeed. The copy left in the store does not make it fail.
  ASSERT_TRUE(Profile().SetArmyExp(10));
  EXPECT_TRUE(PlayerPrefs::SameValue(sCopy, "Original"));
  EXPECT_TRUE(Profile().Init());
}

// The coin cases hold values that a lenient reader could turn into 640. 4294967936 is 2^32 + 640,
// so cutting it to 32 bits would give 640 without any sign of damage, yet it must read as 0 and be
// reported.
INSTANTIATE_TEST_SUITE_P(Numbers, PlayerProfileDamagedNumberTest,
                         testing::Values(DamagedNumberCase{"CoinsAsText", "Coin", "2, '640'"},
                                         DamagedNumberCase{"CoinsAsTextUnderTheIntKind", "Coin", "0, '640'"},
                                         DamagedNumberCase{"CoinsBeyond32Bits", "Coin", "0, 4294967936"},
                                         DamagedNumberCase{"CoinsAsAFloat", "Coin", "1, 640.0"},
                                         DamagedNumberCase{"ArmyExpAsABlob", "ArmyExp", "0, x'0280'"}),
                         [](const testing::TestParamInfo<DamagedNumberCase>& info) {
                           return std::string(info.param.sName);
                         });

}  // namespace
}  // namespace torvane
