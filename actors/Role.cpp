/*
 * Takes a fighter through its life: Awake prepares the label, AI tick and clocks, Init equips it,
 * and death and pooling undo this. Init fills the backpack from a given list, a saved record or
 * the kind's default lists; m_iDesireSlotIndex notes the slot to draw, and SwitchItem is called
 * once the data is reset. A mount carried as an item is only noted until LoadPendingDrive makes
 * it. On death InactiveImmediateThing can leave a treasure box and SetToInactive can time a
 * revival through the match. OnPush clears references and list entries before the object is
 * reused.
 */
#include "actors/Role.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "actors/CharacterPersist.h"
#include "content/ArmyInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/Medicine.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/AssetPathTool.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/PlayerProfile.h"
#include "core/ResourceCache.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "match/MatchSettleData.h"
#include "platform/Animator.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/PuppetMaster.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "platform/ui/RectTransform.h"
#include "ui/InGamePanel.h"
#include "ui/InfoUICharacter.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Role, Character> Role::s_Registration{{
    {"m_eSimpleLoadItem", &Role::m_eSimpleLoadItem, ParseEnumName<EItemType>},
    {"m_bDontDestorySimpleLoadItem", &Role::m_bDontDestorySimpleLoadItem},
    {"m_bSimpleLoadItem", &Role::m_bSimpleLoadItem},
    {"m_bSimpleEquipItem", &Role::m_bSimpleEquipItem},
    {"m_bSimpleBackPackItem", &Role::m_bSimpleBackPackItem},
    {"m_pArrowModel", &Role::m_pArrowModel},
    {"m_pRightHand", &Role::m_pRightHand},
    {"m_pLeftHand", &Role::m_pLeftHand},
    {"m_pBackPack0", &Role::m_pBackPack0},
    {"m_pRightLegSlot0", &Role::m_pRightLegSlot0},
    {"m_pRightLegSlot1", &Role::m_pRightLegSlot1},
    {"m_pLeftLegSlot0", &Role::m_pLeftLegSlot0},
    {"m_pHiddenSlot", &Role::m_pHiddenSlot},
}};

Role::Role() = default;
Role::~Role() = default;

