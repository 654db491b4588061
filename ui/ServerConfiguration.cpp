#include "ui/ServerConfiguration.h"

#include <cstdio>

#include "platform/Application.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<ServerConfiguration> ServerConfiguration::s_Registration{"ServerConfiguration", {
    {"m_sJsonText", &ServerConfiguration::m_sJsonText},
}};

int32_t ServerConfiguration::ClientVersion() {
  switch (Application::platform()) {
    case RuntimePlatform::Android:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WebGLPlayer:
      return 999;
    default:
      return 0;
  }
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
    std::fprintf(stderr, "ServerConfiguration: default configuration used: %s\n", sError.c_str());
  } else {
    for (const Ref<GameObject>& pSwitch : m_pADSwitchGoList)
      if (pSwitch) pSwitch->SetActive(m_pConfig->m_bShowAD);
  }

  if (ClientVersion() >= m_pConfig->m_iVersion) return;
  UIManager* pUIManager = UIManager::Instance();
  if (!pUIManager) {
    std::fprintf(stderr, "ServerConfiguration: client too old and no UI manager to say so\n");
    return;
  }
  pUIManager->ShowDialog(
      TooOldText,
      [sURL = m_pConfig->m_sDownloadURL] {
        if (!sURL.empty() && !Application::OpenURL(sURL))
          std::fprintf(stderr, "ServerConfiguration: download address not opened: %s\n", sURL.c_str());
        Application::Quit();
      },
      [] { Application::Quit(); });
}

}  // namespace torvane
