#include "actors/Role.h"

#include <algorithm>
#include <limits>

#include "actors/CharacterPersist.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/Medicine.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Role, Character> Role::s_Registration{{
    {"m_pRightHand", &Role::m_pRightHand},
    {"m_pLeftHand", &Role::m_pLeftHand},
    {"m_pBackPack0", &Role::m_pBackPack0},
    {"m_pRightLegSlot0", &Role::m_pRightLegSlot0},
    {"m_pRightLegSlot1", &Role::m_pRightLegSlot1},
    {"m_pHiddenSlot", &Role::m_pHiddenSlot},
}};

Role::Role() = default;
Role::~Role() = default;

namespace {

// A fallen role's box stays this long unless it is emptied first.
constexpr float kTreasureBoxSeconds = 8.0f;

bool IsEquipment(const StackItem* pSlot) {
  return pSlot && pSlot->m_eItemType != EItemType::None && pSlot->m_pItemInitial &&
         pSlot->m_pItemInitial->m_eEquipType != EEquipType::None;
}

// A live item for a slot that has none, from the match's pool of its type;
// it stays out until the role gives it back.
Item* TakeItemForSlot(EItemType eType) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return nullptr;
  const auto found = pMatch->m_pItemTypePoolDict.find(eType);
  if (found == pMatch->m_pItemTypePoolDict.end() || !found->second) return nullptr;
  return found->second->Take(std::numeric_limits<float>::max());
}

// A live item for the slot's type, linked to the slot and the role.
Item* MakeLiveItem(Role* pRole, const std::shared_ptr<StackItem>& pSlot) {
  Item* pItem = TakeItemForSlot(pSlot->m_eItemType);
  if (pItem) pItem->Init(GameUtility::NextInstanceId(), pSlot->m_eItemType, pRole, pSlot);
  return pItem;
}

// Throwing weapons drawn as the primary come as a bundle.
int32_t PrimaryCount(EItemType eType, const ItemInitial* pInitial) {
  if (eType == EItemType::Grenade) return 18;
  if (eType == EItemType::ThrowingAxe || eType == EItemType::Javelin) return 36;
  return pInitial ? pInitial->m_ustPickUpCount : 0;
}

// What one slot of a given backpack holds; read before the live backpack is
// rebuilt, since a given list may share its slots with it.
struct SlotContents {
  EItemType eType = EItemType::None;
  int32_t iCount = 0;
  int32_t iEndure = 0;
  bool bEquip = false;
};

// Empties every slot (live items go back to their pools) and makes the
// backpack iCount slots long, each slot carrying its index.
void RebuildBackPack(Role::BackPackList& list, size_t iCount) {
  for (const std::shared_ptr<StackItem>& pSlot : list) {
    if (!pSlot) continue;
    pSlot->ItemType(EItemType::None);
    pSlot->m_iCount = 0;
    pSlot->m_iEndure = 0;
    pSlot->m_bEquip = false;
  }
  if (list.size() > iCount) list.resize(iCount);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) list[i] = std::make_shared<StackItem>(static_cast<int32_t>(i));
    list[i]->m_iIndex = static_cast<int32_t>(i);
  }
  while (list.size() < iCount) list.push_back(std::make_shared<StackItem>(static_cast<int32_t>(list.size())));
}

const Magic* MagicDefinition(EMagic eMagic) {
  const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic);
  return pDefinition ? pDefinition->get() : nullptr;
}

void ShowPop(const std::string& sText) {
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowPopMessage(sText);
}

}  // namespace

void Role::Awake() {
  Character::Awake();
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  using ReviveClock = decltype(m_pReviveActionClock)::element_type;
  using ReloadSlotClock = decltype(m_pReloadSlotActionClock)::element_type;
  m_pReviveActionClock = std::make_unique<ReviveClock>(ReviveClock::Action{pMatch, &Match::Revive});
  m_pReloadSlotActionClock = std::make_unique<ReloadSlotClock>(ReloadSlotClock::Action{this, &Role::ReloadSlot});
}

