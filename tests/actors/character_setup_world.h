#pragma once
// A battle with the shipped character templates: the soldier's and the
// sword-and-shield model that knights and archers of team B share, their
// animator, the player's physics material, and a standing tree for every
// kind, so that characters come out of the match's pools as in a level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/RoleTestWorld.h"
#include "core/AssetPathTool.h"
#include "match/Match.h"
#include "platform/GameObject.h"
#include "platform/bt/BehaviorTree.h"

namespace torvane::test {

class CharacterSetupWorld : public RoleTestWorld {
 protected:
  // Every tree the kinds' table names, each a task that stands still.
  static constexpr const char* kTreeNames[] = {
      "Knight",         "MagicKnight",       "Swordman",  "MagicSwordman", "Archer",
      "MagicArcher",    "Soldier",           "MagicSoldier", "SmartZombie", "MagicSmartZombie",
      "TorvaneGolemRockRune", "AlienEngineer", "AnimalDrivable", "Horse",  "TrialItem",
      "Clone"};

  void BeforeMatch() override {
    GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
    Ship("Torvane/Character/Soldier");
    Ship("Character/SwordmanA");
    Ship("PhysicsMaterial/PlayerFriction");
    Ship("Animator/Character");
    std::filesystem::create_directories(m_sDir / "BehaviorTree");
    for (const char* sName : kTreeNames) WriteTree(sName);
    m_pSoldier = &Person(ECharacterType::Soldier, ECharacterType::Soldier);
    m_pKnight = &Person(ECharacterType::KnightTeamB, ECharacterType::SwordmanA);
    m_pArcher = &Person(ECharacterType::ArcherTeamB, ECharacterType::SwordmanA);
  }

  // A person kind with the table's body and values.
  CharacterInitial& Person(ECharacterType eType, ECharacterType eAsset) {
    CharacterInitial& kind = DefineCharacter(eType);
    kind.m_eAssetCharacterType = eAsset;
    kind.SetHealth(140.0f);
    kind.m_fStamina = 8.0f;
    kind.m_fMana = 200.0f;
    kind.m_fAcceleration = 7.0f;
    kind.m_fRadius = 0.4f;
    kind.SetHeight(1.6f);
    kind.m_fJumpForce = 23000.0f;
    kind.m_iBackPackCount = 15;
    return kind;
  }

  // A shipped resource copied into the test's folder under the same path.
  void Ship(const std::string& sPath) const {
    const std::filesystem::path to = m_sDir / (sPath + ".json");
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(TORVANE_RESOURCES_DIR) / (sPath + ".json"), to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  void WriteTree(const std::string& sName) const {
    std::ofstream(m_sDir / "BehaviorTree" / (sName + ".json")) << R"({ "root": { "type": "Idle" } })";
  }

  // A character of the kind from the match, as a level makes one.
  Character* Create(ECharacterType eType, int32_t iId, ETeam eTeam, Vector3 vPosition = {}, bool bClone = false,
                    bool bRevive = false, const std::shared_ptr<CharacterPersist>& pRecord = nullptr) {
    return m_pMatch->CreateCharacter(iId, eType, eTeam, vPosition, Quaternion::identity(), bRevive, false, nullptr,
                                     pRecord, bClone, false);
  }

  // The name of the tree asset the character's tree component holds; empty for none.
  static std::string TreeOf(const Character& character) {
    const BehaviorTree* pTree = character.m_pBehaviourTree.Get();
    return pTree && pTree->externalBehavior() ? pTree->externalBehavior()->name() : std::string();
  }

  CharacterInitial* m_pSoldier = nullptr;
  CharacterInitial* m_pKnight = nullptr;
  CharacterInitial* m_pArcher = nullptr;
};

}  // namespace torvane::test
