// Staffs: what one swing of each kind shoots (kind, count, origin and
// directions), their attack, their swing that hurts nobody, and the shipped
// staff templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "combat/Beam.h"
#include "combat/Bullet.h"
#include "combat/ComplexProjectile.h"
#include "combat/MeleeTestWorld.h"
#include "combat/NotedShots.h"
#include "combat/ParticlePoolUnit.h"
#include "combat/Rocket.h"
#include "combat/SkillBolts.h"
#include "combat/SkillBombs.h"
#include "combat/Staffs.h"
#include "core/AssetPathTool.h"
#include "core/GameUtility.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "ui/InGamePanel.h"
#include "platform/Resources.h"

namespace torvane {
namespace {

// The first name is the "type" that the pools' JSON templates in SetUp() give, the second the
// projectile class it notes. A noted shot reports the second name as its sKind, which is why the
// table below expects "FireBall" and not "StaffNotedFireBall".
NOTED_SHOT_KIND(StaffNotedFireBall, FireBall)
NOTED_SHOT_KIND(StaffNotedHealBall, HealBall)
NOTED_SHOT_KIND(StaffNotedSacreBall, SacreBall)
NOTED_SHOT_KIND(StaffNotedTrackBall, TrackBall)
NOTED_SHOT_KIND(StaffNotedDagger, PoisonedDagger)
NOTED_SHOT_KIND(StaffNotedBullet, Bullet)
NOTED_SHOT_KIND(StaffNotedRocket, Rocket)
NOTED_SHOT_KIND(StaffNotedBeam, Beam)
NOTED_SHOT_KIND(StaffNotedFlame, ComplexProjectile)

constexpr EItemType kStaffType = EItemType::CureMageStaff;
// Where Staff() puts the pivot. It shares height 1 with the look-at point {0, 1, 20} and with
// kTip, so the aim is exactly +z whether a shot leaves from the pivot or from the tip.
constexpr Vector3 kStaffPoint{0.0f, 1.0f, 0.0f};
// The tip of the test staff, 0.8 m ahead of its point.
constexpr Vector3 kTip{0.0f, 1.0f, 0.8f};

// Swaps the match's projectile pools for ones whose units note their launch in test::NotedShots().
// A test calls OnDamage() and reads the shots from that list. The list is shared and keeps
// growing, so it has to be cleared before a new count.
class StaffTest : public test::MeleeTestWorld {
 protected:
  void SetUp() override {
    MeleeTestWorld::SetUp();
    // One item definition serves all kinds: Staff() arms each class under kStaffType, so the rows
    // of the table differ by class and not by item data.
    DefineMelee(kStaffType);
    // The pool is typed by the projectile class, while the template picks the noting kind made for
    // it. The two must belong together, as in the pairs at the top.
    m_pMatch->m_pFireBallPool = PoolOf<FireBall>("TestFireBall", R"({ "type": "StaffNotedFireBall" })");
    m_pMatch->m_pHealBallPool = PoolOf<HealBall>("TestHealBall", R"({ "type": "StaffNotedHealBall" })");
    m_pMatch->m_pSacreBallPool = PoolOf<SacreBall>("TestSacreBall", R"({ "type": "StaffNotedSacreBall" })");
    m_pMatch->m_pTrackBallPool = PoolOf<TrackBall>("TestTrackBall", R"({ "type": "StaffNotedTrackBall" })");
    m_pMatch->m_pPoisonedDaggerPool = PoolOf<PoisonedDagger>("TestDagger", R"({ "type": "StaffNotedDagger" })");
    m_pMatch->m_pEnergyBulletPool = PoolOf<Bullet>("TestEnergyBullet", R"({ "type": "StaffNotedBullet" })");
    m_pMatch->m_pEnergyRocketPool = PoolOf<Rocket>("TestEnergyRocket", R"({ "type": "StaffNotedRocket" })");
    m_pMatch->m_pBeamPool = PoolOf<Beam>("TestBeam", R"({ "type": "StaffNotedBeam" })");
    m_pMatch->m_pFlameThrowerPool = PoolOf<ComplexProjectile>("TestFlame", R"({ "type": "StaffNotedFlame" })");
    test::NotedShots().clear();
    m_pAttacker->m_vLookAtPos = {0.0f, 1.0f, 20.0f};
  }

