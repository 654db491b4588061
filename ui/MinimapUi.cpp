/*
 * Each blip gets its own game object under the map's blip root, with the blip component added to
 * it; a flag's blip is then tied to that flag before it is handed out.
 */
#include "ui/MinimapUi.h"

#include "match/Flag.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "ui/Blip.h"

namespace torvane {

const RegisterComponent<MinimapUi> MinimapUi::s_Registration{{
    {"m_pBlipRoot", &MinimapUi::m_pBlipRoot},
}};

GameObject* MinimapUi::NewBlipObject(const char* sName) {
  GameObject* pObject = GameObject::Create(sName, gameObject()->scene());
  GameObject* pRoot = m_pBlipRoot.Get() ? m_pBlipRoot.Get() : gameObject();
  pObject->transform()->SetParent(pRoot->transform(), false);
  return pObject;
}

CharacterBlip* MinimapUi::CreateCharacterBlip() {
  return NewBlipObject("CharacterBlip")->AddComponent<CharacterBlip>();
}

FlagBlip* MinimapUi::CreateFlagBlip(Flag* pFlag) {
  FlagBlip* pBlip = NewBlipObject("FlagBlip")->AddComponent<FlagBlip>();
  if (!pBlip) return nullptr;
  pBlip->m_pFlag = pFlag;
  // The flag is stored twice, as the flag itself and as the unit to follow.
  pBlip->m_pFollowUnit = pFlag;
  return pBlip;
}

}  // namespace torvane