namespace {

// A fallen role's box stays this long unless it is emptied first.
constexpr float kTreasureBoxSeconds = 8.0f;
// Falling again this soon after the last revival makes the next wait longer.
constexpr float kReviveWindowSeconds = 10.0f;
// In the kill-all mode the fallen player is back this much later.
constexpr float kKillAllTakeOverSeconds = 4.0f;
constexpr std::string_view kInfoUICharacterPath = "UI/InfoUICharacter";
// A skill's cool-down message stays up this long.
constexpr float kCoolDownMessageSeconds = 1.0f;

// Throwing weapons drawn as the primary come as a bundle.
int32_t PrimaryCount(EItemType eType, const ItemInitial* pInitial) {
  // These fixed counts win over the record's pick-up count. Another kind without a record comes
  // out as 0.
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
  // Slots are emptied before the list is cut, so live items of the removed ones are released too.
  // Going from 10 slots to 6 empties all ten, drops the last four and renumbers 0 to 5. The
  // StackItem objects that stay are reused, so a pointer held elsewhere sees its slot emptied.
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
  const Animator* pAnimator = m_pAnimator.Get();
  m_pDefaultAOT = pAnimator && pAnimator->hasController() && pAnimator->runtimeAnimatorController()->AsOverride()
                      ? pAnimator->runtimeAnimatorController()
                      : nullptr;
  if (const Transform* pHead = m_pHead.Get()) {
    const Transform* pOwn = m_pTransform ? m_pTransform : transform();
    m_fFocusOffset = pHead->position().y - pOwn->localPosition().y;
  }
  m_fInfoUIHeight = m_fFocusOffset + 0.9f;
  // Stronger AI thinks more often: every 2 frames at the top level, every 40 at the bottom.
  m_fAILevel = PlayerProfile::Instance().NewAILevel();
  const float fWeakness = 1.0f - m_fAILevel;
  // The cast cuts the fraction, and the constants put the ends on whole numbers: level 1 gives
  // 2.0001, so 2; level 0.5 gives 21.00005, so 21; level 0 gives 40. A level above 1 makes the
  // weakness negative and is held at 2; one below 0 is held at 40.
  m_iAITick = fWeakness < 0.0f ? 2 : static_cast<int32_t>(std::min(fWeakness, 1.0f) * 37.9999f + 2.0001f);
  // A random phase within the interval, so roles with equal ticks need not share the same frame.
  m_iAITickOffset = Random::Range(0, m_iAITick);
  if (InGamePanel* pPanel = InGamePanel::Instance(); pPanel && !IsDrivable()) MakeInfoUI(*pPanel);
  Match* pMatch = Match::Instance;
  // Without a match both clocks are not made here, so code that uses them has to test first, as
  // SetToInactive does.
  if (!pMatch) return;
  using ReviveClock = decltype(m_pReviveActionClock)::element_type;
  using ReloadSlotClock = decltype(m_pReloadSlotActionClock)::element_type;
  // The revive clock calls the match, not this role; SetToInactive passes it the id, kind, team
  // and place to revive with.
  m_pReviveActionClock = std::make_unique<ReviveClock>(ReviveClock::Action{pMatch, &Match::Revive});
  m_pReloadSlotActionClock = std::make_unique<ReloadSlotClock>(ReloadSlotClock::Action{this, &Role::ReloadSlot});
}

void Role::MakeInfoUI(InGamePanel& panel) {
  const TemplateHandle pTemplate = ResourceCache::Load<Template>(kInfoUICharacterPath);
  if (!pTemplate) {
    ReportOnce(Severity::Error, "Role", Format("The head label template \"{0}\" is missing", kInfoUICharacterPath));
    return;
  }
  GameObject* pLabel = Instantiate(*pTemplate, panel.m_pCharacterHeadUIRoot.Get());
  InfoUICharacter* pInfo = pLabel ? pLabel->GetComponent<InfoUICharacter>() : nullptr;
  if (!pInfo) {
    // The object was made even though the component is missing, so it is destroyed here rather
    // than left under the panel.
    if (pLabel) Destroy(pLabel);
    ReportOnce(Severity::Error, "Role", Format("The head label template \"{0}\" has no label", kInfoUICharacterPath));
    return;
  }
  m_pInfoUICharacter = pInfo;
  m_pInfoUIRect = pLabel->GetComponent<RectTransform>();
  m_pInfoUIGo = pLabel;
  m_bActiveInfoUIGO = pLabel->activeSelf();
  pInfo->Init(this);
  // SetMatchSettleData copies the label's name into the score record, so the name has to be there
  // before Init runs.
  pInfo->SetRandomName();
  SetActiveInfoUIGO(false);
}

void Role::Start() {
  Character::Start();
  if (FullBodyBipedIK* pFullBody = m_pFullBodyBipedIK.Get()) pFullBody->solver.leftHandEffector.positionWeight = 0.0f;
  const PuppetMaster* pRagdoll = m_pPuppetMaster.Get();
  // The argument includes inactive children, so a behaviour that is switched off still gets its
  // listeners. Without one, the balance events are not connected.
  BehaviourPuppet* pPuppet = pRagdoll ? pRagdoll->gameObject()->GetComponentInChildren<BehaviourPuppet>(true) : nullptr;
  if (!pPuppet) return;
  pPuppet->SetGetUpAnimations(StaticInfo::GetUpProneHash, StaticInfo::GetUpSupineHash);
  // Keyed by the role: a listener added again replaces the earlier one.
  pPuppet->onLoseBalance.RemoveListener(this);
  pPuppet->onLoseBalance.AddListener(this, [this] { OnLoseBalance(); });
  pPuppet->onRegainBalance.RemoveListener(this);
  pPuppet->onRegainBalance.AddListener(this, [this] { OnRegainBalance(); });
}

// Drops the cached targets so that none outlives the search that found it. m_pRangeAdvantagePoint
// and m_pLeaderCharacter are not covered; OnPush resets those.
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

// Serves new and reused roles alike. The base goes first, as the kind's definition and the team
// are read after it, and the backpack has to be filled before SwitchItem can draw from it. A given
// list wins over the record, and the default lists apply when neither supplies one.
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
    // From this call on only the copies count: slots that pGiven shares with this backpack are
    // emptied by it.
    RebuildBackPack(m_pBackPackDataList, contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
      StackItem& slot = *m_pBackPackDataList[i];
      slot.m_iCount = contents[i].iCount;
      slot.m_iEndure = contents[i].iEndure;
      slot.m_bEquip = contents[i].bEquip;
      slot.ItemType(contents[i].eType);
    }
    LoadAllBackPackItem();
    // Called here because LoadAllBackPackItem only notes the mount; LoadAllDefaultItem ends with
    // the same call itself.
    LoadPendingDrive();
    m_bCreateByPersist = false;
  } else {
    m_bCreateByPersist = false;
    // A missing definition or a negative count gives an empty backpack, and LoadAllDefaultItem
    // then returns at once.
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
  m_qSpawnRotation = qRotation;
  InGamePanel* pPanel = InGamePanel::Instance();
  if (IsLocalPlayer()) {
    PlayerProfile::Instance().m_ePlayerCharacterType = eCharacterType;
    if (pMatch) pMatch->SetSelectedRole(this);
    m_fCameraSqrDistance = 0.0f;
    if (pPanel) pPanel->RefreshInfo();
    SwitchCMV(true);
    if (m_bHaveMagic && pPanel) pPanel->RefreshMagicSprite(this);
  }
  ElectionLeader();
  SetMatchSettleData();
  ResetCurrentData(pCharacterPersist.get());
  SwitchItem();
  // Has to follow SwitchItem, which settles the held item; LoadAllDefaultItem leaves the primary's
  // magazine to this line.
  if (Item* pHeld = m_pAcitveItem.Get()) RefillMagazine(pHeld);
  if (IsLocalPlayer() && pPanel) pPanel->RefreshInfoHealth();
  SetCommand(ECommand::FollowMe, true);
}

