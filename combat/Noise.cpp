/*
 * Lists and unlists a unit in the match's noise list; without a match, nothing happens.
 */
#include "combat/Noise.h"

#include <algorithm>

#include "match/Match.h"

namespace torvane {

namespace {

void Join(Noise* pNoise) {
  if (Match* pMatch = Match::Instance) pMatch->m_pAllNoiseList.push_back(pNoise);
}

void Leave(Noise* pNoise) {
  // Erasing a pointer that is no longer listed changes nothing, so OnDestroy may follow OnPush.
  if (Match* pMatch = Match::Instance) std::erase(pMatch->m_pAllNoiseList, pNoise);
}

}  // namespace

const RegisterComponent<Noise, PoolUnitBase> Noise::s_Registration{{}};

void Noise::OnNewGameObject() { Join(this); }

void Noise::OnPop() { Join(this); }

void Noise::OnPush() { Leave(this); }

void Noise::OnDestroy() {
  Leave(this);
  PoolUnitBase::OnDestroy();
}

}  // namespace torvane
