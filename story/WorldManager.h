#pragma once
// The intermission scene's manager, which finishes every switch to a battle:
// it chooses the battle scene (the level the player picked, a first battle
// in "MedievalVillage_16", or one at random), counts the play, loads the
// scene in the background and lets it appear after a short random wait.
//
// The marching characters and the waiting text join with the UI toolkit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Routine.h"

namespace torvane {

class WorldManager : public SingletonComponent<WorldManager> {
  TORVANE_COMPONENT(WorldManager)

  // Chooses and loads the battle scene.
  Routine AsyncLoadScene();
  // Sets the game manager's scene name to the chosen scene, marks it played
  // and returns its scene number.
  int32_t ChooseScene();
  // The number after the first underscore of a scene name ("Road_16" is 16);
  // 0 for a name without one.
  static int32_t SceneNumberOf(std::string_view sSceneName);

  // The scenes of the build that a random choice may pick.
  std::vector<std::string> m_pSceneNameList;
  // Seconds before the scene loading starts, and before the loaded scene
  // may appear.
  float m_fFirstWait = 2.0f;
  float m_fActivationWait = 3.0f;

 protected:
  void Start() override;

 private:
  void RefreshSceneNameList();

  static const RegisterComponent<WorldManager> s_Registration;
};

}  // namespace torvane