void Role::Update() {
  Character::Update();
  if (GameManager::m_bTimeframeCountRemainder6) CleanSensingCache();
}

void Role::CleanSensingCache() {
  m_pNearestPathPoint.Reset();
  m_pNearestDamageUnit.Reset();
  m_pHealthRateCharacter.Reset();
  m_pNearestMateFlag.Reset();
  m_pNearestRivalFlag.Reset();
  m_pNearestMateCharacter.Reset();
  m_pNearestRivalCharacter.Reset();
  m_pFarthestMateCharacter.Reset();
  m_pFarthestRivalCharacter.Reset();
  m_pNearestVehicle.Reset();
  m_pNearestAnimalDrivable.Reset();
  m_pNearestCoverPoint.Reset();
  m_pNearestAdvantagePoint.Reset();
  m_pOtherMateLookAtCharacter.Reset();
  m_pOtherRivalLookAtCharacter.Reset();
  m_pLookAtMateCharacter.Reset();
  m_pLookAtRivalCharacter.Reset();
  m_pNearestItem.Reset();
}

void Role::Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                bool bRevive, bool bSecond, const BackPackList* pStackItemList,
                const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) {
  m_pCharacterPersist = pCharacterPersist;
  Character::Init(iId, eCharacterType, eTeam, vPosition, qRotation, bRevive, bSecond, pStackItemList, pCharacterPersist,
                  bClone, bSummon);
  const BackPackList* pGiven = pStackItemList;
  // A revival never takes the record's backpack: it dropped in a box at the
  // death, and would come back twice.
  if (!pGiven && pCharacterPersist && !bRevive) pGiven = &pCharacterPersist->m_pBackPackDataList;
  if (pGiven) {
    m_bCreateByPersist = true;
    std::vector<SlotContents> contents;
    contents.reserve(pGiven->size());
    for (const std::shared_ptr<StackItem>& pSlot : *pGiven) {
      SlotContents slot;
      if (pSlot) slot = {pSlot->m_eItemType, pSlot->m_iCount, pSlot->m_iEndure, pSlot->m_bEquip};
      contents.push_back(slot);
    }
    RebuildBackPack(m_pBackPackDataList, contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
      StackItem& slot = *m_pBackPackDataList[i];
      slot.m_iCount = contents[i].iCount;
      slot.m_iEndure = contents[i].iEndure;
      slot.m_bEquip = contents[i].bEquip;
      slot.ItemType(contents[i].eType);
    }
    LoadAllBackPackItem();
    m_bCreateByPersist = false;
  } else {
    m_bCreateByPersist = false;
    const int32_t iCount = m_pInitialData ? std::max(m_pInitialData->m_iBackPackCount, 0) : 0;
    RebuildBackPack(m_pBackPackDataList, static_cast<size_t>(iCount));
    LoadAllDefaultItem();
  }
  // Kinds that carry nothing are no fighters of the match.
  Match* pMatch = Match::Instance;
  if (pMatch && m_pInitialData && m_pInitialData->m_iBackPackCount != 0) {
    std::vector<Character*>& pTeamList = pMatch->m_pAllCharacterDict[m_eTeam];
    if (std::find(pTeamList.begin(), pTeamList.end(), this) == pTeamList.end()) pTeamList.push_back(this);
  }
  if (IsLocalPlayer()) PlayerProfile::Instance().m_ePlayerCharacterType = eCharacterType;
  ResetCurrentData(pCharacterPersist.get());
  if (IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfoHealth();
}

void Role::ResetCurrentData(const CharacterPersist* pCharacterPersist) {
  Character::ResetCurrentData(pCharacterPersist);
  CharacterData& current = *m_pCurrentData;
  float fHealth = 0.0f;
  if (const CharacterPersist* pRecord = pCharacterPersist) {
    // The saved points are bytes; so are the sums.
    current.m_iIntellect = static_cast<uint8_t>(current.m_iIntellect + pRecord->ItSP);
    current.m_iGlamour = static_cast<uint8_t>(current.m_iGlamour + pRecord->GgSP);
    current.m_iFortune = static_cast<uint8_t>(current.m_iFortune + pRecord->FtSP);
    m_fAdditionalHealth += 5.0f * pRecord->HlSP;
    m_fAdditionalStamina += pRecord->SmSP;
    m_fAdditionalMana += 5.0f * pRecord->MaSP;
    current.m_fAttack += pRecord->SgSP;
    current.m_fAgility += 0.035f * pRecord->AgSP;
    m_fAdditionalSpeed += 0.025f * pRecord->AgSP;
    // A record saved at the moment of death would bring the role back dead.
    fHealth = pRecord->Hl != 0.0f ? pRecord->Hl : 1.0f;
  } else {
    fHealth = MaxHealth();
  }
  const Match* pMatch = Match::Instance;
  if (!IsLocalPlayer() && StaticInfo::PlayerHPAdjustment > 5.5f && pMatch && m_eTeam == pMatch->m_ePlayerTeam)
    fHealth += 100.0f;
  current.m_fHealth = fHealth;
  current.m_iBackPackCount = m_pInitialData ? m_pInitialData->m_iBackPackCount : 0;
}

void Role::OnPush() {
  Character::OnPush();
  // A reused role must not write into the last one's save record.
  m_pCharacterPersist.reset();
  m_pRangeAdvantagePoint.Reset();
  // Nor be hidden from a side it may not belong to next time.
  if (Match* pMatch = Match::Instance) {
    for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict) std::erase(pList, this);
    for (auto& [eTeam, pSet] : pMatch->m_pInvisibleCharacterDict) pSet.Remove(this);
  }
}