  // A staff of the kind in the attacker's hand, its point and tip placed.
  StaffWeapon* Staff(const char* sKind) {
    // The class name picks the behaviour; the item type stays the same for all of them.
    auto* pStaff = Arm<StaffWeapon>(sKind, kStaffType);
    // Null goes back to the caller, where the table test turns it into a failed assertion under
    // the name of that kind.
    if (!pStaff) return nullptr;
    // World coordinates without rotation: a tip 0.8 m along the staff's forward then lies exactly
    // at kTip.
    pStaff->transform()->SetPositionAndRotation(kStaffPoint, Quaternion::identity());
    return pStaff;
  }
};

// One row: the staff class, the attack direction its owner has at the swing, and the shots one
// OnDamage() must give. pAngles has an entry for each shot in launch order, in degrees about the
// up axis away from the aim, so its length is also the expected count.
struct Fan {
  const char* sKind;
  int32_t iAttackDirection;
  const char* sProjectile;
  bool bFromTip;
  std::vector<float> pAngles;
  // Seconds from the shot until the projectile's m_fCollectTime.
  float fLifeTime;
  // Asks that the projectile's own forward points along its flight. False means that the row
  // leaves this unchecked, not that the projectile must be unturned.
  bool bTurned;
};

// Sends each row through one swing and compares the noted shots with it index by index, so the
// order of the angles counts: a fan starts with the straight shot, then goes outward on one side,
// then on the other.
TEST_F(StaffTest, EachKindShootsItsProjectilesFromItsPointAtItsAngles) {
  std::vector<float> pRing;
  // 0, 20, 40 and so on up to 340. The circle stops short of 360, which would be the first shot
  // again.
  for (int i = 0; i < 18; ++i) pRing.push_back(static_cast<float>(i) * 20.0f);
  const Fan fans[] = {
      {"GrandMasterStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"PrayerStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"SkeletonMageStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"ArchangelStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"ShortWoodenStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"CureMageStaff", 0, "HealBall", false, {0.0f}, 3.5f, false},
      {"GuardStaff", 0, "TrackBall", false, {0.0f}, 1.0f, false},
      {"PoisonousSnakeStaff", 0, "PoisonedDagger", true, {0.0f}, 5.0f, false},
      {"SkilledStaff", 0, "Bullet", true, {0.0f}, 6.0f, true},
      {"WizardGirlStaff", 0, "Rocket", true, {0.0f}, 7.0f, true},
      {"AzureStaff", 0, "Beam", true, {0.0f}, 2.0f, false},
      {"GemStaff", 0, "ComplexProjectile", false, {0.0f}, 2.0f, false},
      {"ConfessorStaff", 0, "SacreBall", false, {0, -3, -6, -9, -12, 3, 6, 9, 12}, 5.0f, false},
      {"ThreePhaseStaff", 0, "FireBall", false, {0.0f}, 10.0f, false},
      {"ThreePhaseStaff", 1, "HealBall", false, {0.0f}, 3.5f, false},
      {"ThreePhaseStaff", 2, "Rocket", true, {0.0f}, 7.0f, true},
      {"UndeadStaff", 0, "FireBall", false, pRing, 10.0f, false},
      {"UndeadStaff", 1, "FireBall", false, {0, -20, -40, 20, 40}, 10.0f, false},
      {"UndeadStaff", 2, "FireBall", false, {0, -10, -20, 10, 20}, 10.0f, false},
      {"Scythe", 0, "FireBall", false, {0.0f}, 10.0f, false},
  };
  for (const Fan& f : fans) {
    SCOPED_TRACE(std::string(f.sKind) + " direction " + std::to_string(f.iAttackDirection));
    StaffWeapon* pStaff = Staff(f.sKind);
    ASSERT_NE(pStaff, nullptr);
    // Set before OnDamage(), which takes no argument: this is the one input that differs between
    // the three rows of ThreePhaseStaff.
    m_pAttacker->SetAttackDirectionAnimator(f.iAttackDirection);
    // Without this the count would include the shots of the rows before.
    test::NotedShots().clear();
    pStaff->OnDamage();
    // Fatal on a mismatch, because the loop below uses the index of a shot to read pAngles.
    ASSERT_EQ(test::NotedShots().size(), f.pAngles.size());
    const Vector3 vFrom = f.bFromTip ? kTip : kStaffPoint;
    // Measured from where the shot leaves, so a tip shot is compared with the line from the tip to
    // the look-at point.
    const Vector3 vAim = (m_pAttacker->m_vLookAtPos - vFrom).normalized();
    for (size_t i = 0; i < test::NotedShots().size(); ++i) {
      SCOPED_TRACE(i);
      const test::NotedShot& shot = test::NotedShots()[i];
      EXPECT_EQ(shot.sKind, f.sProjectile);
      EXPECT_NEAR(Vector3::Distance(shot.vPosition, vFrom), 0.0f, 1e-4f);
      EXPECT_NEAR(shot.vDirection.magnitude(), 1.0f, 1e-4f);
      const float fAngle = Vector3::SignedAngle(vAim, shot.vDirection, Vector3::up());
      // SignedAngle() stays within -180 to 180 while the ring lists 0 to 340. The shot at 340
      // reads as -20, and DeltaAngle(-20, 340) is 0, so the two count as equal.
      EXPECT_NEAR(Mathf::DeltaAngle(fAngle, f.pAngles[i]), 0.0f, 1e-2f);
      // m_fCollectTime is a point in game time, so the current time is taken off. No frame passes
      // between the shot and this line, which leaves the full life time.
      EXPECT_NEAR(shot.pProjectile->m_fCollectTime - GameManager::m_fTime, f.fLifeTime, 1e-4f);
      EXPECT_EQ(shot.pProjectile->m_pItem.Get(), pStaff) << "the staff is the projectile's weapon";
      if (f.bTurned) {
        EXPECT_NEAR(Vector3::Dot(shot.pProjectile->transform()->forward(), shot.vDirection), 1.0f, 1e-4f);
      }
    }
    // A row with a single shot needs no such count: its one angle is 0 and was compared above.
    if (f.pAngles.size() > 1) {
      const auto straight = std::ranges::count_if(test::NotedShots(), [&](const test::NotedShot& s) {
        return Vector3::Distance(s.vDirection, vAim) < 1e-4f;
      });
      EXPECT_EQ(straight, 1) << "one of them straight along the aim";
    }
    // Takes this staff out of the scene before the next row arms another one for the same
    // attacker.
    pStaff->gameObject()->SetActive(false);
  }
}

// This kind shoots from its pivot, so a look-at point at kStaffPoint makes the aim vector zero.
// The shot must still be launched, with a zero direction instead of NaN from a division by zero
// length.
TEST_F(StaffTest, AShotFromThePointTheOwnerLooksAtHasNoDirection) {
  StaffWeapon* pStaff = Staff("GrandMasterStaff");
  m_pAttacker->m_vLookAtPos = kStaffPoint;
  pStaff->OnDamage();
  ASSERT_EQ(test::NotedShots().size(), 1u);
  EXPECT_EQ(test::NotedShots()[0].vDirection, Vector3::zero());
}

// Gives the owner an attack of 30 and a running boost, either of which would show in the numbers
// if it were used. Both Attack() and the health the ball takes must come to kMeleeAttack alone.
TEST_F(StaffTest, TheStaffsAttackAndItsProjectilesDamageIgnoreTheOwnersAttackAndBoost) {
  m_pAttacker->m_pCurrentData->m_fAttack = 30.0f;
  m_pAttacker->m_pTemporaryAttackClock.SetTemporary(100.0f, 3.0f);
  StaffWeapon* pStaff = Staff("Scythe");
  // The rival stands 4 m ahead, so at 20 m/s the ball arrives after about 0.2 s.
  pStaff->m_pCurrentData.m_fBoltFlySpeed = 20.0f;
  EXPECT_FLOAT_EQ(pStaff->Attack(), kMeleeAttack);
  Role* pRival = Target("Rival", ETeam::TeamB, 20, {0.0f, 1.0f, 4.0f}, StaticInfo::SpineTeamB);
  pRival->m_pCurrentData->SetHealth(100.0f);
  pStaff->OnDamage();
  // Stops as soon as the ball has gone inactive. The limit of 30 frames ends the wait after a
  // miss, and the next line then fails.
  for (int i = 0; i < 30 && test::NotedShots()[0].pProjectile->m_bActiveGo; ++i) Frames(1);
  EXPECT_FALSE(test::NotedShots()[0].pProjectile->m_bActiveGo);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f - kMeleeAttack);
}

// The blade goes first as a control: it proves that the path meets the rival, so the unhurt rival
// after the staff's swing means something.
TEST_F(StaffTest, ASwingThroughARivalHurtsNothing) {
  Role* pRival = Target("Rival", ETeam::TeamB, 20, {0.0f, 1.0f, 1.0f}, StaticInfo::SpineTeamB);
  pRival->m_pCurrentData->SetHealth(100.0f);
  // A blade on the same path cuts it; the staff does not.
  MeleeWeapon* pBlade = Arm<MeleeWeapon>("MeleeWeapon", kStaffType);
  Swing(pBlade, {-1.0f, 1.0f, 1.0f}, {{0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}});
  ASSERT_LT(Health(pRival), 100.0f) << "the path crosses the rival";
  // Full health again, so that the staff's result doesn't carry the blade's cut.
  pRival->m_pCurrentData->SetHealth(100.0f);
  // Both weapons swing through the same owner. The blade's charge state is ended and its object
  // switched off before the staff takes the same path.
  m_pAttacker->m_eChargeState = EChargeState::End;
  pBlade->gameObject()->SetActive(false);
  StaffWeapon* pStaff = Staff("GrandMasterStaff");
  Swing(pStaff, {-1.0f, 1.0f, 1.0f}, {{0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}});
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
  EXPECT_TRUE(test::NotedShots().empty()) << "only the damage moment shoots";
}

// The flash hangs below the tip in the template but is a root object after wake-up. It no longer
// follows the staff, so OnDamage() has to move and turn it for the shot.
TEST_F(StaffTest, AMuzzleFlashStaffLeavesItsFlashInTheWorldAndMovesItToEachShot) {
  Write("FlashStaff", R"({ "name": "FlashStaff", "components": [ { "type": "AzureStaff",
      "m_pCastStart": { "ref": "Tip" },
      "m_pMuzzleflashOptimizeGroup": { "m_pOptimizeArray": [
        { "m_fSqrDistance": 400.0, "m_pParticleSystem": { "ref": "Tip/Flash", "component": "ParticleSystem" } } ] } } ],
    "children": [ { "name": "Tip", "position": [0, 0, 0.8], "children": [
      { "name": "Flash", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] } ] } ] })");
  // Staff() takes only a class name, so this staff with its own template is taken from a pool and
  // put into the hand step by step: Init() with the owner, the owner's active item, then
  // OnSwitch(true).
  UnitPool<Item> pool("FlashStaff");
  auto* pStaff = dynamic_cast<AzureStaff*>(pool.Take(std::numeric_limits<float>::max()));
  ASSERT_NE(pStaff, nullptr);
  Transform* pFlash = pStaff->m_pMuzzleflashTransform.Get();
  ASSERT_NE(pFlash, nullptr);
  EXPECT_EQ(pFlash->parent(), nullptr) << "detached at wake-up";
  pStaff->Init(GameUtility::NextInstanceId(), kStaffType, m_pAttacker, nullptr);
  m_pAttacker->m_pAcitveItem = pStaff;
  pStaff->OnSwitch(true);
  pStaff->transform()->SetPositionAndRotation(kStaffPoint, Quaternion::identity());
  // Level with the tip and 10 m to its side, so the aim from the tip is exactly +x. From the pivot
  // it would be (10, 0, 0.8), whose normalized x is about 0.9968 and fails the check below.
  m_pAttacker->m_vLookAtPos = {10.0f, 1.0f, 0.8f};
  pStaff->OnDamage();
  ASSERT_EQ(test::NotedShots().size(), 1u);
  EXPECT_NEAR(Vector3::Distance(pFlash->position(), kTip), 0.0f, 1e-4f);
  EXPECT_NEAR(pFlash->forward().x, 1.0f, 1e-4f) << "turned onto the shot";
}

