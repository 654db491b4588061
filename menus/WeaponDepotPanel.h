#pragma once
// The weapon depot: the player steps through pictures of the weapons that
// rewarded videos unlock and sees, for the one shown, how many videos unlock
// it and how many were watched. A watched video counts for the weapon shown
// and the counts are stored with the profile ("ADWeapon"). One instance at a
// time; a second one destroys itself when it is made.
//
// Each picture object is named with a prefix, an underscore and the item
// type's name of its weapon ("Weapon_AK47").

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/UIBase.h"

namespace torvane {

class WeaponDepotPanel : public UIBase {
  TORVANE_COMPONENT(WeaponDepotPanel)

  static inline WeaponDepotPanel* Instance = nullptr;

  void InitArgs(const UIArgs& pArgs) override;
  void OnLeft();
  void OnRight();
  // A rewarded video for the weapon shown was watched.
  void CallBackRewardAD();
  // The type of the picture shown; None when its name names no item type.
  EItemType GetSelectedWeaponType() const;
  void RefreshSelectedWeapon();

  std::vector<Ref<GameObject>> m_pSelectedWeaponImageList;
  std::map<EItemType, Ref<GameObject>> m_pWeaponImageDict;
  int32_t m_iSelectedIndex = 0;
  Ref<Text> m_pLockStateText;
  Ref<Text> m_TipsText;
  Ref<GameObject> m_pRewardADButtonGo;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<WeaponDepotPanel, UIBase> s_Registration;
};

}  // namespace torvane
