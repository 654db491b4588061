#pragma once
// Mounts in a running match: the yard world on the shipped animal yard
// (ground with its nav mesh, a ramp), its camera rig following nothing, and
// the shipped horse, dog and crocodile templates with definitions like the
// game's, made through the match as every character is.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/AnimalKinds.h"
#include "actors/RoleActionWorld.h"
#include "actors/YardWorld.h"
#include "core/CameraManager.h"
#include "core/GameUtility.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/EnumNames.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "support/SpawnCharacter.h"
#include "ui/InGamePanel.h"

namespace torvane::test {

class AnimalWorld : public YardWorld {
 protected:
  static constexpr const char* kShipped[] = {
      "Character/Horse",    "Character/GermanShepherd", "Character/Crocodile0",        "Character/KnightTeamA",
      "Animator/Character", "BehaviorTree/Horse",       "BehaviorTree/AnimalDrivable", "Scenes/AnimalYard"};

  void BeforeMatch() override {
    CopyShipped(kShipped);
    BuildYard("Scenes/AnimalYard");
  }

  void SetUp() override {
    YardWorld::SetUp();
    // As the game's table has them (health, speed, acceleration, turn, backpack).
    Kind(ECharacterType::Horse, 500.0f, 6.0f, 60.0f, 0).m_fAttack = 30.0f;
    Kind(ECharacterType::GermanShepherd, 70.0f, 5.5f, 120.0f, 6);
    Kind(ECharacterType::Crocodile0, 700.0f, 2.5f, 120.0f, 1);
    CharacterInitial& knight = Kind(ECharacterType::KnightTeamA, 180.0f, 5.0f, 360.0f, 15);
    knight.m_fAcceleration = 7.0f;
    knight.SetKnockdownRate(2.0f);
    AddHudAndRig()->m_pFollowTrans = GameObject::Create("Follow")->transform();
    m_pMatch->m_fRoundEndTime = 600.0f;
  }

  CharacterInitial& Kind(ECharacterType eType, float fHealth, float fSpeed, float fAngleSpeed, int32_t iBackPack) {
    CharacterInitial& kind = DefineCharacter(eType);
    kind.m_fHealth = fHealth;
    kind.m_fSpeed = fSpeed;
    kind.m_fAcceleration = 1.0f;
    kind.m_fAngleSpeed = fAngleSpeed;
    kind.m_iBackPackCount = iBackPack;
    kind.m_fMass = eType == ECharacterType::GermanShepherd ? 65.0f : 1000.0f;
    kind.SetKnockdownRate(0.0f);
    m_pMatch->m_pCharacterPoolDict[eType] = std::make_shared<UnitPool<Character>>("Character/" + EnumToString(eType));
    m_pKinds[eType] = &kind;
    return kind;
  }

  // A character of the kind made by the match and past its first frame.
  template <class T = Character>
  T* Make(ECharacterType eType, ETeam eTeam, Vector3 vAt, float fYaw = 0.0f) {
    Character* pCharacter =
        m_pMatch->CreateCharacter(GameUtility::NextInstanceId(), eType, eTeam, vAt, Quaternion::Euler(0.0f, fYaw, 0.0f),
                                  false, false, nullptr, nullptr, false, false);
    Frames(1);
    return dynamic_cast<T*>(pCharacter);
  }

  // The player (id 0) on foot, in the match's registry and as the match's player.
  Role* Player(Vector3 vAt) {
    Role* pRole = Spawn(0, false, vAt);
    m_pMatch->m_pPlayer = pRole;
    if (std::find(List(pRole->m_eTeam).begin(), List(pRole->m_eTeam).end(), pRole) == List(pRole->m_eTeam).end())
      m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
    return pRole;
  }

  std::vector<Character*>& List(ETeam eTeam) { return m_pMatch->m_pAllCharacterDict[eTeam]; }
  // The teams whose mount list holds the mount, and whose character list.
  std::vector<ETeam> MountListsOf(const AnimalDrivable* pMount) {
    std::vector<ETeam> teams;
    for (const auto& [eTeam, list] : m_pMatch->m_pAllAnimalDrivableDict)
      if (std::find(list.begin(), list.end(), pMount) != list.end()) teams.push_back(eTeam);
    return teams;
  }
  std::vector<ETeam> CharacterListsOf(const Character* pCharacter) {
    std::vector<ETeam> teams;
    for (const auto& [eTeam, list] : m_pMatch->m_pAllCharacterDict)
      if (std::find(list.begin(), list.end(), pCharacter) != list.end()) teams.push_back(eTeam);
    return teams;
  }

  std::map<ECharacterType, CharacterInitial*> m_pKinds;
};

}  // namespace torvane::test