// Adds the record's saved points to what the base call leaves. With a record the current health is
// the saved value, so health points raise m_fAdditionalHealth but not the health set here; without
// one the role starts at MaxHealth().
void Role::ResetCurrentData(const CharacterPersist* pCharacterPersist) {
  Character::ResetCurrentData(pCharacterPersist);
  CharacterData& current = *m_pCurrentData;
  float fHealth = 0.0f;
  if (const CharacterPersist* pRecord = pCharacterPersist) {
    // The saved points are bytes; so are the sums.
    current.m_iIntellect = static_cast<uint8_t>(current.m_iIntellect + pRecord->ItSP);
    // The cast keeps the low byte, so 250 and 10 points give 4, not 260.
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
  // Applies to roles on the player's side other than the player. It comes after the health is
  // chosen, so a restored and a fresh teammate both get the extra 100.
  if (!IsLocalPlayer() && StaticInfo::PlayerHPAdjustment > 5.5f && pMatch && m_eTeam == pMatch->m_ePlayerTeam)
    fHealth += 100.0f;
  current.m_fHealth = fHealth;
  current.m_iBackPackCount = m_pInitialData ? m_pInitialData->m_iBackPackCount : 0;
}

// Clears what would carry over into the next use: press flags, the crouch, the charge, chosen
// targets and the left hand's grip.
void Role::OnPush() {
  Character::OnPush();
  m_bPressA = false;
  m_bPressB = false;
  m_bPressD = false;
  m_bPressE = false;
  SetCrouch(false);
  m_pRangeAdvantagePoint.Reset();
  m_pLeaderCharacter.Reset();
  m_eChargeState = EChargeState::End;
  m_pDesireInteractiveCharacter.Reset();
  m_pDesireInteractiveItem.Reset();
  m_pClickCellStackItem.reset();
  if (FullBodyBipedIK* pFullBody = m_pFullBodyBipedIK.Get()) {
    pFullBody->solver.leftHandEffector.positionWeight = 0.0f;
    pFullBody->solver.leftHandEffector.target.Reset();
  }
  if (GameObject* pArrow = m_pArrowModel.Get()) pArrow->SetActive(false);
  // A reused role must not write into the last one's save record.
  m_pCharacterPersist.reset();
  UnLoadAllItem();
  // Nor be hidden from a side it may not belong to next time.
  if (Match* pMatch = Match::Instance) {
    // All team lists are walked, not just the current team's. The role may already have left its
    // list in InactiveImmediateThing; erasing an absent entry does nothing.
    for (auto& [eTeam, pList] : pMatch->m_pAllCharacterDict) std::erase(pList, this);
    for (auto& [eTeam, pSet] : pMatch->m_pInvisibleCharacterDict) pSet.Remove(this);
  }
}

// Sends the live items away but does not rewrite the slots here; RebuildBackPack empties those on
// the next Init. The held item and shield references are dropped too, as they may point to items
// just sent away.
void Role::UnLoadAllItem() {
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList)
    if (pSlot)
      if (Item* pItem = pSlot->m_pItem.Get()) pItem->CollectBeThrow(-1);
  m_pAcitveItem.Reset();
  m_pPreShield.Reset();
}

