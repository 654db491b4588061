/*
 * Runs a flag through the engine's callbacks. Awake enters it in the match's list and collects its
 * spawn places in any mode; Start then disables the component or prepares the pole and blip. While
 * enabled, Update turns the last head count into a leading side and moves m_fCaptureProgress up or
 * down by the frame time. That one value decides both when the flag changes hands and how high its
 * root stands.
 */
#include "match/Flag.h"

#include <algorithm>

#include "actors/Character.h"
#include "core/GameManager.h"
#include "core/GameUtility.h"
#include "core/SceneData.h"
#include "match/Match.h"
#include "match/Point.h"
#include "platform/Diagnostics.h"
#include "platform/EnumField.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "ui/Blip.h"
#include "ui/MinimapUi.h"

namespace torvane {

const RegisterComponent<Flag, Unit> Flag::s_Registration{{
    {"m_pTeamAGo", &Flag::m_pTeamAGo},
    {"m_pTeamBGo", &Flag::m_pTeamBGo},
    {"m_pNoneGo", &Flag::m_pNoneGo},
    {"m_pRoot", &Flag::m_pRoot},
    {"m_eTeam", &Flag::m_eTeam, ParseEnumName<ETeam>},
}};

namespace {

// Characters count for a side within 5 m (squared, all three axes).
constexpr float kCaptureSqrDistance = 25.0f;
// Counting runs on every 13th game frame.
constexpr int32_t kCountFrameInterval = 13;

void SetShown(const Ref<GameObject>& pBanner, bool bShown) {
  if (GameObject* pObject = pBanner.Get()) pObject->SetActive(bShown);
}

}  // namespace

void Flag::Awake() {
  Unit::Awake();
  if (Match* pMatch = Point::MatchToRegisterWith(this)) pMatch->m_pAllFlagList.push_back(this);

  m_pSpawnRoot = nullptr;
  // Only direct children are searched, and the first one with this name wins.
  for (Transform* pChild : m_pTransform->children()) {
    if (pChild->gameObject()->name() == "SpawnRoot") {
      m_pSpawnRoot = pChild;
      break;
    }
  }
  if (Transform* pSpawnRoot = m_pSpawnRoot.Get()) {
    // A copy: detaching takes each child out of the list being walked.
    const std::vector<Transform*> pChildren = pSpawnRoot->children();
    for (Transform* pChild : pChildren) {
      pChild->SetParent(nullptr, true);
      m_pSpawnPosList.emplace_back(pChild);
    }
  }
  if (m_pSpawnPosList.empty())
    Report(
        Severity::Error, kTypeName,
        Format("\"{0}\" has no spawn positions under a \"SpawnRoot\" child; it places characters at itself", name()));
  // Seeded from the engine's generator, so a seeded run deals the same order.
  SystemRandom rng(static_cast<int64_t>(Random::NextUInt()));
  GameUtility::Shuffle(m_pSpawnPosList, rng);
  m_vLocalPosCache = m_pTransform->localPosition();
}

// Missing scene data is treated like another mode. Disabling stops Update, but the list entry and
// spawn places from Awake stay usable.
void Flag::Start() {
  const SceneData* pSceneData = SceneData::Instance();
  if (pSceneData == nullptr || pSceneData->m_eMatchConditionFinish != EMatchCondition::Flag) {
    // Outside the flag mode it is only a spawn place.
    SetEnabled(false);
    return;
  }
  // Update writes this whole vector back but changes only y, so x and z must be read from the
  // scene first.
  if (const Transform* pRoot = m_pRoot.Get()) m_vRootLocalPos = pRoot->localPosition();
  m_fCaptureProgress = m_fMaxHeight;
  m_fHeightRange = m_fMaxHeight - m_fMinHeight;
  ShowBanners(m_eTeam);
  if (MinimapUi* pMinimap = MinimapUi::Instance()) m_pFlagBlip = pMinimap->CreateFlagBlip(this);
  if (FlagBlip* pBlip = m_pFlagBlip.Get()) pBlip->SetTeamColor(m_eTeam);
}

void Flag::Update() {
  // Until the first counting frame both counts are zero, which is a tie and leaves the flag still.
  if (GameManager::m_iTimeframeCount % kCountFrameInterval == 0) CountNearCharacters();
  ETeam eLeader = ETeam::None;
  if (m_fTeamACount > m_fTeamBCount)
    eLeader = ETeam::TeamA;
  else if (m_fTeamBCount > m_fTeamACount)
    eLeader = ETeam::TeamB;
  else
    return;

  // Only which side leads matters, not by how much: 5 against 1 moves the flag as fast as 2
  // against 1.
  const bool bHeld = m_eTeam == eLeader || BannerShown(eLeader);
  m_fCaptureProgress += bHeld ? GameManager::m_fDeltaTime : -GameManager::m_fDeltaTime;
  // The new holder is also the leader, so the next frame adds time instead of taking it and the
  // flag starts to climb from the minimum.
  if (m_fCaptureProgress <= m_fMinHeight) {
    m_eTeam = eLeader;
    ShowBanners(eLeader);
    if (FlagBlip* pBlip = m_pFlagBlip.Get()) pBlip->SetTeamColor(eLeader);
  } else if (m_fCaptureProgress >= m_fMaxHeight) {
    m_fCaptureProgress = m_fMaxHeight;
  }

  // The height follows progress over the range, so the root stays at the top
  // until the progress falls below the range and ends at twice the minimum.
  const float t = m_fHeightRange > 0.0f ? std::clamp(m_fCaptureProgress / m_fHeightRange, 0.0f, 1.0f) : 1.0f;
  // Below the range this equals the minimum plus the progress: with the default heights, progress
  // 2.4 gives 0.73 + 2.4 = 3.13.
  m_vRootLocalPos.y = m_fMinHeight + (m_fMaxHeight - m_fMinHeight) * t;
  m_fCaptureProgress = std::clamp(m_fCaptureProgress, m_fMinHeight, m_fMaxHeight);
  if (Transform* pRoot = m_pRoot.Get()) pRoot->SetLocalPosition(m_vRootLocalPos);
}

void Flag::OnDestroy() {
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllFlagList, this);
}

