/*
 * Switches occlusion portals for doors and boxes, and moves characters between linked ends for
 * ladders and skill portals. The two kinds of carrier share one path: a throttled, cached search
 * for the nearest character, then CarryIfClose, which checks the exit clock and the distance
 * before moving it. A skill pair begins in OpenPair, which takes both portals from the pool and
 * links them through CastDamage. From then on each portal is held in the skill's list and the
 * match's registry, and has to leave both when it is returned.
 */
#include "match/Portals.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Role.h"
#include "combat/Magic.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/OcclusionPortal.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {

namespace {

// A leaf whose forward keeps a cosine of at least this with its rest
// direction (within about 12.8 degrees) counts as shut.
constexpr float kLeafRestDot = 0.975f;
// Ladder ends and portals look for a character every sixth frame and keep
// the answer this long (game seconds).
constexpr int32_t kCarryFrames = 6;
constexpr float kNearestCacheSeconds = 0.5f;
// Closer than this (squared, about 1.73 m) a character is carried.
constexpr float kCarrySqrDistance = 3.0f;
// Where the far portal may open: along the look up to this far, then
// dropped onto ground at most this far below.
constexpr float kPortalLookDistance = 100.0f;
constexpr float kPortalDropDistance = 30.0f;

// Carries the character to the target when it is close enough to the end
// and its exit clock has run out; the restarted clock keeps it there a while.
void CarryIfClose(Unit& end, Character* pCharacter, Vector3 vTarget) {
  if (pCharacter == nullptr || !pCharacter->m_pExitDrivableClock.IsElapsed()) return;
  // The comparison stays in squared lengths. An offset of (1, 1, 0.9) gives 2.81 and is carried;
  // (1, 1, 1) gives 3 and is not.
  if ((pCharacter->LocalPosCache() - end.LocalPosCache()).sqrMagnitude() >= kCarrySqrDistance) return;
  pCharacter->m_pExitDrivableClock.Restart();
  pCharacter->DrivableOrSelfSetPos(vTarget);
}

}  // namespace

// ---- DoorsPortal ------------------------------------------------------------

const RegisterComponent<DoorsPortal> DoorsPortal::s_Registration{{
    {"m_pDoorMain", &DoorsPortal::m_pDoorMain},
    {"m_pDoorOther", &DoorsPortal::m_pDoorOther},
}};

void DoorsPortal::Start() {
  m_pOcclusionPortal = GetComponent<OcclusionPortal>();
  // A missing part is reported but does not stop the setup, since later steps test each handle.
  // When both are missing the message names the portal.
  if (!m_pOcclusionPortal || !m_pDoorMain)
    Report(Severity::Error, "DoorsPortal",
           Format("\"{0}\" needs an occlusion portal on its object and a main leaf; it lacks the {1}", name(),
                  m_pOcclusionPortal ? "leaf" : "portal"));
  m_bSingleDoor = !m_pDoorOther;
  // Starting from the portal's real state matters because the setter ignores a value equal to the
  // stored one.
  m_bOpenOcclusionPortal = m_pOcclusionPortal && m_pOcclusionPortal->open();
  if (Transform* pMain = m_pDoorMain.Get()) {
    // The leaf keeps its world placement when detached, so the forward read next is the one it was
    // authored with.
    pMain->SetParent(nullptr, true);
    m_vDoorMainForward = pMain->forward();
    m_pDoorMainRigidbody = pMain->GetComponent<Rigidbody>();
  }
  if (Transform* pOther = m_pDoorOther.Get()) {
    pOther->SetParent(nullptr, true);
    m_vDoorOtherForward = pOther->forward();
    m_pDoorOtherRigidbody = pOther->GetComponent<Rigidbody>();
  }
}