// Makes the mount in the role's own place and team under a new instance id. If no usable drivable
// comes back the role does not enter it; without a match nothing is made.
void Role::LoadDrive(ECharacterType eCharacterType) {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  Character* pMount = pMatch->CreateCharacter(GameUtility::NextInstanceId(), eCharacterType, m_eTeam, LocalPosCache(),
                                              LocalQuaternionCache(), false, false, nullptr, nullptr, false, false);
  // Entered as it is made: the rider is in the seat from the first frame.
  if (IDrivable* pDrivable = dynamic_cast<IDrivable*>(pMount); pDrivable && pDrivable->IsUsable())
    pDrivable->DriverEnter(this, true);
}

// Creates the record once per id, so a role revived under the same id keeps its earlier scores.
// Mounts and vehicles get none. The team colour is set on each call, before that test.
void Role::SetMatchSettleData() {
  InfoUICharacter* pInfo = m_pInfoUICharacter.Get();
  if (pInfo) pInfo->SetTeamColor(m_eTeam);
  GameManager* pGameManager = GameManager::Instance;
  if (!pGameManager || IsDrivable() || pGameManager->m_pMatchSettleDataDict.contains(m_iId)) return;
  MatchSettleData& record = pGameManager->m_pMatchSettleDataDict[m_iId];
  record.m_iId = m_iId;
  record.m_eTeam = m_eTeam;
  record.m_sName = pInfo ? pInfo->m_sName : std::string();
}

void Role::ResetScript(bool bEnable) {
  Character::ResetScript(bEnable);
  if (!m_bAnimal) SetEnabledAimIK(bEnable);
}

void Role::SetVisible(bool bVisible) {
  Character::SetVisible(bVisible);
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList)
    if (pSlot)
      if (Item* pItem = pSlot->m_pItem.Get()) pItem->Optimize(bVisible);
}

