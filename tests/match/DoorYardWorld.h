#pragma once
// A running battle in the door test scene (resources/Scenes/DoorYard.json):
// a hinged door with two portals, a door without any, a double door, a box
// of hatches, a ladder, each trigger volume, the walls, the conveyor, the
// waypoint mover and the switches, built before the match starts; then one
// player of team A, radius 0.5, fielded and selected. The shared test
// templates are copied into the scratch resources first.

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "match/MatchLoopWorld.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace torvane::test {

class DoorYardWorld : public MatchLoopWorld {
 protected:
  void BeforeLoopMatch() override {
    // The match's prewarm reads its pool templates once for the whole run:
    // it must find what the battle tests' shared templates give.
    const std::filesystem::path data = TORVANE_TEST_DATA_DIR "/templates";
    std::filesystem::copy(data, m_sDir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    std::filesystem::copy_file(std::filesystem::path(TORVANE_RESOURCES_DIR) / "Scenes/DoorYard.json",
                               m_sDir / "Scenes/DoorYard.json");
    TemplateHandle pLevel = Resources::Load("Scenes/DoorYard");
    ASSERT_TRUE(pLevel) << Resources::LastError();
    ASSERT_TRUE(BuildScene(*pLevel, *engine().activeScene()));
  }

  void SetUp() override {
    MatchLoopWorld::SetUp();
    DefineFighter(ECharacterType::Soldier).m_fRadius = 0.5f;
    Field(ETeam::TeamA, ECharacterType::Soldier, 1, 0, {0.0f, 0.0f, -30.0f});
    m_pPlayer = dynamic_cast<Role*>(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].front());
    ASSERT_NE(m_pPlayer, nullptr);
    m_pMatch->SetSelectedRole(m_pPlayer);
  }

  // An object of the scene by name at any depth, hidden ones included (the
  // first found, roots before what lies under them).
  GameObject* Named(std::string_view sName) const {
    GameObject* pFound = nullptr;
    Visit(sName, [&](GameObject* pObject) { return (pFound = pObject) != nullptr; });
    return pFound;
  }
  // The component on the first object of that name that has one (the
  // match's door copies share their tags' names).
  template <class T>
  T* Find(std::string_view sName) const {
    T* pFound = nullptr;
    Visit(sName, [&](GameObject* pObject) { return (pFound = pObject->GetComponent<T>()) != nullptr; });
    return pFound;
  }
  // Calls take on each object of the name until it says it is done.
  template <class Take>
  static void Visit(std::string_view sName, Take take) {
    std::vector<Transform*> pOpen;
    for (GameObject* pRoot : Engine::Current()->activeScene()->rootGameObjects()) pOpen.push_back(pRoot->transform());
    for (size_t i = 0; i < pOpen.size(); ++i) {
      if (pOpen[i]->gameObject()->name() == sName && take(pOpen[i]->gameObject())) return;
      pOpen.insert(pOpen.end(), pOpen[i]->children().begin(), pOpen[i]->children().end());
    }
  }

  // Puts a character at the point at once (its cached position too).
  static void Place(Character* pCharacter, Vector3 vAt) {
    pCharacter->transform()->SetLocalPosition(vAt);
    pCharacter->m_iLocalPosFrameCount = Unit::StaleFrame;
  }
  // Runs frames up to and including the next sixth one.
  void ToSixthFrame() {
    do Frames(1);
    while (GameManager::m_iTimeframeCount % 6 != 0);
  }

  Role* m_pPlayer = nullptr;
};

}  // namespace torvane::test
