#pragma once
// The screen the game draws to. Headless there is none: a virtual one of a
// fixed size (1920 x 1080 unless the program sets another) gives cameras their
// aspect and pixel coordinates.

namespace torvane {

class Screen {
 public:
  static int width() { return s_iWidth; }
  static int height() { return s_iHeight; }
  // Sizes below 1 pixel are raised to 1.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool fullScreen() { return s_bFullScreen; }
  static void SetFullScreen(bool fullScreen) { s_bFullScreen = fullScreen; }

 private:
  static inline int s_iWidth = 1920;
  static inline int s_iHeight = 1080;
  static inline bool s_bFullScreen = true;
};

}  // namespace torvane
