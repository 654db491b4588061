#pragma once
// A worn shield that takes blows. Melee weapons, thrown items and
// projectiles that hit an enemy's shield call Block with their damage: the
// shield's health (its current data) wears down, the blow sounds and the
// wearer recoils, and at 0 the shield breaks, leaves the backpack and goes
// back to its pool. What sticks in it (arrows, thrown knives) is listed here
// and goes back to its own pools with the shield.

#include <memory>
#include <vector>

#include "content/EquipItem.h"

namespace torvane {

class Character;

class Shield : public EquipItem {
  TORVANE_COMPONENT(Shield)

  // ---- Virtuals ----------------------------------------------------------------
  // Clears the wearer's references to this shield, then returns everything
  // stuck in it to its pools.
  void OnPush() override;
  // Taken off: no longer the wearer's active shield.
  void UnEquip() override;
  // Put on: the wearer's active shield.
  void Equip() override;
  // A carried shield can be hit: its collider is on.
  void Init(int32_t iId, EItemType eItemType, Role* pRole, const std::shared_ptr<StackItem>& pStackItem) override;

  // A blow of fDamage from pAttacker (may be null). Nothing without a wearer.
  void Block(float fDamage, Character* pAttacker);

  AudioClipArray m_pBeBlockAudioClipArray;
  // Projectiles and thrown items stuck in the shield.
  std::vector<Ref<PoolUnitBase>> m_pArrowList;

 protected:
  void Awake() override;

 private:
  std::vector<AssetPath> m_pBeBlockAudioClipPaths;

  static const RegisterComponent<Shield, EquipItem> s_Registration;
};

}  // namespace torvane
