/*
 * Runs a spawn point's clock and leaves the making of units to Generate. Awake fixes the id and
 * spawn places, Start sets the times, and Update then drops destroyed units, tests the range and
 * either ends the lifetime or tries to generate. m_fGenerateTime is the gate between generations:
 * TryGenerate moves it on when the generator does not wait, otherwise it moves when a unit leaves
 * or is found destroyed. After RemoveSelf, m_bRemoved keeps Start and Update from doing anything.
 */
#include "actors/UnitGenerator.h"

#include <algorithm>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/ResourceCache.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace torvane {

// ---- GeneratedUnitSet ---------------------------------------------------------

bool GeneratedUnitSet::Add(Unit* pUnit) {
  if (pUnit == nullptr || Contains(pUnit)) return false;
  m_pUnits.emplace_back(pUnit);
  return true;
}

bool GeneratedUnitSet::Remove(const Unit* pUnit) {
  if (pUnit == nullptr) return false;
  const auto found =
      std::find_if(m_pUnits.begin(), m_pUnits.end(), [&](const Ref<Unit>& pRef) { return pRef.Get() == pUnit; });
  if (found == m_pUnits.end()) return false;
  // Erasing in place keeps the order of the rest, which First and ToList rely on.
  m_pUnits.erase(found);
  return true;
}

bool GeneratedUnitSet::Contains(const Unit* pUnit) const {
  if (pUnit == nullptr) return false;
  return std::any_of(m_pUnits.begin(), m_pUnits.end(), [&](const Ref<Unit>& pRef) { return pRef.Get() == pUnit; });
}

// Skips the handles of destroyed units, so Empty turns true as soon as the last unit is gone, even
// before RemoveGone drops its entry.
std::size_t GeneratedUnitSet::Count() const {
  return static_cast<std::size_t>(
      std::count_if(m_pUnits.begin(), m_pUnits.end(), [](const Ref<Unit>& pRef) { return pRef.Get() != nullptr; }));
}

Unit* GeneratedUnitSet::First() const {
  for (const Ref<Unit>& pRef : m_pUnits)
    if (Unit* pUnit = pRef.Get()) return pUnit;
  return nullptr;
}

std::vector<Unit*> GeneratedUnitSet::ToList() const {
  std::vector<Unit*> pList;
  pList.reserve(m_pUnits.size());
  for (const Ref<Unit>& pRef : m_pUnits)
    if (Unit* pUnit = pRef.Get()) pList.push_back(pUnit);
  return pList;
}

int GeneratedUnitSet::RemoveGone() {
  const std::size_t iBefore = m_pUnits.size();
  std::erase_if(m_pUnits, [](const Ref<Unit>& pRef) { return pRef.Get() == nullptr; });
  return static_cast<int>(iBefore - m_pUnits.size());
}

// ---- UnitGenerator -------------------------------------------------------------

const RegisterComponent<DestroyRemoveFromGeneratorUnit, Unit> DestroyRemoveFromGeneratorUnit::s_Registration{{}};
const RegisterComponent<UnitGenerator, Point> UnitGenerator::s_Registration{{
    {"m_fFirstGenerateTime", &UnitGenerator::m_fFirstGenerateTime},
    {"m_bFirstGenerateRandom", &UnitGenerator::m_bFirstGenerateRandom},
    {"m_fMaxGenerateTime", &UnitGenerator::m_fMaxGenerateTime},
    {"m_fMimGenerateTime", &UnitGenerator::m_fMimGenerateTime},
    {"m_fMaxDestoryTime", &UnitGenerator::m_fMaxDestoryTime},
    {"m_iMaxGenerateCount", &UnitGenerator::m_iMaxGenerateCount},
    {"m_fActiveDistance", &UnitGenerator::m_fActiveDistance},
    {"m_bOrderedArrange", &UnitGenerator::m_bOrderedArrange},
    {"m_bWaitBeforeCollected", &UnitGenerator::m_bWaitBeforeCollected},
    {"m_bSingleton", &UnitGenerator::m_bSingleton},
    {"m_eCondition", &UnitGenerator::m_eCondition, ParseEnumName<EGenerateCondition>},
    {"m_bAutoRotate", &UnitGenerator::m_bAutoRotate},
    {"m_fRandomDestory", &UnitGenerator::m_fRandomDestory},
}};

