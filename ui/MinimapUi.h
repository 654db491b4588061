#pragma once
// The minimap of the HUD: one per battle scene. It makes the blips of the
// characters and flags as they come into the battle.

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"

namespace torvane {

class CharacterBlip;
class Flag;
class FlagBlip;
class GameObject;

class MinimapUi : public SingletonComponent<MinimapUi> {
  TORVANE_COMPONENT(MinimapUi)

  // A new blip under the map, for the caller to set up.
  CharacterBlip* CreateCharacterBlip();
  // A new blip that follows the flag.
  FlagBlip* CreateFlagBlip(Flag* pFlag);

  // Parent of the blips; the map's own object when unset.
  Ref<GameObject> m_pBlipRoot;

 private:
  GameObject* NewBlipObject(const char* sName);

  static const RegisterComponent<MinimapUi> s_Registration;
};

}  // namespace torvane
