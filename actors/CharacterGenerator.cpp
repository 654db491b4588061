/*
 * Draws a character kind from weighted rows and has the running match create it at a spawn place,
 * then hands the result to the base generator's tracking. Awake prepares the draw list that
 * Generate samples, and may instead remove the generator or switch its object off. The two collect
 * methods share one search through the generated set and differ only in a camera distance test.
 */
#include "actors/CharacterGenerator.h"

#include "actors/Character.h"
#include "actors/CharacterPersist.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/EnumField.h"

namespace torvane {

const RegisterComponent<CharacterGenerator, UnitGenerator> CharacterGenerator::s_Registration{{
    {"m_eTeam", &CharacterGenerator::m_eTeam, ParseEnumName<ETeam>},
    {"m_bRandomCache", &CharacterGenerator::m_bRandomCache},
    {"m_pCharacterWeightList", &CharacterGenerator::m_pCharacterWeightList},
}};

const RegisterComponent<ZombieGenerator, CharacterGenerator> ZombieGenerator::s_Registration{{}};
const RegisterComponent<CharacterLadderGenerator, CharacterGenerator> CharacterLadderGenerator::s_Registration{{}};

void CharacterGenerator::Awake() {
  UnitGenerator::Awake();
  // The base Awake may already have removed this generator, and then nothing below should run for
  // it.
  if (IsRemoved()) return;
  m_pCharacterTypeList.clear();
  CharacterWeight::FillWeightedList(m_pCharacterWeightList, m_pCharacterTypeList);
  if (m_eCondition != EGenerateCondition::None) {
    const std::string sKey = RecordKey('C');
    // An empty key means there is no record to look up, so the generator stays.
    if (!sKey.empty() && GameUtility::GetPrefBool(sKey)) {
      RemoveSelf();
      return;
    }
  }
  if (const GameManager* pManager = GameManager::Instance;
      pManager && pManager->m_eMatchConditionFinish == EMatchCondition::Chicken)
    gameObject()->SetActive(false);
}

namespace {
// Squared camera distance beyond which an out-of-range generator takes its
// character back.
constexpr float kFarCameraSqrDistance = 1000.0f;

// Null entries are skipped, and without a persist manager no kind counts as saved, so an InTeam
// generator goes on to spawn.
bool IsSaved(ECharacterType eType) {
  const PersistManager* pPersist = PersistManager::Instance();
  if (!pPersist) return false;
  for (const auto& pSaved : pPersist->m_pCharacterPersistList)
    if (pSaved && pSaved->m_eCharacterType == eType) return true;
  return false;
}
}  // namespace

void CharacterGenerator::Generate() {
  ECharacterType eType = ECharacterType::None;
  if (m_bRandomCache && !m_bOrderedArrange && !m_pCharacterTypeList.empty()) {
    // The first sample is kept: the cache is never refilled.
    if (m_pRandomCacheList.empty())
      for (size_t i = 0; i < m_pSpawnPosArray.size(); ++i) {
        // One draw is made for each spawn position, so four positions give four entries and a kind
        // may repeat. A draw that sets nothing stores None, which is refused further down.
        ECharacterType eDrawn = ECharacterType::None;
        PickType(m_pCharacterTypeList, eDrawn);
        m_pRandomCacheList.push_back(eDrawn);
      }
    if (!PickType(m_pRandomCacheList, eType)) return;
  } else if (!PickType(m_pCharacterTypeList, eType)) {
    return;
  }
  // The place is chosen before TakeSingleton, so a call that finds no place returns without
  // touching the set shared by all generators.
  const int32_t iSpawn = PickSpawnIndex();
  if (iSpawn < 0) return;
  if (!TakeSingleton(m_pSingletonCharacterHashSet, eType) || eType == ECharacterType::None) return;
  if (m_eCondition == EGenerateCondition::InTeam && IsSaved(eType)) {
    RemoveSelf();
    return;
  }
  Match* pMatch = Match::Instance;
  if (!pMatch) return;
  const size_t i = static_cast<size_t>(iSpawn);
  if (Character* pCharacter = pMatch->CreateCharacter(GameUtility::NextInstanceId(), eType, m_eTeam,
                                                      m_pSpawnPosArray[i], m_pSpawnRotArray[i], false, false,
                                                      nullptr, nullptr, false, false))
    AddToGenerator(pCharacter);
}

void CharacterGenerator::CollectHidden(bool bFar) {
  for (Unit* pUnit : m_pGeneratedHashSet.ToList()) {
    auto* pCharacter = dynamic_cast<Character*>(pUnit);
    if (!pCharacter || pCharacter->m_bIsVisable) continue;
    // The limit is a squared distance, about 31.6 units: at 30 units (900) the character stays, at
    // 32 units (1024) it can go.
    if (bFar && !(pCharacter->m_fCameraSqrDistance > kFarCameraSqrDistance)) continue;
    // Taken back, not killed: it leaves no loot box.
    pCharacter->m_bCreateForPool = true;
    pCharacter->RemoveFromGenerator();
    pCharacter->Collect();
    return;
  }
}

void CharacterGenerator::DestoryCollectUnit() { CollectHidden(false); }

void CharacterGenerator::DistanceCollectUnit() { CollectHidden(true); }

}  // namespace torvane
