/*
 * Draws an active pick-up to the match's player and hands it over on arrival, comparing squared
 * distances throughout.
 */
#include "actors/MagnetUnit.h"

#include <algorithm>

#include "actors/Role.h"
#include "core/GameManager.h"
#include "match/Match.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<MagnetUnit, PoolUnitBase> MagnetUnit::s_Registration{{
    {"m_fDistance", &MagnetUnit::m_fDistance},
}};
const RegisterComponent<DropGold, MagnetUnit> DropGold::s_Registration{{}};

namespace {
// Share of the gap closed per second of game time.
constexpr float kPullRate = 5.0f;
constexpr float kTakeSqrDistance = 1.0f;
}  // namespace

void MagnetUnit::Awake() {
  PoolUnitBase::Awake();
  // The default 5 becomes 25 here. Squaring it again would give 625, so this must run once per
  // copy, and later writes must be squared values.
  m_fDistance *= m_fDistance;
}

void MagnetUnit::Init(int32_t /*iId*/, Vector3 vPosition) {
  m_eCollectState = ECollectState::Active;
  transform()->SetPosition(vPosition);
}

void MagnetUnit::Update() {
  PoolUnitBase::Update();
  if (!m_bActiveGo) return;
  const Match* pMatch = Match::Instance;
  Role* pPlayer = pMatch ? pMatch->m_pPlayer.Get() : nullptr;
  if (!pPlayer) return;
  Transform* pTransform = transform();
  const Vector3 vPlayer = pPlayer->LocalPosCache();
  const Vector3 vPosition = pTransform->position();
  const float fSqrDistance = (vPlayer - vPosition).sqrMagnitude();
  if (fSqrDistance >= m_fDistance) return;
  if (fSqrDistance < kTakeSqrDistance) {
    PlayerGet();
    Collect();
    return;
  }
  // A 0.02 s frame gives a share of 0.1, so a 4 m gap shrinks to 3.6 m. The clamp stops frames
  // longer than 0.2 s from carrying the unit past the player.
  const float fShare = std::clamp(kPullRate * GameManager::m_fDeltaTime, 0.0f, 1.0f);
  pTransform->SetPosition(vPosition + (vPlayer - vPosition) * fShare);
}

}  // namespace torvane