// The distance is kept squared: 16 stands for four metres. 15.9 still sounds and 16.0 does not, so
// the limit itself is already out of earshot.
TEST_F(StaffTest, AStaffShowsTheNormalCrosshairAndSoundsItsChargeOnlyWithinFourMetres) {
  InGamePanel* pHud = GameObject::Create("HUD")->AddComponent<InGamePanel>();
  // Switched on beforehand, so that OnAim() has something to turn off.
  pHud->SetActiveAimCrosshair(true);
  StaffWeapon* pStaff = Staff("GuardStaff");
  pStaff->OnAim();
  EXPECT_TRUE(pHud->m_bActiveNormalCrosshair);
  EXPECT_FALSE(pHud->m_bActiveAimCrosshair);

  AudioSource* pSource = pStaff->gameObject()->AddComponent<AudioSource>();
  // With one source in the list, its isPlaying() tells whether the charge made a sound.
  pStaff->m_pAudioSourceList = {pSource};
  pStaff->m_pChargeStartAudioClipArray = {std::make_shared<AudioClip>("Charge", 0.3f)};
  const int32_t iSwings = pStaff->m_iAttackCount;
  struct Case {
    float fCameraSqrDistance;
    bool bSound;
  };
  for (const Case& c : {Case{1.0f, true}, Case{15.9f, true}, Case{16.0f, false}, Case{100.0f, false}}) {
    SCOPED_TRACE(c.fCameraSqrDistance);
    m_pAttacker->m_fCameraSqrDistance = c.fCameraSqrDistance;
    // No frame passes between the cases, so the sound started at 15.9 would still be playing and
    // spoil the silent case at 16.0.
    pSource->Stop();
    pStaff->OnChargeStart();
    EXPECT_EQ(pSource->isPlaying(), c.bSound);
  }
  // The two silent starts count as well: the distance decides the sound, not the swing.
  EXPECT_EQ(pStaff->m_iAttackCount, iSwings + 4) << "each charge start begins a swing";
}

