#include "actors/Character.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"

namespace torvane {

const RegisterComponent<Character, PoolUnitBase> Character::s_Registration{"Character", {
    {"m_bAnimal", &Character::m_bAnimal},
    {"m_pHeadAim", &Character::m_pHeadAim},
    {"m_pCharacterController", &Character::m_pCharacterController},
}};

Character::Character() = default;
Character::~Character() = default;

void Character::Awake() {
  PoolUnitBase::Awake();
  // A character shown in a menu or the world scene only stands there.
  if (!Match::Instance) {
    if (m_pCharacterController) m_pCharacterController->SetIsKinematic(true);
    return;
  }
  m_pCurrentData = std::make_unique<CharacterData>();
}

void Character::Update() {
  if (IsDie()) return;
  if (m_pTemporarySpeedClock.FireOnce()) m_fTemporarySpeed = 0.0f;
  if (m_iHealOrInjuryCout > 0 && m_pHealOrInjuryClock.FireOnce()) OnHealOrInjury();
}

void Character::OnDestroy() {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict) std::erase(pList, this);
  for (auto& [eTeam, pSet] : pMatch->m_pInvisibleCharacterDict) pSet.Remove(this);
}

bool Character::IsDie() { return m_pCurrentData && m_pCurrentData->m_fHealth <= 0.0f; }

bool Character::IsLocalPlayer() const { return m_iId == StaticInfo::PlayerId; }

float Character::MaxHealth() {
  float fHealth = m_pInitialData ? m_pInitialData->m_fHealth : 0.0f;
  if (IsLocalPlayer()) fHealth *= StaticInfo::PlayerHPAdjustment;
  return fHealth + m_fAdditionalHealth;
}

float Character::MaxStamina() {
  const float fBase = m_pInitialData ? m_pInitialData->m_fStamina : 0.0f;
  return m_fAdditionalStamina + fBase + m_pTemporaryStaminaClock.GetValue();
}

float Character::MaxMana() {
  const float fBase = m_pInitialData ? m_pInitialData->m_fMana : 0.0f;
  return m_fAdditionalMana + fBase + m_pTemporaryManaClock.GetValue();
}

void Character::HealthClamp() {
  if (!m_pCurrentData) return;
  float fMax = MaxHealth();
  const Match* pMatch = Match::Instance;
  if (pMatch && !IsLocalPlayer() && m_eTeam == pMatch->m_ePlayerTeam && StaticInfo::PlayerHPAdjustment > 5.5f)
    fMax += 100.0f;
  if (m_pCurrentData->m_fHealth > fMax) m_pCurrentData->m_fHealth = fMax;
}

void Character::OnHealOrInjury() {
  --m_iHealOrInjuryCout;
  if (m_pCurrentData) m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() + m_fHealOrInjury);
  HealthClamp();
  if (IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
  if (m_iHealOrInjuryCout > 0) m_pHealOrInjuryClock.Restart();
}

Vector3 Character::OffsetHeadPos() {
  const float fOffset = m_bIsCrouch ? m_fFocusOffset * StaticInfo::CrouchFocusOffsetScale : m_fFocusOffset;
  return LocalPosCache() + StaticInfo::m_vUp * fOffset;
}

}  // namespace torvane