// Times the return and leaves the rest to the base. In KillAll the player takes over another
// fighter; in Flag the role itself comes back if m_bRevive is set; in other modes no revival is
// started here.
void Role::SetToInactive() {
  Match* pMatch = Match::Instance;
  GameManager* pGameManager = GameManager::Instance;
  const EMatchCondition eMode = pGameManager ? pGameManager->m_eMatchConditionFinish : EMatchCondition::None;
  const float fNow = GameManager::m_fTime;
  if (IsLocalPlayer()) {
    if (pGameManager)
      if (const auto found = pGameManager->m_pMatchSettleDataDict.find(m_iId);
          found != pGameManager->m_pMatchSettleDataDict.end())
        found->second.m_iKillStreak = 0;
  }
  // Dying again soon after coming back makes the next wait longer.
  const bool bSoonAgain = fNow - m_fReviveTime < kReviveWindowSeconds;
  float fDelay = 0.0f;
  if (IsLocalPlayer()) {
    fDelay = bSoonAgain ? 14.0f : 10.0f;
  } else {
    fDelay = bSoonAgain ? 40.0f : 25.0f;
    // Holds the expected return, not the death. A fall at 100 with a wait of 25 stores 125; if
    // this role falls again at 130, the difference of 5 is under 10 and the wait becomes 40.
    m_fReviveTime = fNow + fDelay;
  }
  if (eMode == EMatchCondition::KillAll && IsLocalPlayer() && pMatch) {
    // The player takes over a living fighter of team A, who leaves the field.
    Character* pTakeOver = nullptr;
    if (const auto found = pMatch->m_pAllCharacterDict.find(ETeam::TeamA); found != pMatch->m_pAllCharacterDict.end())
      for (Character* pCharacter : found->second)
        if (pCharacter && pCharacter != this && !pCharacter->IsDie()) {
          pTakeOver = pCharacter;
          break;
        }
    if (pTakeOver) {
      // Begun before Collect, because the kind is read from the fighter taken over. The player
      // keeps its own id and team and comes back as that kind.
      if (m_pReviveActionClock)
        m_pReviveActionClock->Begin(kKillAllTakeOverSeconds, 1, m_iId, pTakeOver->m_eCharacterType, m_eTeam,
                                    StaticInfo::InvalidPos, m_qSpawnRotation, nullptr);
      // Collecting takes it out of the team list walked above.
      pTakeOver->Collect();
    } else {
      pMatch->RoundEnd(ETeam::None);
    }
  } else if (eMode == EMatchCondition::Flag && m_bRevive && m_pReviveActionClock) {
    // The match picks the spawn place.
    m_pReviveActionClock->Begin(fDelay, 1, m_iId, m_eCharacterType, m_eTeam, StaticInfo::InvalidPos, m_qSpawnRotation,
                                nullptr);
  }
  Character::SetToInactive();
}

// iSlot is the next slot to fill and is passed on by reference, so a list that yields nothing
// leaves no gap: without a primary, the next item lands in slot 0. bFirstChosen travels along with
// it and lets only the first choice set m_iDesireSlotIndex.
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
    MakeSlotItem(pSlot);
    // A primary that is worn rather than held is not chosen for drawing, which leaves the choice
    // to the lists below.
    if (!pSlot->m_bEquip) {
      bFirstChosen = true;
      m_iDesireSlotIndex = 0;
    }
    iSlot = 1;
    if (pItemInitial && pItemInitial->m_eConsumeItemType != EItemType::None)
      m_pDefaultAmmoOwnerList.push_back(ePrimary);
  }

  Item* pSecondary = LoadDefaultListItem(pInitial->m_pItemYList, iSlot, bFirstChosen, true, -1);
  const int32_t iMeleeSlot = iSlot;
  LoadDefaultListItem(pInitial->m_pItemXList, iSlot, bFirstChosen, false, -1);
  // The moved cursor tells that a melee item was placed. The returned Item would not do, as it is
  // null for a slot past the hand slots.
  const ItemInitial* pMelee =
      iSlot > iMeleeSlot ? m_pBackPackDataList[static_cast<size_t>(iMeleeSlot)]->m_pItemInitial : nullptr;
  // The 4 replaces the record's pick-up count; -1 in the other calls keeps it.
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
    // A total of 100 with a limit of 30 gives three stacks of 30 and one of 10.
    std::vector<int32_t> pStackCounts(static_cast<size_t>(iTotal / iLimit), iLimit);
    if (iTotal % iLimit != 0) pStackCounts.push_back(iTotal % iLimit);
    for (int32_t iCount : pStackCounts) {
      const std::shared_ptr<StackItem> pLanded = StackItem::AddToBackPack(m_pBackPackDataList, eAmmo, iCount, 0);
      // Once the cursor passes the hand slots, rounds still go into the backpack but get no live
      // item. Null means the stack was not placed, and the loop goes on with the next.
      if (!pLanded || iSlot >= StaticInfo::SlotCount) continue;
      if (!pLanded->m_pItem) MakeSlotItem(pLanded);
      ++iSlot;
    }
  }
  // The pistol starts loaded; the primary is filled when it is drawn.
  if (pSecondary) RefillMagazine(pSecondary);
  LoadPendingDrive();
}

