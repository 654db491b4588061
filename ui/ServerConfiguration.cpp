/*
 * At scene start the given text is parsed into the configuration, the advertisement switches
 * follow it, and this client's version is compared with the configured one. A client that is too
 * old gets a dialog; its first action checks the download address before opening it, and both
 * actions end by quitting.
 */
#include "ui/ServerConfiguration.h"

#include <cctype>

#include "platform/Application.h"
#include "platform/Diagnostics.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<ServerConfiguration> ServerConfiguration::s_Registration{{
    {"m_sJsonText", &ServerConfiguration::m_sJsonText},
}};

int32_t ServerConfiguration::ClientVersion() {
  switch (Application::platform()) {
    case RuntimePlatform::Android:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WebGLPlayer: return 999;
    default: return 0;
  }
}

bool ServerConfiguration::IsAllowedDownloadURL(std::string_view sURL, std::string& sWhy) {
  constexpr std::string_view kScheme = "https://";
  if (sURL.substr(0, kScheme.size()) != kScheme) {
    sWhy = "not an https address";
    return false;
  }
  if (!Application::IsOpenableURL(sURL)) {
    sWhy = "not a well-formed address";
    return false;
  }
  const std::string_view sRest = sURL.substr(kScheme.size());
  // The host part ends at the first /, ? or #; with none of them the whole rest is taken. From
  // "host:8443/x" it is "host:8443", and the port is cut off below.
  std::string_view sHost = sRest.substr(0, sRest.find_first_of("/?#"));
  if (sHost.find('@') != std::string_view::npos) {
    sWhy = "an address with a user name";
    return false;
  }
  if (const size_t iColon = sHost.find(':'); iColon != std::string_view::npos) {
    const std::string_view sPort = sHost.substr(iColon + 1);
    if (sPort.empty() || sPort.find_first_not_of("0123456789") != std::string_view::npos) {
      sWhy = "not a well-formed address";
      return false;
    }
    sHost = sHost.substr(0, iColon);
  }
  const auto Lower = [](std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string sLowerHost = Lower(sHost);
  // An empty host is refused even if the list holds an empty entry.
  for (const std::string& sAllowed : m_pDownloadHostAllowList)
    if (!sLowerHost.empty() && Lower(sAllowed) == sLowerHost) return true;
  sWhy = "host \"" + std::string(sHost) + "\" is not on the download allow-list";
  return false;
}

void ServerConfiguration::Awake() {
  SingletonComponent<ServerConfiguration>::Awake();
  if (!IsAlive()) return;
  m_pConfig.reset();
}

void ServerConfiguration::Start() {
  if (!IsInstance()) return;
  LoadWebJsonConfig();
}

void ServerConfiguration::LoadWebJsonConfig() {
  m_sResultJson = m_sJsonText;
  std::string sError;
  m_pConfig = Config::Parse(m_sResultJson, &sError);
  if (!sError.empty()) {
    Report(Severity::Warning, "ServerConfiguration", "default configuration used: " + sError);
  } else {
    for (const Ref<GameObject>& pSwitch : m_pADSwitchGoList)
      if (pSwitch) pSwitch->SetActive(m_pConfig->m_bShowAD);
  }

  // Also reached after a parse error, with the default configuration. An equal version passes: 999
  // against 999 returns, against 1000 it goes on to the dialog.
  if (ClientVersion() >= m_pConfig->m_iVersion) return;
  UIManager* pUIManager = UIManager::Instance();
  if (!pUIManager) {
    Report(Severity::Error, "ServerConfiguration", "client too old and no UI manager to say so");
    return;
  }
  // The address is copied into the action, so a later change of m_pConfig does not affect an open
  // dialog.
  pUIManager->ShowDialog(
      TooOldText,
      [sURL = m_pConfig->m_sDownloadURL] {
        // The address comes from a downloaded document: only an https page
        // on a host the program allows is opened.
        std::string sWhy;
        if (sURL.empty())
          Report(Severity::Warning, "ServerConfiguration", "no download address to open");
        else if (!IsAllowedDownloadURL(sURL, sWhy))
          Report(Severity::Warning, "ServerConfiguration", "download address refused (" + sWhy + "): " + sURL);
        else if (!Application::OpenURL(sURL))
          Report(Severity::Error, "ServerConfiguration", "download address not opened: " + sURL);
        // Runs whatever became of the address, so a refused one still ends the program.
        Application::Quit();
      },
      [] { Application::Quit(); });
}

}  // namespace torvane
