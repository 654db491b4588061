// Blades in a crowd: 1,000 fighters stand in a 60 x 60 m field, and 500 of
// them swing a sword whose cast point circles them at arm's length; every
// frame each of the 500 sweeps its box along the arc its point moved and
// dispatches what it meets (fighters of either side, the ground is not in
// the sweep's mask). The swings never end, so all 500 sweep on every frame.
// Target: the frame with the 500 sweeps under 5 ms; the 0-sweep frame is the
// same crowd with no swords, the share of everything else.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <vector>

#include "actors/Role.h"
#include "bench/CombatArena.h"
#include "combat/MeleeKinds.h"
#include "content/CharacterInitial.h"
#include "content/ItemInitial.h"
#include "core/GameManager.h"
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

constexpr int kFighters = 1000;
constexpr float kHalfField = 30.0f;
// The cast point's circle: radius, height, and the turn of one frame.
constexpr float kReach = 1.0f;
constexpr float kBladeHeight = 1.3f;
constexpr float kTurnPerFrame = 0.35f;

class BladeCrowd : public bench::CombatArena {
 public:
  explicit BladeCrowd(int iSwords) : CombatArena(13) {
    m_sword.m_fAttack = 30.0f;
    // Nobody falls; a float this size still counts single blows.
    m_definition.m_fHealth = 1e6f;
    Build(iSwords);
    // Settle: the blood pools grow to what the crowd keeps in use.
    for (int i = 0; i < 120; ++i) Frame();
  }

  // Damage dealt so far, in sword attacks (body parts weigh it 0.7 to 2.5).
  double DamageInBlows() const {
    double fDamage = 0.0;
    for (const Role* pRole : m_pFighters) fDamage += m_definition.m_fHealth - pRole->m_pCurrentData->m_fHealth;
    return fDamage / m_sword.m_fAttack;
  }

  // The blades' poses for this frame (as the animator would set them), then the frame.
  void Frame() {
    ++m_iFrame;
    for (size_t i = 0; i < m_pSwords.size(); ++i) {
      MeleeWeapon* pSword = m_pSwords[i];
      Role* pOwner = pSword->m_pOwner.Get();
      // A swing that never ends, which may strike each fighter once per frame.
      pOwner->m_eChargeState = EChargeState::Damage;
      pSword->m_pPenetrateUnitHashSet.clear();
      const float fAngle = static_cast<float>(m_iFrame) * kTurnPerFrame + static_cast<float>(i);
      const Vector3 vAt =
          pOwner->transform()->position() + Vector3{kReach * std::sin(fAngle), kBladeHeight, kReach * std::cos(fAngle)};
      pSword->m_pCastStart->SetPositionAndRotation(vAt, Quaternion::Euler(0.0f, fAngle * Mathf::Rad2Deg, 0.0f));
    }
    m_engine.Step();
  }

 private:
  void Build(int iSwords) {
    AddGround(kHalfField);
    for (int i = 0; i < kFighters; ++i) {
      GameObject* pObject = GameObject::Create("Fighter");
      pObject->transform()->SetPosition(
          {Random::Range(-kHalfField, kHalfField), 0.0f, Random::Range(-kHalfField, kHalfField)});
      Role* pRole = pObject->AddComponent<Role>();
      pRole->m_iId = i + 1;
      pRole->m_eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      pRole->m_pInitialData = &m_definition;
      pRole->m_pCurrentData->m_fHealth = m_definition.m_fHealth;
      pRole->m_bIsVisable = i % 4 == 0;
      m_pMatch->m_pAllCharacterDict[pRole->m_eTeam].push_back(pRole);
      m_pFighters.push_back(pRole);
      const bool bTeamA = pRole->m_eTeam == ETeam::TeamA;
      AddPart(pObject, bTeamA ? StaticInfo::LimbTeamA : StaticInfo::LimbTeamB, {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.3f});
      AddPart(pObject, bTeamA ? StaticInfo::SpineTeamA : StaticInfo::SpineTeamB, {0.0f, 1.3f, 0.0f},
              {0.5f, 0.6f, 0.3f});
      AddPart(pObject, bTeamA ? StaticInfo::HeadTeamA : StaticInfo::HeadTeamB, {0.0f, 1.75f, 0.0f},
              {0.25f, 0.3f, 0.25f});
      if (i >= iSwords) continue;
      // A sword in hand whose blade is the cast point.
      GameObject* pSwordObject = GameObject::Create("Sword");
      Sword* pSword = pSwordObject->AddComponent<Sword>();
      GameObject* pBlade = GameObject::Create("Blade");
      pSword->m_pCastStart = pBlade->transform();
      pSword->m_vPhysicalSize = {0.04f, 0.04f, 0.45f};
      pSword->m_iPenetrateCount = kFighters;
      pSword->m_pInitialData = &m_sword;
      pSword->m_pOwner = pRole;
      pRole->m_pAcitveItem = pSword;
      m_pSwords.push_back(pSword);
    }
    Physics::SyncTransforms();
  }

  ItemInitial m_sword;
  CharacterInitial m_definition;
  std::vector<MeleeWeapon*> m_pSwords;
  std::vector<Role*> m_pFighters;
  long long m_iFrame = 0;
};

void BM_BladeCrowdFrame(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    BladeCrowd crowd(static_cast<int>(state.range(0)));
    const double fBefore = crowd.DamageInBlows();
    for (auto _ : state) crowd.Frame();
    state.counters["blows/frame"] = (crowd.DamageInBlows() - fBefore) / static_cast<double>(state.iterations());
  }
  PlayerPrefs::Close();
}
BENCHMARK(BM_BladeCrowdFrame)->ArgName("sweeping")->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
