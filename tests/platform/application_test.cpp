/*
 * Exercises the static state of Application: the platform, the quit request, the target frame rate
 * and the last opened address. That state outlives a single test, so the fixture resets it on both
 * sides of each one, and the tests read their starting values from that reset. The address tests
 * pair IsOpenableURL with OpenURL, which must agree on what is accepted, and then read
 * lastOpenedURL to see what was stored.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"

using namespace torvane;

namespace {

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { Application::Reset(); }
  void TearDown() override { Application::Reset(); }
};

}  // namespace

TEST_F(ApplicationTest, PlatformCodesAndMobile) {
  // Android is the platform that Reset leaves behind, before any SetPlatform call.
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  struct Case {
    RuntimePlatform p;
    int code;
    bool mobile;
  };
  const Case cases[] = {
      {RuntimePlatform::WindowsPlayer, 2, false}, {RuntimePlatform::WindowsEditor, 7, false},
      {RuntimePlatform::IPhonePlayer, 8, true},   {RuntimePlatform::Android, 11, true},
      {RuntimePlatform::LinuxPlayer, 13, false},  {RuntimePlatform::WebGLPlayer, 17, false},
  };
  for (const Case& c : cases) {
    Application::SetPlatform(c.p);
    EXPECT_EQ(static_cast<int>(Application::platform()), c.code);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << c.code;
  }
}

TEST_F(ApplicationTest, QuitIsARequest) {
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  // The second call shows that the request is a flag, not a counter: one ClearQuitRequest undoes
  // both.
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, TargetFrameRate) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST_F(ApplicationTest, OpenURLAcceptsOnlyWebAddresses) {
  // ASSERT ends the test here if the system opener is on, before the accepted rows below reach
  // OpenURL.
  ASSERT_FALSE(Application::IsSystemOpenerEnabled());
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy?app_name=%E5%B0%8F", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a#b", true},
      {"https://example.com/游戏", true},  // raw UTF-8 is passed through
      {"", false},
      {"example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--help", false},
      {"-https://example.com", false},
      {"https://example.com/;rm -rf ~", false},
      {"https://example.com/$(id)", true},  // never reaches a shell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Without a reset per row, a rejected address would find the previous accepted one still
    // stored, and the empty string expected below would not match.
    Application::Reset();
    EXPECT_EQ(Application::IsOpenableURL(c.url), c.ok);
    EXPECT_EQ(Application::OpenURL(c.url), c.ok);
    EXPECT_EQ(Application::lastOpenedURL(), c.ok ? c.url : "");
  }
}

TEST_F(ApplicationTest, RejectedURLKeepsThePreviousOne) {
  EXPECT_TRUE(Application::OpenURL("https://example.com/a"));
  EXPECT_FALSE(Application::OpenURL("mailto:someone@example.com"));
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.com/a");
  Application::Reset();
  EXPECT_EQ(Application::lastOpenedURL(), "");
}