void UnitGenerator::Awake() {
  Point::Awake();
  // With a chance of 0.25, a draw of 0.1 removes the generator and a draw of 0.6 keeps it.
  if (m_fRandomDestory >= 0.0f && Random::value() < m_fRandomDestory) {
    RemoveSelf();
    return;
  }
  m_vPosition = transform()->position();
  m_iId = GameUtility::IdFromPosition(m_vPosition);
  m_pSpawnPosArray.clear();
  m_pSpawnRotArray.clear();
  CollectSpawnPlaces(transform());
  m_iFrameSlot = GameUtility::NextFrameSlot(31);
  // Squared once so that the range tests need no root: 30 becomes 900. The guard keeps a negative
  // "no rule" value from turning positive, as -1 would become 1.
  if (m_fActiveDistance > 0.0f) m_fActiveDistance *= m_fActiveDistance;
}

void UnitGenerator::CollectSpawnPlaces(Transform* pTransform) {
  // An inactive object cuts off its whole branch. If the generator's own object is inactive, no
  // place is collected and PickSpawnIndex gives -1.
  if (!pTransform->gameObject()->activeInHierarchy()) return;
  m_pSpawnPosArray.push_back(pTransform->position());
  // The local rotation serves unchanged as the spawn rotation.
  m_pSpawnRotArray.push_back(pTransform->localRotation());
  for (Transform* pChild : pTransform->children()) CollectSpawnPlaces(pChild);
}

void UnitGenerator::Start() {
  if (m_bRemoved) return;
  const float fNow = GameManager::m_fTime;
  // Started at 100 s with a first delay of 5 and a lifetime of 60, it ends at 165 s. With a
  // lifetime of 0 or less the sum goes unused, because Update tests the setting first.
  m_fDestoryTime = fNow + m_fFirstGenerateTime + m_fMaxDestoryTime;
  m_fGenerateTime = fNow + m_fFirstGenerateTime;
  if (m_bFirstGenerateRandom) m_fGenerateTime += NextGenerateInterval();
  if (m_fActiveDistance > 0.0f) {
    float fSqrDistance = 0.0f;
    // Without a player the generator starts out of range, until a later test finds one near
    // enough.
    m_bInRange = PlayerSqrDistance(fSqrDistance) && fSqrDistance <= m_fActiveDistance;
  } else {
    m_bInRange = true;
  }
}

void UnitGenerator::Update() {
  if (m_bRemoved) return;
  // A unit destroyed without leaving counts as having left.
  if (m_pGeneratedHashSet.RemoveGone() > 0 && m_bWaitBeforeCollected)
    m_fGenerateTime = GameManager::m_fTime + NextGenerateInterval();

  if (m_fActiveDistance > 0.0f) {
    // The distance is tested on one frame in 31; in between, m_bInRange keeps the last answer.
    if (GameManager::m_iTimeframeCountRemainder31 == m_iFrameSlot) {
      float fSqrDistance = 0.0f;
      if (!PlayerSqrDistance(fSqrDistance)) return;
      if (fSqrDistance > m_fActiveDistance) {
        // Runs at each test that finds the player too far, not just when the border is crossed, so
        // an override must bear repeated calls.
        DistanceCollectUnit();
        m_bInRange = false;
        return;
      }
      m_bInRange = true;
    }
  } else if (GameManager::m_bTimeframeCountRemainder11) {
    IsVisableCheck();
  }
  // The visibility hook may have removed the generator.
  if (m_bRemoved) return;

  if (m_bAutoRotate && m_bRotateEnabled && m_bInRange) {
    // A frame of 0.02 s turns the units by 2 degrees.
    const float fDegrees = 100.0f * GameManager::m_fDeltaTime;
    for (Unit* pUnit : m_pGeneratedHashSet.ToList()) pUnit->transform()->Rotate(Vector3::up(), fDegrees, Space::World);
  }

  // Past its lifetime the generator makes nothing more. The hook is called again on later frames
  // while units remain, and the generator removes itself once the set is empty.
  if (m_fMaxDestoryTime > 0.0f && GameManager::m_fTime >= m_fDestoryTime) {
    if (!m_pGeneratedHashSet.Empty())
      DestoryCollectUnit();
    else
      RemoveSelf();
  } else if (m_bInRange) {
    TryGenerate();
  }
}

