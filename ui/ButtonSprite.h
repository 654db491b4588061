#pragma once
// A HUD icon set: which icon a HUD button shows for the item in hand. Each
// set joins the match's list when it wakes and leaves it when it goes.

#include <string>
#include <vector>

#include "content/ItemEnums.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Sprite.h"

namespace torvane {

class Item;

class ButtonSprite : public Component {
  TORVANE_COMPONENT(ButtonSprite)

  // The icon for the item: the one listed for its type, else the default
  // icon (also for no item).
  SpriteHandle SpriteReplace(const Item* pItem) const;

  // Item types and their icon names, pairwise; the default icon's name.
  std::vector<EItemType> m_pItemTypeList;
  std::vector<std::string> m_pSpriteNameList;
  std::string m_sDefaultSpriteName;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static const RegisterComponent<ButtonSprite> s_Registration;
};

}  // namespace torvane
