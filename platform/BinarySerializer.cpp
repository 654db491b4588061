/*
 * Writes and reads a tagged binary format with little-endian numbers, and converts byte arrays to
 * and from decimal text. A stream opens with a signature and version, then the reader must ask for
 * items in the order the writer appended them. The writer throws on sizes the format cannot hold.
 * The reader returns false instead and keeps its first error, so calls can be chained and the
 * failure examined at the end.
 */
#include "platform/BinarySerializer.h"

#include <stdexcept>

namespace torvane {
namespace {

constexpr std::uint8_t kMagic[3] = {'T', 'V', 'B'};
// A name's length is stored in a single byte.
constexpr std::size_t kMaxNameLength = 255;

std::string_view TagName(BinaryTag eTag) {
  switch (eTag) {
    case BinaryTag::Int32: return "Int32";
    case BinaryTag::String: return "String";
    case BinaryTag::Enum: return "Enum";
    case BinaryTag::Record: return "Record";
    case BinaryTag::Dictionary: return "Dictionary";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace

// ---- BinaryWriter ------------------------------------------------------------------

void BinaryWriter::WriteUInt32(std::uint32_t u) {
  // Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) m_pBytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BinaryWriter::WriteInt64(std::int64_t l) {
  // Shifting the unsigned form keeps the two's complement pattern: -2 becomes FE followed by seven
  // FF bytes.
  const auto u = static_cast<std::uint64_t>(l);
  for (int i = 0; i < 8; ++i) m_pBytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BinaryWriter::WriteCount(std::size_t iCount) {
  // Without this check the cast below would wrap, and a count of 2^32 would be stored as 0.
  if (iCount > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("binary record: a count of " + std::to_string(iCount) + " does not fit 32 bits");
  WriteUInt32(static_cast<std::uint32_t>(iCount));
}

void BinaryWriter::WriteName(std::string_view sName) {
  // Thrown before the length byte goes out, so a rejected name adds nothing of its own to the
  // buffer.
  if (sName.size() > kMaxNameLength)
    throw std::length_error("binary record: name longer than 255 bytes: " + std::string(sName.substr(0, 32)));
  WriteUInt8(static_cast<std::uint8_t>(sName.size()));
  WriteRaw(sName);
}

// Stores no length; the caller must write one first if the reader is to know where the bytes end.
void BinaryWriter::WriteRaw(std::string_view sBytes) { m_pBytes.insert(m_pBytes.end(), sBytes.begin(), sBytes.end()); }

// After the tag, "Pt" with 2 fields is 02 50 74 02 00 00 00. There is no end marker and the count
// is not checked against what follows, so the caller must write exactly that many fields.
void BinaryWriter::BeginRecord(std::string_view sName, std::uint32_t iFieldCount) {
  WriteTag(BinaryTag::Record);
  WriteName(sName);
  WriteUInt32(iFieldCount);
}

// ---- BinaryReader ------------------------------------------------------------------

bool BinaryReader::Fail(std::string_view sMessage) {
  // The first message wins, because later failures tend to be consequences of it. The result is
  // false so that callers can return Fail(...) directly.
  if (m_sError.empty()) m_sError = "binary record: " + std::string(sMessage) + " at byte " + std::to_string(m_iOffset);
  return false;
}

bool BinaryReader::Need(std::size_t iCount, std::string_view sWhat) {
  if (Failed()) return false;
  // Comparing with the bytes left, rather than adding to the offset, means a huge count cannot
  // wrap around.
  if (iCount > Remaining())
    return Fail("truncated " + std::string(sWhat) + " (" + std::to_string(iCount) + " bytes needed, " +
                std::to_string(Remaining()) + " left)");
  return true;
}

bool BinaryReader::ReadTag(BinaryTag eExpected, std::string_view sWhat) {
  std::uint8_t by = 0;
  if (!Need(1, sWhat)) return false;
  by = m_pBytes[m_iOffset];
  if (by != static_cast<std::uint8_t>(eExpected))
    return Fail("expected " + std::string(sWhat) + " (" + std::string(TagName(eExpected)) + " tag " +
                std::to_string(static_cast<int>(eExpected)) + "), found tag " + std::to_string(by));
  // Moves on only after a match, so the offset in the error above is that of the wrong tag itself.
  ++m_iOffset;
  return true;
}

bool BinaryReader::ReadUInt8(std::uint8_t& by) {
  if (!Need(1, "byte")) return false;
  by = m_pBytes[m_iOffset++];
  return true;
}

bool BinaryReader::ReadUInt32(std::uint32_t& u) {
  if (!Need(4, "32-bit number")) return false;
  std::uint32_t v = 0;
  // The cast comes before the shift: a byte promoted to int and shifted by 24 could run into the
  // sign bit.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_pBytes[m_iOffset + i]) << (8 * i);
  m_iOffset += 4;
  // Assigned last, so a failed read leaves the caller's variable as it was.
  u = v;
  return true;
}

bool BinaryReader::ReadInt32(std::int32_t& i) {
  std::uint32_t u = 0;
  if (!ReadUInt32(u)) return false;
  i = static_cast<std::int32_t>(u);
  return true;
}

bool BinaryReader::ReadInt64(std::int64_t& l) {
  if (!Need(8, "64-bit number")) return false;
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(m_pBytes[m_iOffset + i]) << (8 * i);
  m_iOffset += 8;
  l = static_cast<std::int64_t>(v);
  return true;
}

bool BinaryReader::ReadCount(std::uint32_t& iCount, std::size_t iMinEntryBytes, std::string_view sWhat) {
  std::uint32_t u = 0;
  // Dividing avoids the overflow that multiplying the count could cause. With 20 bytes left and
  // entries of at least 8, a count of 2 passes and 3 fails. A minimum of 0 turns the check off.
  if (!ReadUInt32(u)) return false;
  // Checked before anything is built, so a damaged count cannot ask for more
  // than the data could ever hold.
  if (iMinEntryBytes > 0 && u > Remaining() / iMinEntryBytes)
    return Fail(std::string(sWhat) + " " + std::to_string(u) + " is more than the " + std::to_string(Remaining()) +
                " bytes left can hold");
  iCount = u;
  return true;
}

bool BinaryReader::ReadName(std::string& sName) {
  std::uint8_t iLength = 0;
  return ReadUInt8(iLength) && ReadRaw(iLength, sName);
}

bool BinaryReader::ExpectName(std::string_view sExpected, std::string_view sWhat) {
  std::string sName;
  if (!ReadName(sName)) return false;
  // The name has been consumed by now, so the reported offset is just past it.
  if (sName != sExpected)
    return Fail("expected " + std::string(sWhat) + " \"" + std::string(sExpected) + "\", found \"" + sName + "\"");
  return true;
}

bool BinaryReader::ReadRaw(std::size_t iLength, std::string& sOut) {
  if (!Need(iLength, "text")) return false;
  // Replaces the old content and copies by length, so zero bytes inside the text survive.
  sOut.assign(reinterpret_cast<const char*>(m_pBytes.data() + m_iOffset), iLength);
  m_iOffset += iLength;
  return true;
}

bool BinaryReader::BeginRecord(std::string_view sName, std::uint32_t iFieldCount) {
  std::uint32_t iFound = 0;
  if (!ReadTag(BinaryTag::Record, sName) || !ExpectName(sName, "record")) return false;
  if (!ReadUInt32(iFound)) return false;
  // The count must match exactly; a record with added or missing fields is refused before its
  // fields are read.
  if (iFound != iFieldCount)
    return Fail("record \"" + std::string(sName) + "\" has " + std::to_string(iFound) + " fields, expected " +
                std::to_string(iFieldCount));
  return true;
}

// ---- BinarySerializer ----------------------------------------------------------------

void BinarySerializer::WriteHeader(BinaryWriter& writer) {
  for (std::uint8_t by : kMagic) writer.WriteUInt8(by);
  writer.WriteUInt8(Version);
}

bool BinarySerializer::ReadHeader(BinaryReader& reader) {
  for (std::uint8_t byExpected : kMagic) {
    std::uint8_t by = 0;
    if (!reader.ReadUInt8(by)) return false;
    if (by != byExpected) return reader.Fail("not a binary record (bad signature)");
  }
  std::uint8_t byVersion = 0;
  if (!reader.ReadUInt8(byVersion)) return false;
  // Only the current version is accepted; older and newer data both fail here.
  if (byVersion != Version) return reader.Fail("unsupported version " + std::to_string(byVersion));
  return true;
}

std::string BinarySerializer::ToDecimalText(std::span<const std::uint8_t> pBytes, char cSeparator) {
  std::string sText;
  // Room for three digits and a separator per byte.
  sText.reserve(pBytes.size() * 4);
  for (std::size_t i = 0; i < pBytes.size(); ++i) {
    if (i > 0) sText.push_back(cSeparator);
    sText += std::to_string(pBytes[i]);
  }
  return sText;
}

std::optional<std::vector<std::uint8_t>> BinarySerializer::FromDecimalText(std::string_view sText, char cSeparator,
                                                                           std::string* pError) {
  std::vector<std::uint8_t> pBytes;
  // Empty text is the written form of an empty array, so it yields an empty vector rather than a
  // failure.
  if (sText.empty()) return pBytes;
  auto fail = [&](std::size_t iPiece, std::string_view sPiece, std::string_view sWhy) {
    if (pError)
      *pError = "byte text: piece " + std::to_string(iPiece) + " \"" + std::string(sPiece.substr(0, 16)) + "\" " +
                std::string(sWhy);
    return std::nullopt;
  };
  std::size_t iStart = 0;
  std::size_t iPiece = 0;
  while (true) {
    const std::size_t iEnd = sText.find(cSeparator, iStart);
    // After a trailing separator iStart equals the text's size, which still gives a valid empty
    // piece, so "1,2," fails at piece 2.
    const std::string_view sPiece = sText.substr(iStart, iEnd == std::string_view::npos ? sText.npos : iEnd - iStart);
    if (sPiece.empty()) return fail(iPiece, sPiece, "is empty");
    // Three digits at most keep iValue within 999, so it cannot overflow; 256 to 999 are turned
    // down after the loop. Leading zeros pass: "007" is 7.
    if (sPiece.size() > 3) return fail(iPiece, sPiece, "is not a byte");
    int iValue = 0;
    for (char c : sPiece) {
      if (c < '0' || c > '9') return fail(iPiece, sPiece, "is not a decimal number");
      iValue = iValue * 10 + (c - '0');
    }
    if (iValue > 255) return fail(iPiece, sPiece, "is not a byte");
    pBytes.push_back(static_cast<std::uint8_t>(iValue));
    if (iEnd == std::string_view::npos) break;
    iStart = iEnd + 1;
    ++iPiece;
  }
  return pBytes;
}

}  // namespace torvane
