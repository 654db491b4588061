#pragma once
// A running match on one of the shipped yards: the role action world with
// shipped files copied into the scratch resources, the yard's scene built
// before the match, the HUD and a camera rig looking away, and bystanders for
// the camera to see.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/RoleActionWorld.h"
#include "core/CameraManager.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "support/SpawnCharacter.h"
#include "ui/InGamePanel.h"

namespace torvane::test {

class YardWorld : public RoleActionWorld {
 protected:
  static constexpr Vector3 kRigAway{0.0f, 60.0f, -200.0f};

  // Shipped resource files copied into the scratch resources.
  template <class Paths>
  void CopyShipped(const Paths& pPaths) {
    const std::filesystem::path from = TORVANE_RESOURCES_DIR;
    for (const char* sPath : pPaths) {
      const std::filesystem::path to = m_sDir / (std::string(sPath) + ".json");
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::copy_file(from / (std::string(sPath) + ".json"), to,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  // The yard's scene (copied first) built into the active scene.
  void BuildYard(const char* sScene) { Resources::SceneBuilder(sScene)(*engine().sceneManager().GetActiveScene()); }

  // The HUD and the camera rig.
  CameraManager* AddHudAndRig() {
    m_pHud = GameObject::Create("Hud")->AddComponent<InGamePanel>();
    m_pRig = GameObject::Create("Rig")->AddComponent<CameraManager>();
    // Looking at nothing, so that no seat is entered by chance.
    m_pRig->transform()->SetPosition(kRigAway);
    return m_pRig;
  }

  // A character standing at the place, its body a capsule (a trigger, as an
  // unseen character's is) on the whole-body layer; seen by the camera.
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

  CharacterInitial m_pBystanderKind;
  int32_t m_iBystanders = 0;
  InGamePanel* m_pHud = nullptr;
  CameraManager* m_pRig = nullptr;
};

}  // namespace torvane::test
