#include "platform/Debug.h"

#include <utility>

#include "platform/Diagnostics.h"

namespace torvane {

namespace {
Debug::Handler& CurrentHandler() {
  static Debug::Handler handler;
  return handler;
}
}  // namespace

void Debug::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

void Debug::Write(LogType type, std::string_view message) {
  if (!s_bEnabled) return;
  if (const Handler& handler = CurrentHandler()) {
    handler(type, message);
    return;
  }
  // Printed, or collected by a test, as a diagnostic of the "Debug" source.
  const Severity eSeverity = type == LogType::Error     ? Severity::Error
                             : type == LogType::Warning ? Severity::Warning
                                                        : Severity::Info;
  Report(eSeverity, "Debug", message);
}

}  // namespace torvane
