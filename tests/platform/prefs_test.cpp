#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/PlayerPrefs.h"

using namespace torvane;
namespace fs = std::filesystem;

namespace {

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  void SetUp() override {
    PrefsTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "torvane-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
  }
  void TearDown() override {
    PrefsTest::TearDown();
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }
  std::string File(const char* name = "prefs.sqlite3") const { return (m_Dir / name).string(); }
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
  const int32_t ints[] = {0, 1, -1, 542, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (int32_t v : ints) {
    ASSERT_TRUE(PlayerPrefs::SetInt("Year", v));
    EXPECT_EQ(PlayerPrefs::GetInt("Year"), v);
  }
  const float floats[] = {0.0f, -0.0f, 0.1f, 40.0f, -1e-7f, 3.4e38f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", v));
    EXPECT_EQ(Bits(PlayerPrefs::GetFloat("DayTime")), Bits(v)) << v;
  }
  ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("DayTime", 1.0f)));

  const std::string strings[] = {"", "638000000000000000", std::string(100000, 'x'), std::string("a\0b", 3),
                                 "{\"m_pCharacterPersistList\":[]}"};
  for (const std::string& v : strings) {
    ASSERT_TRUE(PlayerPrefs::SetString("SaveDataTorvane", v));
    EXPECT_EQ(PlayerPrefs::GetString("SaveDataTorvane", "default"), v);
  }
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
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
  EXPECT_EQ(PlayerPrefs::GetFloat("I", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("I", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("F", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("F", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("S", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("S", -1.0f), -1.0f);
  // Writing another kind replaces the value and its kind.
  ASSERT_TRUE(PlayerPrefs::SetString("I", "now text"));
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
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 7), 7);
  EXPECT_TRUE(PlayerPrefs::DeleteKey("Coin"));  // deleting a missing key is no failure
  EXPECT_TRUE(PlayerPrefs::HasKey("P3"));

  EXPECT_TRUE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::HasKey("P3"));
  EXPECT_FALSE(PlayerPrefs::HasKey("T3_12"));
  ASSERT_TRUE(PlayerPrefs::SetInt("Coin", 1));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
}

TEST_F(PrefsTest, ChineseKeysAndValues) {
  ASSERT_TRUE(PlayerPrefs::SetString("存档", "游戏进度已保存"));
  ASSERT_TRUE(PlayerPrefs::SetInt("关卡一", 3));
  EXPECT_EQ(PlayerPrefs::GetString("存档"), "游戏进度已保存");
  EXPECT_EQ(PlayerPrefs::GetInt("关卡一"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("关卡二"));
}

TEST_F(PrefsTest, KeysAndValuesAreNeverReadAsSql) {
  const std::string hostile[] = {
      "a'); DROP TABLE prefs; --",
      "\"; DELETE FROM prefs; SELECT \"",
      "x' OR '1'='1",
      "semi;colon;",
      "%_*?",
  };
  ASSERT_TRUE(PlayerPrefs::SetInt("Survivor", 1));
  for (const std::string& s : hostile) {
    ASSERT_TRUE(PlayerPrefs::SetString(s, s + s));
    EXPECT_EQ(PlayerPrefs::GetString(s), s + s);
    EXPECT_TRUE(PlayerPrefs::HasKey(s));
  }
  // Nothing was dropped or matched by pattern.
  EXPECT_EQ(PlayerPrefs::GetInt("Survivor"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  EXPECT_FALSE(PlayerPrefs::HasKey("%"));
  EXPECT_TRUE(PlayerPrefs::DeleteKey("x' OR '1'='1"));
  EXPECT_EQ(PlayerPrefs::GetInt("Survivor"), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("semi;colon;"));
}

TEST_F(PrefsTest, WorksBeforeAnyOpenAndAfterClose) {
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::SetInt("GuideIndex", 2));
  EXPECT_EQ(PlayerPrefs::GetInt("GuideIndex"), 2);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("GuideIndex"));
}

TEST_F(PrefsFileTest, ReopeningTheFileFindsTheValues) {
  const std::string path = File();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  ASSERT_TRUE(PlayerPrefs::SetInt("Year", 543));
  ASSERT_TRUE(PlayerPrefs::SetFloat("DayTime", 0.1f));
  ASSERT_TRUE(PlayerPrefs::SetString("SaveDataTorvane", "{\"m_sSceneName\":\"城镇\"}"));
  ASSERT_TRUE(PlayerPrefs::SetInt("Gone", 1));
  ASSERT_TRUE(PlayerPrefs::DeleteKey("Gone"));

  // Another store in between sees none of it.
  ASSERT_TRUE(PlayerPrefs::OpenInMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("Year"));

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Year"), 543);
  EXPECT_EQ(PlayerPrefs::GetFloat("DayTime"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("SaveDataTorvane"), "{\"m_sSceneName\":\"城镇\"}");
  EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
  PlayerPrefs::Close();
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PrefsFileTest, ACorruptFileIsKeptAsideAndAFreshStoreWorks) {
  const std::string path = File();
  const std::string junk = "this is not a database\n" + std::string(5000, '\x7f');
  WriteFile(path, junk);

  testing::internal::CaptureStderr();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("is not a preferences database"), std::string::npos) << message;
  EXPECT_NE(message.find("kept it as"), std::string::npos) << message;

  const auto aside = SetAsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(aside[0].string().rfind(path + ".corrupt-", 0), 0u) << aside[0];
  EXPECT_EQ(ReadFile(aside[0]), junk);

  ASSERT_TRUE(PlayerPrefs::SetInt("Coin", 9));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 9);

  // A second damaged file in the same second is kept too, under another name.
  PlayerPrefs::Close();
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  WriteFile(path, "more junk, longer than a header would be......................................"
                  "....................................................................");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(PlayerPrefs::Open(path));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(SetAsideFiles().size(), 2u);
  EXPECT_EQ(ReadFile(aside[0]), junk);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
}

TEST_F(PrefsFileTest, AnUnopenablePathIsReportedAndWritesFail) {
  WriteFile(File("plain-file"), "x");
  const std::string path = File("plain-file") + "/prefs.sqlite3";

  testing::internal::CaptureStderr();
  EXPECT_FALSE(PlayerPrefs::Open(path));
  EXPECT_NE(PlayerPrefs::LastError().find(path), std::string::npos) << PlayerPrefs::LastError();
  EXPECT_FALSE(PlayerPrefs::SetInt("Coin", 5));
  EXPECT_NE(PlayerPrefs::LastError().find("Coin"), std::string::npos) << PlayerPrefs::LastError();
  EXPECT_NE(PlayerPrefs::LastError().find(path), std::string::npos) << PlayerPrefs::LastError();
  EXPECT_FALSE(PlayerPrefs::SetString("S", "v"));
  EXPECT_FALSE(PlayerPrefs::DeleteAll());
  EXPECT_FALSE(PlayerPrefs::Save());
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("PlayerPrefs: cannot open the preferences store"), std::string::npos) << printed;
  EXPECT_NE(printed.find("cannot write \"Coin\""), std::string::npos) << printed;
  EXPECT_EQ(PlayerPrefs::GetInt("Coin", 4), 4);

  // A directory is not a database, but it is not set aside either; and an
  // empty name would be a throw-away file.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(PlayerPrefs::Open(m_Dir.string()));
  EXPECT_FALSE(PlayerPrefs::Open(""));
  EXPECT_FALSE(PlayerPrefs::SetInt("Coin", 5));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_directory(m_Dir));
  EXPECT_TRUE(SetAsideFiles().empty());

  ASSERT_TRUE(PlayerPrefs::OpenInMemory());
  EXPECT_TRUE(PlayerPrefs::LastError().empty());
  EXPECT_TRUE(PlayerPrefs::SetInt("Coin", 5));
}

