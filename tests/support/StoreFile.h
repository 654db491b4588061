#pragma once
// A preferences store file in a private directory (removed afterwards) that a
// test may also change behind the store's back, as a damaged disk, another
// program or a hand edit would.

#include <filesystem>
#include <string>

namespace torvane::test {

class StoreFile {
 public:
  // In the system's temporary directory, or under `base` (for example a
  // memory file system, where a test of many saves runs fast).
  explicit StoreFile(const std::filesystem::path& base = std::filesystem::temp_directory_path());
  ~StoreFile();
  // A memory file system when the machine has one, else the temporary directory.
  static std::filesystem::path FastBase();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  const std::filesystem::path& Dir() const { return m_Dir; }
  std::string Path() const { return (m_Dir / "prefs.sqlite3").string(); }

  // Runs SQL on the file with SQLite itself; the store should be closed.
  // Returns SQLite's message, empty on success.
  std::string Sql(const std::string& sql) const;
  // The file's bytes, and writing them back.
  std::string Bytes() const;
  void SetBytes(const std::string& bytes) const;

 private:
  std::filesystem::path m_Dir;
};

}  // namespace torvane::test