// The note is cleared after use, so a later load does not make the same mount again.
void Role::LoadPendingDrive() {
  if (m_eDriveCharacterTypeTemp == ECharacterType::None) return;
  LoadDrive(m_eDriveCharacterTypeTemp);
  m_eDriveCharacterTypeTemp = ECharacterType::None;
}

// Draws one item from the list into the slot at iSlot and moves the cursor on. An empty list, a
// drawn None or a full backpack returns null with the cursor and the flag untouched. A null result
// can also mean a filled slot beyond the hand slots, which gets no live item.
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
  Item* pItem = iSlot < StaticInfo::SlotCount ? MakeSlotItem(pSlot) : nullptr;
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

// Works in two passes: the hand slots get live items and decide what to draw, then the whole
// backpack is checked for things to wear. The order matters, because the second pass takes shields
// off when the chosen weapon is two-handed.
void Role::LoadAllBackPackItem() {
  if (!m_pInitialData || m_pInitialData->m_iBackPackCount == 0) return;
  // Hand slots get their live items; the slot to draw is the first weapon
  // not worn, else the last slot not worn among them.
  int32_t iFirstWeapon = -1;
  int32_t iLastNotWorn = -1;
  Item* pSecondary = nullptr;
  const size_t iHandSlots = std::min<size_t>(m_pBackPackDataList.size(), StaticInfo::SlotCount);
  for (size_t i = 0; i < iHandSlots; ++i) {
    const std::shared_ptr<StackItem>& pSlot = m_pBackPackDataList[i];
    if (pSlot->m_eItemType == EItemType::None) continue;
    // An item already made for the slot is kept; making another would leave the first without a
    // slot.
    Item* pItem = pSlot->m_pItem ? pSlot->m_pItem.Get() : MakeSlotItem(pSlot);
    if (!pSecondary && pItem && GameUtility::HasRootItemType(pItem->m_iRootItemType, ERootItemType::Secondary))
      pSecondary = pItem;
    if (pSlot->m_bEquip || !pSlot->m_pItemInitial) continue;
    const int32_t iRoot = pSlot->m_pItemInitial->m_iRootItemType;
    if (iFirstWeapon < 0 && (GameUtility::HasRootItemType(iRoot, ERootItemType::Primary) ||
                             GameUtility::HasRootItemType(iRoot, ERootItemType::Melee)))
      iFirstWeapon = static_cast<int32_t>(i);
    iLastNotWorn = static_cast<int32_t>(i);
  }
  // With a potion in 0, a primary in 1 and a melee weapon in 2, slot 1 wins; with only other
  // unworn items in 0 and 2, slot 2 does. If neither was found the index keeps its old value,
  // which is why it is range-checked below.
  if (iFirstWeapon >= 0)
    m_iDesireSlotIndex = iFirstWeapon;
  else if (iLastNotWorn >= 0)
    m_iDesireSlotIndex = iLastNotWorn;

  // Looked up before the loop, so a shield marked as worn in a late slot keeps an earlier unmarked
  // one from being marked too.
  bool bShieldWorn = std::any_of(m_pBackPackDataList.begin(), m_pBackPackDataList.end(), [](const auto& pSlot) {
    return pSlot->m_bEquip && IsEquipmentSlot(pSlot.get()) && pSlot->m_pItemInitial->m_eEquipType == EEquipType::Shield;
  });
  const StackItem* pToDraw = m_iDesireSlotIndex >= 0 && static_cast<size_t>(m_iDesireSlotIndex) < iHandSlots
                                 ? m_pBackPackDataList[static_cast<size_t>(m_iDesireSlotIndex)].get()
                                 : nullptr;
  // A shield cannot be worn beside the two-handed weapon about to be drawn.
  const bool bDrawsTwoHanded = pToDraw && GameUtility::NeedsShieldsUnloaded(pToDraw->m_pItemInitial);
  const GameUtility::ShieldEquipState state = ShieldState();
  for (const std::shared_ptr<StackItem>& pSlot : m_pBackPackDataList) {
    if (pSlot->m_eItemType == EItemType::None) continue;
    const ItemInitial* pItemInitial = pSlot->m_pItemInitial;
    // The first mount in slot order wins, and one that is already noted is not replaced.
    if (pItemInitial && pItemInitial->m_eDriveCharacterType != ECharacterType::None &&
        m_eDriveCharacterTypeTemp == ECharacterType::None)
      m_eDriveCharacterTypeTemp = pItemInitial->m_eDriveCharacterType;
    if (!GameUtility::CanEquipShield(pItemInitial, &state, false)) {
      pSlot->m_bEquip = false;
      continue;
    }
    // If no shield was marked, the first one that may be worn is; the flag then keeps a second
    // from being marked.
    if (!bShieldWorn && pItemInitial && pItemInitial->m_eEquipType == EEquipType::Shield) {
      pSlot->m_bEquip = true;
      bShieldWorn = true;
    }
    EquipItem(pSlot, false);
    // Comes after EquipItem, so that the shield is off when the loop moves on.
    if (bDrawsTwoHanded) UnloadShield(pSlot);
  }
  if (pSecondary) RefillMagazine(pSecondary);
}

