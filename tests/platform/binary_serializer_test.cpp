/*
 * Checks that the binary serializer brings dictionaries back equal, refuses damaged streams with a
 * readable reason, and turns bytes into decimal text and back. Good streams come from
 * BinarySerializer::Serialize on one sample dictionary. Bad ones are that stream with a byte
 * changed, added or cut off, or are written by hand with BinaryWriter after a shared header. The
 * helpers rely on this layout: three signature bytes, a version byte, the root tag, the key and
 * value type names, a 32-bit count, then the entries. A change to the layout must be carried into
 * them too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/BinarySerializer.h"
#include "platform/EnumTable.h"
#include "platform/SerializableDictionary.h"

namespace torvane {
namespace bintest {

// The values 0, 3, 7 and -1 leave gaps, so a number such as 4 fits the 32-bit type and still names
// no member. The EnumNotAMember case depends on that.
#define TORVANE_BINTEST_KIND_LIST(X) X(None, 0) X(Rifle, 3) X(Bow, 7) X(Last, -1)
TORVANE_ENUM(EKind, std::int32_t, TORVANE_BINTEST_KIND_LIST)

struct Counter {
  int32_t m_iNeed = 0;
  int32_t m_iHave = 0;
  // Compares member by member, so a field added to Counter joins the round-trip checks by itself.
  friend bool operator==(const Counter&, const Counter&) = default;
};

// A record that shares Counter's shape but not its name.
struct OtherCounter {
  int32_t m_iNeed = 0;
  int32_t m_iHave = 0;
};

}  // namespace bintest

// The count given to BeginRecord must equal the number of WriteField calls, and Read must ask for
// the same names in the same order. A new field therefore means a change in Write, in Read and in
// both counts of 2.
template <>
struct BinaryRecord<bintest::Counter> {
  static constexpr std::string_view Name = "Counter";
  static void Write(BinaryWriter& w, const bintest::Counter& c) {
    w.BeginRecord(Name, 2);
    w.WriteField("m_iNeed", c.m_iNeed);
    w.WriteField("m_iHave", c.m_iHave);
  }
  static bool Read(BinaryReader& r, bintest::Counter& c) {
    // The && chain stops at the first step that fails, so after a false result c may be only
    // partly filled.
    return r.BeginRecord(Name, 2) && r.ReadField("m_iNeed", c.m_iNeed) && r.ReadField("m_iHave", c.m_iHave);
  }
};

template <>
struct BinaryRecord<bintest::OtherCounter> {
  // Field names and types match Counter's, so this name is what tells the two records apart in a
  // stream.
  static constexpr std::string_view Name = "OtherCounter";
  static void Write(BinaryWriter& w, const bintest::OtherCounter& c) {
    w.BeginRecord(Name, 2);
    w.WriteField("m_iNeed", c.m_iNeed);
    w.WriteField("m_iHave", c.m_iHave);
  }
  static bool Read(BinaryReader& r, bintest::OtherCounter& c) {
    return r.BeginRecord(Name, 2) && r.ReadField("m_iNeed", c.m_iNeed) && r.ReadField("m_iHave", c.m_iHave);
  }
};

namespace {

using bintest::Counter;
using bintest::EKind;
using KindDict = SerializableDictionary<EKind, Counter>;
using NameDict = SerializableDictionary<std::string, Counter>;
using Bytes = std::vector<std::uint8_t>;

KindDict SampleKinds() {
  KindDict dict;
  // Not in value order, so a reader that sorts would be caught.
  dict.Add(EKind::Bow, {3, 1});
  // The extremes of int32_t sit on the one key with a negative value, so a lost sign or a narrowed
  // number would show in the round trip.
  dict.Add(EKind::Last, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()});
  dict.Add(EKind::Rifle, {0, -7});
  return dict;
}

// Writes the four bytes that come before the root tag. Hand-made streams need them right, or the
// reader would stop at the signature or version and not reach the damage under test.
void WriteHeader(BinaryWriter& w) {
  for (char c : {'T', 'V', 'B'}) w.WriteUInt8(static_cast<std::uint8_t>(c));
  w.WriteUInt8(BinarySerializer::Version);
}

// The start of a KindDict stream up to and including its entry count.
BinaryWriter KindDictHead(std::uint32_t iCount) {
  BinaryWriter w;
  WriteHeader(w);
  w.WriteTag(BinaryTag::Dictionary);
  // The key type's name comes first, then the value type's. An enum key is written under the
  // general name Enum, not EKind.
  w.WriteName("Enum");
  w.WriteName("Counter");
  // The count is written as given and is not compared with the entries that follow, which lets
  // callers build a stream that claims too much.
  w.WriteUInt32(iCount);
  return w;
}

// Runs a read that must fail and hands back its reason. EXPECT_FALSE is used because ASSERT can't
// return from a function that yields a string.
template <class T>
std::string ReadError(const Bytes& bytes) {
  std::string sError;
  const std::optional<T> value = BinarySerializer::Deserialize<T>(bytes, &sError);
  EXPECT_FALSE(value.has_value());
  return sError;
}

// ---- Round trips -------------------------------------------------------------------------

TEST(BinarySerializerTest, DictionariesReadBackEqualInTheirOrder) {
  const KindDict kinds = SampleKinds();
  const std::optional<KindDict> kindsBack = BinarySerializer::Deserialize<KindDict>(BinarySerializer::Serialize(kinds));
  ASSERT_TRUE(kindsBack.has_value());
  EXPECT_EQ(*kindsBack, kinds);

  NameDict names;
  names.Add("第一关", {2, 0});
  names.Add("", {1, 1});
  // The explicit length 3 keeps the NUL and the b. Built from the bare literal, the string would
  // end after the a and embedded zeros would go untested.
  names.Add(std::string("a\0b", 3), {5, 4});
  const std::optional<NameDict> namesBack = BinarySerializer::Deserialize<NameDict>(BinarySerializer::Serialize(names));
  ASSERT_TRUE(namesBack.has_value());
  EXPECT_EQ(*namesBack, names);

  const std::optional<KindDict> emptyBack =
      BinarySerializer::Deserialize<KindDict>(BinarySerializer::Serialize(KindDict{}));
  ASSERT_TRUE(emptyBack.has_value());
  EXPECT_TRUE(emptyBack->Empty());
}

TEST(BinarySerializerTest, TheStreamStartsWithItsSignatureAndTheRootTag) {
  const Bytes bytes = BinarySerializer::Serialize(SampleKinds());
  // The checks below read up to index 4, so a shorter stream must end the test here.
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 'T');
  EXPECT_EQ(bytes[1], 'V');
  EXPECT_EQ(bytes[2], 'B');
  EXPECT_EQ(bytes[3], BinarySerializer::Version);
  EXPECT_EQ(bytes[4], static_cast<std::uint8_t>(BinaryTag::Dictionary));
}

// ---- Damaged and hostile bytes -------------------------------------------------------------

TEST(BinarySerializerTest, EveryTruncationIsRefused) {
  const Bytes bytes = BinarySerializer::Serialize(SampleKinds());
  // n runs from 0 to size - 1: the empty input is included, and the full stream, which is valid,
  // is left out.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    std::string sError;
    EXPECT_FALSE(BinarySerializer::Deserialize<KindDict>(cut, &sError).has_value()) << "length " << n;
    EXPECT_FALSE(sError.empty()) << "length " << n;
  }
}

// Every single-byte change must either read back or be refused; run under the
// sanitizers this is where an out-of-bounds read would show.
TEST(BinarySerializerTest, CorruptedBytesNeverReadOutOfBounds) {
  const Bytes bytes = BinarySerializer::Serialize(SampleKinds());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (std::uint8_t by :
         {std::uint8_t{0x00}, std::uint8_t{0x01}, std::uint8_t{0x7F}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      Bytes damaged = bytes;
      damaged[i] = by;
      std::string sError;
      const std::optional<KindDict> value = BinarySerializer::Deserialize<KindDict>(damaged, &sError);
      // Success is allowed, since a changed byte can still spell a valid stream, for example with
      // another number in m_iNeed. What fails the test is a refusal without a reason.
      if (!value) {
        EXPECT_FALSE(sError.empty()) << "byte " << i;
      }
    }
  }
}

// One bad stream and a piece of the message it must cause. sName becomes part of the test's name,
// so it has to be unique and free of spaces and punctuation.
struct DamageCase {
  const char* sName;
  Bytes pBytes;
  const char* sErrorPart;
};

class BinaryDamageTest : public testing::TestWithParam<DamageCase> {};

TEST_P(BinaryDamageTest, IsRefusedWithAReason) {
  const DamageCase& c = GetParam();
  const std::string sError = ReadError<KindDict>(c.pBytes);
  // Matching a part of the message shows that the read failed for the intended reason and not at
  // some earlier check.
  EXPECT_NE(sError.find(c.sErrorPart), std::string::npos) << sError;
}

Bytes WithTrailingByte() {
  Bytes bytes = BinarySerializer::Serialize(SampleKinds());
  bytes.push_back(0);
  return bytes;
}

Bytes WithByte(std::size_t i, std::uint8_t by) {
  Bytes bytes = BinarySerializer::Serialize(SampleKinds());
  // at() throws for an index past the end, so a wrong index can't write outside the stream.
  bytes.at(i) = by;
  return bytes;
}

Bytes HugeCount() { return KindDictHead(0xFFFFFFFFu).TakeBytes(); }

// A count that the bytes left could hold only if entries were one byte long.
Bytes CountPastTheData() {
  BinaryWriter w = KindDictHead(40);
  // 40 entries are claimed and 40 bytes follow. A key alone takes a tag and a 64-bit number, so
  // the bytes can't hold that many entries.
  for (int i = 0; i < 40; ++i) w.WriteUInt8(0);
  return w.TakeBytes();
}

// Writes two fields whatever iFields says, so passing 3 gives a record whose stated count is
// wrong. With "Counter", 2 and "m_iNeed" the stream would be valid; each case that uses this
// changes one of the three.
Bytes OneEntry(EKind eKey, std::string_view sRecord, std::uint32_t iFields, std::string_view sField) {
  BinaryWriter w = KindDictHead(1);
  w.WriteValue(eKey);
  w.BeginRecord(sRecord, iFields);
  w.WriteField(sField, int32_t{1});
  w.WriteField("m_iHave", int32_t{2});
  return w.TakeBytes();
}

// The tag and number are written by hand because EKind's 32-bit type can't hold a value such as 1
// << 40. The number 4 fits but is no member, so the two cases reach different errors.
Bytes EnumValue(std::int64_t lValue) {
  BinaryWriter w = KindDictHead(1);
  w.WriteTag(BinaryTag::Enum);
  w.WriteInt64(lValue);
  w.WriteValue(Counter{1, 2});
  return w.TakeBytes();
}

// The count of 2 agrees with the entries and each entry is valid alone, so the repeat is the one
// thing to object to.
Bytes RepeatedKey() {
  BinaryWriter w = KindDictHead(2);
  for (int i = 0; i < 2; ++i) {
    w.WriteValue(EKind::Bow);
    w.WriteValue(Counter{1, 2});
  }
  return w.TakeBytes();
}

Bytes WrongValueTag() {
  BinaryWriter w = KindDictHead(1);
  w.WriteValue(EKind::Bow);
  w.WriteValue(int32_t{5});  // an Int32 where a record belongs
  return w.TakeBytes();
}

Bytes HugeNameLengthInRecord() {
  BinaryWriter w = KindDictHead(1);
  w.WriteValue(EKind::Bow);
  w.WriteTag(BinaryTag::Record);
  w.WriteUInt8(255);  // claims a 255-byte name, the stream ends here
  return w.TakeBytes();
}

// WithByte(3, 2) replaces the version byte and WithByte(4, 0x01) the root tag, so both cases
// depend on the header's offsets. The first also needs BinarySerializer::Version to differ from 2.
INSTANTIATE_TEST_SUITE_P(
    Damaged, BinaryDamageTest,
    testing::Values(DamageCase{"Empty", {}, "truncated"},
                    DamageCase{"NotASignature", {'J', 'S', 'O', 'N', 0x11}, "signature"},
                    DamageCase{"OtherVersion", WithByte(3, 2), "version 2"},
                    DamageCase{"RootIsNotADictionary", WithByte(4, 0x01), "found tag 1"},
                    DamageCase{"TrailingByte", WithTrailingByte(), "after the end"},
                    DamageCase{"HugeCount", HugeCount(), "4294967295"},
                    DamageCase{"CountPastTheData", CountPastTheData(), "more than"},
                    DamageCase{"OtherRecordName", OneEntry(EKind::Bow, "OtherCounter", 2, "m_iNeed"), "OtherCounter"},
                    DamageCase{"WrongFieldCount", OneEntry(EKind::Bow, "Counter", 3, "m_iNeed"), "3 fields"},
                    DamageCase{"WrongFieldName", OneEntry(EKind::Bow, "Counter", 2, "m_iNeeds"), "m_iNeeds"},
                    DamageCase{"EnumNotAMember", EnumValue(4), "not a member"},
                    DamageCase{"EnumOutOfRange", EnumValue(std::int64_t{1} << 40), "out of range"},
                    DamageCase{"RepeatedKey", RepeatedKey(), "repeated"},
                    DamageCase{"WrongValueTag", WrongValueTag(), "expected Counter"},
                    DamageCase{"HugeNameLength", HugeNameLengthInRecord(), "truncated"}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.sName); });

TEST(BinarySerializerTest, AHugeStringLengthIsRefusedBeforeAllocating) {
  BinaryWriter w;
  WriteHeader(w);
  w.WriteTag(BinaryTag::Dictionary);
  w.WriteName("String");
  w.WriteName("Counter");
  w.WriteUInt32(1);
  w.WriteTag(BinaryTag::String);
  // Claims 4294967280 bytes where three follow. A reader that sized its buffer from this number
  // first would ask for about 4 GB.
  w.WriteUInt32(0xFFFFFFF0u);
  w.WriteRaw("abc");
  const std::string sError = ReadError<NameDict>(w.TakeBytes());
  EXPECT_NE(sError.find("string length"), std::string::npos) << sError;
}

TEST(BinarySerializerTest, BytesOfAnotherTypeAreRefused) {
  const Bytes kinds = BinarySerializer::Serialize(SampleKinds());
  EXPECT_NE(ReadError<NameDict>(kinds).find("key type"), std::string::npos);
  using OtherDict = SerializableDictionary<EKind, bintest::OtherCounter>;
  // Both dictionaries have enum keys and the two records have the same shape, so the stored value
  // type name has to make the difference.
  EXPECT_NE(ReadError<OtherDict>(kinds).find("value type"), std::string::npos);
  EXPECT_FALSE(ReadError<Counter>(kinds).empty());
  // Even an empty dictionary says what it holds.
  EXPECT_FALSE(ReadError<NameDict>(BinarySerializer::Serialize(KindDict{})).empty());
}

// ---- Decimal text ---------------------------------------------------------------------

TEST(BinarySerializerTest, DecimalTextJoinsPlainNumbers) {
  const Bytes bytes = {0, 7, 10, 255};
  EXPECT_EQ(BinarySerializer::ToDecimalText(bytes, '_'), "0_7_10_255");
  EXPECT_EQ(BinarySerializer::ToDecimalText(bytes, '='), "0=7=10=255");
  EXPECT_EQ(BinarySerializer::ToDecimalText(Bytes{}, '_'), "");
  EXPECT_EQ(BinarySerializer::FromDecimalText("0_7_10_255", '_'), bytes);
  // The expected result is an optional that holds an empty list, which is not the same as the
  // empty optional that marks bad text.
  EXPECT_EQ(BinarySerializer::FromDecimalText("", '_'), Bytes{});

  const Bytes stream = BinarySerializer::Serialize(SampleKinds());
  EXPECT_EQ(BinarySerializer::FromDecimalText(BinarySerializer::ToDecimalText(stream, '_'), '_'), stream);
}

TEST(BinarySerializerTest, MalformedDecimalTextIsRefused) {
  // Covers empty parts, numbers above 255, signs, spaces, stray characters and full-width digits.
  // "1=2" is bad here because the separator passed in is '_'.
  for (const char* sText :
       {"garbage", "1__2", "_1", "1_", "_", "256", "1000", "-1", "+5", " 5", "5 ", "1_2x", "1=2", "0x10", "１２"}) {
    std::string sError;
    EXPECT_FALSE(BinarySerializer::FromDecimalText(sText, '_', &sError).has_value()) << sText;
    EXPECT_FALSE(sError.empty()) << sText;
  }
}

}  // namespace
}  // namespace torvane