void Role::LoadAllDefaultItem() {
  const CharacterInitial* pInitial = m_pInitialData;
  if (!pInitial || pInitial->m_iBackPackCount == 0 || m_pBackPackDataList.empty()) return;
  m_pDefaultAmmoOwnerList.clear();
  int32_t iSlot = 0;
  bool bFirstChosen = false;

  // The primary: the reward weapons while the player is granted a new item,
  // replaced by the level selection's choice for the side.
  const ItemTypeList* pZList = &pInitial->m_pItemZList;
  if (IsLocalPlayer() && s_pNewItemRewardSeam && s_pNewItemRewardSeam->NewItemRewardGranted())
    if (const CharacterInitial* pTrial = GameUtility::TryGetCharacterInitial(ECharacterType::TrialItem))
      pZList = &pTrial->m_pItemZList;
  EItemType ePrimary = CharacterInitial::DrawCandidate(*pZList);
  if (const GameManager* pGameManager = GameManager::Instance) {
    const EItemType eChosen = m_eTeam == ETeam::TeamA ? pGameManager->m_eLevelSelectPrimaryItemTypeTeamA
                                                      : pGameManager->m_eLevelSelectPrimaryItemTypeTeamB;
    if (eChosen != EItemType::None) ePrimary = eChosen;
  }
  if (ePrimary != EItemType::None) {
    const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[0];
    pSlot->ItemType(ePrimary);
    const ItemInitial* pItemInitial = pSlot->m_pItemInitial;
    pSlot->m_iCount = PrimaryCount(ePrimary, pItemInitial);
    pSlot->m_bEquip = pItemInitial && pItemInitial->m_eEquipType != EEquipType::None;
    pSlot->m_iEndure = pSlot->EndureInit();
    MakeLiveItem(this, pSlot);
    if (!pSlot->m_bEquip) {
      bFirstChosen = true;
      m_iDesireSlotIndex = 0;
    }
    iSlot = 1;
    if (pItemInitial && pItemInitial->m_eConsumeItemType != EItemType::None)
      m_pDefaultAmmoOwnerList.push_back(ePrimary);
  }

  LoadDefaultListItem(pInitial->m_pItemYList, iSlot, bFirstChosen, true, -1);
  const int32_t iMeleeSlot = iSlot;
  LoadDefaultListItem(pInitial->m_pItemXList, iSlot, bFirstChosen, false, -1);
  const ItemInitial* pMelee =
      iSlot > iMeleeSlot ? m_pBackPackDataList[static_cast<size_t>(iMeleeSlot)]->m_pItemInitial : nullptr;
  LoadDefaultListItem(pInitial->m_pItemWList, iSlot, bFirstChosen, false, 4);
  // A shield needs the hand that a two-handed weapon takes.
  if (!pMelee || !GameUtility::HasTrunkItemType(pMelee->m_iTrunkItemType, ETrunkItemType::TwoHanded))
    LoadDefaultListItem(pInitial->m_pItemVList, iSlot, bFirstChosen, false, -1);
  for (const ItemTypeList* pList :
       {&pInitial->m_pItemUList, &pInitial->m_pItemTList, &pInitial->m_pItemSList, &pInitial->m_pItemRList,
        &pInitial->m_pItemQList, &pInitial->m_pItemPList, &pInitial->m_pItemOList, &pInitial->m_pItemKList})
    LoadDefaultListItem(*pList, iSlot, bFirstChosen, false, -1);

  // Reserve rounds of the primary and the pistol: full stacks, then the rest.
  for (EItemType eOwner : m_pDefaultAmmoOwnerList) {
    const ItemInitial* pOwner = GameUtility::TryGetItemInitial(eOwner);
    if (!pOwner) continue;
    const EItemType eAmmo = pOwner->m_eConsumeItemType;
    const ItemInitial* pAmmo = GameUtility::TryGetItemInitial(eAmmo);
    const int32_t iTotal = pOwner->m_iTotalAmmo;
    if (!pAmmo || iTotal <= 0) continue;
    // A record without a stack limit keeps the rounds in one stack.
    const int32_t iLimit = pAmmo->m_iStackLimit > 0 ? pAmmo->m_iStackLimit : iTotal;
    std::vector<int32_t> pStackCounts(static_cast<size_t>(iTotal / iLimit), iLimit);
    if (iTotal % iLimit != 0) pStackCounts.push_back(iTotal % iLimit);
    for (int32_t iCount : pStackCounts) {
      const std::shared_ptr<StackItem> pLanded = StackItem::AddToBackPack(m_pBackPackDataList, eAmmo, iCount, 0);
      if (!pLanded || iSlot >= StaticInfo::SlotCount) continue;
      if (!pLanded->m_pItem) MakeLiveItem(this, pLanded);
      ++iSlot;
    }
  }
}

