#pragma once
// The level-up effect: a pooled particle effect that follows a character for
// its pool lifetime (or until the character dies) and plays the level of
// detail that suits the character's distance from the camera.

#include "actors/PoolUnitBase.h"
#include "core/OptimizeGroup.h"
#include "platform/Object.h"

namespace torvane {

class Character;

class LevelUp : public PoolUnitBase {
  TORVANE_COMPONENT(LevelUp)

  // Shows the effect on the character: plays the entry of the effect's
  // levels of detail for the character's squared camera distance.
  void CastDamage(Character* pCharacter);
  // Hiding parks the effect out of the way; only a change does anything.
  bool Shown() const { return m_bShown; }
  void SetShown(bool bShown);

  OptimizeGroup m_pOptimizeGroup;
  Ref<Character> m_pTargetCharacter;
  bool m_bShown = false;

 protected:
  // After the pooled unit's own step: back to the pool when the character
  // died, else shown where the character is while it is drawn.
  void Update() override;

 private:
  static const RegisterComponent<LevelUp, PoolUnitBase> s_Registration;
};

}  // namespace torvane
