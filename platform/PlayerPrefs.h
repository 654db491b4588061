#pragma once
// The engine's key-value preferences store: 32-bit ints, 32-bit floats and
// strings under string keys, one SQLite file (or memory) behind it.
//
// Every Set, DeleteKey and DeleteAll is one atomic write that is on disk when
// the call returns; there is nothing to flush. Keys that must agree are
// written together in a Batch: all of them land, or none does. Reading a key
// that holds a value of another kind gives the default, as a missing key
// does; KindOf tells such a key from a missing one.
//
// Failures are never silent: the call returns false, LastError() tells why,
// and the same message is reported (platform/Diagnostics.h). Opening checks
// the file first: a damaged one (not a database, or failing SQLite's quick
// check) is kept aside as "<path>.corrupt-<timestamp>" and a fresh store is
// started in its place; a sound SQLite file that is not a store of this game
// is refused and left untouched. A file the user may not write, or one that
// another running copy of the game holds, is opened read-only: it can be
// read, every write is refused, and one message at open says so. While a
// store file is open, "<path>.lock" beside it holds a lock that tells a
// second running copy of the game that the store is in use.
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

  // What a key holds. Damaged: the stored value does not fit its kind (a
  // BLOB, text under a number, an integer beyond 32 bits).
  enum class Kind { Missing, Int, Float, String, Damaged };
  static Kind KindOf(std::string_view key);
  // Copies a stored value, exactly as stored, under another key.
  static bool CopyKey(std::string_view from, std::string_view to);
  // True when both keys are there and hold the same kind and value.
  static bool SameValue(std::string_view a, std::string_view b);
  // Keeps a copy of a value that cannot be used, so that writing the key
  // anew loses nothing: under the first of "<prefix>1" .. "<prefix><max>"
  // that is free, or that already holds the same value. Returns that key;
  // empty when every one holds something else or the copy failed.
  static std::string KeepCopy(std::string_view key, std::string_view prefix, int maxCopies = 1000);

  // Runs the writes as one transaction, durable when this returns true. When
  // writes returns false or any write in it fails, nothing of it is kept and
  // this returns false. Inside another batch it becomes part of that one.
  template <class Writes>
  static bool Batch(Writes&& writes) {
    if (!BeginBatch()) return false;
    return EndBatch(static_cast<bool>(writes()));
  }

  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Every write is already on disk; true when the store is open and sound.
  static bool Save();

  // False when the open store refuses writes; ReadOnlyReason says why
  // (permission denied, in use by another running copy of the game).
  static bool IsWritable();
  static const std::string& ReadOnlyReason();

  // Why the last failing call failed; cleared by every Open and every
  // successful write.
  static const std::string& LastError();

 private:
  static bool BeginBatch();
  static bool EndBatch(bool bKeep);
};

}  // namespace torvane
