/*
 * Exercises the PlayerPrefs store through its static calls, first in memory and then on real files
 * that are damaged, foreign, read-only or in use. The open store is shared by the whole process,
 * so the fixtures open one before a test and close it afterwards, and a later Open takes the place
 * of the current store. Tests that need a size limit, a kill, lesser rights or a second holder
 * fork a child, which answers through its exit code or a pipe. The parent then looks at the file
 * itself, so a result is checked both in the process that made it and from outside.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/PlayerPrefs.h"
#include "support/StoreFile.h"

using namespace torvane;
namespace fs = std::filesystem;

namespace {

// Comparing bits tells -0.0f from 0.0f, which == treats as equal. Copying with memcpy avoids
// reading a float through an integer pointer, which the language does not allow.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// A file that cannot be opened reads as an empty string, because the stream iterator is then at
// its end from the start.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is flushed and closed when it goes out of scope, so
// the bytes can be read back as soon as this returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A fresh in-memory store per test.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::OpenInMemory()); }
  void TearDown() override { PlayerPrefs::Close(); }
};

// A private directory for store files, removed afterwards.
class PrefsFileTest : public PrefsTest {
 protected:
  // Tests start on the in-memory store of the base fixture and reach a file once they call Open
  // themselves.
  void SetUp() override {
    PrefsTest::SetUp();
    // mkdtemp writes the chosen name over the XXXXXX in place, so it needs a mutable buffer, and
    // the same string is the directory's path afterwards.
    std::string pattern = (fs::temp_directory_path() / "torvane-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
  }
  void TearDown() override {
    // The store is closed first, so that its files are no longer in use when the directory goes.
    PrefsTest::TearDown();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of TearDown.
    fs::remove_all(m_Dir, ec);
  }
  std::string File(const char* name = "prefs.sqlite3") const { return (m_Dir / name).string(); }
  // A store that was set aside may have its -wal and -shm companions beside it under similar
  // names. Leaving those out makes one damaged store count as one file.
  std::vector<fs::path> SetAsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(m_Dir))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
          entry.path().filename().string().find("-wal") == std::string::npos &&
          entry.path().filename().string().find("-shm") == std::string::npos)
        found.push_back(entry.path());
    return found;
  }
  fs::path m_Dir;
};

}  // namespace

TEST_F(PrefsTest, EachKindRoundTrips) {
  // The same key is overwritten on each pass, so this also shows that a new value replaces the old
  // one, up to both ends of the 32-bit range.
  const int32_t ints[] = {0, 1, -1, 542, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (int32_t v : ints) {
    ASSERT_TRUE(PlayerPrefs::SetInt("Year", v));
    EXPECT_EQ(PlayerPrefs::GetInt("Year"), v);
  }
  const float floats[] = {0.0f,
                          -0.0f,
                          0.1f,
                          40.0f,
                          -1e-7f,
                          3.4e38f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", v));
    // A plain == would let -0.0f come back as 0.0f unnoticed.
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("DayTime")), Bits(v)) << v;
  }
  // NaN is tested apart because its exact bits are not demanded. The default of 1.0f matters: had
  // the value been lost, the read would give 1.0f and isnan would fail.
  ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("DayTime", 1.0f)));

  // The explicit length 3 keeps the null byte inside "a\0b"; built from the literal alone, the
  // string would end after "a".
  const std::string strings[] = {"", "638000000000000000", std::string(100000, 'x'), std::string("a\0b", 3),
                                 "{\"m_pCharacterPersistList\":[]}"};
  for (const std::string& v : strings) {
    ASSERT_TRUE(PlayerPrefs::SetString("SaveDataTorvane", v));
    // The default differs from each stored string, so an empty string that was lost would come
    // back as "default" and fail.
    EXPECT_EQ(PlayerPrefs::GetString("SaveDataTorvane", "default"), v);
  }
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
  // Without a default argument a missing key reads as 0, 0.0f or an empty string, according to the
  // getter.
  EXPECT_EQ(PlayerPrefs::GetInt("Month"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Month", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("SensitivityX"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("SensitivityX", 40.0f), 40.0f);
  EXPECT_EQ(PlayerPrefs::GetString("ADWeapon"), "");
  EXPECT_EQ(PlayerPrefs::GetString("ADWeapon", "none"), "none");
  EXPECT_FALSE(PlayerPrefs::HasKey("Month"));
  // An empty string is a value, not a missing key.
  ASSERT_TRUE(PlayerPrefs::SetString("ADWeapon", ""));
  EXPECT_TRUE(PlayerPrefs::HasKey("ADWeapon"));
  EXPECT_EQ(PlayerPrefs::GetString("ADWeapon", "none"), "");
}

TEST_F(PrefsTest, ReadingAnotherKindGivesTheDefault) {
  ASSERT_TRUE(PlayerPrefs::SetInt("I", 12));
  ASSERT_TRUE(PlayerPrefs::SetFloat("F", 12.0f));
  ASSERT_TRUE(PlayerPrefs::SetString("S", "12"));
  // Values are not converted between kinds, even where it would lose nothing: the int 12 read as a
  // float gives the default -1.0f, not 12.0f, and the text "12" is not parsed as a number.
  EXPECT_EQ(PlayerPrefs::GetFloat("I", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("F", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("F", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("S", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("S", -1.0f), -1.0f);
  // Writing another kind replaces the value and its kind.
  ASSERT_TRUE(PlayerPrefs::SetString("I", "now text"));
  // The old int must be gone, not hidden behind the new text: a key holds one value of one kind.
  EXPECT_EQ(PlayerPrefs::GetInt("I", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("I"), "now text");
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAll) {
  ASSERT_TRUE(PlayerPrefs::SetInt("Coin", 500));
  ASSERT_TRUE(PlayerPrefs::SetFloat("P3", 1.2f));
  ASSERT_TRUE(PlayerPrefs::SetString("T3_12", "638000000000000000"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
  EXPECT_FALSE(PlayerPrefs::HasKey("coin"));  // keys are case-sensitive

  EXPECT_TRUE(PlayerPrefs::DeleteKey("Coin"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
  // A deleted key acts like one that was never set, so the caller's default of 7 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 7), 7);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("Coin"));  // deleting a missing key is no failure
  EXPECT_TRUE(PlayerPrefs::HasKey("P3"));

  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("P3"));
  EXPECT_FALSE(PlayerPrefs::HasKey("T3_12"));
  // DeleteAll empties the store but leaves it open and usable, so a write straight after it works.
  ASSERT_TRUE(PlayerPrefs::SetInt("Coin", 1));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
}

TEST_F(PrefsTest, ChineseKeysAndValues) {
  ASSERT_TRUE(PlayerPrefs::SetString("存档", "游戏进度已保存"));
  ASSERT_TRUE(PlayerPrefs::SetInt("关卡一", 3));
  EXPECT_EQ(PlayerPrefs::GetString("存档"), "游戏进度已保存");
  EXPECT_EQ(PlayerPrefs::GetInt("关卡一"), 3);
  // This key differs from a stored one in its last character alone, so a lookup that cut or folded
  // non-ASCII text would wrongly find it.
  EXPECT_FALSE(PlayerPrefs::HasKey("关卡二"));
}

TEST_F(PrefsTest, KeysAndValuesAreNeverReadAsSql) {
  // Each string would end a literal, start a second statement or act as a wildcard if it were
  // pasted into SQL. Each is used as a key and, doubled, as a value, so both paths are tried.
  const std::string hostile[] = {
      "a'); DROP TABLE prefs; --", "\"; DELETE FROM prefs; SELECT \"", "x' OR '1'='1", "semi;colon;", "%_*?",
  };
  ASSERT_TRUE(PlayerPrefs::SetInt("Survivor", 1));
  for (const std::string& s : hostile) {
    ASSERT_TRUE(PlayerPrefs::SetString(s, s + s));
    EXPECT_EQ(PlayerPrefs::GetString(s), s + s);
    EXPECT_TRUE(PlayerPrefs::HasKey(s));
  }
  // Nothing was dropped or matched by pattern.
  EXPECT_EQ(PlayerPrefs::GetInt("Survivor"), 1);
  // "x" is the start of a stored key and "%" is the LIKE wildcard for anything. Both must be
  // missing, since lookups compare the whole key.
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  EXPECT_FALSE(PlayerPrefs::HasKey("%"));
  // Read as a condition, this key would be true for each row and would empty the table. The two
  // checks below show that other rows stayed.
  EXPECT_TRUE(PlayerPrefs::DeleteKey("x' OR '1'='1"));
  EXPECT_EQ(PlayerPrefs::GetInt("Survivor"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("semi;colon;"));
}

TEST_F(PrefsTest, WorksBeforeAnyOpenAndAfterClose) {
  // Drops the fixture's store, so the write below runs with none open. It must succeed all the
  // same, unlike a write after a failed Open.
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::SetInt("GuideIndex", 2));
  EXPECT_EQ(PlayerPrefs::GetInt("GuideIndex"), 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  // What was written without an Open lasts until Close and is not found by the next access.
  EXPECT_FALSE(PlayerPrefs::HasKey("GuideIndex"));
}

TEST_F(PrefsFileTest, ReopeningTheFileFindsTheValues) {
  const std::string path = File();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  ASSERT_TRUE(PlayerPrefs::SetInt("Year", 543));
  ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", 0.1f));
  ASSERT_TRUE(PlayerPrefs::SetString("SaveDataTorvane", "{\"m_sSceneName\":\"城镇\"}"));
  ASSERT_TRUE(PlayerPrefs::SetInt("Gone", 1));
  // Deleting before the reopen shows that removals reach the file as well as writes.
  ASSERT_TRUE(PlayerPrefs::DeleteKey("Gone"));

  // Another store in between sees none of it.
  ASSERT_TRUE(PlayerPrefs::OpenInMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("Year"));

  // No Close is needed between stores: this Open replaces the in-memory one.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 543);
  // Exact equality is meant here, as 0.1f must return as the same float and not as a rounded
  // neighbour.
  EXPECT_EQ(PlayerPrefs::GetFloat("DayTime"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("SaveDataTorvane"), "{\"m_sSceneName\":\"城镇\"}");
  EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
  PlayerPrefs::Close();
  // Reopening a sound file must not mistake it for a damaged one and move it away.
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PrefsFileTest, ACorruptFileIsKeptAsideAndAFreshStoreWorks) {
  const std::string path = File();
  // 23 bytes of text and 5000 of filler make 5023 bytes, so the file is refused for what it
  // contains and not for being empty or short.
  const std::string junk = "this is not a database\n" + std::string(5000, '\x7f');
  WriteFile(path, junk);

  {
    DiagnosticCollector reports;
    // Open still succeeds on a corrupt file: the file is moved aside and a fresh store takes its
    // name, with the report as the sign that something happened.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(reports.Contains("is not a preferences database"));
    EXPECT_TRUE(reports.Contains("kept it as"));
  }

  const auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // rfind with position 0 tries a match at the very start alone, so this tests that the name
  // begins with the store's full path and ".corrupt-".
  EXPECT_EQ(aside[0].string().rfind(path + ".corrupt-", 0), 0u) << aside[0];
  // The set-aside file holds the original bytes, so whatever could still be rescued from it is
  // there.
  EXPECT_EQ(ReadFile(aside[0]), junk);

  ASSERT_TRUE(PlayerPrefs::SetInt("Coin", 9));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);
  PlayerPrefs::Close();
  // Finding Coin after a reopen proves the fresh store is a real file at the path and not one held
  // in memory.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);

  // A second damaged file in the same second is kept too, under another name.
  PlayerPrefs::Close();
  // Companions of the store just closed would otherwise lie beside the new junk and could be taken
  // for its log. Removing a file that does not exist is no error.
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  WriteFile(path,
            "more junk, longer than a header would be......................................"
            "....................................................................");
  {
    DiagnosticCollector reports;
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  // Two files must exist and the first must keep its first content, so a clash of names may not
  // overwrite the earlier copy.
  EXPECT_EQ(SetAsideFiles().size(), 2u);
  EXPECT_EQ(ReadFile(aside[0]), junk);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
}

TEST_F(PrefsFileTest, AnUnopenablePathIsReportedAndWritesFail) {
  // Using a plain file as a parent directory makes the path impossible to open for root too,
  // whereas permission bits would not stop root.
  WriteFile(File("plain-file"), "x");
  const std::string path = File("plain-file") + "/prefs.sqlite3";

  DiagnosticCollector reports;
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_NE(PlayerPrefs::LastError().find(path), std::string::npos) << PlayerPrefs::LastError();
  // After a failed Open the store does not quietly fall back to memory. Writes fail and name both
  // the key and the path, so a lost save can be traced.
  EXPECT_FALSE(PlayerPrefs::SetInt("Coin", 5));
  EXPECT_NE(PlayerPrefs::LastError().find("Coin"), std::string::npos) << PlayerPrefs::LastError();
  EXPECT_NE(PlayerPrefs::LastError().find(path), std::string::npos) << PlayerPrefs::LastError();
  EXPECT_FALSE(PlayerPrefs::SetString("S", "v"));
  EXPECT_FALSE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(reports.Contains("cannot open the preferences store"));
  EXPECT_EQ(reports.reports().front().sSource, "PlayerPrefs");
  EXPECT_TRUE(reports.Contains("cannot write \"Coin\""));
  // Reads stay usable in this state and give the caller's default, 4, and not the 5 of the refused
  // write.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 4), 4);

  // A directory is not a database, but it is not set aside either; and an
  // empty name would be a throw-away file.
  reports.Clear();
  EXPECT_FALSE(PlayerPrefs::Open(m_Dir.string()));
  EXPECT_TRUE(reports.Contains("is a directory"));
  EXPECT_FALSE(PlayerPrefs::Open(""));
  EXPECT_FALSE(PlayerPrefs::SetInt("Coin", 5));
  EXPECT_TRUE(fs::is_directory(m_Dir));
  EXPECT_TRUE(SetAsideFiles().empty());

  // A successful open ends the failed state and clears the last error, so old messages do not
  // linger.
  ASSERT_TRUE(PlayerPrefs::OpenInMemory());
  EXPECT_TRUE(PlayerPrefs::LastError().empty());
  EXPECT_TRUE(PlayerPrefs::SetInt("Coin", 5));
}

// The file system refuses to grow the store past its size: the write must
// say so, and the store must hold exactly what it held before.
TEST_F(PrefsFileTest, AFailedWriteIsReportedAndChangesNothing) {
  const std::string path = File();
  // Nothing may be open at the fork, because a SQLite connection must not be carried into a child
  // process.
  PlayerPrefs::Close();
  // The size limit is set in a child, since it holds for the whole process and an unprivileged one
  // cannot raise a lowered hard limit again.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ ends the process. Ignored, it lets the oversized write fail with an error
    // that the store can report.
    signal(SIGXFSZ, SIG_IGN);
    // Each step has its own exit code, so the status the parent prints tells which one failed.
    // _exit skips the test runner's own clean-up, which belongs to the parent.
    if (!PlayerPrefs::Open(path) || !PlayerPrefs::SetString("Kept", "before")) _exit(10);
    std::error_code ec;
    // The limit applies to single files and a write may land in the database or in its log, so the
    // larger of the two sets it.
    const auto size = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec));
    const rlimit limit{static_cast<rlim_t>(size + 4096), static_cast<rlim_t>(size + 4096)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    // The value is 1048576 bytes. If the larger file has 32768, the limit is 36864, so the write
    // cannot fit.
    if (PlayerPrefs::SetString("Big", std::string(1 << 20, 'x'))) _exit(12);
    if (PlayerPrefs::LastError().find("cannot write \"Big\"") == std::string::npos) _exit(13);
    // Checked in the process where the write failed: the connection must still read, and must show
    // the old state.
    if (PlayerPrefs::GetString("Kept") != "before" || PlayerPrefs::HasKey("Big")) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  // The parent has no size limit and reads the file afresh, so this checks what is on disk and not
  // what the child had in memory.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetString("Kept"), "before");
  EXPECT_FALSE(PlayerPrefs::HasKey("Big"));
}

namespace {

std::string BurstKey(int32_t i) { return "Burst" + std::to_string(i); }

// Long, varied values, so that a half-written one would show.
std::string BurstValue(int32_t i) {
  // The value depends on i alone, so the parent can rebuild what the child wrote without being
  // sent it. The number in front tells two values apart.
  std::string value = "v" + std::to_string(i) + ":";
  // Lengths run from 500 to 6499 and jump about: i = 1 gives 500 + 1919 = 2419, and i = 2 gives
  // 500 + 3838 = 4338.
  const std::size_t length = 500 + static_cast<std::size_t>(i * 7919 % 6000);
  while (value.size() < length) value += static_cast<char>('a' + (value.size() + i) % 26);
  return value;
}

}  // namespace

// A child writes a burst of keys and tells us after each write returns; we
// kill it mid-burst. Every reported key must be there, whole.
TEST_F(PrefsFileTest, WritesThatReturnedSurviveAKill) {
  const std::string path = File();
  // Far more writes than can finish before the kill, so the child is still busy when it comes.
  constexpr int32_t kBurst = 1000000;
  constexpr int32_t kKillAfter = 300;
  PlayerPrefs::Close();
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    if (!PlayerPrefs::Open(path)) _exit(2);
    for (int32_t i = 0; i < kBurst; ++i) {
      const bool ok =
          i % 3 == 0 ? PlayerPrefs::SetInt(BurstKey(i), i) : PlayerPrefs::SetString(BurstKey(i), BurstValue(i));
      if (!ok) _exit(3);
      // The number goes out after the store's call has returned, so a number in the pipe stands
      // for a finished write. Four bytes are below the pipe's atomic limit, so a kill cannot leave
      // half a number.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
  }
  // With its own copy of the write end open, the parent would never see the end of the pipe, and
  // the draining loop below would hang.
  close(fds[1]);
  int32_t last = -1, reported = 0;
  // Ends once number 300 has arrived, or earlier if the child closes the pipe by ending, which the
  // checks below then catch.
  while (last < kKillAfter && read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
    last = reported;
  // SIGKILL cannot be caught, so the child gets no chance to close the store. This tests the death
  // of the process and not a power cut, as data already handed to the kernel survives. The loop
  // after it collects numbers still in the pipe, since those writes had returned too.
  kill(child, SIGKILL);
  while (read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) last = reported;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An exit of its own, with code 2, 3 or 4 for example, would mean the burst was not cut off and
  // the test proved nothing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
  ASSERT_GE(last, kKillAfter);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  int missing = 0, wrong = 0;
  // Numbers are sent in order from 0, so last = 300 means 301 keys must be present.
  for (int32_t i = 0; i <= last; ++i) {
    if (!PlayerPrefs::HasKey(BurstKey(i))) {
      // Lost and garbled values are counted apart, as they point to different failures; one
      // summary also reads better than hundreds of failed checks.
      ++missing;
    } else if (i % 3 == 0 ? PlayerPrefs::GetInt(BurstKey(i), -1) != i
                          : PlayerPrefs::GetString(BurstKey(i)) != BurstValue(i)) {
      ++wrong;
    }
  }
  EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
  EXPECT_EQ(wrong, 0);
  // A write that finished but was not yet reported may be there; then whole.
  for (int32_t i = last + 1; i < last + 50; ++i) {
    // Only the text values are compared here, being long enough to show a partial write.
    if (PlayerPrefs::HasKey(BurstKey(i)) && i % 3 != 0) {
      EXPECT_EQ(PlayerPrefs::GetString(BurstKey(i)), BurstValue(i));
    }
  }
}

TEST_F(PrefsFileTest, DefaultPathFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The text is copied at once because setenv may invalidate what getenv returned. Afterwards the
  // two pointers serve just to tell an unset variable from an empty one.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  const std::string xdg = (m_Dir / "xdg").string();
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_EQ(PlayerPrefs::DefaultPath(), xdg + "/torvane/prefs.sqlite3");
  // Asking for the path also creates its directory, so a caller can hand the result straight to
  // Open.
  EXPECT_TRUE(fs::is_directory(xdg + "/torvane"));

  const std::string home = (m_Dir / "home").string();
  setenv("HOME", home.c_str(), 1);
  // An empty or relative XDG_DATA_HOME counts as unset, and the path under HOME is used instead.
  for (const char* ignored : {"", "relative/dir"}) {
    setenv("XDG_DATA_HOME", ignored, 1);
    EXPECT_EQ(PlayerPrefs::DefaultPath(), home + "/.local/share/torvane/prefs.sqlite3");
  }
  unsetenv("XDG_DATA_HOME");
  const std::string path = PlayerPrefs::DefaultPath();
  EXPECT_EQ(path, home + "/.local/share/torvane/prefs.sqlite3");
  EXPECT_TRUE(fs::is_directory(home + "/.local/share/torvane"));
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(PlayerPrefs::SetInt("Coin", 1));

  // The environment is shared with later tests in this process, so a variable that was unset must
  // be unset again and not left empty.
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

// ---- Groups of keys ----------------------------------------------------------------

TEST_F(PrefsTest, ABatchKeepsAllOfItsWritesOrNone) {
  ASSERT_TRUE(PlayerPrefs::SetInt("Year", 542));
  // Given up half way: nothing of it stays.
  EXPECT_FALSE(PlayerPrefs::Batch([] {
    // The writes inside report success; it is the false returned at the end that undoes them.
    EXPECT_TRUE(PlayerPrefs::SetInt("Year", 543));
    EXPECT_TRUE(PlayerPrefs::SetString("SaveDataTorvane", "{}"));
    return false;
  }));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 542);
  EXPECT_FALSE(PlayerPrefs::HasKey("SaveDataTorvane"));
  // A batch given up by its own callback still counts as a failure and leaves an error text.
  EXPECT_FALSE(PlayerPrefs::LastError().empty());

  // A batch inside another is part of it: the outer one decides.
  EXPECT_FALSE(PlayerPrefs::Batch([] {
    // The inner batch returns true although its write is dropped later, so true from a nested
    // batch does not yet mean saved.
    EXPECT_TRUE(PlayerPrefs::Batch([] { return PlayerPrefs::SetInt("Month", 3); }));
    return false;
  }));
  EXPECT_FALSE(PlayerPrefs::HasKey("Month"));
  EXPECT_FALSE(PlayerPrefs::Batch([] {
    // The other way round: an inner batch that gives up makes the outer one fail, and Month = 4,
    // written after it, does not stay either.
    EXPECT_FALSE(PlayerPrefs::Batch([] { return false; }));
    return PlayerPrefs::SetInt("Month", 4);
  }));
  EXPECT_FALSE(PlayerPrefs::HasKey("Month"));

  EXPECT_TRUE(PlayerPrefs::Batch([] {
    // Deleting a missing key counts as success, so the && chain goes on to the last write.
    return PlayerPrefs::SetInt("Year", 544) && PlayerPrefs::SetFloat("DayTime", 0.5f) &&
           PlayerPrefs::DeleteKey("Nothing") && PlayerPrefs::SetString("SaveDataTorvane", "{}");
  }));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 544);
  EXPECT_EQ(PlayerPrefs::GetFloat("DayTime"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("SaveDataTorvane"), "{}");
  // The errors of the failed batches above must not remain after one that succeeded.
  EXPECT_TRUE(PlayerPrefs::LastError().empty());
  // Single writes work as before after the batches.
  EXPECT_TRUE(PlayerPrefs::SetInt("Year", 545));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 545);
}

// The file system refuses to grow the store in the middle of a batch.
TEST_F(PrefsFileTest, ABatchThatRunsOutOfSpaceKeepsNothing) {
  const std::string path = File();
  PlayerPrefs::Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As in the single-write test, the signal must be ignored or the child would die before the
    // store could undo the batch.
    signal(SIGXFSZ, SIG_IGN);
    if (!PlayerPrefs::Open(path) || !PlayerPrefs::SetInt("Year", 542) || !PlayerPrefs::SetString("Doc", "old"))
      _exit(10);
    std::error_code ec;
    const auto size = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec));
    const rlimit limit{static_cast<rlim_t>(size + 8192), static_cast<rlim_t>(size + 8192)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    // Year is written first and is small; Doc then fails for want of room. The point is that Year
    // goes back to 542 although its own write came before the failure.
    const bool written = PlayerPrefs::Batch(
        [] { return PlayerPrefs::SetInt("Year", 543) && PlayerPrefs::SetString("Doc", std::string(1 << 20, 'x')); });
    if (written) _exit(12);
    if (PlayerPrefs::GetInt("Year") != 542 || PlayerPrefs::GetString("Doc") != "old") _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  // Reading from another process shows that no half of the batch reached the file.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 542);
  EXPECT_EQ(PlayerPrefs::GetString("Doc"), "old");
}

// ---- Values of the wrong kind --------------------------------------------------------

TEST(PrefsKinds, StoredValuesThatDoNotFitTheirKindAreToldApartFromMissingOnes) {
  test::StoreFile file;
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  ASSERT_TRUE(PlayerPrefs::SetInt("Int", 5));
  ASSERT_TRUE(PlayerPrefs::SetFloat("Float", 0.5f));
  // SQLite stores a NaN bound as a real number as NULL, so this row checks that a saved NaN still
  // counts as a float and not as missing or damaged.
  ASSERT_TRUE(PlayerPrefs::SetFloat("NaN", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(PlayerPrefs::SetString("String", "text"));
  // Closed so that the raw SQL below works on a file no store holds open.
  PlayerPrefs::Close();
  // These rows cannot be made through the setters: bytes in place of text, a number beyond 32
  // bits, text under the kind used for ints, and a kind number the store does not know. The empty
  // result means that the statements ran without error.
  ASSERT_EQ(file.Sql("INSERT INTO prefs VALUES ('Blob', 2, x'00ff10');"
                     "INSERT INTO prefs VALUES ('Wide', 0, 5000000000);"
                     "INSERT INTO prefs VALUES ('TextInt', 0, '640');"
                     "INSERT INTO prefs VALUES ('OddKind', 7, 1);"
                     "INSERT INTO prefs VALUES ('Blob2', 2, x'00ff10');"),
            "");
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  using K = PlayerPrefs::Kind;
  const std::pair<const char*, K> cases[] = {
      {"Missing", K::Missing}, {"Int", K::Int},         {"Float", K::Float},
      {"NaN", K::Float},       {"String", K::String},   {"Blob", K::Damaged},
      {"Wide", K::Damaged},    {"TextInt", K::Damaged}, {"OddKind", K::Damaged},
  };
  for (const auto& [key, kind] : cases) EXPECT_EQ(PlayerPrefs::KindOf(key), kind) << key;
  // A damaged value reads as the default and is not cut down: 5000000000 squeezed into 32 bits
  // would give 705032704.
  EXPECT_EQ(PlayerPrefs::GetInt("Wide", -1), -1);

  // A copy is the stored value itself, kind and bytes.
  EXPECT_TRUE(PlayerPrefs::SameValue("Blob", "Blob2"));
  EXPECT_FALSE(PlayerPrefs::SameValue("Blob", "String"));
  EXPECT_FALSE(PlayerPrefs::SameValue("Blob", "Missing"));
  // A number is added to the base name, starting at 1, and the key that was used is returned.
  EXPECT_EQ(PlayerPrefs::KeepCopy("Blob", "BlobDamaged"), "BlobDamaged1");
  EXPECT_TRUE(PlayerPrefs::SameValue("Blob", "BlobDamaged1"));
  EXPECT_EQ(PlayerPrefs::KeepCopy("Blob2", "BlobDamaged"), "BlobDamaged1") << "the same value keeps its one copy";
  // Copy 1 holds a different value, so the next free number is taken.
  EXPECT_EQ(PlayerPrefs::KeepCopy("Wide", "BlobDamaged"), "BlobDamaged2");
  // With a limit of 2, both BlobDamaged1 and BlobDamaged2 are taken by other values, so no copy is
  // made and the empty result says so.
  EXPECT_EQ(PlayerPrefs::KeepCopy("TextInt", "BlobDamaged", 2), "") << "every copy key is taken";
  PlayerPrefs::Close();
}

// ---- Damaged, foreign and unwritable stores -------------------------------------------

namespace {

// Runs the check in a child process (dropping root's rights when asked, so
// that file permissions hold) and gives back what it found wrong.
std::string InChild(bool bUnprivileged, const std::function<std::string()>& check) {
  // An empty result means that nothing was wrong. Findings travel as text through the pipe because
  // a failed expectation recorded in the child would not reach the parent's test.
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(fds[0]);
    std::string result;
    // The group must be changed first, as a process that has given up root may no longer change
    // it. Without root there is nothing to drop and permissions hold anyway.
    if (bUnprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) result = "cannot drop rights";
    if (result.empty()) result = check();
    if (!result.empty() && write(fds[1], result.data(), result.size()) < 0) _exit(3);
    _exit(0);
  }
  close(fds[1]);
  std::string found;
  char buffer[512];
  // The pipe is read to its end before waiting for the child. Waiting first could hang both if the
  // child's text filled the pipe.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) found.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A crash in the child leaves the pipe empty, which alone would look like success; the added
  // text makes the result non-empty.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child ended badly)";
  return found;
}

// Joins the messages so that one search covers them, and a failure can print them together.
std::string AllReports(const DiagnosticCollector& reports) {
  std::string all;
  for (const Diagnostic& d : reports.reports()) all += d.sMessage + "\n";
  return all;
}

// What Open may do with a troubled file: move it away and start afresh, fail without touching it,
// or open it for reading while refusing writes.
enum class Outcome { KeptAside, Refused, ReadOnly };

struct StoreCase {
  const char* sName;
  // Builds the troubled file before the child starts, with the rights of the test itself.
  std::function<void(test::StoreFile&)> prepare;
  Outcome eOutcome;
  const char* sMessage;  // part of what the player is told
  // Set where the case rests on permission bits, which root is not bound by.
  bool bUnprivileged = false;
};

class DamagedStoreTest : public testing::TestWithParam<StoreCase> {};

// A sound store of this game with a few values, closed.
void SoundStore(test::StoreFile& file) {
  PlayerPrefs::Open(file.Path());
  PlayerPrefs::Batch([] {
    bool ok = PlayerPrefs::SetInt("Coin", 5);
    // 200 strings of 100 characters make about 20000 bytes, so the table spreads over several
    // pages and there is data past the first one to damage.
    for (int i = 0; i < 200; ++i)
      ok = ok && PlayerPrefs::SetString("K" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    return ok;
  });
  // Closing lets go of the file, so the cases can change its bytes or rights directly.
  PlayerPrefs::Close();
}

}  // namespace

TEST_P(DamagedStoreTest, IsToldAndTheFileIsUnchangedOrKeptAside) {
  const StoreCase& c = GetParam();
  test::StoreFile file;
  // The child may run as another user and must be able to enter the directory. This has to come
  // before prepare, because one case then narrows these rights itself.
  fs::permissions(file.Dir(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  c.prepare(file);
  // Taken after prepare and before the child opens the store, so it is the state that must be
  // found again, in place or in the set-aside copy.
  const std::string before = file.Bytes();
  const std::string path = file.Path();

  const std::string problems = InChild(c.bUnprivileged, [&]() -> std::string {
    DiagnosticCollector reports;
    const bool opened = PlayerPrefs::Open(path);
    // Captured right after Open, so it holds what opening alone reported; messages from later
    // writes go to reports but not in here.
    const std::string told = AllReports(reports);
    std::string wrong;
    if (told.find(c.sMessage) == std::string::npos) wrong += "not told \"" + std::string(c.sMessage) + "\": " + told;
    switch (c.eOutcome) {
      case Outcome::KeptAside:
        // Coin must be absent: finding it would mean the old content was opened and not a new,
        // empty store.
        if (!opened || !PlayerPrefs::IsWritable() || PlayerPrefs::HasKey("Coin")) wrong += "no fresh store; ";
        if (told.find("kept it as") == std::string::npos) wrong += "not told where it was kept; ";
        if (reports.size() != 1) wrong += "told more than once: " + told;
        break;
      case Outcome::Refused:
        if (opened) wrong += "opened; ";
        if (PlayerPrefs::SetInt("Coin", 1)) wrong += "a write succeeded; ";
        break;
      case Outcome::ReadOnly:
        if (!opened) wrong += "not opened for reading; ";
        if (PlayerPrefs::IsWritable()) wrong += "said to be writable; ";
        // Relies on SoundStore having saved 5, so a read-only case must be built on it.
        if (PlayerPrefs::GetInt("Coin") != 5) wrong += "the saved value is not read; ";
        // Two attempts are made, so that a report repeated at each write would push the count past
        // the two allowed below.
        if (PlayerPrefs::SetInt("Coin", 6) || PlayerPrefs::SetInt("Coin", 7)) wrong += "a write succeeded; ";
        if (reports.Count("nothing") == 0) wrong += "not told that nothing will be saved; ";
        if (reports.size() > 2) wrong += "told again at every write: " + AllReports(reports);
        break;
    }
    PlayerPrefs::Close();
    return wrong;
  });
  EXPECT_EQ(problems, "");

  if (c.eOutcome == Outcome::KeptAside) {
    std::vector<fs::path> aside;
    // Lock, log and shared-memory companions are passed over, so that one set-aside store counts
    // once.
    for (const auto& entry : fs::directory_iterator(file.Dir()))
      if (entry.path().filename().string().ends_with(".lock") == false &&
          entry.path().filename().string().find(".corrupt-") != std::string::npos &&
          entry.path().filename().string().find("-wal") == std::string::npos &&
          entry.path().filename().string().find("-shm") == std::string::npos)
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), before) << "the damaged file is kept as it was";
  } else {
    EXPECT_EQ(file.Bytes(), before) << "the user's file is unchanged";
    // A rollback journal left here would show that a write to the file had been started.
    EXPECT_FALSE(fs::exists(path + "-journal"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedStoreTest,
    testing::Values(
        StoreCase{"FlippedPageByte",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    std::string bytes = f.Bytes();
                    // XOR with a mask that is not zero changes the byte whatever it was; 0x0A
                    // would become 0x50, for instance.
                    bytes[4096] = static_cast<char>(bytes[4096] ^ 0x5A);  // the type of the table's first page
                    f.SetBytes(bytes);
                  },
                  Outcome::KeptAside, "is damaged"},
        StoreCase{"NotADatabase", [](test::StoreFile& f) { f.SetBytes(std::string(3000, 'z')); }, Outcome::KeptAside,
                  "is not a preferences database"},
        StoreCase{"ForeignSqliteFile",
                  [](test::StoreFile& f) { f.Sql("CREATE TABLE scores (name TEXT, points INTEGER)"); },
                  Outcome::Refused, "without the store's table"},
        StoreCase{"OtherLayout",
                  [](test::StoreFile& f) { f.Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)"); },
                  Outcome::Refused, "another layout"},
        StoreCase{"OtherProgramsId",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    // The table is the right one and full of good data, so the id alone must be
                    // enough to refuse the file.
                    f.Sql("PRAGMA application_id = 42");
                  },
                  Outcome::Refused, "belongs to another program"},
        StoreCase{"NewerLayout",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    // 99 is above the layout number 1 that the last test finds in a store of this
                    // game.
                    f.Sql("PRAGMA user_version = 99");
                  },
                  Outcome::Refused, "newer version"},
        StoreCase{"LogIsADirectory",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    // The log SQLite would keep beside the file cannot be created while a
                    // directory has its name.
                    fs::create_directory(f.Path() + "-wal");
                  },
                  Outcome::Refused, "prefs.sqlite3-wal\" is a directory"},
        StoreCase{"ReadOnlyFile",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    fs::permissions(f.Path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                    // The directory stays writable for the one who runs the game.
                    if (geteuid() == 0 && chown(f.Dir().c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
                  },
                  Outcome::ReadOnly, "cannot write the file: Permission denied", true},
        StoreCase{"ReadOnlyDirectory",
                  [](test::StoreFile& f) {
                    SoundStore(f);
                    // Reading and entering the directory stay possible, but no file can be created
                    // in it, so the store gets no companion files.
                    fs::permissions(f.Dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
                  },
                  Outcome::ReadOnly, "cannot write in its directory", true}),
    [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.sName); });

// A second running copy of the game reads the store but leaves it alone.
TEST(PrefsInUse, ASecondProcessIsToldAndSavesNothing) {
  test::StoreFile file;
  const std::string path = file.Path();
  // Two pipes keep the processes in step: ready says that the holder has the store open, and done
  // tells it to let go.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(ready[0]);
    close(done[1]);
    const char ok = PlayerPrefs::Open(path) && PlayerPrefs::SetInt("Coin", 5) ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char end;
    // Blocks with the store still open until the parent has finished its checks.
    if (read(done[0], &end, 1) < 0) _exit(3);
    PlayerPrefs::Close();
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char ok = 0;
  // Without this wait the parent might open the store first and become the one allowed to write.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  {
    DiagnosticCollector reports;
    // Opening succeeds, since reading is still possible; the report and IsWritable tell that
    // saving is not.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(reports.Contains("in use by another running copy of the game")) << AllReports(reports);
    EXPECT_FALSE(PlayerPrefs::IsWritable());
    EXPECT_NE(PlayerPrefs::ReadOnlyReason().find("in use"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
    EXPECT_FALSE(PlayerPrefs::SetInt("Coin", 9));
    EXPECT_FALSE(PlayerPrefs::Batch([] { return PlayerPrefs::SetInt("Coin", 9); }));
    EXPECT_FALSE(PlayerPrefs::DeleteAll());
    PlayerPrefs::Close();
  }
  const char end = 'x';
  ASSERT_EQ(write(done[1], &end, 1), 1);
  int status = 0;
  // The holder must have exited before the store is opened again, otherwise it could still count
  // as in use.
  ASSERT_EQ(waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Once the first copy has gone, the store is ours.
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_TRUE(PlayerPrefs::IsWritable());
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
  EXPECT_TRUE(PlayerPrefs::SetInt("Coin", 9));
  PlayerPrefs::Close();
}

// A store made before the file carried the game's mark is still ours.
TEST(PrefsLayout, AnUnmarkedStoreOfTheSameLayoutIsTakenAndMarked) {
  test::StoreFile file;
  // The table is made by plain SQL, so the two marks in the file's header keep SQLite's initial
  // value of 0.
  ASSERT_EQ(file.Sql("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                     "INSERT INTO prefs VALUES ('Coin', 0, 12);"),
            "");
  // Opening must keep the old row and also write the marks, which the query below looks up in the
  // closed file.
  ASSERT_TRUE(PlayerPrefs::Open(file.Path()));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 12);
  PlayerPrefs::Close();
  // abs() of the least integer fails the statement: a wrong mark shows as an error.
  EXPECT_EQ(
      file.Sql("SELECT CASE WHEN (SELECT application_id FROM pragma_application_id) = 1414682190 AND"
               " (SELECT user_version FROM pragma_user_version) = 1 THEN 1 ELSE abs(-9223372036854775807 - 1) END"),
      "");
}