// The first test that fails decides the result and the message. bShowMessage changes only what the
// player sees, not the answer. A missing slot and a loss of control fail without a message.
bool Role::MagicCheck(EMagic eMagic, bool bShowMessage) {
  if (!m_bHaveMagic) return false;
  torvane::Magic* const* ppSlot = m_pCurrentMagicDict.Find(eMagic);
  torvane::Magic* pSlot = ppSlot ? *ppSlot : nullptr;
  if (!pSlot) return false;
  const float fNow = GameManager::m_fTime;
  // m_fCD is the game time at which the skill is ready, not a duration. At 10.0 with m_fCD at 12.7
  // the message shows 2, as the cast cuts the fraction.
  if (pSlot->m_fCD > fNow) {
    // Forced, so that each press shows the seconds left now.
    if (bShowMessage)
      if (UIManager* pUi = UIManager::Instance())
        pUi->ShowPopMessage(Format(Translation::SkillsInCDCompleteAfterSeconds(),
                                   static_cast<int32_t>(pSlot->m_fCD - fNow)),
                            kCoolDownMessageSeconds, true);
    return false;
  }
  if (LoseControl()) return false;
  if (m_pSilenceClock.IsRunning()) {
    if (bShowMessage) ShowPop(Translation::BeSilenced());
    return false;
  }
  const torvane::Magic* pDefinition = MagicDefinition(eMagic);
  if (pDefinition && pDefinition->m_bInfantryOnly && RidesAnimal()) {
    if (bShowMessage) ShowPop(Translation::CannotUseThisSpellWhileRidingAHorse());
    return false;
  }
  // A limit of 0 means no limit. The list can hold references whose unit is gone, so live ones are
  // counted instead of taking its size.
  if (pDefinition && pDefinition->m_iMaxUnitCount > 0) {
    const auto iLive = std::count_if(pSlot->m_pMagicUnitList.begin(), pSlot->m_pMagicUnitList.end(),
                                     [](const Ref<PoolUnitBase>& pUnit) { return static_cast<bool>(pUnit); });
    if (iLive >= pDefinition->m_iMaxUnitCount) {
      if (bShowMessage) ShowPop(Translation::CantHaveMore());
      return false;
    }
  }
  // A charged attack holding its animation leaves no room for a cast.
  return PressAAnimator() != 0;
}

// Does at once what must not wait for the collection: the role leaves its mount and team list, and
// its loot goes into a box. The done flag is tested here but not set in this method.
void Role::InactiveImmediateThing() {
  if (m_bInactiveImmediateDone) return;
  if (IDrivable* pDrivable = m_pDrivable.Get()) pDrivable->DriverExit(this);
  Match* pMatch = Match::Instance;
  if (pMatch)
    if (const auto found = pMatch->m_pAllCharacterDict.find(m_eTeam); found != pMatch->m_pAllCharacterDict.end())
      std::erase(found->second, this);
  // Zombies, mounts and vehicles and rock-rune golems carry nothing worth a box.
  const bool bCarriesLoot = m_eCharacterType != ECharacterType::Zombie && !IsDrivable() &&
                            m_eCharacterType != ECharacterType::GolemRockRune;
  if (!bCarriesLoot) {
  } else if (m_bCreateForPool) {
    // With this flag set no box is left. It is used up here, so the next death can leave one.
    m_bCreateForPool = false;
  } else if (!m_bIsClone && !m_bIsSummon && pMatch && pMatch->m_pTreasureBoxPool) {
    // The box is given the backpack while its items are still there; OnPush later sends the live
    // ones away.
    if (TreasureBox* pBox = pMatch->m_pTreasureBoxPool->Take(kTreasureBoxSeconds))
      pBox->Init(m_pBackPackDataList, LocalPosCache(), -1.0f);
  }
  Character::InactiveImmediateThing();
}

