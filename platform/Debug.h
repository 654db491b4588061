#pragma once
// The engine's log. Messages go out as diagnostics of the "Debug" source
// (platform/Diagnostics.h: printed, or collected by a test) unless a handler
// is set here; the game switches the log off at start-up, after which nothing
// is written or handed over.

#include <cstdint>
#include <functional>
#include <string_view>

namespace torvane {

enum class LogType : uint8_t { Error, Warning, Log };

class Debug {
 public:
  Debug() = delete;

  static void Log(std::string_view message) { Write(LogType::Log, message); }
  static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  static void LogError(std::string_view message) { Write(LogType::Error, message); }

  // On by default.
  static bool logEnabled() { return s_bEnabled; }
  static void SetLogEnabled(bool enabled) { s_bEnabled = enabled; }

  using Handler = std::function<void(LogType, std::string_view)>;
  // Replaces where messages go; an empty handler goes back to stderr.
  static void SetHandler(Handler handler);

 private:
  static void Write(LogType type, std::string_view message);
  static inline bool s_bEnabled = true;
};

}  // namespace torvane
