/*
 * Adapts the shared mount to three animals by overriding single steps of it. Horse supplies what
 * trampling depends on: Move calls its UpdateMovementAnimation, which stores the local velocity
 * that Trample then reads. Dog and Crocodile put a condition in front of
 * AnimalDrivable::DriverEnter, and Dog adds interaction and item handling to the animal's frame
 * step.
 */
#include "actors/AnimalKinds.h"

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/TreasureBoxPanel.h"
#include "ui/UIManager.h"

namespace torvane {

const RegisterComponent<Horse, AnimalDrivable> Horse::s_Registration{{}};
const RegisterComponent<Dog, AnimalDrivable> Dog::s_Registration{{}};
const RegisterComponent<Crocodile, AnimalDrivable> Crocodile::s_Registration{{}};

namespace {

// Comes on top of the plain damage, which is taken as well.
constexpr float kHeadExtraFactor = 3.0f;
constexpr float kLimbFactor = 0.6f;
constexpr float kGaitSmoothTime = 0.15f;
// Stretches the forward gait value while running: full speed aims at 1 when walking and at 4 when
// running.
constexpr float kRunGaitFactor = 4.0f;
// A dog takes a rider, and looks around, in the match's last minute.
constexpr float kDogRideSecondsLeft = 60.0f;

}  // namespace

// ---- Horse --------------------------------------------------------------------------------

void Horse::Init(int32_t iId, ECharacterType eCharacterType, ETeam eTeam, Vector3 vPosition, Quaternion qRotation,
                 bool bRevive, bool bSecond, const BackPackList* pStackItemList,
                 const std::shared_ptr<CharacterPersist>& pCharacterPersist, bool bClone, bool bSummon) {
  AnimalDrivable::Init(iId, eCharacterType, eTeam, vPosition, qRotation, bRevive, bSecond, pStackItemList,
                       pCharacterPersist, bClone, bSummon);
  // Has to follow the base set-up, which turns running on.
  m_bRun = false;
}

bool Horse::BeHit(Character* /*pAttacker*/, float fDamage, int32_t iLayer) {
  if (!m_pCurrentData) return false;
  // The layer's bit; a layer outside 0..31 wraps, as a shift of 32 bits would.
  const int32_t iBit = static_cast<int32_t>(1u << (static_cast<uint32_t>(iLayer) & 31u));
  // With 100 health and 20 damage, a head hit leaves 20, a limb hit 88 and any other hit 80. The
  // head is tested first, so a bit found in both masks counts as head.
  const bool bHead = (iBit & StaticInfo::HeadLayerMask) != 0;
  if (bHead) {
    m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() - kHeadExtraFactor * fDamage);
    m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() - fDamage);
  } else if (iBit & StaticInfo::LimbLayerMask) {
    m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() - kLimbFactor * fDamage);
  } else {
    m_pCurrentData->SetHealth(m_pCurrentData->GetHealth() - fDamage);
  }
  m_fBeAttackedTime = GameManager::m_fTime;
  return bHead;
}

void Horse::BeHitEffect(Item* /*pItem*/, bool bByPlayer, Vector3 vPoint, Vector3 vDirection, bool bHeadshot) {
  // The hit that reveals a horse shows no blood and does not stop it; that begins with the next
  // one.
  if (!m_bIsVisable) {
    if (bByPlayer) {
      m_bIsVisable = true;
      SetVisible(true);
    }
    return;
  }
  ShowHitBlood(bByPlayer, vPoint, vDirection, bHeadshot);
  Role::StopMove();
}

void Horse::UpdateMovementAnimation(Vector3 vVelocity) {
  if (!m_bIsVisable) return;
  // Turns the world velocity into the horse's own frame: facing +x and moving at (5, 0, 0) gives
  // (0, 0, 5), so z is the forward speed that Trample compares with its minimum.
  m_vLocalVelocity = Quaternion::Inverse(LocalQuaternionCache()) * vVelocity;
  const float fDeltaTime = Time::deltaTime();
  Animator* pAnimator = m_pAnimator.Get();
  // The old value is kept so the animator is written only when smoothing changed something.
  const float fOldX = m_fMovementX;
  m_fMovementX =
      Mathf::SmoothDamp(m_fMovementX, m_fTurnInput, m_fMovementXVelocity, kGaitSmoothTime, Mathf::Infinity, fDeltaTime);
  if (pAnimator && m_fMovementX != fOldX) pAnimator->SetFloat(StaticInfo::MovementX, m_fMovementX);
  const float fTargetZ = m_vLocalVelocity.z / MaxSpeed() * (m_bRun ? kRunGaitFactor : 1.0f);
  const float fOldZ = m_fMovementZ;
  m_fMovementZ =
      Mathf::SmoothDamp(m_fMovementZ, fTargetZ, m_fMovementZVelocity, kGaitSmoothTime, Mathf::Infinity, fDeltaTime);
  if (m_fMovementZ == fOldZ) return;
  if (pAnimator) pAnimator->SetFloat(StaticInfo::MovementZ, m_fMovementZ);
  // The rider's legs follow the gait.
  if (const Role* pRider = m_pOwner.Get())
    if (Animator* pRiderAnimator = pRider->m_pAnimator.Get())
      pRiderAnimator->SetFloat(StaticInfo::MovementZ, m_fMovementZ);
}

// Replaces the animal's branch without calling it, so the look-at, jump and ragdoll clock steps of
// Animal::AllExecute do not run for a horse.
void Horse::AllExecute() {
  if (!GameManager::m_bTimeframeCountRemainder6) return;
  m_pNearestMateCharacter.Reset();
  m_pNearestRivalCharacter.Reset();
  m_pFarthestMateCharacter.Reset();
  m_pFarthestRivalCharacter.Reset();
}

// ---- Dog ------------------------------------------------------------------------------------

void Dog::AllExecute() {
  Animal::AllExecute();
  const Match* pMatch = Match::Instance;
  // Without a match this is false, and only the player's own dog can go on to the interaction
  // scan.
  const bool bLastMinute = pMatch && pMatch->m_fRoundEndTime < kDogRideSecondsLeft;
  if ((IsLocalPlayer() || bLastMinute) && m_pLoseControlClock.IsElapsed()) InteractRayHandle(true);
  // The rest serves the player's own dog; others stop after the scan.
  if (!IsLocalPlayer()) return;
  CheckNearbyItem(true);
  if (!TreasureBoxPanel::m_bShow)
    if (UIManager* pUi = UIManager::Instance(); pUi && pUi->UIBaseIsActive(EUIType::TreasureBoxPanel))
      pUi->HideSurface(EUIType::TreasureBoxPanel);
  ReloadHandle();
  if (GameManager::m_bTimeframeCountRemainder6) m_pNearestItem.Reset();
}

void Dog::DriverEnter(Role* pRole, bool bKeepTeam) {
  const Match* pMatch = Match::Instance;
  // Exactly 60 seconds left is accepted, and no match means no ride. A refusal returns before
  // lists, seat or rider are touched, so callers can tell success only from the links between
  // rider and mount.
  if (!pMatch || pMatch->m_fRoundEndTime > kDogRideSecondsLeft) return;
  AnimalDrivable::DriverEnter(pRole, bKeepTeam);
}

// ---- Crocodile -------------------------------------------------------------------------------

void Crocodile::DriverEnter(Role* pRole, bool bKeepTeam) {
  // Checked before the base call, so a refused rider keeps its agent, body and shield.
  if (IsLocalPlayer()) return;
  AnimalDrivable::DriverEnter(pRole, bKeepTeam);
}

}  // namespace torvane
