/*
 * Makes a private directory for one preferences file, lets a test run SQL on that file or swap its
 * bytes, and deletes the directory at the end.
 */
#include "support/StoreFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <sqlite3.h>

namespace torvane::test {

namespace fs = std::filesystem;

StoreFile::StoreFile(const fs::path& base) {
  std::string pattern = (base / "torvane-store-XXXXXX").string();
  // mkdtemp writes the real name over the X's, so it needs a string it can change, and pattern
  // holds the directory's path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  m_Dir = pattern;
}

StoreFile::~StoreFile() {
  std::error_code ec;
  // A test may have taken permissions away from the directory, which would block the removal. The
  // error code keeps the destructor from throwing.
  fs::permissions(m_Dir, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_Dir, ec);
}

fs::path StoreFile::FastBase() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

std::string StoreFile::Sql(const std::string& sql) const {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message ? message : "failed";
    sqlite3_free(message);
  }
  // Closed on both paths, because SQLite usually hands out a handle even when opening fails;
  // closing null does nothing.
  sqlite3_close_v2(db);
  return error;
}

std::string StoreFile::Bytes() const {
  std::ifstream in(Path(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StoreFile::SetBytes(const std::string& bytes) const {
  std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace torvane::test