Item* Role::LoadDefaultListItem(const ItemTypeList& pList, int32_t& iSlot, bool& bFirstChosen, bool bAddAmmo,
                                int32_t iCount) {
  if (!pList || pList->empty()) return nullptr;
  if (iSlot < 0 || static_cast<size_t>(iSlot) >= m_pBackPackDataList.size()) return nullptr;
  const EItemType eType = CharacterInitial::DrawCandidate(pList);
  if (eType == EItemType::None) return nullptr;
  const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[static_cast<size_t>(iSlot)];
  pSlot->ItemType(eType);
  const ItemInitial* pItemInitial = pSlot->m_pItemInitial;
  pSlot->m_iCount = iCount == -1 ? (pItemInitial ? pItemInitial->m_ustPickUpCount : 0) : iCount;
  pSlot->m_bEquip = pItemInitial && pItemInitial->m_eEquipType != EEquipType::None;
  pSlot->m_iEndure = pSlot->EndureInit();
  Item* pItem = iSlot < StaticInfo::SlotCount ? MakeLiveItem(this, pSlot) : nullptr;
  EquipItem(pSlot, true);
  if (pItemInitial && pItemInitial->m_eDriveCharacterType != ECharacterType::None)
    m_eDriveCharacterTypeTemp = pItemInitial->m_eDriveCharacterType;
  if (!bFirstChosen) {
    bFirstChosen = true;
    m_iDesireSlotIndex = iSlot;
  }
  ++iSlot;
  if (bAddAmmo && pItemInitial && pItemInitial->m_eConsumeItemType != EItemType::None)
    m_pDefaultAmmoOwnerList.push_back(eType);
  return pItem;
}

