/*
 * Ties a pooled particle effect to a character: CastDamage stores the target and starts the
 * effect, and each Update then follows that target, hides the effect with it or returns it to the
 * pool.
 */
#include "combat/LevelUp.h"

#include "actors/Character.h"
#include "core/StaticInfo.h"
#include "platform/Transform.h"

namespace torvane {

const RegisterComponent<LevelUp, PoolUnitBase> LevelUp::s_Registration{{
    {"m_pOptimizeGroup", &LevelUp::m_pOptimizeGroup},
}};

void LevelUp::CastDamage(Character* pCharacter) {
  m_pTargetCharacter = pCharacter;
  if (pCharacter) m_pOptimizeGroup.PlayByDistance(pCharacter->m_fCameraSqrDistance);
}

void LevelUp::SetShown(bool bShown) {
  if (m_bShown == bShown) return;
  m_bShown = bShown;
  if (!bShown) transform()->SetPosition(StaticInfo::InvalidPos);
}

void LevelUp::Update() {
  PoolUnitBase::Update();
  Character* pTarget = m_pTargetCharacter.Get();
  if (!pTarget) return;
  // Back in its pool it ends its step: a parked effect neither shows nor moves.
  if (pTarget->IsDie()) {
    Collect();
    return;
  }
  SetShown(pTarget->m_bIsVisable);
  // Runs after SetShown, so an effect coming out of hiding leaves the parked position in the same
  // step.
  if (m_bShown) transform()->SetLocalPosition(pTarget->LocalPosCache());
}

}  // namespace torvane
