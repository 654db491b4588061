/*
 * Turns match and player state into the HUD's plain fields: bar fills, slot labels, button flags
 * and skill pictures. Awake prepares the pictures, the head-hit clock and the control layout;
 * after that other code calls the refresh methods and setters, while Update recomputes just the
 * skill cool-downs. The player is looked up through the current match on each refresh, so a
 * missing match or player must be handled every time.
 */
#include "ui/InGamePanel.h"

#include "actors/Role.h"
#include "actors/Vehicle.h"
#include "combat/Magic.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/StaticInfo.h"
#include "core/StringFormat.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "ui/UIManager.h"

namespace torvane {

// The four picture keys differ from their members: the scene's sprite fields load as paths, from
// which Awake makes the handles.
const RegisterComponent<InGamePanel> InGamePanel::s_Registration{{
    {"m_pRootContainer", &InGamePanel::m_pRootContainer},
    {"m_pNormalCrosshair", &InGamePanel::m_pNormalCrosshair},
    {"m_pAimCrosshair", &InGamePanel::m_pAimCrosshair},
    {"m_pCharacterHeadUIRoot", &InGamePanel::m_pCharacterHeadUIRoot},
    {"m_pHeadHitGo", &InGamePanel::m_pHeadHitGo},
    {"m_pJumpSprite", &InGamePanel::m_sJumpSpritePath},
    {"m_pCrouchSprite", &InGamePanel::m_sCrouchSpritePath},
    {"m_pVehicleUpSprite", &InGamePanel::m_sVehicleUpSpritePath},
    {"m_pVehicleDownSprite", &InGamePanel::m_sVehicleDownSpritePath},
}};

void InGamePanel::Awake() {
  SingletonComponent<InGamePanel>::Awake();
  // A panel that did not become the instance stops here, so it neither makes a clock nor touches
  // the shared layout settings.
  if (!IsInstance()) return;
  m_pHeadHitActionClock = std::make_unique<ActionClock>(ActionClock::Action{this, &InGamePanel::HideHeadHit});
  // Flying: the D and E pictures.
  const auto sprite = [](const AssetPath& path) -> SpriteHandle {
    // An unset path gives a null handle instead of a sprite without a name.
    return path.empty() ? nullptr : std::make_shared<const Sprite>(path.path);
  };
  m_pJumpSprite = sprite(m_sJumpSpritePath);
  m_pCrouchSprite = sprite(m_sCrouchSpritePath);
  m_pVehicleUpSprite = sprite(m_sVehicleUpSpritePath);
  m_pVehicleDownSprite = sprite(m_sVehicleDownSpritePath);
  m_pButtonDImage = m_pJumpSprite;
  m_pButtonEImage = m_pCrouchSprite;
  GameSettings& settings = GameSettings::Instance();
  // Capture must come before apply; the other way round the player's own layout would be recorded
  // as the built one, and a reset would return to it.
  settings.CaptureDefaultLayout();
  settings.ApplyControlLayout();
}

void InGamePanel::OnCustomInputConfirmButton() {
  GameSettings::Instance().SaveControlLayout();
  GameSettings::m_bCustomInputEditing = false;
  m_pCustomInputResetButton->m_bActive = false;
  m_pCustomInputConfirmButton->m_bActive = false;
  m_pCustomInputScaleSlider->m_bActive = false;
}

// The editor stays open: the editing flag and the other two buttons are left as they are.
void InGamePanel::OnCustomInputResetButton() {
  GameSettings::Instance().ResetControlLayout();
  m_pCustomInputScaleSlider->m_bActive = false;
}

void InGamePanel::OnCustomInputScaleSlider(float fValue) {
  m_pCustomInputScaleSlider->m_fValue = fValue;
  // Before any control was chosen the slider changes nothing.
  if (HudControl* pTarget = GameSettings::Instance().m_pScaleTarget.Get())
    pTarget->m_vLocalScale = Vector3(fValue, fValue, 1.0f);
}

void InGamePanel::RefreshInfoHealth() {
  const Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (!pPlayer || !pPlayer->m_pCurrentData) return;
  // A driven vehicle takes over the bar, so the player's own health must not be written after it.
  if (RefreshDrivenVehicleHealth(*pPlayer)) return;
  const float fMax = pPlayer->MaxHealth();
  // 150 of 200 health gives 0.75; a maximum of zero gives an empty bar instead of a division by
  // zero.
  m_fHealthBarFillAmount = fMax > 0.0f ? pPlayer->m_pCurrentData->m_fHealth / fMax : 0.0f;
}

void InGamePanel::RefreshInfo() {
  if (!Match::Instance || !Match::Instance->m_pPlayer) return;
  RefreshInfoHealth();
}

// The label follows from the item's kind: ammunition users first, then plain stacks, then
// equipment. A slot outside 0 to 5 is ignored.
void InGamePanel::RefreshInfoSlot(const std::shared_ptr<StackItem>& pStackItem, int32_t iSlot) {
  if (iSlot < 0 || iSlot >= ItemSlotCount) return;
  const auto i = static_cast<size_t>(iSlot);
  const StackItem* pEntry = pStackItem.get();
  const ItemInitial* pInitial = pEntry ? pEntry->m_pItemInitial : nullptr;
  if (!pEntry || pEntry->m_eItemType == EItemType::None || !pInitial) {
    m_pItemSlotActiveArray[i] = false;
    return;
  }
  std::string& sText = m_pItemSlotTextArray[i];
  bool bActive = true;
  if (pInitial->m_eEquipType == EEquipType::None) {
    const EItemType eAmmo = pInitial->m_eConsumeItemType;
    // Items that use arrows show no numbers.
    if (eAmmo == EItemType::AmmoArrow) {
      sText.clear();
    } else if (eAmmo != EItemType::None) {
      const Item* pItem = pEntry->m_pItem.Get();
      const int32_t iMagazine = pItem ? pItem->m_pCurrentData.m_iMagAmmo : 0;
      // The stock sums every backpack stack of the ammunition type. A magazine of 12 with stacks
      // of 30 and 15 reads "12/45".
      int32_t iStock = 0;
      const Match* pMatch = Match::Instance;
      if (const Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr)
        for (const auto& pSlot : pPlayer->m_pBackPackDataList)
          if (pSlot && pSlot->m_eItemType == eAmmo) iStock += pSlot->m_iCount;
      sText = StringFormat::Format("{0}/{1}", iMagazine, iStock);
    } else {
      // A single item shows no number and five show "5"; a used-up stack hides its button.
      sText = pEntry->m_iCount == 1 ? std::string() : StringFormat::Format("{0}", pEntry->m_iCount);
      bActive = pEntry->m_iCount > 0;
    }
  } else if (!pEntry->m_bEquip) {
    sText.clear();
  } else if (const std::string* pLabel = Translation::EquipTypeName(pInitial->m_eEquipType)) {
    sText = *pLabel;
  }
  m_pItemSlotActiveArray[i] = bActive;
}

void InGamePanel::SetActiveAimCrosshair(bool bActive) {
  // The flag, not the object, is compared, so the scene's crosshair has to start in the state of
  // the flag's initial value.
  if (m_bActiveAimCrosshair == bActive) return;
  m_bActiveAimCrosshair = bActive;
  if (m_pAimCrosshair) m_pAimCrosshair->SetActive(bActive);
}

void InGamePanel::SetActiveNormalCrosshair(bool bActive) {
  if (m_bActiveNormalCrosshair == bActive) return;
  m_bActiveNormalCrosshair = bActive;
  if (m_pNormalCrosshair) m_pNormalCrosshair->SetActive(bActive);
}

void InGamePanel::SetActiveButtonC(bool bActive) { m_bActiveButtonC = bActive; }

void InGamePanel::SetActiveButtonH(bool bActive) { m_bActiveButtonH = bActive; }

// ---- Driving: the vehicle's health and the leave button ----

bool InGamePanel::RefreshDrivenVehicleHealth(Role& player) {
  // The cast also yields null for a drivable that is not a Vehicle; the caller then shows the
  // player's health.
  Vehicle* pVehicle = dynamic_cast<Vehicle*>(player.m_pDrivable.GetComponent());
  if (!pVehicle) return false;
  const float fMax = pVehicle->m_pInitialData ? pVehicle->m_pInitialData->GetHealth() : 0.0f;
  m_fHealthBarFillAmount = fMax > 0.0f ? pVehicle->m_pCurrentData.GetHealth() / fMax : 0.0f;
  return true;
}

void InGamePanel::SetActiveButtonJ(bool bActive) {
  m_bActiveButtonJ = bActive;
  // The flag is kept even when the HUD has no J control.
  if (m_pButtonJ) m_pButtonJ->m_bActive = bActive;
}

void InGamePanel::ShowHeadHit(float fSeconds) {
  if (GameObject* pMark = m_pHeadHitGo.Get()) pMark->SetActive(true);
  // The clock made in Awake calls HideHeadHit when the time is up.
  if (m_pHeadHitActionClock) m_pHeadHitActionClock->Begin(fSeconds, 1);
}

void InGamePanel::HideHeadHit() {
  if (GameObject* pMark = m_pHeadHitGo.Get()) pMark->SetActive(false);
}

void InGamePanel::ActiveButtonK(bool bActive) { m_bActiveButtonK = bActive; }

void InGamePanel::GradeButtonK(const std::string& sText, EGrade eGrade) {
  m_sButtonKText = sText;
  m_eButtonKGrade = eGrade;
}

// ---- Skill buttons ---------------------------------------------------------------

void InGamePanel::RefreshMagicSprite(Character* pCharacter) {
  // The position in this array is the skill's m_iIndex, so the order AA to AD must stay. The HUD
  // may lack any of these buttons, hence the null checks.
  std::unique_ptr<HudControl>* const pButtons[] = {&m_pButtonAA, &m_pButtonAB, &m_pButtonAC, &m_pButtonAD};
  for (int32_t i = 0; i < MagicButtonCount; ++i) {
    // Everything is cleared first, so a slot that lost its skill does not keep its button; a null
    // character leaves all four hidden.
    if (*pButtons[i]) (*pButtons[i])->m_bActive = false;
    m_pMagicSpriteList[static_cast<size_t>(i)] = nullptr;
  }
  if (!pCharacter) return;
  const UIManager* pUi = UIManager::Instance();
  for (const auto& [eMagic, pMagic] : pCharacter->m_pCurrentMagicDict) {
    // The HUD has four skill buttons; further skills get none.
    if (!pMagic || pMagic->m_iIndex < 0 || pMagic->m_iIndex >= MagicButtonCount) continue;
    const auto i = static_cast<size_t>(pMagic->m_iIndex);
    if (*pButtons[i]) (*pButtons[i])->m_bActive = true;
    m_pMagicSpriteList[i] = pUi ? pUi->GetMagicSprite(eMagic) : nullptr;
    // Writing the image anew also replaces a silence picture set earlier.
    m_pMagicImageList[i] = m_pMagicSpriteList[i];
  }
}

void InGamePanel::ShowSilenceSprite() {
  // Only the images change; m_pMagicSpriteList keeps the skills' pictures and so still tells which
  // slots are in use.
  for (size_t i = 0; i < m_pMagicSpriteList.size(); ++i)
    if (m_pMagicSpriteList[i]) m_pMagicImageList[i] = m_pSilenceSprite;
}

void InGamePanel::RefreshMagicCoolDown() {
  // Slots skipped below, or all of them without a player, thus read as empty.
  m_pMagicCoolDownFillArray.fill(0.0f);
  const Match* pMatch = Match::Instance;
  const Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (!pPlayer) return;
  const StaticInfo& info = StaticInfo::Instance();
  for (const auto& [eMagic, pMagic] : pPlayer->m_pCurrentMagicDict) {
    if (!pMagic || pMagic->m_iIndex < 0 || pMagic->m_iIndex >= MagicButtonCount) continue;
    // The definition's m_fCD is the cool-down's length, while the m_fCD of the player's skill is
    // the game time at which it ends.
    const RecordPtr<Magic>* pDefinition = info.m_pMagicInitialData.Find(eMagic);
    const float fLength = pDefinition && *pDefinition ? (*pDefinition)->m_fCD : 0.0f;
    // A skill without cool-down shows an empty overlay.
    if (fLength <= 0.0f) continue;
    // With length 10 and end time 25, the fill at time 19 is 0.6; past 25 the value turns negative
    // and is clamped to 0.
    m_pMagicCoolDownFillArray[static_cast<size_t>(pMagic->m_iIndex)] =
        Mathf::Clamp01((pMagic->m_fCD - GameManager::m_fTime) / fLength);
  }
}

void InGamePanel::Update() { RefreshMagicCoolDown(); }

}  // namespace torvane
