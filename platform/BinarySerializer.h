#pragma once
// The engine's binary serializer of plain records: a small tagged byte format
// for the few preference records that are kept as bytes rather than JSON.
//
// Only types with a BinaryRecord<T> specialisation can be written or read:
// 32-bit integers, strings, named enumerations, SerializableDictionary of
// those, and the records that register their fields (see BinaryRecord). The
// reader never builds a type named by the data; the data only has to match
// the type the caller asks for.
//
// Layout, all numbers little-endian:
//   stream      "TVB" version(1) value            (nothing may follow)
//   Int32       0x01 i32
//   String      0x02 u32-length bytes
//   Enum        0x03 i64                         (must name a member)
//   Record      0x10 name field-count { name value }...
//   Dictionary  0x11 key-type-name value-type-name u32-count { key value }...
//   name        u8-length bytes
// Record and type names are checked against the type asked for, so bytes of
// another type are refused rather than misread.
//
// Reading is meant for untrusted bytes: every length and count is checked
// against the bytes that are left before anything is allocated, the first
// failure stops the read and names what was wrong and where, and a failed
// read leaves the caller's value untouched.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/EnumNames.h"
#include "platform/SerializableDictionary.h"

namespace torvane {

enum class BinaryTag : std::uint8_t {
  Int32 = 0x01,
  String = 0x02,
  Enum = 0x03,
  Record = 0x10,
  Dictionary = 0x11,
};

// How a type is written and read. Specialise with:
//   static constexpr std::string_view Name;   // type name in the data
//   static void Write(BinaryWriter&, const T&);
//   static bool Read(BinaryReader&, T&);       // false after reader.Fail(...)
template <class T>
struct BinaryRecord;

class BinaryWriter;
class BinaryReader;

template <class T>
concept BinarySerializable = requires(const T& c, T& m, BinaryWriter& w, BinaryReader& r) {
  { BinaryRecord<T>::Name } -> std::convertible_to<std::string_view>;
  BinaryRecord<T>::Write(w, c);
  { BinaryRecord<T>::Read(r, m) } -> std::same_as<bool>;
};

class BinaryWriter {
 public:
  void WriteTag(BinaryTag eTag) { m_pBytes.push_back(static_cast<std::uint8_t>(eTag)); }
  void WriteUInt8(std::uint8_t by) { m_pBytes.push_back(by); }
  void WriteUInt32(std::uint32_t u);
  void WriteInt32(std::int32_t i) { WriteUInt32(static_cast<std::uint32_t>(i)); }
  void WriteInt64(std::int64_t l);
  // A length or count; throws std::length_error past 32 bits (a programming
  // error: no preference record comes near it).
  void WriteCount(std::size_t iCount);
  // A type or field name of at most 255 bytes; throws std::length_error past it.
  void WriteName(std::string_view sName);
  void WriteRaw(std::string_view sBytes);

  // A record header: its name and how many fields follow.
  void BeginRecord(std::string_view sName, std::uint32_t iFieldCount);
  template <BinarySerializable T>
  void WriteField(std::string_view sName, const T& value) {
    WriteName(sName);
    WriteValue(value);
  }
  template <BinarySerializable T>
  void WriteValue(const T& value) {
    BinaryRecord<T>::Write(*this, value);
  }

  const std::vector<std::uint8_t>& Bytes() const { return m_pBytes; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(m_pBytes); }

 private:
  std::vector<std::uint8_t> m_pBytes;
};

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const std::uint8_t> pBytes) : m_pBytes(pBytes) {}

  // Each returns false, without reading past the end, when the bytes run out
  // or do not hold what is asked for; the first failure is kept.
  bool ReadTag(BinaryTag eExpected, std::string_view sWhat);
  bool ReadUInt8(std::uint8_t& by);
  bool ReadUInt32(std::uint32_t& u);
  bool ReadInt32(std::int32_t& i);
  bool ReadInt64(std::int64_t& l);
  // A count of entries each at least iMinEntryBytes long; refused when the
  // bytes left cannot hold that many.
  bool ReadCount(std::uint32_t& iCount, std::size_t iMinEntryBytes, std::string_view sWhat);
  bool ReadName(std::string& sName);
  // Reads a name and fails unless it is the expected one.
  bool ExpectName(std::string_view sExpected, std::string_view sWhat);
  bool ReadRaw(std::size_t iLength, std::string& sOut);

  // Reads a record header and fails unless it has that name and field count.
  bool BeginRecord(std::string_view sName, std::uint32_t iFieldCount);
  template <BinarySerializable T>
  bool ReadField(std::string_view sName, T& value) {
    return ExpectName(sName, "field name") && ReadValue(value);
  }
  template <BinarySerializable T>
  bool ReadValue(T& value) {
    if (Failed()) return false;
    return BinaryRecord<T>::Read(*this, value);
  }

  // Records the failure (the first one wins) with the offset it happened at;
  // always false, so readers can `return reader.Fail(...)`.
  bool Fail(std::string_view sMessage);
  bool Failed() const { return !m_sError.empty(); }
  const std::string& Error() const { return m_sError; }
  std::size_t Offset() const { return m_iOffset; }
  std::size_t Remaining() const { return m_pBytes.size() - m_iOffset; }

 private:
  bool Need(std::size_t iCount, std::string_view sWhat);

  std::span<const std::uint8_t> m_pBytes;
  std::size_t m_iOffset = 0;
  std::string m_sError;
};

