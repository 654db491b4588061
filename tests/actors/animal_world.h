#pragma once
// Mounts in a running match: the role action world on the shipped animal
// yard (ground with its nav mesh, a ramp), the HUD and the camera rig, and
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

class AnimalWorld : public RoleActionWorld {
 protected:
  static constexpr Vector3 kRigAway{0.0f, 60.0f, -200.0f};
  static constexpr const char* kShipped[] = {
      "Character/Horse",    "Character/GermanShepherd", "Character/Crocodile0",        "Character/KnightTeamA",
      "Animator/Character", "BehaviorTree/Horse",       "BehaviorTree/AnimalDrivable", "Scenes/AnimalYard"};

  void BeforeMatch() override {
    const std::filesystem::path from = TORVANE_RESOURCES_DIR;
    for (const char* sPath : kShipped) {
      const std::filesystem::path to = m_sDir / (std::string(sPath) + ".json");
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(from / (std::string(sPath) + ".json"), to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    Resources::SceneBuilder("Scenes/AnimalYard")(*engine().sceneManager().GetActiveScene());
  }

  void SetUp() override {
    RoleActionWorld::SetUp();
    // As the game's table has them (health, speed, acceleration, turn, backpack).
    Kind(ECharacterType::Horse, 500.0f, 6.0f, 60.0f, 0).m_fAttack = 30.0f;
    Kind(ECharacterType::GermanShepherd, 70.0f, 5.5f, 120.0f, 6);
    Kind(ECharacterType::Crocodile0, 700.0f, 2.5f, 120.0f, 1);
    CharacterInitial& knight = Kind(ECharacterType::KnightTeamA, 180.0f, 5.0f, 360.0f, 15);
    knight.m_fAcceleration = 7.0f;
    knight.SetKnockdownRate(2.0f);
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
    m_pRig = GameObject::Create("Rig")->AddComponent<CameraManager>();
    // Looking at nothing, so that no seat is entered by chance.
    m_pRig->transform()->SetPosition(kRigAway);
    m_pRig->m_pFollowTrans = GameObject::Create("Follow")->transform();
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

  // A character standing at the place, its body a capsule on the whole-body
  // layer; seen by the camera.
  Character* Bystander(const char* sName, ETeam eTeam, Vector3 vAt) {
    auto* pCharacter = SpawnCharacter<Character>(*m_pMatch, m_pBystanderKind, 100 + m_iBystanders++, sName, eTeam, vAt);
    GameObject* pBody = GameObject::Create("Body");
    pBody->transform()->SetParent(pCharacter->transform(), false);
    pBody->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
    auto* pCapsule = pBody->AddComponent<CapsuleCollider>();
    pCapsule->SetRadius(0.4f);
    pCapsule->SetHeight(1.8f);
    pCapsule->SetCenter({0, 0.9f, 0});
    pCapsule->SetIsTrigger(true);
    pCharacter->m_bIsVisable = true;
    return pCharacter;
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
  CharacterInitial m_pBystanderKind;
  int32_t m_iBystanders = 0;
  InGamePanel* m_pHud = nullptr;
  CameraManager* m_pRig = nullptr;
};

}  // namespace torvane::test
