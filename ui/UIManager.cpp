#include "ui/UIManager.h"

#include <algorithm>
#include <cstdio>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/ResourceCache.h"
#include "menus/Lobby.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<UIManager> UIManager::s_Registration{"UIManager", {}};

namespace {
constexpr const char* kDialogPath = "UI/Dialog";
constexpr float kDefaultPopMessageSeconds = 2.0f;
}  // namespace

// ---- Panels -----------------------------------------------------------------

void UIManager::ShowSurface(EUIType eType, const UIArgs& pArgs) {
  UIBase* pPanel = GetUIBase<UIBase>(eType);
  if (pPanel && pPanel->m_bActiveGO) return;
  if (!pPanel) {
    const std::string sPath = AssetPathTool::GetUITypePath(eType);
    const TemplateHandle pTemplate = ResourceCache::Load<Template>(sPath);
    if (!pTemplate) {
      std::fprintf(stderr, "UIManager: no panel template at \"%s\"\n", sPath.c_str());
      return;
    }
    GameObject* pObject = Instantiate(*pTemplate, GetUIRoot());
    pPanel = pObject ? pObject->GetComponent<UIBase>() : nullptr;
    if (!pPanel) {
      std::fprintf(stderr, "UIManager: the template \"%s\" has no panel component\n", sPath.c_str());
      if (pObject) Destroy(pObject);
      return;
    }
    pPanel->m_eUIType = eType;
    m_pActiveUI[eType] = pPanel;
  }
  pPanel->SetActiveGO(true);
  pPanel->InitArgs(pArgs);
}

void UIManager::HideSurface(EUIType eType) {
  if (UIBase* pPanel = GetUIBase<UIBase>(eType)) pPanel->SetActiveGO(false);
}

void UIManager::DisplaySurface(EUIType eType) {
  if (UIBase* pPanel = GetUIBase<UIBase>(eType)) pPanel->SetActiveGO(true);
}

void UIManager::CloseActiveUIBase(EUIType eType) {
  if (UIBase* pPanel = GetActiveUIBase<UIBase>(eType)) pPanel->OnClose();
}

void UIManager::RefreshUIBase(EUIType eType) {
  if (UIBase* pPanel = GetActiveUIBase<UIBase>(eType)) pPanel->RefreshUI();
}

bool UIManager::UIBaseIsActive(EUIType eType) const { return GetActiveUIBase<UIBase>(eType) != nullptr; }

EUIType UIManager::GetEnterUIType(std::span<const EUIType> pTypes) const {
  for (EUIType eType : pTypes)
    if (UIBaseIsActive(eType)) return eType;
  return EUIType::None;
}

Transform* UIManager::GetUIRoot() {
  if (!m_pUIRoot) {
    if (GameObject* pRoot = GameObject::Find("UIRoot")) m_pUIRoot = pRoot->transform();
  }
  return m_pUIRoot.Get();
}

// ---- Dialog -----------------------------------------------------------------

void UIManager::ShowDialog(const std::string& sText, std::function<void()> pYes, std::function<void()> pNo,
                           const std::string& sYesText, const std::string& sNoText) {
  if (!m_pDialog) {
    const TemplateHandle pTemplate = ResourceCache::Load<Template>(kDialogPath);
    GameObject* pObject = pTemplate ? Instantiate(*pTemplate, GetUIRoot()) : nullptr;
    m_pDialog = pObject ? pObject->GetComponent<Dialog>() : nullptr;
    if (!m_pDialog) {
      std::fprintf(stderr, "UIManager: no dialog template at \"%s\"\n", kDialogPath);
      if (pObject) Destroy(pObject);
      return;
    }
  }
  Dialog* pDialog = m_pDialog.Get();
  pDialog->gameObject()->SetActive(true);
  pDialog->m_sYesText = sYesText;
  pDialog->m_sNoText = sNoText;
  const bool bTwoButtons = static_cast<bool>(pNo);
  pDialog->m_pNo = std::move(pNo);
  if (pYes)
    pDialog->m_pYes = std::move(pYes);
  else
    pDialog->m_pYes = [pSelf = Ref<Dialog>(pDialog)] {
      if (pSelf) pSelf->OnClose();
    };
  if (pDialog->m_pYesButton) pDialog->m_pYesButton->SetActive(bTwoButtons);
  if (pDialog->m_pNoButton) pDialog->m_pNoButton->SetActive(bTwoButtons);
  if (pDialog->m_pConfirmButton) pDialog->m_pConfirmButton->SetActive(!bTwoButtons);
  pDialog->m_sContentText = sText;
  if (Transform* pRoot = GetUIRoot()) pDialog->transform()->SetParent(pRoot, false);
}

void UIManager::HideDialog() {
  if (m_pDialog) m_pDialog->OnClose();
}

// ---- Pop messages -----------------------------------------------------------

void UIManager::ShowPopMessage(const std::string& sText) { ShowPopMessage(sText, kDefaultPopMessageSeconds, false); }

void UIManager::ShowPopMessage(const std::string& sText, float fSeconds, bool bForce) {
  if (!m_bPopMessageShowing || bForce) {
    m_sPopMessageText = sText;
    m_fPopMessageTime = fSeconds;
    m_bPopMessageShowing = true;
    return;
  }
  if (m_pPopMessageQueue.size() >= MaxQueuedPopMessages) return;
  const bool bWaiting = std::any_of(m_pPopMessageQueue.begin(), m_pPopMessageQueue.end(),
                                    [&](const PopMessage& p) { return p.m_sText == sText; });
  if (!bWaiting) m_pPopMessageQueue.push_back({sText, fSeconds});
}

void UIManager::Update() {
  if (m_bPopMessageShowing) {
    if (m_fPopMessageTime > 0.0f) m_fPopMessageTime -= GameManager::m_fDeltaTime;
    if (m_fPopMessageTime <= 0.0f) m_bPopMessageShowing = false;
  } else if (!m_pPopMessageQueue.empty()) {
    const PopMessage pNext = m_pPopMessageQueue.front();
    m_pPopMessageQueue.erase(m_pPopMessageQueue.begin());
    ShowPopMessage(pNext.m_sText, pNext.m_fSeconds, false);
  }
}

// ---- HUD and lobby ----------------------------------------------------------

void UIManager::ActiveInGamePanel(bool bActive) {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (pPanel && pPanel->m_pRootContainer) pPanel->m_pRootContainer->SetActive(bActive);
}

void UIManager::ActiveLobbyPanel(bool bActive) {
  Lobby* pLobby = Lobby::Instance();
  if (pLobby && pLobby->m_pRootContainer) pLobby->m_pRootContainer->SetActive(bActive);
}

void UIManager::ActiveAllBGPanel(bool bActive) {
  ActiveInGamePanel(bActive);
  ActiveMinimap(bActive);
  ActiveLobbyPanel(bActive);
}

void UIManager::ActiveMinimap(bool bActive) {
  // TODO(minimap): no scene has a minimap yet (its UI and its top-down camera
  // come with the minimap itself); switch the minimap UI's object here when
  // both exist and the camera has its render texture.
  (void)bActive;
}

}  // namespace torvane
