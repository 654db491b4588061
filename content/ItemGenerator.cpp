#include "content/ItemGenerator.h"

#include <limits>

#include "content/Item.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumNames.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace torvane {

namespace {
// Generated items lie until picked up or taken back by their generator.
constexpr float kItemLifetime = std::numeric_limits<float>::max();
// Beyond these squared distances a lifetime-over generator takes its items
// back (30 m) and the items hide their models (50 m).
constexpr float kCollectSqrDistance = 900.0f;
constexpr float kVisableSqrDistance = 2500.0f;

// Guns are their own item class, which comes with the weapons; until it
// exists no generated item counts as a gun.
bool IsGun(const Item& /*item*/) { return false; }
}  // namespace

const RegisterComponent<ItemGenerator, UnitGenerator> ItemGenerator::s_Registration{{
    {"m_pItemWeightList", &ItemGenerator::m_pItemWeightList},
}};
const RegisterComponent<ItemLadderGenerator, ItemGenerator> ItemLadderGenerator::s_Registration{{}};

void ItemGenerator::Awake() {
  UnitGenerator::Awake();
  if (IsRemoved()) return;
  if (m_eCondition != EGenerateCondition::None) {
    const std::string sKey = RecordKey('I');
    if (!sKey.empty() && GameUtility::GetPrefBool(sKey)) {
      RemoveSelf();
      return;
    }
  }
  FillItemTypeList();
}

void ItemGenerator::FillItemTypeList() {
  m_pItemTypeList.clear();
  ItemWeight::FillWeightedList(m_pItemWeightList, m_pItemTypeList);
}

void ItemGenerator::GenerateOne() {
  EItemType eItemType = EItemType::None;
  if (!PickType(m_pItemTypeList, eItemType)) return;
  const int32_t iSpawn = PickSpawnIndex();
  if (iSpawn < 0) return;
  // A None draw takes its place in the set as well.
  if (!TakeSingleton(m_pSingletonItemHashSet, eItemType)) return;
  if (eItemType == EItemType::None) return;

  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  const auto found = pMatch->m_pItemTypePoolDict.find(eItemType);
  if (found == pMatch->m_pItemTypePoolDict.end() || !found->second) {
    Report(Severity::Error, "ItemGenerator", Format("ItemGenerator {0}: no item pool for {1}", m_iId, eItemType));
    return;
  }
  Item* pItem = found->second->TakeInactive(kItemLifetime);
  if (pItem == nullptr) return;

  const std::size_t i = static_cast<std::size_t>(iSpawn);
  pItem->transform()->SetPositionAndRotation(m_pSpawnPosArray[i] + pItem->m_vGeneratorPosOffset, m_pSpawnRotArray[i]);
  pItem->gameObject()->SetActive(true);
  pItem->Init(GameUtility::NextInstanceId(), eItemType, nullptr, nullptr);
  if (IsGun(*pItem) && pItem->m_pInitialData != nullptr)
    pItem->m_pCurrentData.m_iMagAmmo = pItem->m_pInitialData->m_iMagAmmo;
  AddToGenerator(pItem);
}

void ItemGenerator::DestoryCollectUnit() {
  float fSqrDistance = 0.0f;
  if (PlayerSqrDistance(fSqrDistance) && fSqrDistance > kCollectSqrDistance) DistanceCollectUnit();
}

void ItemGenerator::DistanceCollectUnit() {
  Unit* pUnit = m_pGeneratedHashSet.First();
  Item* pItem = dynamic_cast<Item*>(pUnit);
  if (pItem == nullptr) return;
  pItem->RemoveFromGenerator();
  pItem->Collect();
}

void ItemGenerator::IsVisableCheck() {
  if (!m_pVisableClock.IsElapsed()) return;
  float fSqrDistance = 0.0f;
  if (!PlayerSqrDistance(fSqrDistance)) return;
  const bool bShow = fSqrDistance <= kVisableSqrDistance;
  for (Unit* pUnit : m_pGeneratedHashSet.ToList())
    if (Item* pItem = dynamic_cast<Item*>(pUnit)) pItem->Optimize(bShow);
  // Hidden items are tested again at the next chance; shown ones rest.
  if (bShow) m_pVisableClock.Restart();
  m_bRotateEnabled = bShow;
}

}  // namespace torvane
