/*
 * Steps an index through the weapon pictures, shows the one it points at and reports its video
 * progress. InitArgs maps each picture to the item type read from its object name. Stepping and
 * counting a video both end in RefreshSelectedWeapon, which finds the type by index and reads its
 * counts from PlayerProfile.
 */
#include "menus/WeaponDepotPanel.h"

#include <algorithm>

#include "core/PlayerProfile.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"

namespace torvane {

const RegisterComponent<WeaponDepotPanel, UIBase> WeaponDepotPanel::s_Registration{{
    {"m_pSelectedWeaponImageList", &WeaponDepotPanel::m_pSelectedWeaponImageList},
    {"m_pLockStateText", &WeaponDepotPanel::m_pLockStateText},
    {"m_TipsText", &WeaponDepotPanel::m_TipsText},
    {"m_pRewardADButtonGo", &WeaponDepotPanel::m_pRewardADButtonGo},
}};

namespace {

// The part of a picture's name after the first underscore, as an item type.
EItemType TypeOfPicture(const GameObject* pPicture) {
  if (!pPicture) return EItemType::None;
  const std::string& sName = pPicture->name();
  // Only the first underscore splits the name: "Weapon_AK47" has it at 6, so the text from 7 on,
  // "AK47", is parsed without regard to case.
  const std::size_t iBar = sName.find('_');
  if (iBar == std::string::npos) return EItemType::None;
  return EnumNames<EItemType>::ParseIgnoreCase(std::string_view(sName).substr(iBar + 1)).value_or(EItemType::None);
}

}  // namespace

void WeaponDepotPanel::Awake() {
  UIBase::Awake();
  if (Instance && Instance != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void WeaponDepotPanel::OnDestroy() {
  // A duplicate that destroys itself must not clear the pointer to the instance that stays.
  if (Instance == this) Instance = nullptr;
}

void WeaponDepotPanel::InitArgs(const UIArgs& pArgs) {
  UIBase::InitArgs(pArgs);
  // The map is built once and kept for later openings. emplace keeps the first picture of a type,
  // so each type needs a single picture for the map to be as long as the list, which OnRight
  // relies on.
  if (m_pWeaponImageDict.empty())
    for (const Ref<GameObject>& pPicture : m_pSelectedWeaponImageList)
      m_pWeaponImageDict.emplace(TypeOfPicture(pPicture.Get()), pPicture);
  RefreshSelectedWeapon();
}

void WeaponDepotPanel::OnLeft() {
  m_iSelectedIndex = std::max(0, m_iSelectedIndex - 1);
  RefreshSelectedWeapon();
}

void WeaponDepotPanel::OnRight() {
  // With three pictures the index stops at 2. With none the minimum is -1, which the next line
  // lifts back to 0.
  m_iSelectedIndex = std::min(static_cast<int32_t>(m_pWeaponImageDict.size()) - 1, m_iSelectedIndex + 1);
  m_iSelectedIndex = std::max(0, m_iSelectedIndex);
  RefreshSelectedWeapon();
}

EItemType WeaponDepotPanel::GetSelectedWeaponType() const {
  if (m_iSelectedIndex < 0 || static_cast<std::size_t>(m_iSelectedIndex) >= m_pSelectedWeaponImageList.size())
    return EItemType::None;
  return TypeOfPicture(m_pSelectedWeaponImageList[static_cast<std::size_t>(m_iSelectedIndex)].Get());
}

void WeaponDepotPanel::RefreshSelectedWeapon() {
  const EItemType eSelected = GetSelectedWeaponType();
  for (const auto& [eType, pPicture] : m_pWeaponImageDict)
    if (pPicture) pPicture->SetActive(eType == eSelected);
  const ADUnLock* pRecord = PlayerProfile::Instance().m_pADWeaponDict.Find(eSelected);
  // A weapon without a record is a set-up fault of the pictures: nothing shows.
  if (!pRecord) return;
  // At 2 of 3 videos the weapon is still locked; at 3 of 3 it counts as unlocked and the video
  // button goes away.
  if (pRecord->m_iADCurrentCount < pRecord->m_iADUnlockCount) {
    if (m_TipsText)
      m_TipsText->SetText(
          Format("观看{0}次视屏解锁该武器,已看{1}次视屏", pRecord->m_iADUnlockCount, pRecord->m_iADCurrentCount));
    // The label is emptied because it may still carry the unlocked text of the weapon shown
    // before.
    if (m_pLockStateText) m_pLockStateText->SetText("");
    if (m_pRewardADButtonGo) m_pRewardADButtonGo->SetActive(true);
  } else {
    if (m_pLockStateText) m_pLockStateText->SetText("已解锁");
    if (m_pRewardADButtonGo) m_pRewardADButtonGo->SetActive(false);
  }
}

void WeaponDepotPanel::CallBackRewardAD() {
  PlayerProfile::Instance().AddADWeaponCount(GetSelectedWeaponType());
  RefreshSelectedWeapon();
}

}  // namespace torvane