// Makes the item named by m_eSimpleLoadItem and hangs it on the role without touching the backpack
// slots. The flags are tested in the order load, equip, backpack, so the first one set wins; with
// none set the item is not parented. Null comes back when the path table, the template or the item
// component is missing.
Item* Role::SimpleLoadOrEquipOrBackPackItem(bool bApply) {
  const AssetPathTool* pPaths = AssetPathTool::Instance();
  if (!pPaths) {
    Report(Severity::Error, "Role", "No asset paths to find the shown item by");
    return nullptr;
  }
  const std::string sPath = pPaths->GetItemTypePath(m_eSimpleLoadItem);
  const TemplateHandle pTemplate = ResourceCache::Load<Template>(sPath);
  if (!pTemplate) {
    Report(Severity::Error, "Role", Format("No item template at \"{0}\"", sPath));
    return nullptr;
  }
  GameObject* pObject = Instantiate(*pTemplate);
  Item* pItem = pObject ? pObject->GetComponent<Item>() : nullptr;
  if (!pItem) {
    if (pObject) Destroy(pObject);
    Report(Severity::Error, "Role", Format("The template at \"{0}\" is no item", sPath));
    return nullptr;
  }
  const ItemInitial* pInitial = GameUtility::TryGetItemInitial(m_eSimpleLoadItem);
  Transform* pItemTransform = pItem->transform();
  Animator* pAnimator = m_pAnimator.Get();
  const auto applySet = [&] {
    if (bApply && pAnimator && pItem->m_pAnimatorOverrideController)
      pAnimator->SetRuntimeAnimatorController(pItem->m_pAnimatorOverrideController);
  };
  if (m_bSimpleLoadItem) {
    Transform* pHand = pItem->m_bLeft ? m_pLeftHand.Get() : m_pRightHand.Get();
    // Has to come before the new item is parented, while child 0 is still the earlier one.
    if (pHand && !m_bDontDestorySimpleLoadItem && pHand->childCount() > 0) Destroy(pHand->GetChild(0)->gameObject());
    if (pHand) pItemTransform->SetParent(pHand, false);
  } else if (m_bSimpleEquipItem) {
    const EEquipType eSlot = pInitial ? pInitial->m_eEquipType : EEquipType::None;
    Transform* pHang = nullptr;
    if (eSlot == EEquipType::Bag)
      pHang = m_pBackPack0.Get();
    else if (eSlot == EEquipType::Shield)
      pHang = m_pLeftHand.Get();
    else if (eSlot == EEquipType::Head)
      pHang = m_pHeadAim.Get();
    // Without a place to hang it the error is reported, but the item still gets its offsets and is
    // returned.
    if (pHang)
      pItemTransform->SetParent(pHang, false);
    else
      Report(Severity::Error, "Role", "EquipHangPos 没有设置");
  } else {
    if (m_bSimpleBackPackItem)
      if (Transform* pBack = m_pBackPack0.Get()) {
        pItemTransform->SetParent(pBack, false);
        pItemTransform->SetLocalPositionAndRotation(Vector3{0.0f, 0.0f, 0.0f}, Quaternion::identity());
      }
    // Returns here so that the item's own offsets below do not apply: on the back it stays at zero
    // offset.
    applySet();
    return pItem;
  }
  pItemTransform->SetLocalPositionAndRotation(pItem->m_vPosOffset, Quaternion::Euler(pItem->m_vRotOffset));
  applySet();
  return pItem;
}

}  // namespace torvane