// A spawn object destroyed since Awake leaves an empty reference in the list; drawing it falls
// back to the flag too.
Transform* Flag::GetRandomSpawnPos() {
  if (m_pSpawnPosList.empty()) return m_pTransform;
  const int iIndex = Random::Range(0, static_cast<int>(m_pSpawnPosList.size()));
  Transform* pSpawn = m_pSpawnPosList[static_cast<size_t>(iIndex)].Get();
  return pSpawn != nullptr ? pSpawn : m_pTransform;
}

void Flag::CountNearCharacters() {
  // Cleared before the match is looked up, so without a match the result is a tie, not an old
  // lead.
  m_fTeamACount = 0.0f;
  m_fTeamBCount = 0.0f;
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  // Taken in Awake, so moving the flag later does not move its capture area.
  const Vector3 vFlag = m_vLocalPosCache;
  const auto CountOf = [&](ETeam eTeam) {
    float fCount = 0.0f;
    // A team without an entry counts as zero; find, unlike operator[], does not add one.
    const auto found = pMatch->m_pAllCharacterDict.find(eTeam);
    if (found == pMatch->m_pAllCharacterDict.end()) return fCount;
    // The limit itself is outside: an offset of (3, 4, 0) gives 25 and does not count.
    for (Character* pCharacter : found->second)
      if (pCharacter != nullptr && (pCharacter->LocalPosCache() - vFlag).sqrMagnitude() < kCaptureSqrDistance)
        fCount += 1.0f;
    return fCount;
  };
  m_fTeamACount = CountOf(ETeam::TeamA);
  m_fTeamBCount = CountOf(ETeam::TeamB);
}

void Flag::ShowBanners(ETeam eTeam) {
  SetShown(m_pTeamAGo, eTeam == ETeam::TeamA);
  SetShown(m_pTeamBGo, eTeam == ETeam::TeamB);
  SetShown(m_pNoneGo, eTeam != ETeam::TeamA && eTeam != ETeam::TeamB);
}

// Any value but TeamA asks for team B's banner, so pass only one of the two teams, as Update does.
bool Flag::BannerShown(ETeam eTeam) const {
  const Ref<GameObject>& pBanner = eTeam == ETeam::TeamA ? m_pTeamAGo : m_pTeamBGo;
  const GameObject* pObject = pBanner.Get();
  return pObject != nullptr && pObject->activeSelf();
}

}  // namespace torvane
