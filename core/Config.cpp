#include "core/Config.h"

namespace torvane {

Config Config::Parse(std::string_view sText, std::string* pError) {
  Config config;
  if (pError) pError->clear();
  if (sText.empty()) {
    if (pError) *pError = "empty configuration text";
    return config;
  }
  // FromJson leaves the record untouched on failure, so it stays the default.
  FromJson(sText, config, pError);
  return config;
}

}  // namespace torvane
