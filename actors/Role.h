#pragma once
// The humanoid character: every fighter that carries items, the player's
// character as well as AI mates, enemies, villagers and zombies (animals and
// mounts derive from it too). It adds the backpack and the item anchors, the
// clocks that re-arm a slot or revive the role, and the targets of the
// interactions it is about to complete.

#include <cstdint>
#include <memory>
#include <vector>

#include "actors/Character.h"

namespace torvane {

class StackItem;

class Role : public Character {
 public:
  // The backpack: entry i is slot i; slots 0 to 5 are the hand slots.
  using BackPackList = std::vector<std::shared_ptr<StackItem>>;

  Role();
  ~Role() override;
  const char* TypeName() const override { return "Role"; }

  // The heal bonus of what is worn.
  virtual float MaxHeal() { return m_fAdditionalHeal; }

  BackPackList m_pBackPackDataList;
  // True while a saved backpack is being loaded.
  bool m_bCreateByPersist = false;

  // Where item models hang (template): hands, back, right-leg holsters and a
  // hidden holder for carried items that are not shown.
  Ref<Transform> m_pRightHand;
  Ref<Transform> m_pLeftHand;
  Ref<Transform> m_pBackPack0;
  Ref<Transform> m_pRightLegSlot0;
  Ref<Transform> m_pRightLegSlot1;
  Ref<Transform> m_pHiddenSlot;

  // Revival of a fallen role (id, type, team, position, rotation, backpack
  // or none) and re-arming of a backpack slot; made when the role is created
  // in a match.
  std::unique_ptr<ActionClock6<int32_t, ECharacterType, ETeam, Vector3, Quaternion, std::shared_ptr<BackPackList>>>
      m_pReviveActionClock;
  std::unique_ptr<ActionClock1<int32_t>> m_pReloadSlotActionClock;

  // The mate being treated, the item about to be picked up or opened, and
  // the treasure-box entry the player touched.
  Ref<Character> m_pDesireInteractiveCharacter;
  Ref<Item> m_pDesireInteractiveItem;
  std::shared_ptr<StackItem> m_pClickCellStackItem;

 private:
  static const RegisterComponent<Role, Character> s_Registration;
};

}  // namespace torvane
