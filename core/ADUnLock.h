#pragma once
// Counter of the rewarded videos that unlock a weapon or a level: how many
// are needed and how many have been watched.

#include <cstdint>

#include "platform/BinarySerializer.h"

namespace torvane {

class ADUnLock {
 public:
  // Watched at least as many as needed.
  bool IsUnlocked() const { return m_iADCurrentCount >= m_iADUnlockCount; }

  friend bool operator==(const ADUnLock&, const ADUnLock&) = default;

  // Rewarded videos needed.
  int32_t m_iADUnlockCount = 0;
  // Rewarded videos watched.
  int32_t m_iADCurrentCount = 0;
};

template <>
struct BinaryRecord<ADUnLock> {
  static constexpr std::string_view Name = "ADUnLock";
  static void Write(BinaryWriter& writer, const ADUnLock& record) {
    writer.BeginRecord(Name, 2);
    writer.WriteField("m_iADUnlockCount", record.m_iADUnlockCount);
    writer.WriteField("m_iADCurrentCount", record.m_iADCurrentCount);
  }
  static bool Read(BinaryReader& reader, ADUnLock& record) {
    return reader.BeginRecord(Name, 2) && reader.ReadField("m_iADUnlockCount", record.m_iADUnlockCount) &&
           reader.ReadField("m_iADCurrentCount", record.m_iADCurrentCount);
  }
};

}  // namespace torvane
