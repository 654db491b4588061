// Match: the frame loop, the finish conditions, the round end, the doors
// near the player and the services other systems ask of the match.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "actors/Character.h"
#include "actors/Role.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameUtility.h"
#include "core/PersistManager.h"
#include "core/SceneData.h"
#include "core/StaticInfo.h"
#include "match/BattleListener.h"
#include "match/DoorTag.h"
#include "match/Flag.h"
#include "match/Match.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "platform/ui/ListView.h"
#include "ui/UIManager.h"

namespace torvane {

namespace {

// Frames between the visibility re-tests, the door swaps and the flag-mode checks.
constexpr int32_t kVisibleTickFrames = 7;
constexpr int32_t kDoorFrames = 6;
constexpr int32_t kFlagCheckFrames = 360;
// Within 3 m of the player a door is physical.
constexpr float kDoorNearSqrDistance = 9.0f;
// A physical door this close to its rest rotation (|dot| of the two
// quaternions) counts as closed; q and -q are the same rotation.
constexpr double kDoorClosedDot = 0.9;
// Frames between AI ticks of a frozen character: never, in practice.
constexpr int32_t kFrozenAITick = 99999;
// A role without its own camera distance is seen from 2 m.
constexpr float kDefaultCameraDistance = 2.0f;

EMatchCondition SceneMode() {
  const SceneData* pSceneData = SceneData::Instance();
  return pSceneData ? pSceneData->m_eMatchConditionFinish : EMatchCondition::None;
}

EMatchCondition LevelSelectMode() {
  const GameManager* pGameManager = GameManager::Instance;
  return pGameManager ? pGameManager->m_eMatchConditionFinish : EMatchCondition::None;
}

}  // namespace

void Match::Update() {
  if (m_eMatchState != EMatchState::Start) return;
  if (m_bApplyQualityLevel) {
    m_bApplyQualityLevel = false;
    GameSettings::Instance().ApplyQualityLevel();
  }
  TickActionClocks();
  m_bIsVisableTick = GameManager::m_iTimeframeCount % kVisibleTickFrames == 0;
  CheckMatchCondition();
  if (const float fFrame = Time::smoothDeltaTime(); fFrame > 0.0f) m_fFPS = 1.0f / fFrame;
  SwapDoors();
}

void Match::CheckMatchCondition() {
  m_fRoundEndTime = std::max(m_fRoundEndTime - GameManager::m_fDeltaTime, 0.0f);
  const EMatchCondition eSceneMode = SceneMode();
  if (eSceneMode == EMatchCondition::Flag) {
    if (GameManager::m_iTimeframeCount % kFlagCheckFrames != 0) return;
    int32_t iTeamB = 0;
    int32_t iTeamA = 0;
    for (const Flag* pFlag : m_pAllFlagList) {
      if (pFlag == nullptr) continue;
      (pFlag->m_eTeam == ETeam::TeamB ? iTeamB : iTeamA) += 1;
    }
    if (m_fRoundEndTime <= 0.0f) {
      RoundEnd(iTeamA > iTeamB ? ETeam::TeamA : iTeamB > iTeamA ? ETeam::TeamB : ETeam::None);
    } else if (iTeamB == 0) {
      RoundEnd(ETeam::TeamA);
    } else if (iTeamA == 0) {
      RoundEnd(ETeam::TeamB);
    }
    return;
  }
  if (LevelSelectMode() == EMatchCondition::KillAll) {
    const auto count = [&](ETeam eTeam) {
      const auto found = m_pAllCharacterDict.find(eTeam);
      return found == m_pAllCharacterDict.end() ? 0 : static_cast<int32_t>(found->second.size());
    };
    const int32_t iTeamA = count(ETeam::TeamA);
    const int32_t iTeamB = count(ETeam::TeamB);
    if (iTeamB == 0 && m_pTeamBReserveList.empty()) {
      RoundEnd(ETeam::TeamA);
    } else if (iTeamA == 0 && m_pTeamAReserveList.empty()) {
      RoundEnd(ETeam::TeamB);
    }
    // The refills run even in the frame the round ended.
    const int32_t iHalf = StaticInfo::MaxPlayerCount / 2;
    const auto refill = [&](ETeam eTeam, int32_t iCount, std::vector<ECharacterType>& pReserve) {
      if (iCount >= iHalf || pReserve.empty()) return;
      m_pWaveList.clear();
      const GameManager* pGameManager = GameManager::Instance;
      if (pGameManager && pGameManager->m_bSiege)
        SpawnWaveAtTeamPoints(true, eTeam, m_pWaveList, pReserve);
      else
        SpawnWave(true, eTeam, m_pWaveList, pReserve);
    };
    refill(ETeam::TeamA, iTeamA, m_pTeamAReserveList);
    refill(ETeam::TeamB, iTeamB, m_pTeamBReserveList);
    return;
  }
  if (eSceneMode == EMatchCondition::Defend) {
    if (m_pAllDefendUnitList.empty())
      RoundEnd(ETeam::None);
    else if (m_fRoundEndTime <= 0.0f)
      RoundEnd(m_ePlayerTeam);
  }
  // Every other mode ends its rounds through its quests, portals and triggers.
}

void Match::RoundEnd(ETeam eWinTeam) {
  if (m_eMatchState != EMatchState::Start) return;
  if (BattleListener* pListener = BattleListener::Get()) pListener->OnRoundEnd(eWinTeam);
  if (UIManager* pUi = UIManager::Instance()) pUi->ShowSurface(EUIType::MatchSettlePanel, {eWinTeam});
  m_eMatchState = EMatchState::RoundEnd;
  // Every character freezes: its tree is as good as never ticked again, and it stops.
  for (auto& [eTeam, pList] : m_pAllCharacterDict) {
    for (Character* pCharacter : std::vector<Character*>(pList)) {
      if (pCharacter == nullptr) continue;
      pCharacter->m_iAITick = kFrozenAITick;
      pCharacter->StopMove();
    }
  }
}

// ---- Doors ------------------------------------------------------------------

void Match::MakeDoorUnits() {
  SceneData* pSceneData = SceneData::Instance();
  Transform* pParent = pSceneData ? pSceneData->transform() : nullptr;
  for (DoorTag* pTag : m_pAllDoorTagList) {
    if (pTag == nullptr) continue;
    GameObject* pStatic = pTag->gameObject();
    GameObject* pCopy = CloneObject(*pStatic, pParent, false);
    pCopy->transform()->SetPositionAndRotation(pTag->m_vPosCache, pTag->m_vQuaternionCache);
    if (DoorTag* pCopiedTag = pCopy->GetComponent<DoorTag>()) DestroyImmediate(pCopiedTag);
    // The static door keeps only what shows; the joint goes before the body it holds.
    if (HingeJoint* pJoint = pStatic->GetComponent<HingeJoint>()) DestroyImmediate(pJoint);
    if (Rigidbody* pBody = pStatic->GetComponent<Rigidbody>()) DestroyImmediate(pBody);
    if (Collider* pCollider = pStatic->GetComponent<Collider>()) DestroyImmediate(pCollider);
    DoorUnit* pDoor = pCopy->AddComponent<DoorUnit>();
    pCopy->SetActive(false);
    pTag->m_pDoorUnit = pDoor;
  }
}

void Match::SwapDoors() {
  Role* pPlayer = m_pPlayer.Get();
  if (pPlayer == nullptr || GameManager::m_iTimeframeCount % kDoorFrames != 0) return;
  const Vector3 vPlayer = pPlayer->LocalPosCache();
  for (DoorTag* pTag : m_pAllDoorTagList) {
    DoorUnit* pDoor = pTag ? pTag->m_pDoorUnit.Get() : nullptr;
    if (pDoor == nullptr) continue;
    if ((vPlayer - pTag->m_vLocalPosCache).sqrMagnitude() < kDoorNearSqrDistance) {
      pTag->SetActiveGO(false);
      pDoor->SetActiveDoorUnit(true);
      continue;
    }
    const Quaternion qRest = pTag->m_vQuaternionCache;
    const Quaternion qNow = pDoor->m_pTransform->rotation();
    const double dDot = static_cast<double>(qRest.x) * qNow.x + static_cast<double>(qRest.y) * qNow.y +
                        static_cast<double>(qRest.z) * qNow.z + static_cast<double>(qRest.w) * qNow.w;
    if (std::abs(dDot) < kDoorClosedDot) {
      // Still swung open: let it come to rest before it turns static.
      Rigidbody* pBody = pDoor->m_pRigidbody.Get();
      if (pDoor->m_bActiveGO && pBody != nullptr) pBody->AddForce(-pBody->velocity() * GameManager::m_fDeltaTime);
    } else {
      pTag->SetActiveGO(true);
      pDoor->SetActiveDoorUnit(false);
    }
  }
}

// ---- Services ---------------------------------------------------------------

void Match::Revive(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 /*vPosition*/, Quaternion qRotation,
                   std::shared_ptr<std::vector<std::shared_ptr<StackItem>>> pStackItemList) {
  // The place: a flag of the team, else the scene's first flag; in the
  // kill-all mode next to the first living team A fighter whatever the team.
  std::optional<Vector3> vPlace;
  std::vector<Flag*> pTeamFlags;
  for (Flag* pFlag : m_pAllFlagList)
    if (pFlag != nullptr && pFlag->m_eTeam == eTeam) pTeamFlags.push_back(pFlag);
  Flag* pFlag = nullptr;
  if (!pTeamFlags.empty())
    pFlag = pTeamFlags[static_cast<size_t>(Random::Range(0, static_cast<int>(pTeamFlags.size())))];
  else if (!m_pAllFlagList.empty())
    pFlag = m_pAllFlagList.front();
  if (pFlag != nullptr) {
    Transform* pSpawn = pFlag->GetRandomSpawnPos();
    vPlace = pSpawn ? pSpawn->position() : pFlag->transform()->position();
  }
  if (LevelSelectMode() == EMatchCondition::KillAll) {
    const auto found = m_pAllCharacterDict.find(ETeam::TeamA);
    if (found != m_pAllCharacterDict.end()) {
      for (Character* pCharacter : found->second) {
        if (pCharacter == nullptr || pCharacter->IsDie()) continue;
        vPlace = pCharacter->LocalPosCache();
        break;
      }
    }
  }
  if (!vPlace) {
    Report(Severity::Error, "Match", Format("character {0} cannot revive: the scene has no flag to place it at", iId));
    return;
  }
  // The player and the saved mates come back with their saved record (level
  // and talents); their backpack is the one they fell with.
  std::shared_ptr<CharacterPersist> pRecord;
  if (GameUtility::IsPlayerOrMateId(iId))
    if (const PersistManager* pPersist = PersistManager::Instance()) pRecord = pPersist->FindCharacterPersist(iId);
  CreateCharacter(iId, eCharacterType, eTeam, *vPlace, qRotation, true, false, pStackItemList.get(), pRecord, false,
                  false);
}

void Match::SetSelectedRole(Role* pRole) {
  if (pRole == nullptr) return;
  m_pPlayer = pRole;
  m_ePlayerTeam = pRole->m_eTeam;
  CameraManager* pRig = CameraManager::Instance();
  if (pRig == nullptr) return;
  Transform* pFollow = pRig->m_pFollowTrans.Get();
  if (pFollow == nullptr) return;
  Transform* pTarget = CameraManager::RiddenAnimalModel(*pRole);
  pFollow->SetParent(pTarget ? pTarget : pRole->transform(), false);
  for (const Ref<VirtualCamera>& pCamera : {pRig->m_pNormalCamera, pRig->m_pAimCamera, pRig->m_pVehicleCamera}) {
    if (VirtualCamera* p = pCamera.Get()) {
      p->SetFollow(pFollow);
      p->SetLookAt(pFollow);
    }
  }
  if (ThirdPersonFollow* pThird = pRig->m_pThirdPersonFollow.Get())
    pThird->SetCameraDistance(pRole->m_fNormalCameraDistance != 0.0f ? pRole->m_fNormalCameraDistance
                                                                     : kDefaultCameraDistance);
}

// The HUD's buttons carry no listeners yet; when they do, this unbinds them.
void Match::RemoveSelectedRole() {}

void Match::FollowTransOffset() {
  Role* pPlayer = m_pPlayer.Get();
  CameraManager* pRig = CameraManager::Instance();
  Transform* pFollow = pRig ? pRig->m_pFollowTrans.Get() : nullptr;
  if (pPlayer == nullptr || pFollow == nullptr) return;
  const float fHeight = pPlayer->m_fFocusOffset * (pPlayer->m_bIsCrouch ? 0.65f : 1.0f);
  pFollow->SetLocalPosition({0.0f, fHeight, 0.0f});
}

Routine Match::Mute(float fSeconds) {
  if (!m_pAudioListener) m_pAudioListener = AudioListener::Find();
  if (!m_pAudioListener) co_return;
  m_pAudioListener->SetEnabled(false);
  co_await WaitForSeconds(fSeconds);
  // Overlapping mutes are not counted: the first to end brings the sound back.
  if (AudioListener* pListener = m_pAudioListener.Get()) pListener->SetEnabled(true);
}

Routine Match::KillCharacterDelay(Character* pCharacter, float fDelay) {
  if (pCharacter == nullptr) co_return;
  const Ref<Character> pHeld = pCharacter;
  pCharacter->m_bCreateForPool = true;
  co_await WaitForSeconds(fDelay);
  // Its own frame step handles the death.
  if (Character* p = pHeld.Get(); p != nullptr && p->m_pCurrentData) p->m_pCurrentData->m_fHealth = 0.0f;
}

int32_t Match::MaxGlamourInTeam() const {
  const Role* pPlayer = m_pPlayer.Get();
  return pPlayer && pPlayer->m_pCurrentData ? pPlayer->m_pCurrentData->m_iGlamour : 0;
}

int32_t Match::MaxFortuneInTeam() const {
  const Role* pPlayer = m_pPlayer.Get();
  return pPlayer && pPlayer->m_pCurrentData ? pPlayer->m_pCurrentData->m_iFortune : 0;
}

// ---- Destruction ------------------------------------------------------------

void Match::SceneDataCollect() {
  m_pAllCharacterDict.clear();
  m_pInvisibleCharacterDict.clear();
  m_pAllAnimalDrivableDict.clear();
  m_pAllNoOwnerItemHashSet.Clear();
  m_pCharacterPoolDict.clear();
  m_pItemTypePoolDict.clear();
  m_pAllFlagList.clear();
}

void Match::OnDestroy() {
  if (Instance != this) return;
  SceneDataCollect();
  m_pActionClockBaseHashSet.Clear();
  m_pActionClockCleanHashSet.Clear();
  if (m_pAllDropThingList) m_pAllDropThingList->Clear();
  m_pAllDropThingList.reset();
  Instance = nullptr;
}

}  // namespace torvane
