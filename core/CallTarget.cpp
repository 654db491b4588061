/*
 * Turns the reason a bound call cannot run into one error report under the caller's family name.
 */
#include "core/CallTarget.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"

namespace torvane::detail {

void ReportBrokenCall(std::string_view sFamily, CallStatus eStatus) {
  // Every status other than TargetGone gets the second text.
  const char* sWhy =
      eStatus == CallStatus::TargetGone ? "its target object has been destroyed" : "it holds nothing to call";
  Report(Severity::Error, sFamily, Format("Invoke ignored, {0}", sWhy));
}

}  // namespace torvane::detail