bool DoorsPortal::StepLeaf(Transform* pLeaf, Rigidbody* pBody, Vector3 vRestForward) {
  // A leaf turned 10 degrees has a cosine of about 0.985 and counts as shut; at 20 degrees it is
  // about 0.940 and counts as away.
  if (Vector3::Dot(pLeaf->forward(), vRestForward) < kLeafRestDot) {
    // The force opposes the motion and grows with it: at 2 m/s and a 0.02 s frame it is 0.04
    // against the direction of travel.
    if (pBody) pBody->AddForce(-pBody->velocity() * GameManager::m_fDeltaTime);
    return true;
  }
  // The flag still holds the previous frame's answer here, because Update sets it after both
  // leaves have stepped. A leaf coming home is therefore snapped once before the portal shuts, and
  // while the other leaf is away it is held at rest each frame.
  if (m_bOpenOcclusionPortal) {
    pLeaf->SetForward(vRestForward);
    if (pBody) {
      pBody->SetVelocity(Vector3::zero());
      pBody->SetAngularVelocity(Vector3::zero());
    }
  }
  return false;
}

void DoorsPortal::Update() {
  if (Transform* pMain = m_pDoorMain.Get())
    m_bDoorMoved = StepLeaf(pMain, m_pDoorMainRigidbody.Get(), m_vDoorMainForward);
  // The second leaf may only open the portal: at rest it leaves the main leaf's word.
  if (Transform* pOther = m_pDoorOther.Get())
    if (StepLeaf(pOther, m_pDoorOtherRigidbody.Get(), m_vDoorOtherForward)) m_bDoorMoved = true;
  SetOpenOcclusionPortal(m_bDoorMoved);
}

void DoorsPortal::SetOpenOcclusionPortal(bool bOpen) {
  if (m_bOpenOcclusionPortal == bOpen) return;
  m_bOpenOcclusionPortal = bOpen;
  if (OcclusionPortal* pPortal = m_pOcclusionPortal.Get()) pPortal->SetOpen(bOpen);
}

// ---- BoxPortal --------------------------------------------------------------

const RegisterComponent<BoxPortal> BoxPortal::s_Registration{{
    {"m_pOpenIndexArray", &BoxPortal::m_pOpenIndexArray},
}};

void BoxPortal::Awake() {
  // The portals are collected before any of them is moved, so reparenting cannot disturb the
  // search.
  std::vector<OcclusionPortal*> pFound;
  GetComponentsInChildren<OcclusionPortal>(pFound, true);
  Transform* pParent = transform()->parent();
  for (OcclusionPortal* pPortal : pFound) {
    // A portal on the box itself cannot be kept out of the box's hiding.
    if (pPortal->gameObject() == gameObject()) continue;
    pPortal->transform()->SetParent(pParent, true);
    // A portal skipped above takes no place in the array, so the box's indexes count the moved
    // portals only.
    m_pPortalArray.push_back(pPortal);
  }
}

void BoxPortal::OnEnable() { SetListedOpen(true); }

void BoxPortal::OnDisable() { SetListedOpen(false); }

// This relies on Awake having filled the array; before that every listed index would be out of
// range and reported.
void BoxPortal::SetListedOpen(bool bOpen) {
  for (int32_t iIndex : m_pOpenIndexArray) {
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= m_pPortalArray.size()) {
      ReportOnce(Severity::Error, "BoxPortal",
                 Format("\"{0}\" lists portal {1} but has {2}", name(), iIndex, m_pPortalArray.size()));
      // A bad index is passed over, so the rest of the list is still switched.
      continue;
    }
    if (OcclusionPortal* pPortal = m_pPortalArray[static_cast<size_t>(iIndex)].Get()) pPortal->SetOpen(bOpen);
  }
}

// ---- LadderPortal -----------------------------------------------------------

const RegisterComponent<LadderPortal, Unit> LadderPortal::s_Registration{{
    {"m_pOtherLadderPortal", &LadderPortal::m_pOtherLadderPortal},
}};

