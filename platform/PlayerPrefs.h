#pragma once
// The engine's key-value preferences store: 32-bit ints, 32-bit floats and
// strings under string keys, one SQLite file (or memory) behind it.
//
// Every Set, DeleteKey and DeleteAll is one atomic write that is on disk when
// the call returns; there is nothing to flush. Reading a key that holds a
// value of another kind gives the default, as a missing key does.
//
// Failures are never silent: the call returns false, LastError() tells why,
// and the same message goes to stderr. A file that is not a preferences
// database is kept aside as "<path>.corrupt-<timestamp>" and a fresh store is
// started in its place, with a message saying so.
//
// Until the first Open the store lives in memory, so code that never opens
// one still runs. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  // Opens (creating when needed) the store in a file; ":memory:" opens an
  // empty store in memory. Closes the store that was open. On failure the
  // store stays closed and every write reports that failure until the next
  // Open, OpenInMemory or Close.
  static bool Open(const std::string& path);
  static bool OpenInMemory();
  // Closes the store; the next call works on a new, empty store in memory.
  static void Close();
  // "$XDG_DATA_HOME/torvane/prefs.sqlite3", else
  // "$HOME/.local/share/torvane/prefs.sqlite3"; creates the directory.
  // Empty when neither can be worked out (LastError tells why).
  static std::string DefaultPath();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static bool SetInt(std::string_view key, int32_t value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Every write is already on disk; true when the store is open and sound.
  static bool Save();

  // Why the last failing call failed; cleared by every Open and every
  // successful write.
  static const std::string& LastError();
};

}  // namespace torvane
