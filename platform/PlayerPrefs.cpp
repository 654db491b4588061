#include "platform/PlayerPrefs.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

namespace torvane {

namespace {

constexpr const char* kMemory = ":memory:";

// Stored in the kind column.
enum ValueKind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

enum class SetupResult { Ok, NotAStore, Failed };

class Store {
 public:

  sqlite3* m_pDb = nullptr;
  sqlite3_stmt* m_pGet = nullptr;
  sqlite3_stmt* m_pSet = nullptr;
  sqlite3_stmt* m_pHas = nullptr;
  sqlite3_stmt* m_pDelete = nullptr;
  sqlite3_stmt* m_pDeleteAll = nullptr;
  std::string m_sPath;
  // Set when the last Open failed; writes report it until the next open.
  std::string m_sOpenError;
  std::string m_sLastError;

  void Close() {
    for (sqlite3_stmt** st : {&m_pGet, &m_pSet, &m_pHas, &m_pDelete, &m_pDeleteAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (m_pDb) sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
    m_sPath.clear();
    m_sOpenError.clear();
  }
};

// Never destroyed, so that code running in static destructors can still use
// the store. Nothing is lost by not closing at exit: every write is committed.
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

void Report(std::string message) {
  std::fprintf(stderr, "PlayerPrefs: %s\n", message.c_str());
  TheStore().m_sLastError = std::move(message);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// SQLite's message, with the system's reason when a system call failed.
std::string ErrorOf(sqlite3* db) {
  std::string message = sqlite3_errmsg(db);
  if (const int code = sqlite3_system_errno(db); code != 0) message += std::string(" (") + std::strerror(code) + ")";
  return message;
}

bool IsNotAStore(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SetupResult Setup(sqlite3* db, bool onFile, std::string& error) {
  Store& s = TheStore();
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  auto exec = [&](const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = ErrorOf(db);
    return rc;
  };
  // WAL with full sync: each commit is one fsync of the log, and a commit that
  // returned survives a crash of the process or of the machine.
  const char* pragmas[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema};
  for (const char* sql : pragmas) {
    if (!onFile && sql != kSchema) continue;
    int rc = exec(sql);
    if (rc != SQLITE_OK) return IsNotAStore(rc) ? SetupResult::NotAStore : SetupResult::Failed;
  }
  struct {
    sqlite3_stmt** pStatement;
    const char* sql;
  } statements[] = {
      {&s.m_pGet, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&s.m_pSet, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
      {&s.m_pHas, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&s.m_pDelete, "DELETE FROM prefs WHERE key = ?1"},
      {&s.m_pDeleteAll, "DELETE FROM prefs"},
  };
  for (auto& st : statements) {
    int rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.pStatement, nullptr);
    if (rc != SQLITE_OK) {
      error = ErrorOf(db);
      if (IsNotAStore(rc)) return SetupResult::NotAStore;
      // A sound database with a prefs table of another layout belongs to
      // something else: refuse it rather than move it.
      if ((rc & 0xFF) == SQLITE_ERROR) error = "it is a database of another kind (" + error + ")";
      return SetupResult::Failed;
    }
  }
  return SetupResult::Ok;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Moves a damaged file (with its log files, so they stay a pair) out of the
// way; never deletes anything. Only regular files are moved.
bool SetAside(const std::string& path, std::string& movedTo, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "it is not a regular file, so it is left where it is";
    return false;
  }
  const std::string stem = path + ".corrupt-" + Timestamp();
  movedTo = stem;
  for (int n = 1; Exists(movedTo) || Exists(movedTo + "-wal"); ++n) movedTo = stem + "-" + std::to_string(n);
  if (std::rename(path.c_str(), movedTo.c_str()) != 0) {
    error = std::string("cannot rename it: ") + std::strerror(errno);
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (Exists(from)) std::rename(from.c_str(), (movedTo + suffix).c_str());
  }
  return true;
}

sqlite3* OpenConnection(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? ErrorOf(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

bool OpenStore(const std::string& path) {
  Store& s = TheStore();
  s.Close();
  s.m_sLastError.clear();
  const bool onFile = path != kMemory;
  // A leading "file:" would be read as a URI by builds that enable them.
  const std::string name = onFile && path.rfind("file:", 0) == 0 ? "./" + path : path;

  std::string error;
  // SQLite would take an empty name as a throw-away file.
  if (path.empty()) error = "no file name given";
  for (int attempt = 0; attempt < 2 && error.empty(); ++attempt) {
    s.m_pDb = OpenConnection(name, error);
    if (!s.m_pDb) break;
    const SetupResult result = Setup(s.m_pDb, onFile, error);
    if (result == SetupResult::Ok) {
      s.m_sPath = path;
      return true;
    }
    s.Close();
    if (result == SetupResult::Failed || !onFile || attempt > 0) break;
    std::string movedTo, why;
    if (!SetAside(name, movedTo, why)) {
      error = "it is not a preferences database (" + error + ") and " + why;
      break;
    }
    std::fprintf(stderr,
                 "PlayerPrefs: %s is not a preferences database (%s); kept it as %s and started a fresh store\n",
                 Quoted(path).c_str(), error.c_str(), Quoted(movedTo).c_str());
    error.clear();
  }
  s.m_sOpenError = "cannot open the preferences store " + Quoted(path) + ": " + error;
  Report(s.m_sOpenError);
  return false;
}

// The open store, opening an empty one in memory when nothing was opened.
sqlite3* Connection() {
  Store& s = TheStore();
  if (!s.m_pDb && s.m_sOpenError.empty()) OpenStore(kMemory);
  return s.m_pDb;
}

// Resets a statement after use, whatever path leaves the scope.
class Use {
 public:
  explicit Use(sqlite3_stmt* st) : m_pStatement(st) {}
  ~Use() {
    sqlite3_reset(m_pStatement);
    sqlite3_clear_bindings(m_pStatement);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  sqlite3_stmt* m_pStatement;
};

int BindText(sqlite3_stmt* st, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would store as NULL.
  return sqlite3_bind_text64(st, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool NotOpen(std::string_view what, std::string_view key) {
  Report("cannot " + std::string(what) + " " + Quoted(key) + ": " + TheStore().m_sOpenError);
  return false;
}

bool Failure(std::string_view what, std::string_view key) {
  Store& s = TheStore();
  Report("cannot " + std::string(what) + " " + Quoted(key) + " in " + Quoted(s.m_sPath) + ": " + ErrorOf(s.m_pDb));
  return false;
}

// Runs one write statement whose key is bound by the caller.
bool Finish(sqlite3_stmt* st, std::string_view what, std::string_view key) {
  if (sqlite3_step(st) != SQLITE_DONE) return Failure(what, key);
  TheStore().m_sLastError.clear();
  return true;
}

template <class Bind>
bool Write(std::string_view key, int kind, Bind&& bindValue) {
  if (!Connection()) return NotOpen("write", key);
  sqlite3_stmt* st = TheStore().m_pSet;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK || sqlite3_bind_int(st, 2, kind) != SQLITE_OK ||
      bindValue(st) != SQLITE_OK)
    return Failure("write", key);
  return Finish(st, "write", key);
}

// Looks the key up; calls onValue(kind, statement) when it is there.
template <class OnValue>
void Read(std::string_view key, OnValue&& onValue) {
  if (!Connection()) return;
  sqlite3_stmt* st = TheStore().m_pGet;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK) {
    Failure("read", key);
    return;
  }
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW)
    onValue(sqlite3_column_int(st, 0), st);
  else if (rc != SQLITE_DONE)
    Failure("read", key);
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) { return OpenStore(path); }

bool PlayerPrefs::OpenInMemory() { return OpenStore(kMemory); }

void PlayerPrefs::Close() { TheStore().Close(); }

std::string PlayerPrefs::DefaultPath() {
  std::string base;
  // Relative values are to be ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* user = getpwuid(getuid());
      home = user ? user->pw_dir : nullptr;
    }
    if (!home || !*home) {
      Report("cannot find the user's data directory: neither XDG_DATA_HOME nor HOME is set");
      return {};
    }
    base = std::string(home) + "/.local/share";
  }
  const std::filesystem::path directory = std::filesystem::path(base) / "torvane";
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) Report("cannot create " + Quoted(directory.string()) + ": " + ec.message());
  return (directory / "prefs.sqlite3").string();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  int32_t result = defaultValue;
  Read(key, [&](int kind, sqlite3_stmt* st) {
    if (kind != kIntKind || sqlite3_column_type(st, 1) != SQLITE_INTEGER) return;
    const sqlite3_int64 value = sqlite3_column_int64(st, 1);
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
      result = static_cast<int32_t>(value);
  });
  return result;
}

bool PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  return Write(key, kIntKind, [value](sqlite3_stmt* st) { return sqlite3_bind_int(st, 3, value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  float result = defaultValue;
  Read(key, [&](int kind, sqlite3_stmt* st) {
    if (kind != kFloatKind) return;
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_FLOAT: result = static_cast<float>(sqlite3_column_double(st, 1)); break;
      // SQLite keeps a NaN as NULL.
      case SQLITE_NULL: result = std::numeric_limits<float>::quiet_NaN(); break;
      default: break;
    }
  });
  return result;
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  // Widening to double is exact, so the float reads back bit for bit.
  return Write(key, kFloatKind, [value](sqlite3_stmt* st) { return sqlite3_bind_double(st, 3, value); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string result(defaultValue);
  Read(key, [&](int kind, sqlite3_stmt* st) {
    if (kind != kStringKind || sqlite3_column_type(st, 1) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
  });
  return result;
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  return Write(key, kStringKind, [value](sqlite3_stmt* st) { return BindText(st, 3, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  if (!Connection()) return false;
  sqlite3_stmt* st = TheStore().m_pHas;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK) return Failure("read", key);
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Failure("read", key);
  return false;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  if (!Connection()) return NotOpen("delete", key);
  sqlite3_stmt* st = TheStore().m_pDelete;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK) return Failure("delete", key);
  return Finish(st, "delete", key);
}

bool PlayerPrefs::DeleteAll() {
  if (!Connection()) {
    Report("cannot delete every key: " + TheStore().m_sOpenError);
    return false;
  }
  sqlite3_stmt* st = TheStore().m_pDeleteAll;
  Use use(st);
  if (sqlite3_step(st) != SQLITE_DONE) {
    Report("cannot delete every key in " + Quoted(TheStore().m_sPath) + ": " + ErrorOf(TheStore().m_pDb));
    return false;
  }
  TheStore().m_sLastError.clear();
  return true;
}

bool PlayerPrefs::Save() {
  if (Connection()) return true;
  Report("cannot save: " + TheStore().m_sOpenError);
  return false;
}

const std::string& PlayerPrefs::LastError() { return TheStore().m_sLastError; }

}  // namespace torvane