void UnitGenerator::TryGenerate() {
  const float fNow = GameManager::m_fTime;
  if (!(m_fGenerateTime < fNow)) return;
  const bool bLimited = m_iMaxGenerateCount >= 0;
  if (m_bWaitBeforeCollected) {
    if (!m_pGeneratedHashSet.Empty()) return;
    // With a limit of 3 the count passes at 0, 1 and 2, so three generations are allowed; a limit
    // of 0 allows none.
    if (bLimited && m_iGenerateCount >= m_iMaxGenerateCount) return;
    ++m_iGenerateCount;
    // The next time is set when the unit leaves.
  } else {
    if (bLimited && m_iGenerateCount >= m_iMaxGenerateCount) return;
    ++m_iGenerateCount;
    // Counted from now and not from the time that was due, so a long pause out of range is not
    // made up by a burst of units.
    m_fGenerateTime = fNow + NextGenerateInterval();
  }
  Generate();
}

void UnitGenerator::AddToGenerator(Unit* pUnit) {
  if (pUnit == nullptr) return;
  m_pGeneratedHashSet.Add(pUnit);
  // The link back is what lets the unit find this set again when it leaves.
  pUnit->m_pUnitGenerator = this;
}

void UnitGenerator::RemoveSelf() {
  m_bRemoved = true;
  Destroy(gameObject());
}

std::string UnitGenerator::RecordKey(char cPrefix) const {
  const GameManager* pGameManager = GameManager::Instance;
  if (pGameManager == nullptr) return {};
  // Prefix 'p', town 1, scene 23 and id 77 give "p1_23_77". The separators keep town 12 with scene
  // 3 from giving the same key.
  std::string sKey(1, cPrefix);
  sKey += std::to_string(static_cast<int32_t>(pGameManager->m_eTown));
  sKey += '_';
  sKey += std::to_string(pGameManager->m_iSceneNumberName);
  sKey += '_';
  sKey += std::to_string(m_iId);
  return sKey;
}

bool UnitGenerator::PlayerSqrDistance(float& fSqrDistance) const {
  const Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return false;
  Role* pPlayer = pMatch->m_pPlayer.Get();
  if (pPlayer == nullptr) return false;
  fSqrDistance = GameUtility::SqrDistance(m_vPosition, pPlayer->LocalPosCache());
  return true;
}

int32_t UnitGenerator::PickSpawnIndex() const {
  if (m_pSpawnPosArray.empty()) return -1;
  // The upper bound is exclusive: four places give an index from 0 to 3.
  return Random::Range(0, static_cast<int>(m_pSpawnPosArray.size()));
}

GameObject* UnitGenerator::InstantiateAtSpawn(const std::string& sPath) {
  const int32_t iSpawn = PickSpawnIndex();
  if (iSpawn < 0) return nullptr;
  const TemplateHandle pTemplate = ResourceCache::Load<Template>(sPath);
  if (!pTemplate) {
    ReportOnce(Severity::Error, kTypeName, Format("no template at \"{0}\"", sPath));
    return nullptr;
  }
  const size_t i = static_cast<size_t>(iSpawn);
  // One index serves both arrays, so the position and rotation belong to the same place.
  return Instantiate(*pTemplate, m_pSpawnPosArray[i], m_pSpawnRotArray[i]);
}

}  // namespace torvane
