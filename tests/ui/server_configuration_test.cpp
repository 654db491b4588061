/*
 * Feeds JSON documents to ServerConfiguration and checks the record it reads, the ad objects it
 * switches, and the dialog it raises when the document asks for a newer client. Read creates the
 * component and runs one frame, after which ShownDialog gives the dialog for the test to answer.
 * Either answer requests a quit; Yes first opens the download address if it is https and its host
 * is on the allow-list. The allow-list, the platform, the last opened address and the quit request
 * are static, so they carry over from one case to the next unless cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "ui/Dialog.h"
#include "ui/ServerConfiguration.h"
#include "ui/UIManager.h"
#include "ui/UITestWorld.h"

namespace torvane {
namespace {

class ServerConfigurationTest : public test::UITestWorld {
 protected:
  void SetUp() override {
    test::UITestWorld::SetUp();
    m_pAdButton = GameObject::Create("AdButton");
    m_pAdGroup = GameObject::Create("AdGroup");
    Frames(1);
  }
  void TearDown() override {
    // Keeps a host allowed by one test from being allowed in the next; the test with an empty list
    // depends on this.
    ServerConfiguration::m_pDownloadHostAllowList.clear();
    test::UITestWorld::TearDown();
  }

  // The component reads its document when its scene starts (next frame).
  ServerConfiguration* Read(const std::string& sText) {
    auto* pConfiguration = GameObject::Create("ServerConfiguration")->AddComponent<ServerConfiguration>();
    pConfiguration->m_sJsonText = sText;
    pConfiguration->m_pADSwitchGoList = {m_pAdButton, m_pAdGroup};
    // Nothing may be read at creation, since the text and the switch list are assigned only
    // afterwards.
    EXPECT_FALSE(pConfiguration->m_pConfig.has_value());
    Frames(1);
    return pConfiguration;
  }
  // A dialog object can exist while hidden, so it counts as shown only when it is active.
  Dialog* ShownDialog() const {
    Dialog* pDialog = m_pUi->m_pDialog.Get();
    return pDialog && pDialog->gameObject()->activeSelf() ? pDialog : nullptr;
  }

  GameObject* m_pAdButton = nullptr;
  GameObject* m_pAdGroup = nullptr;
};

// In the partial document the missing m_bShowAD falls back to true, so switches that start hidden
// are shown. The broken one also reports true, but there the default record is not applied to the
// switches and they stay hidden. The starting state differs between cases to make this visible.
TEST_F(ServerConfigurationTest, DocumentsGiveTheirRecordOrTheDefault) {
  struct Case {
    const char* sName;
    std::string sText;
    bool bSwitchesStartShown;
    std::string sURL;
    int32_t iVersion;
    bool bShowAD;
    bool bSwitchesShown;
  };
  const std::vector<Case> pCases = {
      {"full",
       R"({"m_sDownloadURL":"https://example.org/get","m_iVersion":5,"m_bShowAD":false,"m_iFullScreenPostpone":3})",
       true, "https://example.org/get", 5, false, false},
      {"partial", R"({"m_iVersion":7})", false, "", 7, true, true},
      // No record: the default, and the switches stay as they were.
      {"broken", R"({"m_iVersion":)", false, "", 0, true, false},
      {"empty", "", true, "", 0, true, true},
      {"not an object", "[1,2]", false, "", 0, true, false},
  };
  for (const Case& c : pCases) {
    SCOPED_TRACE(c.sName);
    m_pAdButton->SetActive(c.bSwitchesStartShown);
    m_pAdGroup->SetActive(c.bSwitchesStartShown);
    ServerConfiguration* pConfiguration = Read(c.sText);
    ASSERT_TRUE(pConfiguration->m_pConfig.has_value());
    // The text is kept as received, even when it gives no record.
    EXPECT_EQ(pConfiguration->m_sResultJson, c.sText);
    EXPECT_EQ(pConfiguration->m_pConfig->m_sDownloadURL, c.sURL);
    EXPECT_EQ(pConfiguration->m_pConfig->m_iVersion, c.iVersion);
    EXPECT_EQ(pConfiguration->m_pConfig->m_bShowAD, c.bShowAD);
    EXPECT_EQ(m_pAdButton->activeSelf(), c.bSwitchesShown);
    EXPECT_EQ(m_pAdGroup->activeSelf(), c.bSwitchesShown);
    EXPECT_EQ(ShownDialog(), nullptr);
    // Removed at once, so that the next case runs with a single configuration component.
    DestroyImmediate(pConfiguration->gameObject());
  }
}

// Read puts the null pointer into the switch list next to the button. The component has to pass
// over it and still switch off the button.
TEST_F(ServerConfigurationTest, ASwitchAlreadyGoneIsSkipped) {
  DestroyImmediate(m_pAdGroup);
  m_pAdGroup = nullptr;
  Read(R"({"m_bShowAD":false})");
  EXPECT_FALSE(m_pAdButton->activeSelf());
}

TEST_F(ServerConfigurationTest, ClientVersionByPlatform) {
  const std::vector<std::pair<RuntimePlatform, int32_t>> pCases = {
      {RuntimePlatform::Android, 999},     {RuntimePlatform::WindowsPlayer, 999}, {RuntimePlatform::WebGLPlayer, 999},
      {RuntimePlatform::WindowsEditor, 0}, {RuntimePlatform::LinuxPlayer, 0},     {RuntimePlatform::IPhonePlayer, 0},
  };
  for (const auto& [ePlatform, iVersion] : pCases) {
    Application::SetPlatform(ePlatform);
    EXPECT_EQ(ServerConfiguration::ClientVersion(), iVersion) << static_cast<int>(ePlatform);
  }
}

// The client counts as 999 here and the comparison is strict: 999 shows nothing, 1000 shows the
// dialog.
TEST_F(ServerConfigurationTest, TheDialogShowsOnlyForAnOlderClient) {
  const std::vector<std::pair<int32_t, bool>> pCases = {{0, false}, {998, false}, {999, false}, {1000, true}};
  for (const auto& [iVersion, bShown] : pCases) {
    SCOPED_TRACE(iVersion);
    // A dialog left open by an earlier case would be taken for the result of this one.
    m_pUi->HideDialog();
    ServerConfiguration* pConfiguration = Read(R"({"m_iVersion":)" + std::to_string(iVersion) + "}");
    Dialog* pDialog = ShownDialog();
    EXPECT_EQ(pDialog != nullptr, bShown);
    if (pDialog) {
      EXPECT_EQ(pDialog->m_pContentText->text(), "客户端版本过低，请重新下载");
      EXPECT_TRUE(pDialog->m_pNoButton && pDialog->m_pNoButton->activeSelf());
    }
    // Showing the dialog does not quit by itself; that waits for an answer.
    EXPECT_FALSE(Application::IsQuitRequested());
    DestroyImmediate(pConfiguration->gameObject());
  }
  // Off the shipping platforms the client counts as version 0.
  m_pUi->HideDialog();
  Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  Read(R"({"m_iVersion":1})");
  EXPECT_NE(ShownDialog(), nullptr);
}

TEST_F(ServerConfigurationTest, YesOpensTheDownloadPageAndQuits) {
  ServerConfiguration::m_pDownloadHostAllowList = {"example.org"};
  Read(R"({"m_sDownloadURL":"https://example.org/torvane.apk","m_iVersion":1000})");
  Dialog* pDialog = ShownDialog();
  ASSERT_NE(pDialog, nullptr);
  pDialog->Yes();
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/torvane.apk");
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ServerConfigurationTest, YesWithAnUnsafeOrEmptyAddressOnlyQuits) {
  for (const char* sURL : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", ""}) {
    SCOPED_TRACE(sURL);
    // The previous case ended with a quit request, which would satisfy the check below without Yes
    // doing anything.
    Application::ClearQuitRequest();
    m_pUi->HideDialog();
    // The address is pasted in without JSON escaping, which works because none of the listed ones
    // contains a quote or a backslash.
    ServerConfiguration* pConfiguration = Read(std::string(R"({"m_iVersion":1000,"m_sDownloadURL":")") + sURL + "\"}");
    Dialog* pDialog = ShownDialog();
    ASSERT_NE(pDialog, nullptr);
    pDialog->Yes();
    EXPECT_EQ(Application::lastOpenedURL(), "");
    EXPECT_TRUE(Application::IsQuitRequested());
    DestroyImmediate(pConfiguration->gameObject());
  }
}

TEST_F(ServerConfigurationTest, OnlyHttpsPagesOnAllowedHostsOpen) {
  struct Case {
    const char* sURL;
    bool bOpened;
    // Matched as a part of the message, so a fragment is enough. It is not looked at for an
    // address that opens.
    const char* sWhy;  // in the warning when refused
  };
  const Case cases[] = {
      {"http://example.org/torvane.apk", false, "not an https address"},
      {"https://elsewhere.net/torvane.apk", false, "host \"elsewhere.net\" is not on the download allow-list"},
      {"https://example.org.elsewhere.net/a", false, "is not on the download allow-list"},
      {"https://example.org@elsewhere.net/a", false, "an address with a user name"},
      {"https://example.org/torvane.apk", true, ""},
      {"https://EXAMPLE.org:443/torvane.apk?v=2", true, ""},
      {"https://example.org:x/a", false, "not a well-formed address"},
      {"https:/example.org", false, "not an https address"},
      {"https://", false, "not a well-formed address"},
      {"https://example.org/a b", false, "not a well-formed address"},
      {"not an address", false, "not an https address"},
  };
  // The whole host has to match: a longer host that merely begins with an allowed name is refused,
  // and text before an @ is a user name, not the host. Letter case and an explicit port 443 do not
  // prevent a match.
  ServerConfiguration::m_pDownloadHostAllowList = {"example.org", "mirror.example.com"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sURL);
    // Clears the address and quit request of the case before. Version 1000 raises the dialog
    // whichever platform this leaves set, because the client counts as 999 or 0.
    Application::Reset();
    m_pUi->HideDialog();
    ServerConfiguration* pConfiguration =
        Read(std::string(R"({"m_iVersion":1000,"m_sDownloadURL":")") + c.sURL + "\"}");
    Dialog* pDialog = ShownDialog();
    ASSERT_NE(pDialog, nullptr);
    // Created after Read, so it counts only what Yes reports: exactly one warning for each
    // refusal.
    DiagnosticCollector reports;
    pDialog->Yes();
    // An accepted address is opened exactly as written, with its capitals, port and query.
    EXPECT_EQ(Application::lastOpenedURL(), c.bOpened ? c.sURL : "");
    EXPECT_TRUE(Application::IsQuitRequested());
    if (!c.bOpened) {
      EXPECT_TRUE(reports.Contains(c.sWhy));
      EXPECT_EQ(reports.size(), 1u);
    }
    DestroyImmediate(pConfiguration->gameObject());
  }
}

// An empty list allows no host rather than every host, so even a well-formed https address stays
// closed while the quit still happens.
TEST_F(ServerConfigurationTest, WithAnEmptyAllowListNothingOpens) {
  Read(R"({"m_sDownloadURL":"https://example.org/torvane.apk","m_iVersion":1000})");
  Dialog* pDialog = ShownDialog();
  ASSERT_NE(pDialog, nullptr);
  pDialog->Yes();
  EXPECT_EQ(Application::lastOpenedURL(), "");
  EXPECT_TRUE(Application::IsQuitRequested());
}

// No leads to the same quit request as Yes, so an outdated client does not carry on after either
// answer.
TEST_F(ServerConfigurationTest, NoQuitsWithoutOpeningAnything) {
  Read(R"({"m_sDownloadURL":"https://example.org/torvane.apk","m_iVersion":1000})");
  Dialog* pDialog = ShownDialog();
  ASSERT_NE(pDialog, nullptr);
  pDialog->No();
  EXPECT_EQ(Application::lastOpenedURL(), "");
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ServerConfigurationTest, WithoutAUIManagerAnOldClientIsOnlyReported) {
  // m_pUi is gone after this, so ShownDialog, which reads it, must not be called here. The record
  // is still read, and no quit is requested because there is no dialog to answer.
  DestroyImmediate(m_pUi->gameObject());
  ServerConfiguration* pConfiguration = Read(R"({"m_iVersion":1000})");
  ASSERT_TRUE(pConfiguration->m_pConfig.has_value());
  EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace torvane
