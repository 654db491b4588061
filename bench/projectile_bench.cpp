// Bullets in flight: 2,000 pooled bullets cross a 120 x 120 m battle of 200
// fighters standing among walls, each casting its line every frame and
// dispatching what it hits (fighters, walls, the ground). A bullet that is
// back in its pool is fired again at once, as the guns keep the air full.
// The frame with the bullets should cost under 2 ms more than the same scene
// without them, and the bullets' step should allocate nothing (allocs/frame).

#include <benchmark/benchmark.h>

#include "bench/CombatArena.h"
#include "bench/CountingNew.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "actors/Role.h"
#include "combat/Blood.h"
#include "combat/Bullet.h"
#include "combat/HeadBlood.h"
#include "combat/ImpactEffect.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/Match.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

constexpr int kFighters = 200;
constexpr int kWalls = 150;
constexpr float kHalfArena = 60.0f;
constexpr float kBulletSpeed = 60.0f;
constexpr float kBulletLifeTime = 2.0f;

class BulletBattle : public bench::CombatArena {
 public:
  explicit BulletBattle(int iBullets) : CombatArena(11) {
    m_weapon.m_fAttack = 30.0f;
    m_definition.m_fHealth = 1e9f;
    BuildScene();
    for (int i = 0; i < iBullets; ++i) m_pBullets.push_back(Fire());
    // Settle: the impact and blood pools grow to what the battle keeps in use.
    for (int i = 0; i < 600; ++i) Frame();
  }

  // One frame, then every bullet that went back to its pool flies again.
  void Frame() {
    const long long iBefore = bench::g_iAllocations.load();
    m_engine.Step();
    m_iStepAllocations += bench::g_iAllocations.load() - iBefore;
    for (Bullet*& pBullet : m_pBullets)
      if (!pBullet->m_bActiveGo) pBullet = Fire();
  }

  // Allocations made inside the frames' steps so far.
  long long m_iStepAllocations = 0;

 private:
  void BuildScene() {
    AddGround(kHalfArena);
    for (int i = 0; i < kWalls; ++i) {
      GameObject* pWall = GameObject::Create("Wall");
      pWall->SetLayer(LayerMask::NameToLayer(i % 3 == 0 ? StaticInfo::Obstacle : StaticInfo::Ground));
      pWall->transform()->SetPosition(
          {Random::Range(-kHalfArena, kHalfArena), 1.5f, Random::Range(-kHalfArena, kHalfArena)});
      pWall->transform()->SetEulerAngles({0.0f, Random::Range(0.0f, 180.0f), 0.0f});
      pWall->AddComponent<BoxCollider>()->SetSize({Random::Range(2.0f, 8.0f), 3.0f, 0.3f});
    }
    for (int i = 0; i < kFighters; ++i) {
      GameObject* pObject = GameObject::Create("Fighter");
      pObject->transform()->SetPosition(
          {Random::Range(-kHalfArena, kHalfArena), 0.0f, Random::Range(-kHalfArena, kHalfArena)});
      Role* pRole = pObject->AddComponent<Role>();
      pRole->m_iId = i + 1;
      pRole->m_eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      pRole->m_pInitialData = &m_definition;
      pRole->m_pCurrentData->m_fHealth = m_definition.m_fHealth;
      pRole->m_bIsVisable = i % 4 == 0;
      Item* pGun = GameObject::Create("Gun")->AddComponent<Item>();
      pGun->m_pInitialData = &m_weapon;
      pGun->m_pCurrentData.m_fBoltFlySpeed = kBulletSpeed;
      pRole->m_pAcitveItem = pGun;
      m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
      // Head, spine and limbs on the layers of the fighter's side.
      const bool bTeamA = pRole->m_eTeam == ETeam::TeamA;
      AddPart(pObject, bTeamA ? StaticInfo::LimbTeamA : StaticInfo::LimbTeamB, {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.3f});
      AddPart(pObject, bTeamA ? StaticInfo::SpineTeamA : StaticInfo::SpineTeamB, {0.0f, 1.3f, 0.0f},
              {0.5f, 0.6f, 0.3f});
      AddPart(pObject, bTeamA ? StaticInfo::HeadTeamA : StaticInfo::HeadTeamB, {0.0f, 1.75f, 0.0f},
              {0.25f, 0.3f, 0.25f});
      m_pFighters.push_back(pRole);
    }
    Physics::SyncTransforms();
  }

  // A shot of a random fighter from chest height in a random level direction.
  Bullet* Fire() {
    Bullet* pBullet = m_pMatch->m_pBulletPool->Take(kBulletLifeTime);
    Role* pShooter = m_pFighters[static_cast<size_t>(Random::Range(0, kFighters))];
    const Vector3 vDirection =
        Quaternion::Euler(Random::Range(-2.0f, 2.0f), Random::Range(0.0f, 360.0f), 0.0f) * Vector3::forward();
    const Vector3 vFrom = pShooter->transform()->position() + Vector3(0.0f, 1.4f, 0.0f) + vDirection * 0.6f;
    pBullet->transform()->SetPositionAndRotation(vFrom, Quaternion::LookRotation(vDirection));
    pBullet->Shot(pShooter, vFrom, vDirection);
    return pBullet;
  }

  ItemInitial m_weapon;
  CharacterInitial m_definition;
  std::vector<Role*> m_pFighters;
  std::vector<Bullet*> m_pBullets;
};

void BM_BattleFrame(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    BulletBattle battle(static_cast<int>(state.range(0)));
    battle.m_iStepAllocations = 0;
    for (auto _ : state) battle.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(battle.m_iStepAllocations) / static_cast<double>(state.iterations());
  }
  PlayerPrefs::Close();
}
// 0 bullets: the same battle without them, the frame's share of everything else.
BENCHMARK(BM_BattleFrame)->ArgName("bullets")->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
