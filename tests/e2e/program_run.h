#pragma once
// Runs of the torvane program for the end-to-end tests: in this process
// through its run (app/Program.h), or as the built program itself, with its
// output and exit code. A resources folder can be made that is the game's
// own with other battle scenes in place of its own (the tests' small ones).

#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"

namespace torvane::test {

struct ProgramRun {
  int iExitCode = -1;
  std::string sOutput;
};

// The built program with the arguments (each quoted); stderr joins stdout
// when bWithErrors is set.
inline ProgramRun RunProgram(const std::vector<std::string>& pArgs, bool bWithErrors = false) {
  std::string sCommand = "'" + std::string(TORVANE_PROGRAM_PATH) + "'";
  for (const std::string& sArg : pArgs) sCommand += " '" + sArg + "'";
  sCommand += bWithErrors ? " 2>&1" : " 2>/dev/null";
  ProgramRun run;
  FILE* pPipe = ::popen(sCommand.c_str(), "r");
  if (pPipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t iRead = 0;
  while ((iRead = std::fread(buffer.data(), 1, buffer.size(), pPipe)) > 0) run.sOutput.append(buffer.data(), iRead);
  const int iStatus = ::pclose(pPipe);
  run.iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
  return run;
}

// A folder removed with everything in it when the test ends.
class TempFolder {
 public:
  explicit TempFolder(const std::string& sName)
      : m_Path(std::filesystem::temp_directory_path() /
               ("torvane_" + sName + "_" + std::to_string(::getpid()) + "_" + std::to_string(s_iCount++))) {
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(m_Path, error);
  }
  const std::filesystem::path& path() const { return m_Path; }

 private:
  static inline int s_iCount = 0;
  std::filesystem::path m_Path;
};

// The game's resources with only the test battle scenes of tests/data/program
// as battles: every folder is linked, and Scenes holds the game's scenes
// that are no battles beside the test's.
class TestResources {
 public:
  TestResources() : m_Folder("resources") {
    namespace fs = std::filesystem;
    const fs::path game(TORVANE_RESOURCES_DIR);
    for (const fs::directory_entry& entry : fs::directory_iterator(game))
      if (entry.path().filename() != "Scenes")
        fs::create_directory_symlink(entry.path(), path() / entry.path().filename());
    fs::create_directories(path() / "Scenes");
    for (const char* sScene : {"Loading", "Lobby", "World"}) {
      const std::string sFile = std::string(sScene) + ".json";
      fs::create_symlink(game / "Scenes" / sFile, path() / "Scenes" / sFile);
    }
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(TORVANE_TEST_DATA_DIR) / "program" / "Scenes"))
      fs::create_symlink(entry.path(), path() / "Scenes" / entry.path().filename());
  }
  std::string root() const { return m_Folder.path().string(); }

 private:
  const std::filesystem::path& path() const { return m_Folder.path(); }
  TempFolder m_Folder;
};

// Options of a quick battle on the test scene.
inline Options TestBattleOptions(const std::string& sResources, int iSeed = 3) {
  Options options;
  options.resources = sResources;
  options.prefs = ":memory:";
  options.scene = "MiddleEast_21";
  options.mode = "flag";
  options.teamSize = 2;
  options.seed = iSeed;
  return options;
}

// Lines of the text that hold the part.
inline int CountLines(const std::string& sText, const std::string& sPart) {
  std::istringstream lines(sText);
  std::string sLine;
  int iCount = 0;
  while (std::getline(lines, sLine))
    if ((sLine + "\n").find(sPart) != std::string::npos) ++iCount;
  return iCount;
}

// Kills and deaths as the printed table totals them.
inline bool TotalsLine(const std::string& sOutput, int& iKills, int& iDeaths) {
  std::istringstream lines(sOutput);
  std::string sLine;
  while (std::getline(lines, sLine)) {
    if (sLine.rfind("Total", 0) != 0) continue;
    std::istringstream fields(sLine.substr(5));
    return static_cast<bool>(fields >> iKills >> iDeaths);
  }
  return false;
}

}  // namespace torvane::test
