/*
 * Runs a prop from scene start to removal: Start resolves its kind to a shared record, BeHit wears
 * the health down, and PropDestroy hands out the loot and clears the prop away. A prop without a
 * record leaves BeHit and PropDestroy at once. Start enters the prop in the match's two lists, and
 * Unregister takes it out again on either way of removal. The regrow time links runs: PropDestroy
 * stores it under RegrowKey, and Start reads the same key before the prop joins the battle.
 * AddBackPack and DropOnGround draw alike, with m_ustItemCount separate rolls from the kind's item
 * list.
 */
#include "actors/Prop.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "actors/Role.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "content/PropInitial.h"
#include "content/StackItem.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "core/Translation.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/InGamePanel.h"
#include "ui/InfoUIProp.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Prop, Unit> Prop::s_Registration{{
    {"m_fHealth", &Prop::m_fHealth},
    {"m_pPropTag", &Prop::m_pPropTag},
}};
const RegisterComponent<PropTag> PropTag::s_Registration{{
    {"m_sPropType", &PropTag::m_sPropType},
    {"m_pProp", &PropTag::m_pProp},
    {"m_fSqrRadius", &PropTag::m_fSqrRadius},
}};

namespace {
// Within this (squared distance less squared radius) loot goes to the backpack.
constexpr float kBackPackReach = 2.0f;
constexpr float kLabelLifeTime = 6.0f;
constexpr float kMeleeShakeSeconds = 0.09f;
constexpr float kMeleeShakeRoll = 1.25f;
constexpr const char* kCountedName = "{0}x{1}";
constexpr const char* kNameSeparator = "、";
constexpr const char* kObtained = "获得{0}";

void Unlist(std::vector<Prop*>& list, const Prop* pProp) { std::erase(list, pProp); }

bool HasDropList(const PropInitial* pInitial) {
  return pInitial && pInitial->m_pItemTypeList && !pInitial->m_pItemTypeList->empty();
}

// HasDropList must hold first, since the list is dereferenced and indexed without a test. The
// upper bound is exclusive: a list of 4 gives indexes 0 to 3.
EItemType DrawDrop(const PropInitial& initial) {
  const std::vector<EItemType>& list = *initial.m_pItemTypeList;
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// iBit is a position, not a mask: a mask of 6 (binary 110) has bits 1 and 2 but not 0.
bool HasBit(int32_t iMask, int32_t iBit) { return (iMask >> iBit & 1) != 0; }
}  // namespace

// Tries the enumerator names first, then a whole positive number. "7" gives kind 7, while "7a"
// stops short of the end and "0" or "-3" fail the range test, so these are reported and become
// None. A number is not compared with the known enumerators; one without a record is caught in
// Start.
EPropType Prop::ParsePropType(const std::string& sPropType) {
  if (const std::optional<EPropType> eNamed = EnumNames<EPropType>::Parse(sPropType)) return *eNamed;
  int32_t iNumber = 0;
  const char* pEnd = sPropType.data() + sPropType.size();
  const auto [pStop, error] = std::from_chars(sPropType.data(), pEnd, iNumber);
  if (!sPropType.empty() && error == std::errc() && pStop == pEnd && iNumber > 0) return static_cast<EPropType>(iNumber);
  Report(Severity::Error, "Prop", Format("unknown prop kind \"{0}\"", sPropType));
  return EPropType::None;
}

// Town 2, scene 5 and id 731 give "O2_5_731". The id comes from the prop's position, so moving a
// prop in its scene can give it a new key and lose a pending return. Without a manager, town and
// scene count as 0.
std::string Prop::RegrowKey() const {
  const GameManager* pManager = GameManager::Instance;
  const int32_t iTown = pManager ? static_cast<int32_t>(pManager->m_eTown) : 0;
  const int32_t iScene = pManager ? pManager->m_iSceneNumberName : 0;
  return Format("O{0}_{1}_{2}", iTown, iScene, m_iId);
}

void Prop::Start() {
  PropTag* pTag = m_pPropTag.Get();
  if (pTag) m_ePropType = ParsePropType(pTag->m_sPropType);
  if (const RecordPtr<PropInitial>* pFound = StaticInfo::Instance().m_pPropInitialData.Find(m_ePropType))
    m_pPropInitial = pFound->get();
  if (!m_pPropInitial) {
    // No kind of this product has a record: such a prop stays where the scene
    // put it and takes no part in the battle.
    ReportOnce(Severity::Error, "Prop",
               Format("prop kind {0} has no definition; the prop stays inert", EnumToString(m_ePropType)));
    return;
  }
  Transform* pTransform = transform();
  m_vPos = pTransform->localPosition();
  // Kept because the tag component is destroyed below while its object stays; RemoveObjects still
  // needs that object.
  if (pTag) m_pPropTagGo = pTag->gameObject();
  // Must precede the regrow check, as RegrowKey contains the id.
  m_iId = GameUtility::IdFromPosition(m_vPos);
  if (m_pPropInitial->m_iRespawnTime > 0 && !GameUtility::HasPrefTimePassed(RegrowKey())) {
    // Marked and removed before it is listed, so a prop still waiting to grow back never appears
    // in the match.
    m_bDestroyed = true;
    RemoveObjects();
    return;
  }
  if (Match* pMatch = Match::Instance) {
    pMatch->m_pAllPropList.push_back(this);
    pMatch->m_pAllPropDict[m_ePropType].push_back(this);
  }
  if (pTag) {
    // The tag's field holds a plain radius despite its name and is squared here: 1.5 becomes 2.25.
    m_fSqrRadius = pTag->m_fSqrRadius * pTag->m_fSqrRadius;
    std::vector<Collider*> pColliders;
    pTag->gameObject()->GetComponentsInChildren<Collider>(pColliders, true);
    for (Collider* pCollider : pColliders) Destroy(pCollider);
    Destroy(pTag);
  }
  m_fHealth = m_pPropInitial->m_fHealth;
  pTransform->SetParent(nullptr);
}

float Prop::ReachFrom(Role& role) const {
  return (role.LocalPosCache() - transform()->position()).sqrMagnitude() - m_fSqrRadius;
}

void Prop::BeHit(Role* pRole, float fDamage) {
  // Inert props and those already destroyed this frame take no more hits.
  if (!m_pPropInitial || m_bDestroyed) return;
  if (m_pPropInitial->m_eYieldMode == EPropYield::SpendTimeGather) return;
  const bool bPlayer = pRole && pRole->IsLocalPlayer();
  if (bPlayer) {
    m_fBeAttackedTime = GameManager::m_fTime;
    Match* pMatch = Match::Instance;
    // One label serves the prop while the reference lives; another is taken from the pool only
    // once that one is gone.
    if (!m_pInfoUIProp && pMatch && pMatch->m_pInfoUIPropPool)
      if (InfoUIProp* pLabel = pMatch->m_pInfoUIPropPool->Take(kLabelLifeTime)) {
        pLabel->m_pProp = this;
        m_pInfoUIProp = pLabel;
      }
    if (InfoUIProp* pLabel = m_pInfoUIProp.Get()) {
      pLabel->StatetInfo(EStatetInfo::None);
      pLabel->ActiveHealthBar(true);
    }
  }
  if (m_pPropInitial->m_eYieldMode == EPropYield::HitAddBackPack && pRole) {
    if (const Item* pHeld = pRole->m_pAcitveItem.Get(); pHeld && pHeld->m_pInitialData) {
      const ItemInitial& held = *pHeld->m_pInitialData;
      if (bPlayer && HasBit(held.m_iRootItemType, static_cast<int32_t>(ERootItemType::Melee)))
        if (CameraManager* pCamera = CameraManager::Instance()) {
          pCamera->m_pShakeClock.Begin(kMeleeShakeSeconds);
          pCamera->m_fShakeRotForce = Random::Range(0, 2) == 0 ? kMeleeShakeRoll : -kMeleeShakeRoll;
        }
      // Doubled before the flow text and the health loss, so an axe hit of 20 shows and takes 40.
      // Only HitAddBackPack props reach this line.
      if (HasBit(held.m_iTrunkItemType, static_cast<int32_t>(ETrunkItemType::Axe))) fDamage *= 2.0f;
    }
    // Paid before the health test, so the final hit pays as well; PropDestroy has no branch for
    // this mode and gives nothing more.
    if (HasDropList(m_pPropInitial) && ReachFrom(*pRole) < kBackPackReach) AddBackPack(pRole);
  }
  if (bPlayer)
    if (UIManager* pUi = UIManager::Instance()) pUi->ShowBeHitFlowText(fDamage);
  m_fHealth -= fDamage;
  if (m_fHealth > 0.0f) return;
  if (m_pPropInitial->m_iExp != 0 && pRole) pRole->LevelUp(m_pPropInitial->m_iExp);
  PropDestroy(pRole);
}

void Prop::PropDestroy(Role* pRole) {
  if (!m_pPropInitial || m_bDestroyed) return;
  // Set before any loot is given, so a nested or later call returns at the test above and pays
  // nothing twice.
  m_bDestroyed = true;
  if (HasDropList(m_pPropInitial)) {
    switch (m_pPropInitial->m_eYieldMode) {
      case EPropYield::SpendTimeGather:
        AddBackPack(pRole);
        break;
      case EPropYield::DestroyDrop:
        DropOnGround();
        break;
      case EPropYield::DestroyAddBackPackOrDrop:
        if (pRole && ReachFrom(*pRole) < kBackPackReach)
          AddBackPack(pRole);
        else
          DropOnGround();
        break;
      default:
        break;
    }
  }
  Unregister();
  if (InfoUIProp* pLabel = m_pInfoUIProp.Get()) pLabel->Collect();
  m_pInfoUIProp.Reset();
  if (m_pPropInitial->m_iRespawnTime > 0) GameUtility::SetPrefTimeFromNow(RegrowKey(), m_pPropInitial->m_iRespawnTime);
  RemoveObjects();
}

// Looks the prop up under m_ePropType, so the kind must not change once Start has listed it. A
// second call, as from OnDestroy after PropDestroy, finds nothing to erase.
void Prop::Unregister() {
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  Unlist(pMatch->m_pAllPropList, this);
  if (auto found = pMatch->m_pAllPropDict.find(m_ePropType); found != pMatch->m_pAllPropDict.end())
    Unlist(found->second, this);
}

void Prop::OnDestroy() { Unregister(); }

void Prop::RemoveObjects() {
  if (m_pPropInitial && m_pPropInitial->m_bKeepObject) {
    Destroy(this);
    return;
  }
  Destroy(gameObject());
  if (GameObject* pTagGo = m_pPropTagGo.Get()) Destroy(pTagGo);
}

void Prop::AddBackPack(Role* pRole) {
  if (!pRole || !HasDropList(m_pPropInitial)) return;
  const bool bPlayer = pRole->IsLocalPlayer();
  bool bFull = false;
  std::string sNames;
  for (uint16_t i = 0; i < m_pPropInitial->m_ustItemCount; ++i) {
    const EItemType eType = DrawDrop(*m_pPropInitial);
    if (eType == EItemType::None) continue;
    const ItemInitial* pItem = GameUtility::TryGetItemInitial(eType);
    const int32_t iCount = pItem ? pItem->m_ustPickUpCount : 0;
    const std::shared_ptr<StackItem> pSlot =
        StackItem::AddToBackPack(pRole->m_pBackPackDataList, eType, iCount, pItem ? pItem->m_iEndure : 0);
    // A roll that is not placed does not end the loop; the next one is still tried. The flag makes
    // a single message out of several failures.
    if (!pSlot) {
      if (bPlayer) bFull = true;
      continue;
    }
    if (bPlayer) {
      const std::string sName = GameUtility::ItemName(eType).value_or(EnumToString(eType));
      sNames += iCount == 1 ? sName : Format(kCountedName, sName, iCount);
      sNames += kNameSeparator;
    }
    pRole->AutoEquip(pSlot);
  }
  UIManager* pUi = UIManager::Instance();
  if (pUi && !sNames.empty()) pUi->ShowPopMessage(Format(kObtained, sNames));
  if (pUi && bFull) pUi->ShowPopMessage(Translation::BackpackIsFullPickupFailed());
  if (!bPlayer) return;
  if (pUi && pUi->UIBaseIsActive(EUIType::BackPackPanel))
    pUi->RefreshUIBase(EUIType::BackPackPanel);
  else if (InGamePanel* pPanel = InGamePanel::Instance())
    pPanel->RefreshInfo();
}

void Prop::DropOnGround() {
  if (!HasDropList(m_pPropInitial)) return;
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  const Quaternion qRotation = transform()->localRotation();
  for (uint16_t i = 0; i < m_pPropInitial->m_ustItemCount; ++i) {
    const EItemType eType = DrawDrop(*m_pPropInitial);
    if (eType == EItemType::None) continue;
    Vector3 vPosition = m_vPos;
    // The first roll lands exactly on the stored position, later ones within a unit circle around
    // it, with the disc's y used as z to stay level. A None roll still uses up its index.
    if (i > 0) {
      const Vector2 vDisc = Random::insideUnitCircle();
      vPosition.x += vDisc.x;
      vPosition.z += vDisc.y;
    }
    const auto found = pMatch->m_pItemTypePoolDict.find(eType);
    if (found == pMatch->m_pItemTypePoolDict.end() || !found->second) continue;
    Item* pItem = found->second->Take(StaticInfo::ItemDestoryTime);
    if (!pItem) continue;
    pItem->transform()->SetPositionAndRotation(vPosition + pItem->m_vGeneratorPosOffset, qRotation);
    pItem->Init(GameUtility::NextInstanceId(), eType, nullptr, nullptr);
    pItem->SetToInactive();
    // Written after SetToInactive, so a time which that call may store does not replace it. The
    // span matches the one given to the pool.
    pItem->m_fDestoryTime = GameManager::m_fTime + StaticInfo::ItemDestoryTime;
    pItem->Enabled(true);
  }
}

}  // namespace torvane