void LadderPortal::Awake() {
  Unit::Awake();
  if (!m_pOtherLadderPortal)
    Report(Severity::Error, "LadderPortal", Format("\"{0}\" is linked to no other end; it carries nobody", name()));
  // At the scene root local and world position are the same, so the value cached next can be
  // compared with positions in world space.
  m_pTransform->SetParent(nullptr, true);
  m_vLocalPosCache = m_pTransform->position();
}

void LadderPortal::Update() {
  if (GameManager::m_iTimeframeCount % kCarryFrames != 0) return;
  Match* pMatch = Match::Instance;
  LadderPortal* pOther = m_pOtherLadderPortal.Get();
  if (pMatch == nullptr || pOther == nullptr) return;
  // The list is borrowed from the match and overwritten here, so its content must not be relied on
  // across this call.
  std::vector<Character*>& pList = pMatch->m_pCacheCharacterList;
  pList.clear();
  for (ETeam eTeam : MatchBase::kTeamKeys) {
    // find is used so that a team without an entry is skipped instead of being added to the
    // dictionary.
    const auto it = pMatch->m_pAllCharacterDict.find(eTeam);
    if (it != pMatch->m_pAllCharacterDict.end()) pList.insert(pList.end(), it->second.begin(), it->second.end());
  }
  Character* pNearest =
      MatchBase::GetNearestUnitCache(this, pList, m_pNearestCharacter, m_fNearestCharacterTime, kNearestCacheSeconds);
  // The other end may not have woken yet; where it stands is where it will stay.
  CarryIfClose(*this, pNearest, pOther->transform()->position());
}

// ---- Portal -----------------------------------------------------------------

const RegisterComponent<Portal, PoolUnitBase> Portal::s_Registration{{}};

void Portal::CastDamage(Role* pCaster, Magic* pMagic, Portal* pPartner, Vector3 vPosition, Quaternion qRotation) {
  m_pCaster = pCaster;
  m_pMagic = pMagic;
  // Through this list the next OpenPair finds the portal and returns it.
  if (pMagic) pMagic->m_pMagicUnitList.push_back(this);
  m_pPartnerPortal = pPartner;
  transform()->SetPositionAndRotation(vPosition, qRotation);
  m_vLocalPosCache = vPosition;
  m_iLocalPosFrameCount = StaleFrame;
  // The team is stored because OnPush needs the same key to find the registry list again, whatever
  // has become of the caster.
  m_eTeam = pCaster ? pCaster->m_eTeam : ETeam::None;
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  // The registry keeps the two sides only.
  if (const auto team = pMatch->m_pAllMagicDict.find(m_eTeam); team != pMatch->m_pAllMagicDict.end())
    team->second[EMagic::Portal].push_back(this);
}

void Portal::Update() {
  Character* pCaster = m_pCaster.Get();
  if (pCaster == nullptr) return;
  // The death check stands before the frame gate, so a portal closes on its first update after the
  // death instead of up to five frames later.
  if (pCaster->IsDie()) {
    // The portal leaves the skill's list before it is collected; otherwise the next cast would
    // find it there and collect it again. The partner removes itself in its own update.
    if (m_pMagic) std::erase(m_pMagic->m_pMagicUnitList, Ref<PoolUnitBase>(this));
    // Back in its pool the portal ends its step: it carries nobody.
    Collect();
    return;
  }
  if (GameManager::m_iTimeframeCount % kCarryFrames != 0) return;
  Match* pMatch = Match::Instance;
  Portal* pPartner = m_pPartnerPortal.Get();
  if (pMatch == nullptr || pPartner == nullptr) return;
  std::vector<Character*>& pMates = pMatch->RefreshUsableCharacterList(m_eTeam, true, true);
  Character* pNearest =
      MatchBase::GetNearestUnitCache(this, pMates, m_pNearestCharacter, m_fNearestCharacterTime, kNearestCacheSeconds);
  // Both ends get their cached positions within one OpenPair call, so the partner's can be used
  // directly, unlike that of a ladder end that may not have woken.
  CarryIfClose(*this, pNearest, pPartner->m_vLocalPosCache);
}

