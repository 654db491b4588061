/*
 * Exercises the unit pool, the plain object pool, pooled sounds and distance-picked particle
 * effects, using templates from the test data directory. Two small components count their hook
 * calls, which lets a test tell a copy handed out new (new hook 1, pop 0) from a reused one (pop
 * 1) and see how often it was given back. The fixture points the resource root at those templates
 * and creates the GameManager whose static clock the collect times are measured against. The pool
 * tests take objects, end their use by Collect or by letting frames pass, then compare the idle
 * and made counts. Pools are owned by the test body while the pooled objects live in the scene, so
 * either may be gone before the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "actors/Character.h"
#include "combat/LevelUp.h"
#include "content/Item.h"
#include "core/AudioPool.h"
#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/OptimizeGroup.h"
#include "match/Match.h"
#include "platform/AudioSource.h"
#include "platform/Diagnostics.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace torvane {
namespace {

// A pooled unit that counts its hooks.
class PoolTestUnit : public PoolUnitBase {
  TORVANE_COMPONENT(PoolTestUnit)
  void OnNewGameObject() override { ++m_iNew; }
  void OnPush() override {
    ++m_iPush;
    // Sampled inside the hook: once Collect has returned the object is off, and the order of hook
    // and switch-off could no longer be seen.
    m_bActiveAtPush = gameObject()->activeSelf();
  }
  void OnPop() override { ++m_iPop; }
  // m_iDisable counts the engine's own disable callback, apart from the pool's push hook, so a
  // second switch-off would show even if no push came with it.
  int m_iNew = 0, m_iPush = 0, m_iPop = 0, m_iDisable = 0;
  bool m_bActiveAtPush = false;

 protected:
  void OnDisable() override { ++m_iDisable; }

 private:
  // The constructor of this static member does the registering during static initialisation,
  // before a test body runs. The definition below the class must stay, because a declaration alone
  // creates no object and so registers nothing.
  static const RegisterComponent<PoolTestUnit, PoolUnitBase> s_Registration;
};
const RegisterComponent<PoolTestUnit, PoolUnitBase> PoolTestUnit::s_Registration{{}};

// A pooled component that is no unit (a floating text, a label).
class PoolTestLabel : public PoolMonoBase {
  TORVANE_COMPONENT(PoolTestLabel)
  void OnNewObject() override { ++m_iNew; }
  void OnPush() override { ++m_iPush; }
  void OnPop() override { ++m_iPop; }
  int m_iNew = 0, m_iPush = 0, m_iPop = 0;

 private:
  static const RegisterComponent<PoolTestLabel, PoolMonoBase> s_Registration;
};
const RegisterComponent<PoolTestLabel, PoolMonoBase> PoolTestLabel::s_Registration{{}};

// Shared setting of the pool tests: templates under the test data root and a running game clock.
class PoolTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The resource root is process-wide, so the old one is remembered here and put back in
    // TearDown; otherwise later tests would load from the templates directory.
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    // The game clock the lifetimes count on.
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    // One frame passes before the test body, so the clock component has been through a frame when
    // a test first reads GameManager::m_fTime.
    Frames(1);
  }
  void TearDown() override {
    // The scene is torn down while the test root is still set; the old root comes back last.
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }
  std::string m_sOldRoot;
};

TEST_F(PoolTest, EmptyPoolMakesOneCopyPerTakeAndReusesTheLastGivenBackFirst) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  // Ten seconds is far longer than this test runs, so the clock gives nothing back and the stack
  // changes by explicit calls only.
  PoolTestUnit* a = pool.Take(10.0f);
  PoolTestUnit* b = pool.Take(10.0f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  for (PoolTestUnit* u : {a, b}) {
    EXPECT_EQ(u->m_iNew, 1);
    EXPECT_EQ(u->m_iPop, 0);  // a new copy skips the pool on its first use
    EXPECT_TRUE(u->m_bActiveGo);
    EXPECT_TRUE(u->gameObject()->activeSelf());
    // The collect time is a point on the game clock, not a remaining duration: the clock at the
    // take plus the lifetime asked for.
    EXPECT_FLOAT_EQ(u->m_fCollectTime, GameManager::m_fTime + 10.0f);
  }

  a->Collect();
  b->Collect();
  EXPECT_EQ(pool.IdleCount(), 2u);
  EXPECT_FALSE(a->gameObject()->activeSelf());

  // The idle units form a stack. a went in first and b second, so b lies on top and comes out
  // first, then a.
  EXPECT_EQ(pool.Take(10.0f), b);
  EXPECT_EQ(pool.Take(10.0f), a);
  // Both takes were served from the stack, so the count of copies made stays at 2.
  EXPECT_EQ(pool.MadeCount(), 2u);
  for (PoolTestUnit* u : {a, b}) {
    EXPECT_EQ(u->m_iPop, 1);
    EXPECT_EQ(u->m_iNew, 1);
    EXPECT_TRUE(u->m_bActiveGo);
    EXPECT_TRUE(u->gameObject()->activeSelf());
  }
}

TEST_F(PoolTest, LifetimeEndsOnTheFirstFrameStrictlyLaterThanTheCollectTime) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  // With lifetime 0 the collect time equals the present clock. The unit still has to be usable
  // until the next frame, since only a clock strictly past that time ends it.
  PoolTestUnit* now = pool.Take(0.0f);
  PoolTestUnit* later = pool.Take(0.5f);  // 15 frames of 1/30 s
  ASSERT_NE(now, nullptr);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(now->gameObject()->activeSelf());

  // The clock is now 1/30 s past the collect time of the first unit, which is enough.
  Frames(1);
  EXPECT_FALSE(now->m_bActiveGo);
  EXPECT_FALSE(now->gameObject()->activeSelf());
  EXPECT_EQ(now->m_iPush, 1);
  EXPECT_EQ(pool.IdleCount(), 1u);

  // 14 frames have passed since the take, about 0.467 s, which is short of 0.5.
  Frames(13);
  EXPECT_TRUE(later->m_bActiveGo);
  // 17 frames make about 0.567 s. The test steps over frame 15, where the summed 1/30 s steps meet
  // 0.5 and float rounding could decide either way.
  Frames(3);
  EXPECT_FALSE(later->m_bActiveGo);
  EXPECT_FALSE(later->gameObject()->activeSelf());
  EXPECT_EQ(later->m_iPush, 1);
}

TEST_F(PoolTest, CollectingTwiceGivesBackOnce) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  PoolTestUnit* u = pool.Take(10.0f);
  ASSERT_NE(u, nullptr);
  u->Collect();
  u->Collect();
  EXPECT_EQ(u->m_iPush, 1);
  // The object was switched off once as well, so the second Collect did not run the disable path
  // again.
  EXPECT_EQ(u->m_iDisable, 1);
  EXPECT_EQ(pool.IdleCount(), 1u);
  // The pool's OnPush sees the object still active.
  EXPECT_TRUE(u->m_bActiveAtPush);

  // An idle unit switched on by someone else is still not given back again.
  u->gameObject()->SetActive(true);
  // A guard that looked at activeSelf alone would push here and raise m_iPush to 2. The unit's own
  // pool state has to decide.
  u->Collect();
  EXPECT_EQ(u->m_iPush, 1);
  EXPECT_EQ(pool.IdleCount(), 1u);
}

TEST_F(PoolTest, PushingAStackedUnitRunsOnPushAgainButStacksItOnce) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  PoolTestUnit* u = pool.Take(10.0f);
  ASSERT_NE(u, nullptr);
  u->Collect();
  // Push is called directly, past the guard in Collect. The hook therefore runs a second time, and
  // the stack itself has to refuse the duplicate entry.
  pool.Push(u);
  EXPECT_EQ(u->m_iPush, 2);
  EXPECT_EQ(pool.IdleCount(), 1u);
  // Stacked once: the second take has to make a new copy.
  EXPECT_EQ(pool.Take(10.0f), u);
  // Had u been stacked twice, this take would hand the same unit to a second user while the first
  // still holds it.
  PoolTestUnit* v = pool.Take(10.0f);
  EXPECT_NE(v, u);
  EXPECT_EQ(pool.MadeCount(), 2u);
}

TEST_F(PoolTest, TakeInactiveLeavesAnIdleUnitOffAndANewCopyOn) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  // The stack is empty, so a new copy is made, and it comes out switched on even from
  // TakeInactive. Callers cannot count on getting an inactive object.
  PoolTestUnit* fresh = pool.TakeInactive(10.0f);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject()->activeSelf());
  EXPECT_TRUE(fresh->m_bActiveGo);

  fresh->Collect();
  PoolTestUnit* idle = pool.TakeInactive(10.0f);
  ASSERT_EQ(idle, fresh);
  EXPECT_FALSE(idle->gameObject()->activeSelf());
  // m_bActiveGo says that the unit is taken, not that its object is on; here it is true while
  // activeSelf is false.
  EXPECT_TRUE(idle->m_bActiveGo);
  EXPECT_EQ(idle->m_iPop, 1);
  // The caller places and switches it on; from then on it counts down as usual.
  idle->gameObject()->SetActive(true);
  // Sets the end of life to the present moment, so the next frame is already strictly later and
  // gives the unit back.
  idle->m_fCollectTime = GameManager::m_fTime;
  Frames(1);
  EXPECT_FALSE(idle->m_bActiveGo);
}

TEST_F(PoolTest, PrewarmStacksInactiveUnitsAtTheInvalidPositionForTheNextTakes) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  pool.Prewarm(3);
  ASSERT_EQ(pool.IdleCount(), 3u);
  EXPECT_EQ(pool.MadeCount(), 3u);

  std::set<PoolTestUnit*> taken;
  for (int i = 0; i < 3; ++i) {
    PoolTestUnit* u = pool.Take(10.0f);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->m_iNew, 1);
    EXPECT_EQ(u->m_iPush, 0);  // prewarming does not give back
    EXPECT_EQ(u->m_iPop, 1);
    // Take does not move the unit. A prewarmed one still stands at its parking position, and
    // whoever takes it has to place it.
    EXPECT_EQ(u->transform()->position(), Vector3(-999.0f, -999.0f, -999.0f));
    EXPECT_TRUE(u->gameObject()->activeSelf());
    taken.insert(u);
  }
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_EQ(pool.MadeCount(), 3u);
  // The three prewarmed units are all out, so this take finds the stack empty and makes the fourth
  // copy.
  pool.Take(10.0f);
  EXPECT_EQ(pool.MadeCount(), 4u);
}

TEST_F(PoolTest, TemplateWithoutThePoolsComponentGivesNullAndSaysSoOnce) {
  struct Row {
    const char* sPath;
    const char* sSays;
  } rows[] = {
      // The component on a child does not count: the root is the pooled object.
      {"pool/Bare", "has no PoolTestUnit component"},
      {"pool/NoSuchTemplate", "no template at this path"},
  };
  for (const Row& row : rows) {
    // A pool of its own for each row, so the report that is made once per pool starts afresh.
    UnitPool<PoolTestUnit> pool(row.sPath);
    DiagnosticCollector reports;
    EXPECT_EQ(pool.Take(1.0f), nullptr) << row.sPath;
    EXPECT_EQ(pool.TakeInactive(1.0f), nullptr) << row.sPath;
    // Three more copies are asked for after two failed takes. None may be stacked, and none may
    // add another report.
    pool.Prewarm(3);
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The resource loader names its own failure too; the pool says it once.
    std::vector<Diagnostic> pSaid;
    for (const Diagnostic& d : reports.reports())
      if (d.sSource == "ObjectPool") pSaid.push_back(d);
    ASSERT_EQ(pSaid.size(), 1u) << "said once: " << row.sPath;
    const std::string& sSaid = pSaid[0].sMessage;
    // rfind with start position 0 can match at index 0 only, so this checks that the message
    // begins with the pool's path.
    EXPECT_EQ(sSaid.rfind(std::string("Pool \"") + row.sPath + "\": ", 0), 0u) << sSaid;
    EXPECT_NE(sSaid.find(row.sSays), std::string::npos) << sSaid;
  }
  // The useless copy is not left in the scene.
  Frames(1);
  // Destruction takes effect at the end of a frame, hence the frame before looking for a leftover
  // copy by name.
  EXPECT_EQ(GameObject::Find("Bare"), nullptr);
}

TEST_F(PoolTest, UnitsOutliveTheirPoolSafely) {
  auto pool = std::make_unique<UnitPool<PoolTestUnit>>("pool/Unit");
  PoolTestUnit* u = pool->Take(0.0f);
  ASSERT_NE(u, nullptr);
  // The unit is still out when its pool goes. It has to cope with that when its lifetime ends one
  // frame later.
  pool.reset();
  Frames(1);  // the lifetime ends with no pool to go back to
  EXPECT_FALSE(u->m_bActiveGo);
  EXPECT_FALSE(u->gameObject()->activeSelf());
  // The push hook is called by the pool, and there is none left, so the unit is switched off
  // without it.
  EXPECT_EQ(u->m_iPush, 0);
}

TEST_F(PoolTest, AUnitDestroyedWhileIdleIsPassedOver) {
  UnitPool<PoolTestUnit> pool("pool/Unit");
  PoolTestUnit* a = pool.Take(10.0f);
  PoolTestUnit* b = pool.Take(10.0f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  a->Collect();
  b->Collect();
  // b was collected last and lies on top of the stack, so the next take meets the dying unit first
  // and has to step over it to reach a.
  Destroy(b->gameObject());
  // Still there until the end of the frame, but already on its way out.
  EXPECT_EQ(pool.Take(10.0f), a);
  Frames(1);
  PoolTestUnit* c = pool.Take(10.0f);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_iNew, 1);
  // Copies made are a, b and c. The count does not drop when a unit is destroyed.
  EXPECT_EQ(pool.MadeCount(), 3u);
}

TEST_F(PoolTest, AUnitFromNoPoolIsOnlySwitchedOffWhenCollected) {
  PoolTestUnit* u = GameObject::Create("Loose")->AddComponent<PoolTestUnit>();
  ASSERT_NE(u, nullptr);
  // The component finds its own game object without the help of a pool.
  EXPECT_EQ(u->m_pGameObject.Get(), u->gameObject());
  EXPECT_EQ(u->m_eCollectState, ECollectState::Active);
  // Normally set by a take. No pool handed this unit out, so the test marks it as in use by hand.
  u->m_bActiveGo = true;
  u->Collect();
  EXPECT_FALSE(u->gameObject()->activeSelf());
  EXPECT_EQ(u->m_iPush, 0);  // OnPush comes from a pool only
}

TEST_F(PoolTest, TheMatchKeepsItsCharacterAndItemPoolsAsUnitPools) {
  Match* pMatch = GameObject::Create("Match")->AddComponent<Match>();
  ASSERT_NE(pMatch, nullptr);
  // The template is checked at the take, not here, so a pool for a component the template lacks
  // can still be built and stored.
  pMatch->m_pItemTypePoolDict[EItemType::None] = std::make_shared<UnitPool<Item>>("pool/Unit");
  pMatch->m_pCharacterPoolDict[ECharacterType::None] = std::make_shared<UnitPool<Character>>("pool/Unit");
  DiagnosticCollector reports;
  // The template carries neither, so both pools refuse.
  EXPECT_EQ(pMatch->m_pItemTypePoolDict[EItemType::None]->Take(1.0f), nullptr);
  EXPECT_EQ(pMatch->m_pCharacterPoolDict[ECharacterType::None]->Take(1.0f), nullptr);
}

// ---- object pool ----

TEST_F(PoolTest, ObjectPoolTakesReturnsAndClears) {
  ObjectPool<PoolTestLabel> pool("pool/Label");
  PoolTestLabel* a = pool.Take(0.0f);
  PoolTestLabel* b = pool.Take(10.0f);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->m_iNew, 1);
  EXPECT_EQ(a->m_pSceneObject.Get(), a->gameObject());
  EXPECT_EQ(a->m_pTransform, a->transform());

  Frames(1);  // a's lifetime of 0 is over
  EXPECT_FALSE(a->m_bActiveGo);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->m_iPush, 1);
  EXPECT_TRUE(b->m_bActiveGo);

  b->Collect();
  b->Collect();
  EXPECT_EQ(b->m_iPush, 1);
  pool.Return(b);  // already stacked: hook again, no second entry
  EXPECT_EQ(b->m_iPush, 2);
  EXPECT_EQ(pool.IdleCount(), 2u);

  // a was given back in the frame above and b after it, so b is on top of the stack.
  EXPECT_EQ(pool.Take(1.0f), b);
  EXPECT_EQ(b->m_iPop, 1);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  b->Collect();

  // Refs instead of raw pointers: they turn false once the object is destroyed, while a and b
  // would dangle.
  Ref<GameObject> pA = a->gameObject();
  Ref<GameObject> pB = b->gameObject();
  Destroy(pA.Get());  // one already gone is skipped
  pool.Clear();
  EXPECT_EQ(pool.IdleCount(), 0u);
  // The destruction asked for by Clear needs the end of a frame before the Refs can show it.
  Frames(1);
  EXPECT_FALSE(pA);
  EXPECT_FALSE(pB);
  PoolTestLabel* c = pool.Take(1.0f);
  ASSERT_NE(c, nullptr);
  // The cleared stack holds nothing to reuse, so this is a new copy whose new hook ran once.
  EXPECT_EQ(c->m_iNew, 1);
}

TEST_F(PoolTest, ObjectPoolOfATemplateWithoutItsComponentGivesNull) {
  // This template carries PoolTestUnit, a pooled component too, but not the one this pool is for.
  ObjectPool<PoolTestLabel> pool("pool/Unit");
  DiagnosticCollector reports;
  EXPECT_EQ(pool.Take(1.0f), nullptr);
  EXPECT_EQ(pool.Take(1.0f), nullptr);
  EXPECT_TRUE(reports.Contains("has no PoolTestLabel component"));
}

// ---- pooled sound ----

TEST_F(PoolTest, PooledSoundPlaysOneOfItsClipsEachTimeItIsTaken) {
  UnitPool<AudioPool> pool("pool/Sound");
  AudioPool* pSound = pool.Take(0.0f);
  ASSERT_NE(pSound, nullptr);
  ASSERT_EQ(pSound->AudioClips().size(), 2u);
  AudioSource* pSource = pSound->m_pAudioSource.Get();
  ASSERT_NE(pSource, nullptr);
  // The first use must be heard as well, although a new copy leaves the pool without a pop hook.
  EXPECT_EQ(pSource->oneShotCount(), 1);
  Frames(1);  // started, and given back
  EXPECT_FALSE(pSource->playOnAwake());
  // A baseline taken after the first use. The loop below must raise the one-shot count and leave
  // this one alone.
  const int iPlays = pSource->playCount();

  std::set<std::string> heard;
  // If the two clips are drawn evenly, 20 draws miss one of them with a chance of 2 in 2^20, about
  // one in 524,000.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(pool.Take(0.0f), pSound);
    ASSERT_NE(pSource->lastOneShotClip(), nullptr);
    heard.insert(pSource->lastOneShotClip()->name());
    Frames(1);
  }
  // One play from the first take plus 20 from the loop.
  EXPECT_EQ(pSource->oneShotCount(), 21);
  EXPECT_EQ(pSource->playCount(), iPlays);  // only one-shots from now on
  EXPECT_EQ(heard, (std::set<std::string>{"HitA", "HitB"}));
}

TEST_F(PoolTest, PooledSoundWithoutClipsOrSourceStaysSilent) {
  GameObject* go = GameObject::Create("Quiet");
  AudioSource* pSource = go->AddComponent<AudioSource>();
  AudioPool* pSound = go->AddComponent<AudioPool>();
  go->SetActive(false);
  go->SetActive(true);  // no clips
  // The AudioSource stays on the object; just the sound component's reference to it is dropped, so
  // a missing reference is tested and not a missing component.
  pSound->m_pAudioSource.Reset();
  go->SetActive(false);
  go->SetActive(true);  // no source
  EXPECT_EQ(pSource->oneShotCount(), 0);
}

// ---- level of detail ----

TEST_F(PoolTest, PlayByDistancePlaysTheFirstEntryWhoseThresholdIsGreater) {
  OptimizeGroup group;
  ParticleSystem* systems[3];
  // Squared distances in ascending order, for 10, 20 and 30 units. The comparison is strict: at
  // exactly 100 the first entry no longer qualifies and the one with 400 plays, and at 900 none is
  // left.
  const float thresholds[3] = {100.0f, 400.0f, 900.0f};
  for (int i = 0; i < 3; ++i) {
    systems[i] = GameObject::Create("Lod")->AddComponent<ParticleSystem>();
    group.m_pOptimizeArray.push_back({thresholds[i], systems[i]});
  }
  struct Row {
    float fSqrDistance;
    int iPlayed;  // -1: none
  } rows[] = {{0.0f, 0}, {99.9f, 0}, {100.0f, 1}, {250.0f, 1}, {899.0f, 2}, {900.0f, -1}, {1e6f, -1}};
  for (const Row& row : rows) {
    int before[3];
    for (int i = 0; i < 3; ++i) {
      // Every row begins with stopped and cleared systems and compares counts by difference, so
      // neither the creation nor an earlier row affects the result.
      systems[i]->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
      before[i] = systems[i]->playCount();
    }
    group.PlayByDistance(row.fSqrDistance);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(systems[i]->playCount() - before[i], i == row.iPlayed ? 1 : 0)
          << "distance " << row.fSqrDistance << " entry " << i;
  }
}

TEST_F(PoolTest, PlayByDistanceWithAMissingSystemOrNoEntriesPlaysNothing) {
  OptimizeGroup empty;
  // No entries: the call just has to return.
  empty.PlayByDistance(1.0f);

  ParticleSystem* far = GameObject::Create("Far")->AddComponent<ParticleSystem>();
  GameObject* gone = GameObject::Create("Gone");
  OptimizeGroup group;
  group.m_pOptimizeArray.push_back({100.0f, gone->AddComponent<ParticleSystem>()});
  group.m_pOptimizeArray.push_back({400.0f, far});
  // Destroyed at once, so the group keeps an entry whose threshold is valid but whose system is
  // gone.
  DestroyImmediate(gone);
  far->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  const int iBefore = far->playCount();
  group.PlayByDistance(10.0f);  // the near entry is chosen, and it is gone
  // The choice rests on the threshold alone. A missing system does not make the search go on to
  // the next entry.
  EXPECT_EQ(far->playCount(), iBefore);
}

TEST_F(PoolTest, AnEffectTemplateAuthorsItsLevelsOfDetail) {
  Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
  TemplateHandle pEffect = Resources::Load("pool/LevelUp");
  ASSERT_TRUE(pEffect) << Resources::LastError();
  GameObject* pRoot = Instantiate(*pEffect);
  auto* pLevelUp = pRoot->GetComponent<LevelUp>();
  ASSERT_NE(pLevelUp, nullptr);
  const std::vector<OptimizeArray>& pEntries = pLevelUp->m_pOptimizeGroup.m_pOptimizeArray;
  ASSERT_EQ(pEntries.size(), 2u);
  auto* pNear = pRoot->transform()->Find("Near")->gameObject()->GetComponent<ParticleSystem>();
  auto* pFar = pRoot->transform()->Find("Far")->gameObject()->GetComponent<ParticleSystem>();
  // The copy's entry must refer to the copy's own child. A reference still pointing into the
  // template would play a system that is not in the scene.
  EXPECT_EQ(pEntries[0].m_pParticleSystem.Get(), pNear);
  EXPECT_FLOAT_EQ(pEntries[1].m_fSqrDistance, 400.0f);
  for (ParticleSystem* p : {pNear, pFar}) p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  const int iNear = pNear->playCount();
  const int iFar = pFar->playCount();
  // 250 is below the far entry's 400, so Far plays. Near stays still, which holds only if its
  // authored threshold is not greater than 250.
  pLevelUp->m_pOptimizeGroup.PlayByDistance(250.0f);
  EXPECT_EQ(pNear->playCount(), iNear);
  EXPECT_EQ(pFar->playCount(), iFar + 1);
}

}  // namespace
}  // namespace torvane
