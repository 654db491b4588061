#pragma once
// The battle scenes the game knows: the display name of each (and of the
// random choice, under the empty name), and for each battle scene the roster
// pairs the match draws its two sides' fighters from. Lives on the loading
// scene for the whole run; filled once at start-up and only read afterwards.

#include <string>
#include <vector>

#include "content/CharacterEnums.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/SerializableDictionary.h"

namespace torvane {

// One roster pair. A type listed k times is k times as likely to be drawn for
// a fighter of that side.
struct SceneDataEntity {
  std::vector<ECharacterType> m_pCharacterTypeListA;
  std::vector<ECharacterType> m_pCharacterTypeListB;
};

class SceneDataManager : public SingletonComponent<SceneDataManager> {
  TORVANE_COMPONENT(SceneDataManager)

  // Fills both tables, in the order the level-select panel shows them. A
  // second call finds its first key taken, reports it on stderr, changes
  // nothing and returns false.
  bool Init();

  // Scene name -> display name; "" is the random choice.
  SerializableDictionary<std::string, std::string> m_pSceneNameDict;
  // Battle scene name -> its roster pairs; entry 0 serves a player's first battles.
  SerializableDictionary<std::string, std::vector<SceneDataEntity>> m_pSceneDataEntityDict;

 private:
  static const RegisterComponent<SceneDataManager> s_Registration;
};

}  // namespace torvane
