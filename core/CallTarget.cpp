#include "core/CallTarget.h"

#include <cstdio>

namespace torvane::detail {

void ReportBrokenCall(std::string_view sFamily, CallStatus eStatus) {
  const char* sWhy = eStatus == CallStatus::TargetGone ? "its target object has been destroyed"
                                                       : "it holds nothing to call";
  std::fprintf(stderr, "%.*s: Invoke ignored, %s\n", static_cast<int>(sFamily.size()), sFamily.data(), sWhy);
}

}  // namespace torvane::detail
