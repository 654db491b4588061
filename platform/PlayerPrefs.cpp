#include "platform/PlayerPrefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/Diagnostics.h"

namespace torvane {

namespace {

constexpr const char* kMemory = ":memory:";
constexpr std::string_view kSource = "PlayerPrefs";

// Stored in the kind column.
enum ValueKind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Marks a file as a store of this game ("TRVN"), with the version of its
// layout, so later versions can tell their files from others.
constexpr int kApplicationId = 0x5452564E;
constexpr int kLayoutVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

enum class SetupResult { Ok, Damaged, Failed };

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
  // Set when the store is open but must not be written.
  std::string m_sReadOnly;
  std::string m_sLastError;
  // Held while the store is open, so a second running copy knows.
  int m_iLockFd = -1;
  int m_iBatchDepth = 0;
  bool m_bBatchFailed = false;

  void Close() {
    for (sqlite3_stmt** st : {&m_pGet, &m_pSet, &m_pHas, &m_pDelete, &m_pDeleteAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (m_pDb) sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
    if (m_iLockFd >= 0) close(m_iLockFd);  // closing drops the lock
    m_iLockFd = -1;
    m_sPath.clear();
    m_sOpenError.clear();
    m_sReadOnly.clear();
    m_iBatchDepth = 0;
    m_bBatchFailed = false;
  }
};

// Never destroyed, so that code running in static destructors can still use
// the store. Nothing is lost by not closing at exit: every write is committed.
Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

void Fail(std::string message, Severity eSeverity = Severity::Error) {
  Report(eSeverity, kSource, message);
  TheStore().m_sLastError = std::move(message);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// SQLite's message, with the system's reason when a system call failed.
std::string ErrorOf(sqlite3* db) {
  std::string message = sqlite3_errmsg(db);
  if (const int code = sqlite3_system_errno(db); code != 0) message += std::string(" (") + std::strerror(code) + ")";
  return message;
}

bool IsDamage(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int Exec(sqlite3* db, const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = ErrorOf(db);
  return rc;
}

// Runs a query and gives the first column of each row as text.
int Rows(sqlite3* db, const char* sql, std::vector<std::string>& rows, std::string& error) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      rows.emplace_back(text ? text : "");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) error = ErrorOf(db);
  sqlite3_finalize(st);
  return rc;
}

int IntPragma(sqlite3* db, const char* sql, int& out, std::string& error) {
  std::vector<std::string> rows;
  const int rc = Rows(db, sql, rows, error);
  out = rc == SQLITE_OK && !rows.empty() ? std::atoi(rows[0].c_str()) : 0;
  return rc;
}

// Whether the file holds a store of ours, an empty database, or something
// else; asked before anything in the file changes.
enum class Layout { Empty, Ours, OursUnstamped, Foreign };

int ReadLayout(sqlite3* db, Layout& layout, std::string& why, std::string& error) {
  int applicationId = 0, version = 0;
  int rc = IntPragma(db, "PRAGMA application_id", applicationId, error);
  if (rc == SQLITE_OK) rc = IntPragma(db, "PRAGMA user_version", version, error);
  std::vector<std::string> tables, columns;
  if (rc == SQLITE_OK)
    rc = Rows(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name", tables,
              error);
  if (rc == SQLITE_OK)
    rc = Rows(db,
              "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || pk FROM pragma_table_info('prefs')"
              " ORDER BY cid",
              columns, error);
  if (rc != SQLITE_OK) return rc;
  if (applicationId != 0 && applicationId != kApplicationId) {
    layout = Layout::Foreign;
    why = "it belongs to another program (application id " + std::to_string(applicationId) + ")";
    return SQLITE_OK;
  }
  if (tables.empty() && applicationId == 0) {
    layout = Layout::Empty;
    return SQLITE_OK;
  }
  const std::vector<std::string> expected = {"key TEXT 1 1", "kind INTEGER 1 0", "value  0 0"};
  if (applicationId == kApplicationId && version > kLayoutVersion) {
    layout = Layout::Foreign;
    why = "it was written by a newer version of the game (layout " + std::to_string(version) + ")";
  } else if (columns.empty()) {
    layout = Layout::Foreign;
    why = "it is an SQLite database without the store's table";
  } else if (columns != expected) {
    layout = Layout::Foreign;
    why = "its table \"prefs\" has another layout";
  } else if (applicationId == 0 && tables.size() != 1) {
    layout = Layout::Foreign;
    why = "it holds tables other than the store's";
  } else {
    layout = applicationId == 0 ? Layout::OursUnstamped : Layout::Ours;
  }
  return SQLITE_OK;
}

SetupResult Setup(sqlite3* db, bool onFile, bool writable, std::string& error) {
  Store& s = TheStore();
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  auto failed = [&](int rc) { return IsDamage(rc) ? SetupResult::Damaged : SetupResult::Failed; };

  // Read before anything is written: a damaged file is set aside, a foreign
  // one refused, and neither gets a table or a journal mode from us.
  if (onFile) {
    std::vector<std::string> check;
    int rc = Rows(db, "PRAGMA quick_check", check, error);
    if (rc != SQLITE_OK) return failed(rc);
    if (check.size() != 1 || check[0] != "ok") {
      error = "the quick check failed: " + (check.empty() ? std::string("no result") : check[0]);
      return SetupResult::Damaged;
    }
  }
  Layout layout = Layout::Empty;
  std::string why;
  if (int rc = ReadLayout(db, layout, why, error); rc != SQLITE_OK) return failed(rc);
  if (layout == Layout::Foreign) {
    error = "it is not a preferences store of this game: " + why + "; it is left as it is";
    return SetupResult::Failed;
  }
  if (layout == Layout::Empty && !writable) {
    error = "it is empty and cannot be written";
    return SetupResult::Failed;
  }
  if (writable) {
    // WAL with full sync: each commit is one fsync of the log, and a commit
    // that returned survives a crash of the process or of the machine.
    if (onFile) {
      for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
        if (int rc = Exec(db, sql, error); rc != SQLITE_OK) return failed(rc);
    }
    if (layout != Layout::Ours) {
      const std::string stamp = "BEGIN IMMEDIATE; " + std::string(layout == Layout::Empty ? kSchema : "SELECT 1") +
                                "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                                "; PRAGMA user_version=" + std::to_string(kLayoutVersion) + "; COMMIT";
      if (int rc = Exec(db, stamp.c_str(), error); rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed(rc);
      }
    }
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
      return failed(rc);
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

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

// A URI naming the file, for the flags only a URI can give.
std::string FileUri(const std::string& path, const char* query) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
      uri += '%';
      uri += kDigits[c >> 4];
      uri += kDigits[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

sqlite3* OpenConnection(const std::string& path, bool writable, bool onFile, std::string& error) {
  sqlite3* db = nullptr;
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  std::string name = path;
  // Reading a WAL store needs its -shm file, which a read-only directory
  // cannot give; with no log beside it nothing can change under us, so the
  // file is read as it stands.
  if (!writable && onFile && !Exists(path + "-wal") && access(DirectoryOf(path).c_str(), W_OK) != 0) {
    name = FileUri(path, "immutable=1");
    flags |= SQLITE_OPEN_URI;
  }
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? ErrorOf(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

// What stops the store from being written, found before SQLite tries: the
// file system's own reason, not the misleading one a failed open would give.
// Sets `error` when the store cannot even be opened.
std::string WriteBlocker(const std::string& path, std::string& error) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = Quoted(path) + " is a directory, not a file";
    return {};
  }
  // SQLite would fail on these with a message that names the store, not them.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string side = path + suffix;
    if (lstat(side.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      error = Quoted(side) + (S_ISDIR(info.st_mode) ? " is a directory" : " is not a regular file") +
              ", so the store's log cannot be kept there";
      return {};
    }
  }
  const bool exists = Exists(path);
  const std::string directory = DirectoryOf(path);
  if (access(directory.c_str(), W_OK) != 0) {
    const std::string reason = std::strerror(errno);
    if (!exists) {
      error = "cannot create it in " + Quoted(directory) + ": " + reason;
      return {};
    }
    return "cannot write in its directory " + Quoted(directory) + ": " + reason;
  }
  if (exists && access(path.c_str(), W_OK) != 0) return "cannot write the file: " + std::string(std::strerror(errno));
  return {};
}

// Takes the lock that tells a second running copy that the store is in use.
// Empty when taken (or when it cannot be taken because nothing may be
// written there anyway); otherwise why the store must be left alone.
std::string TakeLock(const std::string& path, int& fd) {
  const std::string lockPath = path + ".lock";
  fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  const int code = errno;
  close(fd);
  fd = -1;
  if (code == EWOULDBLOCK) return "it is in use by another running copy of the game";
  return {};
}

bool OpenStore(const std::string& path) {
  Store& s = TheStore();
  s.Close();
  s.m_sLastError.clear();
  const bool onFile = path != kMemory;
  // A leading "file:" would be read as a URI by builds that enable them.
  const std::string name = onFile && path.rfind("file:", 0) == 0 ? "./" + path : path;

  std::string error, readOnly;
  // SQLite would take an empty name as a throw-away file.
  if (path.empty()) error = "no file name given";
  if (onFile && error.empty()) {
    readOnly = WriteBlocker(name, error);
    if (error.empty() && readOnly.empty()) readOnly = TakeLock(name, s.m_iLockFd);
  }
  for (int attempt = 0; attempt < 2 && error.empty(); ++attempt) {
    s.m_pDb = OpenConnection(name, readOnly.empty(), onFile, error);
    if (!s.m_pDb) break;
    const SetupResult result = Setup(s.m_pDb, onFile, readOnly.empty(), error);
    if (result == SetupResult::Ok) {
      s.m_sPath = path;
      s.m_sReadOnly = readOnly;
      if (!readOnly.empty())
        Report(Severity::Warning, kSource,
               "the preferences store " + Quoted(path) + " is opened read-only (" + readOnly +
                   "); nothing will be saved in this run");
      return true;
    }
    const int lockFd = std::exchange(s.m_iLockFd, -1);
    s.Close();
    s.m_iLockFd = lockFd;
    if (result == SetupResult::Failed || !onFile || attempt > 0) break;
    std::string movedTo, why;
    if (!readOnly.empty()) {
      error = "it is damaged (" + error + ") and cannot be kept aside: " + readOnly;
      break;
    }
    if (!SetAside(name, movedTo, why)) {
      error = "it is not a preferences database (" + error + ") and " + why;
      break;
    }
    Report(Severity::Warning, kSource,
           Quoted(path) + " is not a preferences database or is damaged (" + error + "); kept it as " +
               Quoted(movedTo) + " and started a fresh store");
    error.clear();
  }
  if (s.m_iLockFd >= 0) close(s.m_iLockFd);
  s.m_iLockFd = -1;
  s.m_sOpenError = "cannot open the preferences store " + Quoted(path) + ": " + error;
  Fail(s.m_sOpenError);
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
  Fail("cannot " + std::string(what) + " " + Quoted(key) + ": " + TheStore().m_sOpenError);
  return false;
}

bool Failure(std::string_view what, std::string_view key) {
  Store& s = TheStore();
  if (s.m_iBatchDepth > 0) s.m_bBatchFailed = true;
  Fail("cannot " + std::string(what) + " " + Quoted(key) + " in " + Quoted(s.m_sPath) + ": " + ErrorOf(s.m_pDb));
  return false;
}

// False (told once per run, since it was told at open) when the store is
// read-only; every write checks it first.
bool MayWrite(std::string_view what, std::string_view key) {
  Store& s = TheStore();
  if (!Connection()) {
    if (s.m_iBatchDepth > 0) s.m_bBatchFailed = true;
    return NotOpen(what, key);
  }
  // After a failure in a batch SQLite may have rolled it back already; a
  // later write would then land on its own.
  if (s.m_iBatchDepth > 0 && s.m_bBatchFailed) return false;
  if (s.m_sReadOnly.empty()) return true;
  if (s.m_iBatchDepth > 0) s.m_bBatchFailed = true;
  const std::string message = "nothing is saved to " + Quoted(s.m_sPath) + ": " + s.m_sReadOnly;
  ReportOnce(Severity::Warning, kSource, message);
  s.m_sLastError = "cannot " + std::string(what) + " " + Quoted(key) + ": " + message;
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
  if (!MayWrite("write", key)) return false;
  sqlite3_stmt* st = TheStore().m_pSet;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK || sqlite3_bind_int(st, 2, kind) != SQLITE_OK || bindValue(st) != SQLITE_OK)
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
      Fail("cannot find the user's data directory: neither XDG_DATA_HOME nor HOME is set");
      return {};
    }
    base = std::string(home) + "/.local/share";
  }
  const std::filesystem::path directory = std::filesystem::path(base) / "torvane";
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) Fail("cannot create " + Quoted(directory.string()) + ": " + ec.message());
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
  if (!MayWrite("delete", key)) return false;
  sqlite3_stmt* st = TheStore().m_pDelete;
  Use use(st);
  if (BindText(st, 1, key) != SQLITE_OK) return Failure("delete", key);
  return Finish(st, "delete", key);
}

bool PlayerPrefs::DeleteAll() {
  if (!Connection()) {
    Fail("cannot delete every key: " + TheStore().m_sOpenError);
    return false;
  }
  if (!MayWrite("delete", "every key")) return false;
  sqlite3_stmt* st = TheStore().m_pDeleteAll;
  Use use(st);
  if (sqlite3_step(st) != SQLITE_DONE) {
    Fail("cannot delete every key in " + Quoted(TheStore().m_sPath) + ": " + ErrorOf(TheStore().m_pDb));
    return false;
  }
  TheStore().m_sLastError.clear();
  return true;
}

PlayerPrefs::Kind PlayerPrefs::KindOf(std::string_view key) {
  Kind result = Kind::Missing;
  Read(key, [&](int kind, sqlite3_stmt* st) {
    const int type = sqlite3_column_type(st, 1);
    result = Kind::Damaged;
    if (kind == kIntKind && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(st, 1);
      if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        result = Kind::Int;
    } else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      result = Kind::Float;
    } else if (kind == kStringKind && type == SQLITE_TEXT) {
      result = Kind::String;
    }
  });
  return result;
}

namespace {

// A statement used now and then, prepared for the one call.
class OneOff {
 public:
  OneOff(const char* sql, std::string_view a, std::string_view b) {
    if (sqlite3_prepare_v2(TheStore().m_pDb, sql, -1, &m_pStatement, nullptr) == SQLITE_OK &&
        BindText(m_pStatement, 1, a) == SQLITE_OK && BindText(m_pStatement, 2, b) == SQLITE_OK)
      m_iResult = sqlite3_step(m_pStatement);
  }
  ~OneOff() { sqlite3_finalize(m_pStatement); }
  OneOff(const OneOff&) = delete;
  OneOff& operator=(const OneOff&) = delete;
  int Result() const { return m_iResult; }
  sqlite3_stmt* Statement() const { return m_pStatement; }