void Role::LoadAllBackPackItem() {
  if (!m_pInitialData || m_pInitialData->m_iBackPackCount == 0) return;
  // Hand slots get their live items; the slot to draw is the first weapon
  // not worn, else the last slot not worn among them.
  int32_t iFirstWeapon = -1;
  int32_t iLastNotWorn = -1;
  const size_t iHandSlots = std::min<size_t>(m_pBackPackDataList.size(), StaticInfo::SlotCount);
  for (size_t i = 0; i < iHandSlots; ++i) {
    const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[i];
    if (pSlot->m_eItemType == EItemType::None) continue;
    if (!pSlot->m_pItem) MakeLiveItem(this, pSlot);
    if (pSlot->m_bEquip || !pSlot->m_pItemInitial) continue;
    const int32_t iRoot = pSlot->m_pItemInitial->m_iRootItemType;
    if (iFirstWeapon < 0 && (GameUtility::HasRootItemType(iRoot, ERootItemType::Primary) ||
                             GameUtility::HasRootItemType(iRoot, ERootItemType::Melee)))
      iFirstWeapon = static_cast<int32_t>(i);
    iLastNotWorn = static_cast<int32_t>(i);
  }
  if (iFirstWeapon >= 0)
    m_iDesireSlotIndex = iFirstWeapon;
  else if (iLastNotWorn >= 0)
    m_iDesireSlotIndex = iLastNotWorn;
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList) {
    if (pSlot->m_eItemType == EItemType::None) continue;
    if (pSlot->m_pItemInitial && pSlot->m_pItemInitial->m_eDriveCharacterType != ECharacterType::None &&
        m_eDriveCharacterTypeTemp == ECharacterType::None)
      m_eDriveCharacterTypeTemp = pSlot->m_pItemInitial->m_eDriveCharacterType;
    if (pSlot->m_bEquip) EquipItem(pSlot, false);
  }
}

void Role::ReloadSlot(int32_t iSlot) { SynchronizeTriggerToOthers(EActionState::Switch, 2, iSlot, EActionState::None); }

void Role::SwitchCMV(bool bForceOff) {
  if (!IsLocalPlayer()) return;
  CameraManager* pRig = CameraManager::Instance();
  VirtualCamera* pNormal = pRig ? pRig->m_pNormalCamera.Get() : nullptr;
  VirtualCamera* pAim = pRig ? pRig->m_pAimCamera.Get() : nullptr;
  VirtualCamera* pVehicle = pRig ? pRig->m_pVehicleCamera.Get() : nullptr;
  Item* pItem = m_pAcitveItem.Get();
  if (bForceOff) {
    m_bAim = false;
    if (pNormal) pNormal->gameObject()->SetActive(true);
    if (pAim) pAim->gameObject()->SetActive(false);
    if (pVehicle) pVehicle->gameObject()->SetActive(false);
  } else if (pItem) {
    if (pNormal && pAim) {
      pNormal->gameObject()->SetActive(!pNormal->gameObject()->activeSelf());
      pAim->gameObject()->SetActive(!pAim->gameObject()->activeSelf());
      m_bAim = !pNormal->gameObject()->activeSelf();
      if (m_bAim && pItem->m_pInitialData) {
        LensSettings lens = pAim->lens();
        lens.fieldOfView = pItem->m_pInitialData->FieldOfView();
        pAim->SetLens(lens);
      }
    } else {
      // Without the rig's cameras the aim still toggles.
      m_bAim = !m_bAim;
    }
  }
  StaticInfo::FarLODSqrDistance = m_bAim ? StaticInfo::FarLODSqrDistanceAim : StaticInfo::FarLODSqrDistanceNormal;
  if (pItem) pItem->OnAim();
}

