#include "actors/Character.h"

#include <algorithm>
#include <string>

#include "actors/CharacterPersist.h"
#include "combat/LevelUp.h"
#include "content/Item.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Character, PoolUnitBase> Character::s_Registration{{
    {"m_bAnimal", &Character::m_bAnimal},
    {"m_pHeadAim", &Character::m_pHeadAim},
    {"m_pCharacterController", &Character::m_pCharacterController},
    {"m_pAnimator", &Character::m_pAnimator},
    {"m_pIconSprite", &Character::m_sIconSpritePath},
}};

Character::Character() = default;
Character::~Character() = default;

void Character::Awake() {
  PoolUnitBase::Awake();
  if (!m_sIconSpritePath.empty()) m_pIconSprite = std::make_shared<Sprite>(m_sIconSpritePath.path);
  // A character shown in a menu or the world scene only stands there.
  if (!Match::Instance) {
    if (m_pCharacterController) m_pCharacterController->SetIsKinematic(true);
    return;
  }
  m_pCurrentData = std::make_unique<CharacterData>();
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

void Character::LevelUp(int32_t iExperience) {
  CharacterPersist* pRecord = m_pCharacterPersist.get();
  if (!pRecord || pRecord->Lv >= StaticInfo::MaxLevel) return;
  pRecord->Ex += iExperience;
  const int32_t* pThreshold = StaticInfo::Instance().m_pLevelUpExpDict.Find(pRecord->Lv);
  if (!pThreshold || *pThreshold >= pRecord->Ex) return;
  pRecord->Lv += 1;
  pRecord->Ex = 0;
  pRecord->TaSP = static_cast<uint8_t>(pRecord->TaSP + 1);
  if (IsLocalPlayer()) {
    if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(Format(Translation::UpgradedToLV(), pRecord->Lv));
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
  }
  if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pLevelUpPool)
    if (torvane::LevelUp* pEffect = pMatch->m_pLevelUpPool->Take(4.0f)) pEffect->CastDamage(this);
}

void Character::Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                     bool bRevive, bool /*bSecond*/, const std::vector<std::shared_ptr<StackItem>>* /*pStackItemList*/,
                     const std::shared_ptr<CharacterPersist>& /*pCharacterPersist*/, bool bClone, bool bSummon) {
  m_eCharacterType = eCharacterType;
  m_pInitialData = GameUtility::TryGetCharacterInitial(eCharacterType);
  // A character first made outside a match has no current values yet.
  if (!m_pCurrentData) m_pCurrentData = std::make_unique<CharacterData>();
  m_iId = iId;
  m_bRevive = bRevive;
  m_bIsAi = iId != PlayerProfile::Instance().m_iPlayerId;
  if (Transform* pTransform = transform()) pTransform->SetLocalPositionAndRotation(vPosition, qRotation);
  // The caches hold the last life's place until the next read.
  m_iLocalPosFrameCount = StaleFrame;
  m_iLocalQuaternionFrameCount = StaleFrame;
  gameObject()->SetActive(true);
  m_eTeam = eTeam;
  m_bIsSummon = bSummon;
  m_bIsClone = bClone;
}

void Character::ResetCurrentData(const CharacterPersist* /*pCharacterPersist*/) {
  if (!m_pCurrentData) m_pCurrentData = std::make_unique<CharacterData>();
  CharacterData& current = *m_pCurrentData;
  current.m_fSpeed = 0.0f;
  const CharacterInitial* pInitial = m_pInitialData;
  if (!pInitial) return;
  current.m_fStamina = pInitial->m_fStamina;
  current.m_fMana = pInitial->m_fMana;
  current.m_fAttack += pInitial->m_fAttack;
  current.m_fAgility += pInitial->m_fAgility;
  current.m_iIntellect += pInitial->m_iIntellect;
  current.m_iGlamour += pInitial->m_iGlamour;
  current.m_iFortune += pInitial->m_iFortune;
  current.m_fJumpForce += pInitial->m_fJumpForce;
}

void Character::OnPush() {
  m_pHeadEquip.Reset();
  m_pArmEquip.Reset();
  m_pChestEquip.Reset();
  m_pFootEquip.Reset();
  m_pBagEquip.Reset();
  m_fAdditionalSpeed = 0.0f;
  m_fAdditionalReloadTime = 0.0f;
  m_fAdditionalHealth = 0.0f;
  m_fAdditionalStamina = 0.0f;
  m_fAdditionalMana = 0.0f;
  if (CharacterData* pCurrent = m_pCurrentData.get()) {
    pCurrent->m_fJumpForce = 0.0f;
    pCurrent->m_fAttack = 0.0f;
    pCurrent->m_fAgility = 0.0f;
    pCurrent->m_iIntellect = 0;
    pCurrent->m_iGlamour = 0;
    pCurrent->m_iFortune = 0;
  }
}

bool Character::RidesAnimal() const {
  // The mount code answers through the camera rig's seam; unset, nobody rides.
  return CameraManager::RiddenAnimalModel(*this) != nullptr;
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
