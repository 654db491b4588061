// Skill units in a battle: 60 electronic guards, 60 landmines and 20
// healing circles from the shipped templates among 400 fighters of two
// teams, the guards beaming at whoever is near and the circles healing the
// mates in reach. One frame with the units should cost under 1 ms more than
// the same battle without them (units 0).

#include <benchmark/benchmark.h>

#include <vector>

#include "actors/Character.h"
#include "actors/Role.h"
#include "bench/CombatArena.h"
#include "combat/FieldUnits.h"
#include "combat/Magic.h"
#include "combat/MagicInitialTable.h"
#include "combat/SkillUnits.h"
#include "content/CharacterInitial.h"
#include "core/AssetPathTool.h"
#include "core/ObjectPool.h"
#include "platform/PlayerPrefs.h"

namespace torvane {
namespace {

constexpr int kFighters = 400;
constexpr int kGuards = 60;
constexpr int kMines = 60;
constexpr int kCircles = 20;
constexpr float kHalfArena = 60.0f;

class SkillUnitBattle : public bench::CombatArena {
 public:
  explicit SkillUnitBattle(bool bUnits) : CombatArena(11) {
    GameObject::Create("AssetPathTool")->AddComponent<AssetPathTool>();
    // False when an earlier run of the same program filled it: the definitions are there either way.
    static_cast<void>(MagicInitialTable::Instance().FillTable());
    AddGround(kHalfArena + 10.0f);
    // Health enough that nobody dies while the benchmark runs.
    m_definition.m_fHealth = 1e12f;
    for (int i = 0; i < kFighters; ++i) {
      const ETeam eTeam = i % 2 == 0 ? ETeam::TeamA : ETeam::TeamB;
      GameObject* pObject = GameObject::Create("Fighter");
      pObject->transform()->SetPosition(
          {Random::Range(-kHalfArena, kHalfArena), 0.0f, Random::Range(-kHalfArena, kHalfArena)});
      // The casters are roles; the rest plain characters.
      Character* pFighter =
          i < kGuards + kMines + kCircles ? pObject->AddComponent<Role>() : pObject->AddComponent<Character>();
      pFighter->m_iId = i + 1;
      pFighter->m_eTeam = eTeam;
      pFighter->m_bIsAi = true;
      pFighter->m_pInitialData = &m_definition;
      pFighter->m_pCurrentData->m_fHealth = m_definition.m_fHealth;
      pFighter->m_fFocusOffset = 1.6f;
      AddPart(pObject, eTeam == ETeam::TeamA ? StaticInfo::SpineTeamA : StaticInfo::SpineTeamB, {0.0f, 1.0f, 0.0f},
              {0.6f, 1.8f, 0.4f});
      m_pMatch->m_pAllCharacterDict[eTeam].push_back(pFighter);
      m_pFighters.push_back(pFighter);
    }
    if (bUnits) {
      const RecordPtr<Magic>* pGuard = StaticInfo::Instance().m_pMagicInitialData.Find(EMagic::ElectronicGuard);
      const RecordPtr<Magic>* pMine = StaticInfo::Instance().m_pMagicInitialData.Find(EMagic::SkillLandmine);
      const RecordPtr<Magic>* pCircle = StaticInfo::Instance().m_pMagicInitialData.Find(EMagic::HealCircle);
      for (int i = kGuards + kMines; i < kGuards + kMines + kCircles; ++i) {
        Role* pCaster = static_cast<Role*>(m_pFighters[static_cast<size_t>(i)]);
        if (pCircle) Magic::AddToCharacter(pCaster, pCircle->get());
        // Longer than any run.
        m_pMatch->m_pHealCirclePool->Take(1e6f)->CastDamage(pCaster, &pCaster->m_pMagicCacheArray[0]);
      }
      for (int i = 0; i < kGuards + kMines; ++i) {
        Role* pCaster = static_cast<Role*>(m_pFighters[static_cast<size_t>(i)]);
        const bool bGuard = i < kGuards;
        if (pGuard && bGuard) Magic::AddToCharacter(pCaster, pGuard->get());
        if (pMine && !bGuard) Magic::AddToCharacter(pCaster, pMine->get());
        Magic* pSlot = &pCaster->m_pMagicCacheArray[0];
        const Vector3 vAt = bGuard ? RandomPoint() : ClearPoint(pCaster->m_eTeam);
        if (bGuard) {
          // Longer than any run.
          ElectronicGuard* pUnit = m_pMatch->m_pElectronicGuardPool->Take(1e6f);
          pUnit->CastDamage(pCaster, pSlot, vAt + Vector3{0.0f, 1.0f, 0.0f});
          m_pGuards.push_back(pUnit);
        } else {
          m_pMatch->m_pSkillLandminePool->Take(0.0f)->CastDamage(pCaster, pSlot, vAt, StaticInfo::m_vUp);
        }
      }
    }
    for (int i = 0; i < 30; ++i) m_engine.Step();
  }

  void Frame() { m_engine.Step(); }

  // Units out on the field now, and guards beaming at someone.
  size_t LiveGuards() const { return Live(*m_pMatch->m_pElectronicGuardPool); }
  size_t LiveMines() const { return Live(*m_pMatch->m_pSkillLandminePool); }
  size_t LiveCircles() const { return Live(*m_pMatch->m_pHealCirclePool); }
  int Beaming() const {
    int iCount = 0;
    for (const Ref<ElectronicGuard>& pGuard : m_pGuards)
      if (pGuard && pGuard->m_bActiveGo && pGuard->m_bLineEnabled) ++iCount;
    return iCount;
  }

 private:
  template <class T>
  static size_t Live(const UnitPool<T>& pool) {
    return pool.MadeCount() - pool.IdleCount();
  }
  static Vector3 RandomPoint() {
    return {Random::Range(-kHalfArena, kHalfArena), 0.0f, Random::Range(-kHalfArena, kHalfArena)};
  }
  // A point with no rival of the team within 2 m, so that the mine stays laid.
  Vector3 ClearPoint(ETeam eTeam) const {
    for (;;) {
      const Vector3 vAt = RandomPoint();
      bool bClear = true;
      for (Character* pFighter : m_pFighters)
        if (pFighter->m_eTeam != eTeam && (pFighter->transform()->position() - vAt).sqrMagnitude() < 4.0f)
          bClear = false;
      if (bClear) return vAt;
    }
  }

  CharacterInitial m_definition;
  std::vector<Character*> m_pFighters;
  std::vector<Ref<ElectronicGuard>> m_pGuards;
};

void BM_SkillUnitFrame(benchmark::State& state) {
  PlayerPrefs::OpenInMemory();
  {
    SkillUnitBattle battle(state.range(0) != 0);
    for (auto _ : state) battle.Frame();
    state.counters["guards"] = static_cast<double>(battle.LiveGuards());
    state.counters["mines"] = static_cast<double>(battle.LiveMines());
    state.counters["circles"] = static_cast<double>(battle.LiveCircles());
    state.counters["beaming"] = battle.Beaming();
  }
  PlayerPrefs::Close();
}
// 0: the same fighters without the units, the frame's share of everything else.
BENCHMARK(BM_SkillUnitFrame)->ArgName("units")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