bool Role::MagicCheck(EMagic eMagic, bool bShowMessage) {
  if (!m_bHaveMagic) return false;
  Magic* const* ppSlot = m_pCurrentMagicDict.Find(eMagic);
  Magic* pSlot = ppSlot ? *ppSlot : nullptr;
  if (!pSlot) return false;
  const float fNow = GameManager::m_fTime;
  if (pSlot->m_fCD > fNow) {
    if (bShowMessage)
      ShowPop(Format(Translation::SkillsInCDCompleteAfterSeconds(), static_cast<int32_t>(pSlot->m_fCD - fNow)));
    return false;
  }
  if (m_pSilenceClock.IsRunning()) {
    if (bShowMessage) ShowPop(Translation::BeSilenced());
    return false;
  }
  const Magic* pDefinition = MagicDefinition(eMagic);
  if (pDefinition && pDefinition->m_bInfantryOnly && RidesAnimal()) {
    if (bShowMessage) ShowPop(Translation::CannotUseThisSpellWhileRidingAHorse());
    return false;
  }
  if (pDefinition && pDefinition->m_iMaxUnitCount > 0) {
    const auto iLive = std::count_if(pSlot->m_pMagicUnitList.begin(), pSlot->m_pMagicUnitList.end(),
                                     [](const Ref<PoolUnitBase>& pUnit) { return static_cast<bool>(pUnit); });
    if (iLive >= pDefinition->m_iMaxUnitCount) {
      if (bShowMessage) ShowPop(Translation::CantHaveMore());
      return false;
    }
  }
  return true;
}

void Role::BeforeReciveTrigger(EActionState eWanted, int32_t iParam) {
  if (eWanted != EActionState::SkillV) return;
  const EMagic eMagic = static_cast<EMagic>(iParam);
  Magic* const* ppSlot = m_pCurrentMagicDict.Find(eMagic);
  if (!ppSlot || !*ppSlot) return;
  m_pCurrentMagic = *ppSlot;
  m_pInitialMagic = MagicDefinition(eMagic);
  // The cool-down runs from the start of the cast, not from its effect.
  m_pCurrentMagic->m_fCD = GameManager::m_fTime + (m_pInitialMagic ? m_pInitialMagic->m_fCD : 0.0f);
}

bool Role::EquipItem(const std::shared_ptr<StackItem>& pStackItem, bool bKeepOthers) {
  if (!IsEquipment(pStackItem.get())) return false;
  if (!pStackItem->m_pItem) {
    Item* pItem = TakeItemForSlot(pStackItem->m_eItemType);
    if (!pItem) return false;
    pItem->Init(GameUtility::NextInstanceId(), pStackItem->m_eItemType, this, pStackItem);
  }
  if (!pStackItem->m_bEquip) return false;
  if (!bKeepOthers) {
    const EEquipType eSlot = pStackItem->m_pItemInitial->m_eEquipType;
    for (const std::shared_ptr<StackItem>& pOther : m_pBackPackDataList) {
      if (!pOther || pOther == pStackItem || !pOther->m_bEquip || !IsEquipment(pOther.get())) continue;
      if (pOther->m_pItemInitial->m_eEquipType != eSlot) continue;
      if (Item* pOtherItem = pOther->m_pItem.Get()) pOtherItem->UnEquip();
      pOther->m_bEquip = false;
    }
  }
  if (Item* pItem = pStackItem->m_pItem.Get()) pItem->Equip();
  return true;
}

bool Role::UnEquipItem(const std::shared_ptr<StackItem>& pStackItem) {
  if (!IsEquipment(pStackItem.get())) return false;
  if (Item* pItem = pStackItem->m_pItem.Get()) pItem->UnEquip();
  return true;
}

bool Role::UnloadShield(const std::shared_ptr<StackItem>& pStackItem) {
  if (!pStackItem || !pStackItem->m_bEquip || !IsEquipment(pStackItem.get())) return false;
  if (pStackItem->m_pItemInitial->m_eEquipType != EEquipType::Shield) return false;
  Item* pItem = pStackItem->m_pItem.Get();
  if (!pItem) return false;
  pItem->UnEquip();
  pStackItem->m_bEquip = false;
  m_pPreShield = pItem;
  if (IsLocalPlayer())
    if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
  return true;
}

