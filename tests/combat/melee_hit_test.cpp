// A melee swing over real colliders: what the sweep of a frame covers, the
// first frame that only records, and the dispatch of a hit by the layer of
// the collider (characters of either team, penetration, hammer and charge
// bonuses, shields, vehicles, props, ground and obstacles).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "actors/Prop.h"
#include "actors/Vehicle.h"
#include "combat/MeleeTestWorld.h"
#include "combat/Shield.h"
#include "content/CharacterInitial.h"
#include "match/MatchSettleData.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

using test::MeleeTestWorld;

// The blade's path of the dispatch cases: from 1.3 m to 1.8 m ahead, so the
// second frame sweeps from 2.3 m back to 1.3 m through what stands at 2 m.
constexpr Vector3 kFrom{0.0f, 1.0f, 1.3f};
constexpr Vector3 kTo{0.0f, 1.0f, 1.8f};
constexpr Vector3 kAhead{0.0f, 1.0f, 2.0f};

class MeleeHitTest : public MeleeTestWorld {};

TEST_F(MeleeHitTest, AFrameSweepsItsOwnMovementAndOneMoreAhead) {
  DefineMelee(EItemType::Sword);
  struct Case {
    float fWallZ;
    bool bHit;
  };
  // The cast point goes from 0.5 m to 1 m: the box sweeps from 1.5 m back to 0.5 m.
  const Case cases[] = {{0.3f, false}, {0.6f, true}, {1.0f, true}, {1.4f, true}, {1.7f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fWallZ);
    Prop* pProp = RecordedProp(Wall("Prop", StaticInfo::Prop, {0.0f, 1.0f, c.fWallZ}, {2.0f, 2.0f, 0.02f}), 100.0f);
    MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
    Swing(pSword, {0.0f, 1.0f, 0.5f}, {{0.0f, 1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(pProp->m_fHealth, c.bHit ? 100.0f - kMeleeAttack : 100.0f);
    EXPECT_NEAR(pSword->m_vBackStep.z, -0.5f, 1e-5f);
    DestroyImmediate(pProp->gameObject());
    pSword->Collect();
  }
}

TEST_F(MeleeHitTest, TheFirstFrameOfASwingHitsNothingEvenInsideARival) {
  DefineMelee(EItemType::Sword);
  Role* pRival = Target("Rival", ETeam::TeamB, 20, kAhead, StaticInfo::SpineTeamB);
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
  // Starts inside the rival's body and stays there: nothing moved, nothing swept.
  Swing(pSword, kAhead, {kAhead, kAhead});
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
  EXPECT_EQ(m_pAttacker->m_eChargeState, EChargeState::Damage);
  // Outside the Damage state the blade sweeps nothing either.
  pSword->OnChargeStart();
  Tip(pSword)->SetPosition(kFrom);
  Frames(1);
  Tip(pSword)->SetPosition(kTo);
  Frames(1);
  EXPECT_FLOAT_EQ(Health(pRival), 100.0f);
}

// Each case sets up what stands 2 m ahead, swings once through it and reads
// the health of what was struck and whether the swing is still on.
TEST_F(MeleeHitTest, OneSwingIsDispatchedByTheLayerOfWhatItMeets) {
  CharacterInitial heavy;
  GameUtility::AddCanUseTrunkItemType(heavy, ETrunkItemType::HeavyArmor);
  DefineMelee(EItemType::Sword);
  DefineMelee(EItemType::ZombieHand0);
  DefineMelee(EItemType::Axe, {ETrunkItemType::Axe});
  DefineMelee(EItemType::Cudgel, {ETrunkItemType::Hammer});
  struct Scene {
    std::function<float()> fnHealth;  // of what was struck
    GameObject* pRoot = nullptr;
  };
  int32_t iId = 30;
  auto character = [&](ETeam eTeam, std::string_view sLayer, const CharacterInitial* pDefinition = nullptr) {
    Role* pTarget = Target("Target", eTeam, iId++, kAhead, sLayer);
    pTarget->m_pInitialData = pDefinition;
    return Scene{[pTarget] { return Health(pTarget); }, pTarget->gameObject()};
  };
  auto shield = [&](ETeam eTeam, bool bHeldUp) {
    Role* pHolder = Target("Holder", eTeam, iId++, {5.0f, 0.0f, 5.0f}, StaticInfo::SpineTeamB);
    pHolder->SetPressBAnimator(bHeldUp ? 0 : 1);
    GameObject* pGuard = Wall("Shield", StaticInfo::Item, kAhead);
    Shield* pShield = pGuard->AddComponent<Shield>();
    pShield->m_pCurrentData.m_fHealth = 1000.0f;
    pShield->m_pOwner = pHolder;
    return Scene{[pShield] { return pShield->m_pCurrentData.m_fHealth; }, pGuard};
  };
  struct Case {
    const char* sName;
    EItemType eWeapon;
    std::function<Scene()> fnBuild;
    float fHealthLeft;
    bool bSwingGoesOn;
    float fStaminaLeft = 100.0f;
  };
  const Case cases[] = {
      {"rival", EItemType::Sword, [&] { return character(ETeam::TeamB, StaticInfo::SpineTeamB); }, 50.0f, false},
      {"rival's head", EItemType::Sword, [&] { return character(ETeam::TeamB, StaticInfo::HeadTeamB); }, 0.0f,
       false},
      {"mate", EItemType::Sword, [&] { return character(ETeam::TeamA, StaticInfo::SpineTeamA); }, 85.0f, false},
      {"zombie hand on a mate", EItemType::ZombieHand0,
       [&] { return character(ETeam::TeamA, StaticInfo::SpineTeamA); }, 100.0f, true},
      {"zombie hand on a rival", EItemType::ZombieHand0,
       [&] { return character(ETeam::TeamB, StaticInfo::SpineTeamB); }, 50.0f, false},
      {"invincible rival", EItemType::Sword,
       [&] {
         Scene s = character(ETeam::TeamB, StaticInfo::SpineTeamB);
         s.pRoot->GetComponent<Role>()->m_pInvincibleClock.Begin(10.0f);
         return s;
       },
       100.0f, true},
      {"hammer on heavy armour", EItemType::Cudgel,
       [&] { return character(ETeam::TeamB, StaticInfo::SpineTeamB, &heavy); }, 25.0f, false},
      {"hammer on a plain rival", EItemType::Cudgel,
       [&] { return character(ETeam::TeamB, StaticInfo::SpineTeamB); }, 50.0f, false},
      {"sword on heavy armour", EItemType::Sword,
       [&] { return character(ETeam::TeamB, StaticInfo::SpineTeamB, &heavy); }, 50.0f, false},
      {"shield held up", EItemType::Sword, [&] { return shield(ETeam::TeamB, true); }, 950.0f, false, 0.0f},
      {"shield lowered", EItemType::Sword, [&] { return shield(ETeam::TeamB, false); }, 950.0f, false},
      {"axe on a shield", EItemType::Axe, [&] { return shield(ETeam::TeamB, false); }, 1000.0f - 4.5f * 50.0f,
       false},
      {"mate's shield", EItemType::Sword, [&] { return shield(ETeam::TeamA, true); }, 1000.0f, true},
      {"vehicle", EItemType::Sword,
       [&] {
         Vehicle* pVehicle = Wall("Vehicle", StaticInfo::Vehicle, kAhead)->AddComponent<Vehicle>();
         pVehicle->m_pCurrentData.SetHealth(100.0f);
         return Scene{[pVehicle] { return pVehicle->m_pCurrentData.GetHealth(); }, pVehicle->gameObject()};
       },
       90.0f, false},
      {"prop", EItemType::Sword,
       [&] {
         Prop* pProp = MakeProp(kAhead);
         return Scene{[pProp] { return pProp->m_fHealth; }, pProp->gameObject()};
       },
       50.0f, false},
      {"ground", EItemType::Sword,
       [&] { return Scene{[] { return 100.0f; }, Wall("Ground", StaticInfo::Ground, kAhead)}; }, 100.0f, true},
      {"obstacle before a rival", EItemType::Sword,
       [&] {
         Scene s = character(ETeam::TeamB, StaticInfo::SpineTeamB);
         s.pRoot->transform()->SetPosition(kAhead + Vector3{0.0f, 0.0f, -0.35f});
         Wall("Obstacle", StaticInfo::Obstacle, kAhead)->transform()->SetParent(s.pRoot->transform(), true);
         return s;
       },
       100.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    m_pAttacker->m_pCurrentData->m_fStamina = 100.0f;
    m_pAttacker->m_pBeBlockClock.Stop();
    const Scene scene = c.fnBuild();
    // The friendly-fire rule goes by the item type, whatever the kind.
    MeleeWeapon* pWeapon = Arm("Sword", c.eWeapon);
    Swing(pWeapon, kFrom, {kTo});
    EXPECT_NEAR(scene.fnHealth(), c.fHealthLeft, 1e-3f);
    EXPECT_EQ(m_pAttacker->m_eChargeState == EChargeState::Damage, c.bSwingGoesOn);
    EXPECT_FLOAT_EQ(m_pAttacker->m_pCurrentData->m_fStamina, c.fStaminaLeft);
    DestroyImmediate(scene.pRoot);
    pWeapon->Collect();
    Frames(1);
  }
}

TEST_F(MeleeHitTest, AnEnemyShieldThrowsTheBlowBackAndHoldsTheNextStrikes) {
  DefineMelee(EItemType::Sword);
  Role* pHolder = Target("Holder", ETeam::TeamB, 40, {5.0f, 0.0f, 5.0f}, StaticInfo::SpineTeamB);
  Shield* pShield = Wall("Shield", StaticInfo::Item, kAhead)->AddComponent<Shield>();
  pShield->m_pCurrentData.m_fHealth = 1000.0f;
  pShield->m_pOwner = pHolder;
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
  m_pAttacker->m_bStartFocusIK = true;
  Swing(pSword, kFrom, {kTo});
  EXPECT_EQ(m_pAttacker->m_eChargeState, EChargeState::End);
  EXPECT_FALSE(m_pAttacker->m_bStartFocusIK);
  EXPECT_TRUE(m_pAttacker->m_pBeBlockClock.IsRunning());
  EXPECT_NEAR(m_pAttacker->m_pBeBlockClock.GetRemaining(), 1.5f, 0.1f);
  // While it runs the blade sweeps nothing, even in the Damage state.
  m_pAttacker->m_eChargeState = EChargeState::Damage;
  Tip(pSword)->SetPosition(kFrom);
  Frames(1);
  Tip(pSword)->SetPosition(kTo);
  Frames(1);
  EXPECT_FLOAT_EQ(pShield->m_pCurrentData.m_fHealth, 1000.0f - kMeleeAttack);
}

TEST_F(MeleeHitTest, PenetrateCountTwoHitsThreeCharactersOnceEach) {
  DefineMelee(EItemType::Sword);
  // Three rivals 3 m apart, swept one after the other by a blade moving along
  // x in steps of 0.4 m: each is met by several frames' sweeps.
  Role* pRivals[3];
  for (int i = 0; i < 3; ++i) {
    pRivals[i] = Target("Rival", ETeam::TeamB, 50 + i, {3.0f * static_cast<float>(i), 1.0f, 2.0f},
                        StaticInfo::SpineTeamB);
    pRivals[i]->m_pCurrentData->SetHealth(1000.0f);
  }
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword, 2);
  Swing(pSword, {-0.6f, 1.0f, 2.0f}, {});
  for (float x = -0.2f; x < 7.0f && m_pAttacker->m_eChargeState == EChargeState::Damage; x += 0.4f) {
    Tip(pSword)->SetPosition({x, 1.0f, 2.0f});
    Frames(1);
    // Until the third rival is reached the swing goes on.
    if (x < 5.0f) {
      EXPECT_EQ(m_pAttacker->m_eChargeState, EChargeState::Damage) << x;
    }
  }
  for (Role* pRival : pRivals) {
    EXPECT_FLOAT_EQ(Health(pRival), 1000.0f - kMeleeAttack) << "once each";
  }
  EXPECT_EQ(m_pAttacker->m_eChargeState, EChargeState::End) << "the third distinct hit ends the swing";
  EXPECT_EQ(pSword->m_pPenetrateUnitHashSet.size(), 3u);
  // The swing-sound event of the next swing starts the count again.
  m_pAttacker->ReceiverAnimEvent(StaticInfo::SkillResetAEvent);
  EXPECT_TRUE(pSword->m_pPenetrateUnitHashSet.empty());
}

// The rival runs sideways past the blade at the squared speed s2; its body
// is wide enough to stay in the blade's path for the swing.
TEST_F(MeleeHitTest, ARelativeSpeedAboveTheThresholdAddsTheChargeBonus) {
  DefineMelee(EItemType::Sword);
  DefineMelee(EItemType::Spear, {ETrunkItemType::Spear});
  struct Case {
    EItemType eWeapon;
    float fSqrSpeed;
    float fFactor;
  };
  const Case cases[] = {
      {EItemType::Sword, 20.0f, 1.0f},
      {EItemType::Sword, 40.0f, 1.0f + 0.75f * 40.0f * 40.0f * 0.0002f},
      {EItemType::Sword, 70.7f, 1.0f + 0.75f * std::min(70.7f * 70.7f * 0.0002f, 1.0f)},
      {EItemType::Spear, 20.0f, 1.0f},
      {EItemType::Spear, 40.0f, 1.0f + 3.0f * 40.0f * 40.0f * 0.0002f},
      {EItemType::Spear, 70.7f, 1.0f + 3.0f * std::min(70.7f * 70.7f * 0.0002f, 1.0f)},
  };
  int32_t iId = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EnumToString(c.eWeapon) << " at " << c.fSqrSpeed);
    Role* pRival = MakeRole("Runner");
    pRival->m_iId = iId++;
    pRival->m_eTeam = ETeam::TeamB;
    pRival->m_bIsVisable = true;
    pRival->m_pCurrentData->SetHealth(1000.0f);
    pRival->transform()->SetPosition(kAhead);
    GameObject* pPart = GameObject::Create("Wide");
    pPart->transform()->SetParent(pRival->transform(), false);
    pPart->SetLayer(LayerMask::NameToLayer(StaticInfo::SpineTeamB));
    pPart->AddComponent<BoxCollider>()->SetSize({8.0f, 2.0f, 0.4f});
    Rigidbody* pBody = pRival->gameObject()->AddComponent<Rigidbody>();
    pBody->SetUseGravity(false);
    pRival->m_pCharacterController = pBody;
    pBody->SetVelocity({std::sqrt(c.fSqrSpeed), 0.0f, 0.0f});
    MeleeWeapon* pWeapon = Arm(c.eWeapon == EItemType::Spear ? "Spear" : "Sword", c.eWeapon);
    Swing(pWeapon, kFrom, {kTo});
    EXPECT_NEAR(1000.0f - Health(pRival), kMeleeAttack * c.fFactor, 0.05f);
    DestroyImmediate(pRival->gameObject());
    pWeapon->Collect();
  }
}

TEST_F(MeleeHitTest, AKillWithABladeIsAMeleeKillAndPushesTheBodyAlongTheBlow) {
  DefineMelee(EItemType::Sword);
  Role* pRival = Target("Rival", ETeam::TeamB, 70, kAhead, StaticInfo::SpineTeamB);
  pRival->m_pCurrentData->SetHealth(30.0f);
  m_pGameManager->m_pMatchSettleDataDict[m_pAttacker->m_iId].m_iId = m_pAttacker->m_iId;
  MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
  Swing(pSword, kFrom, {kTo});
  ASSERT_TRUE(pRival->IsDie());
  const MatchSettleData& record = m_pGameManager->m_pMatchSettleDataDict[m_pAttacker->m_iId];
  EXPECT_EQ(record.m_iMeleeKillCount, 1);
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(pRival->m_eRagdollForceMode, ERagdollForceMode::Muscle);
  EXPECT_GT(pRival->m_vRagdollMuscleForce.z, 0.0f) << "along the blade's motion";
  EXPECT_NEAR(pRival->m_vRagdollMuscleForce.x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace torvane