// ---- The shipped staffs ----------------------------------------------------------

class StaffContentTest : public test::EngineTest {
 protected:
  // The resource root is global, so the old one is kept for TearDown() to put back.
  void SetUp() override {
    EngineTest::SetUp();
    m_sOldRoot = Resources::Root();
    Resources::SetRoot(TORVANE_RESOURCES_DIR);
    StaticInfo::Instance();
  }
  void TearDown() override {
    // The base teardown runs while the shipped root is still set; the old root comes back last.
    EngineTest::TearDown();
    Resources::SetRoot(m_sOldRoot);
  }
  std::string m_sOldRoot;
};

// Takes one item from each shipped template and follows it to its swing clips: right class, a tip
// away from the pivot, and an override controller whose swings carry the start and end events.
TEST_F(StaffContentTest, EveryStaffItemMakesItsKindWithATipAndSwingsThatStrikeAndEnd) {
  struct Shipped {
    EItemType eType;
    // A type_info object lives until the program ends, so a reference to it can be kept.
    const std::type_info& kind;
  };
  const Shipped shipped[] = {
      {EItemType::CureMageStaff, typeid(CureMageStaff)},   {EItemType::SkeletonMageStaff, typeid(SkeletonMageStaff)},
      {EItemType::ConfessorStaff, typeid(ConfessorStaff)}, {EItemType::GuardStaff, typeid(GuardStaff)},
      {EItemType::Scythe, typeid(Scythe)},
  };
  AssetPathTool* pTool = GameObject::Create("Paths")->AddComponent<AssetPathTool>();
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(EnumToString(s.eType));
    UnitPool<Item> pool(pTool->GetItemTypePath(s.eType));
    Item* pItem = pool.Take(std::numeric_limits<float>::max());
    ASSERT_NE(pItem, nullptr);
    // Compares the exact dynamic type: a class derived from the expected one would fail here,
    // though a dynamic_cast would accept it.
    EXPECT_EQ(typeid(*pItem), s.kind);
    EXPECT_EQ(pItem->m_eItemType, s.eType);
    ASSERT_NE(pItem->m_pCastStart.Get(), nullptr) << "a tip";
    EXPECT_NE(pItem->m_pCastStart->position(), pItem->transform()->position());
    const auto& pSet = pItem->m_pAnimatorOverrideController;
    ASSERT_NE(pSet, nullptr) << RuntimeAnimatorController::LastError();
    const AnimatorOverrideController* pOverride = pSet->AsOverride();
    ASSERT_NE(pOverride, nullptr);
    const AnimationClip* pSwings = pOverride->GetClip("RightArm.SkillA");
    ASSERT_NE(pSwings, nullptr);
    // The parameter that picks one of the motions; each motion's threshold below is a value of it.
    EXPECT_EQ(pSwings->parameter(), "AttackDirection");
    std::set<float> thresholds;
    for (const AnimationClip::Motion& motion : pSwings->motions()) {
      thresholds.insert(motion.threshold);
      // A set: it shows that both events exist, not in which order they come.
      std::set<int> events;
      for (const AnimationEvent& e : motion.clip->events()) events.insert(e.intParameter);
      EXPECT_TRUE(events.contains(StaticInfo::SkillStartAEvent)) << motion.threshold;
      EXPECT_TRUE(events.contains(StaticInfo::SkillEndAEvent)) << motion.threshold;
    }
    // Direction 3 is not asked for, and further thresholds do no harm. Exact comparison works
    // because small whole numbers have no rounding error in a float.
    for (const float fDirection : {0.0f, 1.0f, 2.0f, 4.0f, 5.0f}) EXPECT_TRUE(thresholds.contains(fDirection));
  }
}