void Role::ReceiverAnimEvent(int32_t iEvent) {
  if (iEvent == StaticInfo::MedicineEvent) {
    Item* pItem = m_pAcitveItem.Get();
    if (Medicine* pMedicine = dynamic_cast<Medicine*>(pItem))
      pMedicine->OnMedicineEvent(!m_pDesireInteractiveCharacter);
    // The effect may have changed the hand; use up whatever is still in it.
    if (Item* pHeld = m_pAcitveItem.Get()) pHeld->CollectBeThrow(1);
    m_pDesireInteractiveCharacter.Reset();
    if (IsLocalPlayer())
      if (InGamePanel* pPanel = InGamePanel::Instance()) pPanel->RefreshInfo();
    return;
  }
  if (iEvent == StaticInfo::PickUpEvent) {
    TreasureBox* pBox = dynamic_cast<TreasureBox*>(m_pDesireInteractiveItem.Get());
    if (!pBox) return;
    const bool bTaken = PickUpTreasureBox(pBox);
    m_pDesireInteractiveItem.Reset();
    if (!IsLocalPlayer()) return;
    UIManager* pUi = UIManager::Instance();
    if (!bTaken) {
      if (pUi) pUi->ShowPopMessage(Translation::PickupFailed());
      return;
    }
    if (pUi && pUi->UIBaseIsActive(EUIType::BackPackPanel))
      pUi->RefreshUIBase(EUIType::BackPackPanel);
    else if (InGamePanel* pPanel = InGamePanel::Instance())
      pPanel->RefreshInfo();
    if (pUi) pUi->RefreshUIBase(EUIType::TreasureBoxPanel);
  }
}

bool Role::PickUpTreasureBox(TreasureBox* pBox) {
  if (!pBox) return false;
  bool bTaken = true;
  if (const std::shared_ptr<StackItem> pCell = m_pClickCellStackItem) {
    m_pClickCellStackItem.reset();
    // What fits moves; the rest stays in the box.
    int32_t iMoved = 0;
    const std::shared_ptr<StackItem> pAdded =
        StackItem::MoveInto(m_pBackPackDataList, *pCell, pCell->EndureInit(), iMoved);
    bTaken = iMoved > 0;
    if (pAdded) {
      GameUtility::ShieldEquipState state;
      if (const Item* pHeld = m_pAcitveItem.Get()) state.pActiveItem = pHeld->m_pInitialData;
      if (GameUtility::CanEquipShield(pAdded->m_pItemInitial, &state, false) &&
          StackItem::IsBetterThanEquipped(m_pBackPackDataList, pAdded, IsLocalPlayer())) {
        pAdded->m_bEquip = true;
        EquipItem(pAdded, false);
      }
    }
  } else {
    StackItem::TransferAll(this, pBox->m_pStackItemList, m_pBackPackDataList);
  }
  pBox->CheckCollect();
  return bTaken;
}

void Role::InactiveImmediateThing() {
  if (m_bInactiveImmediateDone) return;
  // Zombies and rock-rune golems carry nothing worth a box; ridden mounts
  // join this test with the drivables.
  const bool bCarriesNothing =
      m_eCharacterType == ECharacterType::Zombie || m_eCharacterType == ECharacterType::GolemRockRune;
  if (!bCarriesNothing && m_bCreateForPool) {
    m_bCreateForPool = false;
  } else if (!bCarriesNothing && !m_bIsClone && !m_bIsSummon) {
    if (Match* pMatch = Match::Instance; pMatch && pMatch->m_pTreasureBoxPool)
      if (TreasureBox* pBox = pMatch->m_pTreasureBoxPool->Take(kTreasureBoxSeconds))
        pBox->Init(m_pBackPackDataList, LocalPosCache(), -1.0f);
  }
  Character::InactiveImmediateThing();
}

}  // namespace torvane
