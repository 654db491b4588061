#pragma once
// The running application: which platform it plays as, the quit request,
// the target frame rate and opening web pages. Main thread only.

#include <string>
#include <string_view>

namespace torvane {

// The engine's platform codes; the numbers are what the game compares.
enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
};

class Application {
 public:
  Application() = delete;

  // The game is built for Android; the headless program plays as that
  // unless told otherwise.
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);
  static bool isMobilePlatform();  // iPhone and Android players

  // Headless, quitting is a request the frame loop reads and acts on.
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuitRequest();

  // Frames per second asked for; -1 means the platform's default.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Opens a web page in the system browser. Only http and https addresses
  // with a host and no spaces or control characters are accepted; anything
  // else returns false and is ignored. An accepted address is remembered as
  // lastOpenedURL and, only when the program has enabled the system opener,
  // handed to xdg-open as a single argument (no shell). Returns false when
  // the opener is enabled but could not be started.
  static bool OpenURL(std::string_view url);
  static const std::string& lastOpenedURL();
  static bool IsOpenableURL(std::string_view url);

  // Off by default so that tests never start a browser.
  static void SetSystemOpenerEnabled(bool enabled);
  static bool IsSystemOpenerEnabled();

  // Back to the start-up state (Android, no quit request, default frame
  // rate, no URL, opener off).
  static void Reset();
};

}  // namespace torvane
