#include "platform/Debug.h"

#include <cstdio>
#include <utility>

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
  const char* prefix = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

}  // namespace torvane