// ---- Built-in types ------------------------------------------------------------

template <>
struct BinaryRecord<std::int32_t> {
  static constexpr std::string_view Name = "Int32";
  static void Write(BinaryWriter& writer, const std::int32_t& i) {
    writer.WriteTag(BinaryTag::Int32);
    writer.WriteInt32(i);
  }
  static bool Read(BinaryReader& reader, std::int32_t& i) {
    return reader.ReadTag(BinaryTag::Int32, Name) && reader.ReadInt32(i);
  }
};

template <>
struct BinaryRecord<std::string> {
  static constexpr std::string_view Name = "String";
  static void Write(BinaryWriter& writer, const std::string& s) {
    writer.WriteTag(BinaryTag::String);
    writer.WriteCount(s.size());
    writer.WriteRaw(s);
  }
  static bool Read(BinaryReader& reader, std::string& s) {
    std::uint32_t iLength = 0;
    return reader.ReadTag(BinaryTag::String, Name) && reader.ReadCount(iLength, 1, "string length") &&
           reader.ReadRaw(iLength, s);
  }
};

// Enumerations by their integer value; a value that is no member is refused.
template <NamedEnum E>
struct BinaryRecord<E> {
  static constexpr std::string_view Name = "Enum";
  using Underlying = std::underlying_type_t<E>;
  static void Write(BinaryWriter& writer, const E& e) {
    writer.WriteTag(BinaryTag::Enum);
    writer.WriteInt64(static_cast<std::int64_t>(static_cast<Underlying>(e)));
  }
  static bool Read(BinaryReader& reader, E& e) {
    std::int64_t l = 0;
    if (!reader.ReadTag(BinaryTag::Enum, Name) || !reader.ReadInt64(l)) return false;
    if (!std::in_range<Underlying>(l)) return reader.Fail("enumeration value " + std::to_string(l) + " out of range");
    const E eValue = static_cast<E>(static_cast<Underlying>(l));
    if (!EnumNames<E>::IsDefined(eValue))
      return reader.Fail("enumeration value " + std::to_string(l) + " is not a member");
    e = eValue;
    return true;
  }
};

// Pairs in the dictionary's order; a repeated key is refused.
template <BinarySerializable K, BinarySerializable V>
struct BinaryRecord<SerializableDictionary<K, V>> {
  static constexpr std::string_view Name = "Dictionary";
  static void Write(BinaryWriter& writer, const SerializableDictionary<K, V>& dict) {
    writer.WriteTag(BinaryTag::Dictionary);
    writer.WriteName(BinaryRecord<K>::Name);
    writer.WriteName(BinaryRecord<V>::Name);
    writer.WriteCount(dict.Count());
    for (const auto& [key, value] : dict) {
      writer.WriteValue(key);
      writer.WriteValue(value);
    }
  }
  static bool Read(BinaryReader& reader, SerializableDictionary<K, V>& dict) {
    std::uint32_t iCount = 0;
    // Every key and value starts with its tag byte.
    if (!reader.ReadTag(BinaryTag::Dictionary, Name) || !reader.ExpectName(BinaryRecord<K>::Name, "key type") ||
        !reader.ExpectName(BinaryRecord<V>::Name, "value type") || !reader.ReadCount(iCount, 2, "entry count"))
      return false;
    SerializableDictionary<K, V> result;
    for (std::uint32_t i = 0; i < iCount; ++i) {
      K key{};
      V value{};
      if (!reader.ReadValue(key) || !reader.ReadValue(value)) return false;
      if (!result.Add(key, std::move(value))) return reader.Fail("repeated dictionary key");
    }
    dict = std::move(result);
    return true;
  }
};

// ---- The serializer ----------------------------------------------------------------

class BinarySerializer {
 public:
  BinarySerializer() = delete;

  static constexpr std::uint8_t Version = 1;

  template <BinarySerializable T>
  static std::vector<std::uint8_t> Serialize(const T& value) {
    BinaryWriter writer;
    WriteHeader(writer);
    writer.WriteValue(value);
    return writer.TakeBytes();
  }

  // The value read back, or nothing (and the reason in *pError) when the
  // bytes are not a whole, sound stream of exactly that type.
  template <BinarySerializable T>
  static std::optional<T> Deserialize(std::span<const std::uint8_t> pBytes, std::string* pError = nullptr) {
    BinaryReader reader(pBytes);
    T value{};
    if (ReadHeader(reader) && reader.ReadValue(value)) {
      if (reader.Remaining() == 0) return value;
      reader.Fail(std::to_string(reader.Remaining()) + " bytes after the end of the record");
    }
    if (pError) *pError = reader.Error();
    return std::nullopt;
  }

  // Bytes as decimal numbers (0 to 255, no leading zeros) joined by the
  // separator, first byte first; no bytes give an empty text.
  static std::string ToDecimalText(std::span<const std::uint8_t> pBytes, char cSeparator);
  // The reverse: each piece must be 1 to 3 digits worth at most 255. An empty
  // text gives no bytes; anything else malformed gives nothing and a reason.
  static std::optional<std::vector<std::uint8_t>> FromDecimalText(std::string_view sText, char cSeparator,
                                                                  std::string* pError = nullptr);

 private:
  static void WriteHeader(BinaryWriter& writer);
  static bool ReadHeader(BinaryReader& reader);
};

}  // namespace torvane
