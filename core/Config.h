#pragma once
// The remote configuration record, read from the downloaded JSON text: where
// a newer client is found, the minimum client version, whether the
// advertisement switches show, and one value carried but not read.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/JsonRecord.h"

namespace torvane {

class Config {
 public:
  std::string m_sDownloadURL;
  // Minimum client version; an older client is asked to update.
  int32_t m_iVersion = 0;
  bool m_bShowAD = true;
  int32_t m_iFullScreenPostpone = 0;

  TORVANE_JSON_RECORD(m_sDownloadURL, m_iVersion, m_bShowAD, m_iFullScreenPostpone)

  // The record in the text; members the text lacks keep their defaults.
  // Text that yields no record (empty, malformed, not an object, a member of
  // the wrong kind or out of range) gives the default record, and the reason
  // in *pError when one is asked for. Only these four members are ever read.
  static Config Parse(std::string_view sText, std::string* pError = nullptr);
};

}  // namespace torvane
