/*
 * Turns requests from game code into objects under the scene's UI root. Panel calls share one map
 * of references by type, so opening, hiding and lookup agree on which panel is kept, and a
 * destroyed panel counts as missing. Pop messages run as a loop: ShowPopMessage shows or queues a
 * text, and Update counts the time down and feeds the queue back into it. GetUIRoot finds the root
 * on demand and may empty the flow text pool, so it has to run before a text is taken from that
 * pool.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "core/AssetPathTool.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "menus/Lobby.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LayerMask.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/InGamePanel.h"

namespace torvane {

// The authored keys fill the name fields, not the sprite handles. The key "m_pMagicSpriteList"
// therefore loads strings, which Awake turns into the list of the same name.
const RegisterComponent<UIManager> UIManager::s_Registration{{
    {"m_pMagicSpriteList", &UIManager::m_pMagicSpriteNames},
    {"m_pCoinSprite", &UIManager::m_sCoinSpriteName},
}};

namespace {
constexpr const char* kDialogPath = "UI/Dialog";
constexpr const char* kPopMessagePath = "UI/PopMessage";
constexpr float kDefaultPopMessageSeconds = 2.0f;
const Vector3 kPopMessagePosition{0.0f, -150.0f, 0.0f};
// Hit numbers: a second apart they start over; a quick series spreads out
// by 30, then 10 a hit, up to 60, a little lower than the first one.
constexpr float kBeHitSeriesSeconds = 1.0f;
constexpr float kBeHitFirstHeight = 50.0f;
constexpr float kBeHitSeriesHeight = 40.0f;
constexpr float kBeHitMaxSpread = 60.0f;
constexpr float kBeHitFlowTextSeconds = 0.5f;

// Parents the object under the root keeping the layout its template gave it
// (the anchored 3D position flattened to z = 0).
void ParentKeepingRect(GameObject* pObject, Transform* pRoot) {
  // Scale, size and position are read before SetParent and written back after it, so a change made
  // by reparenting does not stick. An object without a RectTransform keeps only its scale.
  Transform* t = pObject->transform();
  RectTransform* pRect = pObject->GetComponent<RectTransform>();
  const Vector3 vScale = t->localScale();
  const Vector2 vSize = pRect ? pRect->sizeDelta() : Vector2{};
  const Vector3 vAnchored3D = pRect ? pRect->anchoredPosition3D() : Vector3{};
  const Vector2 vAnchored = pRect ? pRect->anchoredPosition() : Vector2{};
  t->SetParent(pRoot, false);
  t->SetLocalScale(vScale);
  if (!pRect) return;
  pRect->SetSizeDelta(vSize);
  pRect->SetAnchoredPosition3D({vAnchored3D.x, vAnchored3D.y, 0.0f});
  pRect->SetAnchoredPosition(vAnchored);
}

// Returns null when the template cannot be loaded; callers test for that and report the path.
GameObject* InstantiateFromPath(const std::string& sPath) {
  const TemplateHandle pTemplate = ResourceCache::Load<Template>(sPath);
  return pTemplate ? Instantiate(*pTemplate, Vector3::zero(), Quaternion::identity()) : nullptr;
}

}  // namespace

void UIManager::Awake() {
  SingletonComponent<UIManager>::Awake();
  // The base Awake can leave this component dead or being destroyed; it then builds no sprites.
  if (!IsAlive() || IsDestroying()) return;
  m_pMagicSpriteList.clear();
  // Keeps the authored order, which matters because GetMagicSprite returns the first match.
  for (const std::string& sName : m_pMagicSpriteNames)
    m_pMagicSpriteList.push_back(std::make_shared<const Sprite>(sName));
  if (!m_sCoinSpriteName.empty()) m_pCoinSprite = std::make_shared<const Sprite>(m_sCoinSpriteName);
}

// ---- Panels -----------------------------------------------------------------

void UIManager::ShowSurface(EUIType eType, const UIArgs& pArgs) {
  UIBase* pPanel = GetUIBase<UIBase>(eType);
  if (pPanel && pPanel->m_bActiveGO) return;
  if (!pPanel) {
    const std::string sPath = AssetPathTool::GetUITypePath(eType);
    GameObject* pObject = InstantiateFromPath(sPath);
    if (!pObject) {
      Report(Severity::Error, "UIManager", "no panel template at \"" + sPath + "\"");
      return;
    }
    // The panel component has to sit on the template's root object. Without it the new instance is
    // destroyed, so no unregistered object stays behind.
    pPanel = pObject->GetComponent<UIBase>();
    if (!pPanel) {
      Report(Severity::Error, "UIManager", "the template \"" + sPath + "\" has no panel component");
      Destroy(pObject);
      return;
    }
    if (Transform* pRoot = GetUIRoot()) ParentKeepingRect(pObject, pRoot);
    pPanel->m_eUIType = eType;
    // Replaces the null entry a destroyed panel leaves, so a type has at most one kept panel.
    m_pActiveUI[eType] = pPanel;
  }
  // New and reshown panels both pass here: the panel is activated first, then receives this call's
  // arguments.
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

// The order of the types is their priority: with ShopPanel and QuestPanel both open, {QuestPanel,
// ShopPanel} gives QuestPanel. An empty span gives None.
EUIType UIManager::GetEnterUIType(std::span<const EUIType> pTypes) const {
  for (EUIType eType : pTypes)
    if (UIBaseIsActive(eType)) return eType;
  return EUIType::None;
}

Transform* UIManager::GetUIRoot() {
  // The search by name runs only while the cached reference reads null. In a scene without a
  // "UIRoot" that is on each call, and the pool is cleared each time.
  if (!m_pUIRoot) {
    // The idle flow texts lived under the old scene's root.
    m_pFlowTextPool.Clear();
    if (GameObject* pRoot = GameObject::Find("UIRoot")) m_pUIRoot = pRoot->transform();
  }
  return m_pUIRoot.Get();
}

// ---- Dialog -----------------------------------------------------------------

void UIManager::ShowDialog(const std::string& sText, std::function<void()> pYes, std::function<void()> pNo,
                           const std::string& sYesText, const std::string& sNoText) {
  if (!m_pDialog) {
    GameObject* pObject = InstantiateFromPath(kDialogPath);
    m_pDialog = pObject ? pObject->GetComponent<Dialog>() : nullptr;
    if (!m_pDialog) {
      Report(Severity::Error, "UIManager", std::string("no dialog template at \"") + kDialogPath + "\"");
      if (pObject) Destroy(pObject);
      return;
    }
  }
  Dialog* pDialog = m_pDialog.Get();
  pDialog->gameObject()->SetActive(true);
  pDialog->PlayState(StaticInfo::EnableHash);
  pDialog->m_sYesText = sYesText;
  pDialog->m_sNoText = sNoText;
  // Has to be read before pNo is moved into the dialog, because a moved-from std::function no
  // longer tells whether it held a callback.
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
  if (pDialog->m_pContentText) pDialog->m_pContentText->SetText(sText);
  // Done on each show, not just on creation, so a reused dialog is placed under the current root.
  if (Transform* pRoot = GetUIRoot()) ParentKeepingRect(pDialog->gameObject(), pRoot);
  pDialog->PlayState(StaticInfo::EnableHash);
}

void UIManager::HideDialog() {
  if (m_pDialog) m_pDialog->OnClose();
}

// ---- Pop messages -----------------------------------------------------------

void UIManager::ShowPopMessage(const std::string& sText) { ShowPopMessage(sText, kDefaultPopMessageSeconds, false); }

void UIManager::ShowPopMessage(const std::string& sText, float fSeconds, bool bForce) {
  // A forced message takes over the text and restarts the time. The one it replaces is not put
  // back in the queue, and the waiting texts stay as they are.
  if (!m_bPopMessageShowing || bForce) {
    if (!m_pPopMessageText) {
      GameObject* pObject = InstantiateFromPath(kPopMessagePath);
      m_pPopMessageText = pObject ? pObject->GetComponent<Text>() : nullptr;
      Transform* pRootOfMessage = pObject ? pObject->transform() : nullptr;
      // The shadow is the template's second child, index 1, and is optional; the main text has to
      // be on the root object.
      Transform* pShadow = pRootOfMessage && pRootOfMessage->childCount() > 1 ? pRootOfMessage->GetChild(1) : nullptr;
      m_pPopMessageShadowText = pShadow ? pShadow->gameObject()->GetComponent<Text>() : nullptr;
      if (!m_pPopMessageText) {
        // Reported once because the template is tried again for each message while the text is
        // missing.
        ReportOnce(Severity::Error, "UIManager",
                   std::string("no pop message text in the template \"") + kPopMessagePath + "\"");
        if (pObject) Destroy(pObject);
      }
    }
    if (Text* pText = m_pPopMessageText.Get()) {
      pText->SetText(sText);
      if (m_pPopMessageShadowText) m_pPopMessageShadowText->SetText(sText);
      Transform* t = pText->transform();
      // Update parks the object under this manager when a message ends, so each show brings it
      // back under the root and sets scale and position anew.
      if (Transform* pRoot = GetUIRoot()) t->SetParent(pRoot, false);
      t->SetLocalScale(Vector3::one());
      if (RectTransform* pRect = pText->GetComponent<RectTransform>())
        pRect->SetAnchoredPosition3D(kPopMessagePosition);
    }
    m_pShowingPopMessage = {sText, fSeconds};
    m_fPopMessageTime = fSeconds;
    m_bPopMessageShowing = true;
    return;
  }
  // With five waiting, a sixth text is dropped silently. The duplicate test looks only at waiting
  // texts, so the text now on screen can still be queued once more, and a duplicate's own duration
  // is ignored.
  if (m_pPopMessageQueue.size() >= MaxQueuedPopMessages) return;
  const bool bWaiting = std::any_of(m_pPopMessageQueue.begin(), m_pPopMessageQueue.end(),
                                    [&](const PopMessage& p) { return p.m_sText == sText; });
  if (!bWaiting) m_pPopMessageQueue.push_back({sText, fSeconds});
}

std::string UIManager::PopMessageText() const {
  return m_bPopMessageShowing ? m_pShowingPopMessage.m_sText : std::string();
}

void UIManager::Update() {
  if (m_bPopMessageShowing) {
    // A 2 second message at 0.5 seconds a frame ends on the fourth update; the next waiting one
    // appears on the fifth, since one update either counts down or shows. A duration of zero or
    // less ends on the next update.
    if (m_fPopMessageTime > 0.0f) m_fPopMessageTime -= GameManager::m_fDeltaTime;
    if (m_fPopMessageTime <= 0.0f) {
      m_bPopMessageShowing = false;
      // Kept for the next message, off the scene's root: nothing draws it here.
      if (m_pPopMessageText) m_pPopMessageText->transform()->SetParent(transform(), false);
    }
  } else if (!m_pPopMessageQueue.empty()) {
    // Copied because the erase would invalidate a reference to the front element. No message is
    // showing here, so the call below displays the text instead of queuing it again.
    const PopMessage pNext = m_pPopMessageQueue.front();
    m_pPopMessageQueue.erase(m_pPopMessageQueue.begin());
    ShowPopMessage(pNext.m_sText, pNext.m_fSeconds, false);
  }
}

// ---- Flow texts -------------------------------------------------------------

void UIManager::ShowFlowText(const std::string& sText, float fX, float fY, float fLifeTime) {
  // Comes before Take because it may clear the pool; the other order could hand out a text tied to
  // the old root.
  Transform* pRoot = GetUIRoot();
  FlowText* pFlow = m_pFlowTextPool.Take(fLifeTime);
  if (!pFlow) return;
  GameObject* pObject = pFlow->gameObject();
  if (pRoot) ParentKeepingRect(pObject, pRoot);
  // Overrides the scale that ParentKeepingRect has just restored.
  pObject->transform()->SetLocalScale(Vector3::one());
  pObject->SetActive(true);
  if (pFlow->m_pText) pFlow->m_pText->SetText(sText);
  // The position is set after parenting, since ParentKeepingRect writes the earlier one back.
  const Vector3 vAt{fX, fY, 0.0f};
  if (RectTransform* pRect = pObject->GetComponent<RectTransform>())
    pRect->SetLocalPosition(vAt);
  else
    pObject->transform()->SetLocalPosition(vAt);
}

void UIManager::ShowBeHitFlowText(float fDamage) {
  const float fNow = GameManager::m_fTime;
  float fBase = kBeHitFirstHeight;
  // The gap is measured from the previous hit, not the first, so a series lasts as long as hits
  // keep coming; a gap of exactly one second still continues it. Quick hits use spreads of 0, 30,
  // 40, 50, 60 and then stay at 60, with the base height going from 50 to 40 after the first.
  if (fNow - FlowText::m_fBeHitTime > kBeHitSeriesSeconds) {
    FlowText::m_fRandom = 0.0f;
  } else {
    if (FlowText::m_fRandom < kBeHitMaxSpread) FlowText::m_fRandom += FlowText::m_fRandom == 0.0f ? 30.0f : 10.0f;
    fBase = kBeHitSeriesHeight;
  }
  FlowText::m_fBeHitTime = fNow;
  const float fSpread = FlowText::m_fRandom;
  // The cast drops the fraction, so 12.9 damage shows as 12.
  const std::string sText = std::to_string(static_cast<int64_t>(fDamage));
  const float fX = GameUtility::RandomAverage(-fSpread, fSpread, 2);
  const float fY = fBase + GameUtility::RandomAverage(-fSpread, fSpread, 2);
  ShowFlowText(sText, fX, fY, kBeHitFlowTextSeconds);
}

// ---- Pointer ----------------------------------------------------------------

bool UIManager::BlockUI() {
  if (!m_pEventSystem) {
    Transform* pChild = transform()->Find("EventSystem");
    // A child object named "EventSystem" takes precedence over the current event system; whichever
    // is found is cached until it reads null.
    m_pEventSystem = pChild ? pChild->gameObject()->GetComponent<EventSystem>() : EventSystem::current();
  }
  if (!m_pEventSystem) return false;
  const Vector3 p = Input::mousePosition();
  m_pEventSystem->RaycastAll({p.x, p.y}, m_pRaycastResults);
  const int iUILayer = LayerMask::NameToLayer("UI");
  // One hit on the UI layer is enough, even if it is not the first result. Hits on other layers
  // alone do not count.
  return std::any_of(m_pRaycastResults.begin(), m_pRaycastResults.end(),
                     [iUILayer](const RaycastResult& r) { return r.gameObject->layer() == iUILayer; });
}

// ---- HUD, minimap and lobby -------------------------------------------------

void UIManager::ActiveInGamePanel(bool bActive) {
  InGamePanel* pPanel = InGamePanel::Instance();
  if (!pPanel || !pPanel->m_pRootContainer) return;
  pPanel->m_pRootContainer->SetActive(bActive);
  // Refreshed only when shown, so the HUD catches up on changes made while it was hidden.
  if (bActive) pPanel->RefreshInfo();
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

void UIManager::ActiveInGamePanelAndMinimap(bool bActive) {
  ActiveInGamePanel(bActive);
  ActiveMinimap(bActive);
}

void UIManager::ActiveMinimap(bool bActive) {
  // No scene has a minimap yet (its UI and its top-down camera come with the
  // minimap itself); this switches the minimap UI's object once both exist
  // and the camera has its render texture.
  (void)bActive;
}

void UIManager::LobbyRefreshUI() {
  if (Lobby* pLobby = Lobby::Instance()) pLobby->RefreshUI();
}

SpriteHandle UIManager::GetMagicSprite(EMagic eMagic) const {
  const std::string_view sMagic = EnumName(eMagic);
  const bool bSummon = sMagic.starts_with("Summon");
  for (const SpriteHandle& pSprite : m_pMagicSpriteList) {
    if (!pSprite) continue;
    // List order decides for summoning skills: a sprite named "Summon" placed before one with the
    // skill's exact name wins. Other skills need an exact name match.
    if ((bSummon && pSprite->name() == "Summon") || pSprite->name() == sMagic) return pSprite;
  }
  return nullptr;
}

}  // namespace torvane
