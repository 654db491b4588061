#include "platform/Application.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace torvane {

namespace {

struct AppState {
  RuntimePlatform m_ePlatform = RuntimePlatform::Android;
  bool m_bQuitRequested = false;
  int m_iTargetFrameRate = -1;
  std::string m_sLastURL;
  bool m_bOpenerEnabled = false;
};

AppState& State() {
  static AppState s_state;
  return s_state;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// First executable `name` on PATH, looked up before forking: the child may
// only make async-signal-safe calls.
std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = (path != nullptr && *path != '\0') ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty()) {
      std::string candidate(dir);
      candidate += '/';
      candidate += name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

// Starts `program url` detached: a double fork, so the opener is adopted by
// init and never left as a zombie of ours. The address is one argv element.
// A close-on-exec pipe tells us whether the exec itself succeeded.
bool LaunchDetached(const std::string& program, const std::string& url) {
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  long maxFd = sysconf(_SC_OPEN_MAX);
  if (maxFd < 0 || maxFd > 65536) maxFd = 65536;

  const pid_t child = fork();
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      setsid();
      if (devNull >= 0) {
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
      }
      // The game's own files (preferences, logs) stay out of the browser;
      // the report pipe moves to fd 3 and is kept.
      if (report[1] != 3) dup2(report[1], 3);
      fcntl(3, F_SETFD, FD_CLOEXEC);
      for (int fd = 4; fd < maxFd; ++fd) close(fd);
      execv(argv[0], argv.data());
      const int err = errno;
      [[maybe_unused]] ssize_t n = write(3, &err, sizeof err);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  close(report[1]);
  if (devNull >= 0) close(devNull);
  if (child < 0) {
    close(report[0]);
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (started) {
    // End of file without data: the exec went through.
    int err = 0;
    ssize_t n;
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    started = n == 0;
  }
  close(report[0]);
  return started;
}

}  // namespace

RuntimePlatform Application::platform() { return State().m_ePlatform; }

void Application::SetPlatform(RuntimePlatform platform) { State().m_ePlatform = platform; }

bool Application::isMobilePlatform() {
  const RuntimePlatform p = State().m_ePlatform;
  return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::Android;
}

void Application::Quit() { State().m_bQuitRequested = true; }

bool Application::IsQuitRequested() { return State().m_bQuitRequested; }

void Application::ClearQuitRequest() { State().m_bQuitRequested = false; }

int Application::targetFrameRate() { return State().m_iTargetFrameRate; }

void Application::SetTargetFrameRate(int fps) { State().m_iTargetFrameRate = fps; }

bool Application::IsOpenableURL(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableURL(url)) return false;
  AppState& s = State();
  s.m_sLastURL.assign(url);
  if (!s.m_bOpenerEnabled) return true;
  const std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) return false;
  return LaunchDetached(opener, s.m_sLastURL);
}

const std::string& Application::lastOpenedURL() { return State().m_sLastURL; }

void Application::SetSystemOpenerEnabled(bool enabled) { State().m_bOpenerEnabled = enabled; }

bool Application::IsSystemOpenerEnabled() { return State().m_bOpenerEnabled; }

void Application::Reset() { State() = AppState{}; }

}  // namespace torvane