TEST_F(StaffContentTest, EverySkillProjectileTemplateMakesItsKind) {
  AssetPathTool::CalculationCommonHashSet();
  // The pointer is never read. A typed null lets the compiler deduce T, since a template lambda
  // can't be called as check<T>(name).
  const auto check = [&]<class T>(const char* sName, T*) {
    SCOPED_TRACE(sName);
    UnitPool<T> pool(AssetPathTool::GetProjectilePath(sName));
    T* pUnit = pool.Take(1.0f);
    ASSERT_NE(pUnit, nullptr);
    // The pool already promises a T; this also rules out a class derived from it, for instance
    // when a template names the wrong type.
    EXPECT_EQ(typeid(*pUnit), typeid(T));
  };
  check("TimeBomb", static_cast<TimeBomb*>(nullptr));
  check("AbsorbBomb", static_cast<AbsorbBomb*>(nullptr));
  check("PushBomb", static_cast<PushBomb*>(nullptr));
  check("FireBall", static_cast<FireBall*>(nullptr));
  check("TrackBall", static_cast<TrackBall*>(nullptr));
  check("PinBall", static_cast<PinBall*>(nullptr));
  check("StunKnife", static_cast<StunKnife*>(nullptr));
  check("RopeBolt", static_cast<RopeBolt*>(nullptr));
  check("ShieldBolt", static_cast<ShieldBolt*>(nullptr));
  check("PoisonedDagger", static_cast<PoisonedDagger*>(nullptr));
  check("HealBall", static_cast<HealBall*>(nullptr));
  check("SacreBall", static_cast<SacreBall*>(nullptr));
  check("ShieldBoltImpact", static_cast<ParticlePoolUnit*>(nullptr));
}

}  // namespace
}  // namespace torvane