 private:
  sqlite3_stmt* m_pStatement = nullptr;
  int m_iResult = SQLITE_ERROR;
};

}  // namespace

bool PlayerPrefs::CopyKey(std::string_view from, std::string_view to) {
  if (!MayWrite("write", to)) return false;
  OneOff copy("INSERT OR REPLACE INTO prefs (key, kind, value) SELECT ?2, kind, value FROM prefs WHERE key = ?1", from,
              to);
  if (copy.Result() != SQLITE_DONE) return Failure("write", to);
  TheStore().m_sLastError.clear();
  return true;
}

bool PlayerPrefs::SameValue(std::string_view a, std::string_view b) {
  if (!Connection()) return false;
  OneOff compare(
      "SELECT x.kind = y.kind AND x.value IS y.value FROM prefs AS x, prefs AS y WHERE x.key = ?1 AND y.key = ?2", a,
      b);
  if (compare.Result() == SQLITE_ROW) return sqlite3_column_int(compare.Statement(), 0) != 0;
  if (compare.Result() != SQLITE_DONE) Failure("read", a);
  return false;
}

std::string PlayerPrefs::KeepCopy(std::string_view key, std::string_view prefix, int maxCopies) {
  for (int n = 1; n <= maxCopies; ++n) {
    std::string copy = std::string(prefix) + std::to_string(n);
    if (HasKey(copy)) {
      if (SameValue(copy, key)) return copy;
      continue;
    }
    return CopyKey(key, copy) ? copy : std::string();
  }
  return {};
}

bool PlayerPrefs::BeginBatch() {
  Store& s = TheStore();
  if (!MayWrite("write", "a group of keys")) return false;
  if (s.m_iBatchDepth++ > 0) return true;
  s.m_bBatchFailed = false;
  std::string error;
  if (Exec(s.m_pDb, "BEGIN IMMEDIATE", error) != SQLITE_OK) {
    s.m_iBatchDepth = 0;
    Fail("cannot start writing a group of keys in " + Quoted(s.m_sPath) + ": " + error);
    return false;
  }
  return true;
}

bool PlayerPrefs::EndBatch(bool bKeep) {
  Store& s = TheStore();
  if (s.m_iBatchDepth == 0) return false;
  const bool bWriteFailed = s.m_bBatchFailed;
  if (!bKeep) s.m_bBatchFailed = true;
  if (--s.m_iBatchDepth > 0) return bKeep;
  std::string error;
  if (!s.m_bBatchFailed && Exec(s.m_pDb, "COMMIT", error) == SQLITE_OK) {
    s.m_sLastError.clear();
    return true;
  }
  s.m_bBatchFailed = false;
  // SQLite may already have rolled back after a full disk or an I/O error.
  if (!sqlite3_get_autocommit(s.m_pDb)) sqlite3_exec(s.m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
  if (!error.empty())
    Fail("a group of keys could not be written to " + Quoted(s.m_sPath) + " and none of it is kept: " + error);
  else if (bWriteFailed)
    s.m_sLastError = "none of the group of keys is kept: " + s.m_sLastError;  // the failed write reported itself
  else
    s.m_sLastError = "the group of keys was abandoned; none of it is kept";
  return false;
}

bool PlayerPrefs::IsWritable() { return Connection() && TheStore().m_sReadOnly.empty(); }

const std::string& PlayerPrefs::ReadOnlyReason() {
  Store& s = TheStore();
  return s.m_pDb || s.m_sOpenError.empty() ? s.m_sReadOnly : s.m_sOpenError;
}

bool PlayerPrefs::Save() {
  if (Connection()) return true;
  Fail("cannot save: " + TheStore().m_sOpenError);
  return false;
}

const std::string& PlayerPrefs::LastError() { return TheStore().m_sLastError; }

}  // namespace torvane
