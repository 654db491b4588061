#pragma once
// The common ground of the combat benchmarks: the shipped resources, a game
// manager, the constants and a started match on a seeded generator, a flat
// ground, and box parts on a fighter for its hit layers.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/GameManager.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace torvane::bench {

class CombatArena {
 public:
  explicit CombatArena(int32_t iSeed) {
    Random::InitState(iSeed);
    Resources::SetRoot((std::filesystem::path(TORVANE_BENCH_DATA_DIR) / ".." / ".." / "resources").string());
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    StaticInfo::Instance().Init();
    m_pMatch = GameObject::Create("Match")->AddComponent<Match>();
    m_engine.Run(1);
  }
  ~CombatArena() { Resources::SetRoot("resources"); }
  CombatArena(const CombatArena&) = delete;
  CombatArena& operator=(const CombatArena&) = delete;

 protected:
  // A square of ground, its top at height 0.
  static void AddGround(float fHalfSize) {
    GameObject* pGround = GameObject::Create("Ground");
    pGround->SetLayer(LayerMask::NameToLayer(StaticInfo::Ground));
    pGround->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    pGround->AddComponent<BoxCollider>()->SetSize({2.0f * fHalfSize, 1.0f, 2.0f * fHalfSize});
  }

  static void AddPart(GameObject* pOwner, std::string_view sLayer, Vector3 vAt, Vector3 vSize) {
    GameObject* pPart = GameObject::Create("Part");
    pPart->transform()->SetParent(pOwner->transform(), false);
    pPart->transform()->SetLocalPosition(vAt);
    pPart->SetLayer(LayerMask::NameToLayer(sLayer));
    pPart->AddComponent<BoxCollider>()->SetSize(vSize);
  }

  Engine m_engine;
  Match* m_pMatch = nullptr;
};

}  // namespace torvane::bench