void Portal::OnPush() {
  Match* pMatch = Match::Instance;
  if (pMatch == nullptr) return;
  const auto team = pMatch->m_pAllMagicDict.find(m_eTeam);
  if (team == pMatch->m_pAllMagicDict.end()) return;
  const auto kind = team->second.find(EMagic::Portal);
  // Erasing a value that is not in the list does nothing, so a portal that was never registered
  // passes through unharmed.
  if (kind != team->second.end()) std::erase(kind->second, static_cast<Unit*>(this));
}

void Portal::OpenPair(Role* pRole) {
  Match* pMatch = Match::Instance;
  Magic* pMagic = pRole ? pRole->m_pCurrentMagic : nullptr;
  if (pMatch == nullptr || pMagic == nullptr) return;
  // The earlier pair leaves the skill's list and goes back to its pool.
  const std::vector<Ref<PoolUnitBase>> pOld = std::move(pMagic->m_pMagicUnitList);
  // A moved-from vector has no guaranteed content, hence the clear. Working from the moved copy
  // also means that nothing done in Collect can change the list being walked.
  pMagic->m_pMagicUnitList.clear();
  for (const Ref<PoolUnitBase>& pUnit : pOld)
    if (PoolUnitBase* p = pUnit.Get()) p->Collect();
  if (!pMatch->m_pPortalPool) {
    ReportOnce(Severity::Error, "Portal", "the match has no portal pool; the skill opens nothing");
    return;
  }
  // Both portals are taken before either is placed, because each needs the other as its partner.
  Portal* pNear = pMatch->m_pPortalPool->Take(0.0f);
  Portal* pFar = pMatch->m_pPortalPool->Take(0.0f);
  // A pair opens whole or not at all: if the pool gives only one, it goes straight back.
  if (pNear == nullptr || pFar == nullptr) {
    if (pNear) pNear->Collect();
    if (pFar) pFar->Collect();
    return;
  }
  const Vector3 vPosition = pRole->LocalPosCache();
  const Quaternion qRotation = pRole->LocalQuaternionCache();
  const Vector3 vHead = pRole->OffsetHeadPos();
  const Vector3 vLook = (pRole->m_vLookAtPos - vHead).normalized();
  // This is the fallback end of the look. The ray runs the full 100 m even when the looked-at
  // point is only 20 m away. If it meets no ground, the second ray drops from this point; if that
  // misses too, the far portal stays in the air here.
  Vector3 vFar = vHead + vLook * kPortalLookDistance;
  RaycastHit hit;
  // When the look point coincides with the head there is no direction to cast along, so the far
  // end is dropped from the head itself.
  const bool bLooks = vLook.sqrMagnitude() > 0.0f;
  if (bLooks && Physics::Raycast(vHead, vLook, hit, kPortalLookDistance, StaticInfo::GroundLayerMask,
                                 QueryTriggerInteraction::Ignore)) {
    vFar = hit.point;
  } else if (Physics::Raycast(vFar, Vector3::down(), hit, kPortalDropDistance, StaticInfo::GroundLayerMask,
                              QueryTriggerInteraction::Ignore)) {
    vFar = hit.point;
  }
  pNear->CastDamage(pRole, pMagic, pFar, vPosition + pRole->ForwardCache(), qRotation);
  pFar->CastDamage(pRole, pMagic, pNear, vFar, qRotation);
}

// ---- NextLevelPortal --------------------------------------------------------

const RegisterComponent<NextLevelPortal, Unit> NextLevelPortal::s_Registration{{
    {"m_sSceneName", &NextLevelPortal::m_sSceneName},
}};

void NextLevelPortal::Awake() {
  Unit::Awake();
  m_bCounted = true;
  ++m_iNextLevelPortalCount;
}

void NextLevelPortal::OnDestroy() {
  // The flag ties each decrement to an earlier increment, so a portal destroyed without having
  // woken leaves the count alone.
  if (m_bCounted) --m_iNextLevelPortalCount;
  m_bCounted = false;
}

}  // namespace torvane