// The file system refuses to grow the store past its size: the write must
// say so, and the store must hold exactly what it held before.
TEST_F(PrefsFileTest, AFailedWriteIsReportedAndChangesNothing) {
  const std::string path = File();
  PlayerPrefs::Close();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    if (!PlayerPrefs::Open(path) || !PlayerPrefs::SetString("Kept", "before")) _exit(10);
    std::error_code ec;
    const auto size = std::max(fs::file_size(path, ec), fs::file_size(path + "-wal", ec));
    const rlimit limit{static_cast<rlim_t>(size + 4096), static_cast<rlim_t>(size + 4096)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    if (PlayerPrefs::SetString("Big", std::string(1 << 20, 'x'))) _exit(12);
    if (PlayerPrefs::LastError().find("cannot write \"Big\"") == std::string::npos) _exit(13);
    if (PlayerPrefs::GetString("Kept") != "before" || PlayerPrefs::HasKey("Big")) _exit(14);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  EXPECT_EQ(PlayerPrefs::GetString("Kept"), "before");
  EXPECT_FALSE(PlayerPrefs::HasKey("Big"));
}

namespace {

std::string BurstKey(int32_t i) { return "Burst" + std::to_string(i); }

// Long, varied values, so that a half-written one would show.
std::string BurstValue(int32_t i) {
  std::string value = "v" + std::to_string(i) + ":";
  const std::size_t length = 500 + static_cast<std::size_t>(i * 7919 % 6000);
  while (value.size() < length) value += static_cast<char>('a' + (value.size() + i) % 26);
  return value;
}

}  // namespace

// A child writes a burst of keys and tells us after each write returns; we
// kill it mid-burst. Every reported key must be there, whole.
TEST_F(PrefsFileTest, WritesThatReturnedSurviveAKill) {
  const std::string path = File();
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
      const bool ok = i % 3 == 0 ? PlayerPrefs::SetInt(BurstKey(i), i) : PlayerPrefs::SetString(BurstKey(i), BurstValue(i));
      if (!ok) _exit(3);
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
  }
  close(fds[1]);
  int32_t last = -1, reported = 0;
  while (last < kKillAfter && read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
    last = reported;
  kill(child, SIGKILL);
  while (read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) last = reported;
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
  ASSERT_GE(last, kKillAfter);

  ASSERT_TRUE(PlayerPrefs::Open(path));
  int missing = 0, wrong = 0;
  for (int32_t i = 0; i <= last; ++i) {
    if (!PlayerPrefs::HasKey(BurstKey(i))) {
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
    if (PlayerPrefs::HasKey(BurstKey(i)) && i % 3 != 0) {
      EXPECT_EQ(PlayerPrefs::GetString(BurstKey(i)), BurstValue(i));
    }
  }
}

TEST_F(PrefsFileTest, DefaultPathFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  const std::string xdg = (m_Dir / "xdg").string();
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_EQ(PlayerPrefs::DefaultPath(), xdg + "/torvane/prefs.sqlite3");
  EXPECT_TRUE(fs::is_directory(xdg + "/torvane"));

  const std::string home = (m_Dir / "home").string();
  setenv("HOME", home.c_str(), 1);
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

  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}
