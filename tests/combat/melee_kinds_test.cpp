// The blows the melee kinds choose over successive swings (by allowed
// directions, movement input, mounts and vehicles, and the swing count read
// before the charge start raises it), the shared choice of the complex
// weapons, the zombie's random blows, the complex hand's three cast points,
// and hands that go back to their pool instead of lying in the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/IDrivable.h"
#include "combat/MeleeTestWorld.h"
#include "content/StackItem.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "support/IdleDrivable.h"

namespace torvane {

// An animal to ride: a character that can be driven.
class MeleeTestMount : public Character, public test::IdleDrivable {
  TORVANE_COMPONENT(MeleeTestMount)
  static const RegisterComponent<MeleeTestMount, Character> s_Registration;
};
// Built during static initialisation, so the type is registered before a test creates a mount. The
// second template argument names the base class, which the cart's registration leaves out.
const RegisterComponent<MeleeTestMount, Character> MeleeTestMount::s_Registration{{}};

// A vehicle to sit in: something driven that is no character.
class MeleeTestCart : public Component, public test::IdleDrivable {
  TORVANE_COMPONENT(MeleeTestCart)
  static const RegisterComponent<MeleeTestCart> s_Registration;
};
const RegisterComponent<MeleeTestCart> MeleeTestCart::s_Registration{{}};

namespace {

using test::MeleeTestWorld;

// Movement input of the attacker for one swing: x is sideways, positive to the right, and z is
// forward. The default stands for no input.
struct Input {
  float x = 0.0f;
  float z = 0.0f;
};

// The helpers run only the start of a charge: no frame passes and nothing is swept. A test sets up
// the definition, arms the attacker, calls Start once per swing and compares the blows chosen.
class MeleeKindsTest : public MeleeTestWorld {
 protected:
  // Allowed directions of the definition.
  ItemInitial& Directions(EItemType eType, bool bUp, bool bHorizontal, bool bThrust) {
    ItemInitial& item = DefineMelee(eType);
    GameUtility::SetAllowedAttackDirection(item, bUp, bHorizontal, bThrust);
    return item;
  }

  // One swing's choice with the input; the direction written and the aim.
  struct Blow {
    // Read back from the attacker's animator, so it still shows the earlier value when a swing
    // writes no direction.
    int32_t iDirection;
    EAimType eAim;
  };
  // The input has to be on the attacker before OnChargeStart, which makes the choice from it.
  // Every call is a full swing for the count, so a blow that depends on the count also depends on
  // how many calls came before.
  Blow Start(MeleeWeapon* pWeapon, Input input) {
    m_pAttacker->m_fMovementX = input.x;
    m_pAttacker->m_fMovementZ = input.z;
    pWeapon->OnChargeStart();
    return {m_pAttacker->AttackDirectionAnimator(), pWeapon->m_eCurrentAimType};
  }

  // The sideways input goes to the mount and not to the rider; the rider's own input still comes
  // from Start. Each call makes a new mount and puts it in place of whatever was driven before.
  MeleeTestMount* Ride(float fSideways) {
    auto* pMount = MakeRole<MeleeTestMount>("Horse");
    pMount->m_fMovementX = fSideways;
    m_pAttacker->m_pDrivable = pMount;
    return pMount;
  }
  void Drive() { m_pAttacker->m_pDrivable = GameObject::Create("Cart")->AddComponent<MeleeTestCart>(); }
};

TEST_F(MeleeKindsTest, ASwordOnFootChoosesByItsAllowedDirectionsAndTheSidewaysInput) {
  struct Case {
    const char* sName;
    bool bUp, bHorizontal, bThrust;
    Input input;
    std::vector<Blow> blows;  // swings with counts 0, 1, 2, ...
  };
  // With up and thrust allowed, the overhead blow 6 comes at counts 0 and 3 and the thrust 2 at
  // counts 1 and 2. A clear sideways input gives 0 to the right or 1 to the left if horizontal
  // blows are allowed; otherwise it is ignored, as in the row that thrusts at x = 0.8. With
  // nothing allowed the sword still thrusts. Only the thrust aims with the item.
  const Case cases[] = {
      {"overhead then thrusts", true, false, true, {}, {{6, EAimType::None}, {2, EAimType::Item}, {2, EAimType::Item},
                                                        {6, EAimType::None}}},
      {"overhead only", true, false, false, {}, {{6, EAimType::None}, {6, EAimType::None}}},
      {"right", true, true, true, {0.8f, 0.1f}, {{0, EAimType::None}, {0, EAimType::None}}},
      {"left", false, true, false, {-0.8f, 0.5f}, {{1, EAimType::None}}},
      {"sideways not allowed", false, false, true, {0.8f, 0.0f}, {{2, EAimType::Item}}},
      {"horizontal, forward", false, true, false, {0.1f, 0.8f}, {{0, EAimType::None}}},
      {"nothing allowed", false, false, false, {}, {{2, EAimType::Item}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Directions(EItemType::Sword, c.bUp, c.bHorizontal, c.bThrust);
    MeleeWeapon* pSword = Arm<Sword>("Sword", EItemType::Sword);
    // The sword may be the one collected at the end of the case before, with its count still
    // raised. Starting from 0 is what lines the expected blows up with counts 0, 1, 2.
    pSword->m_iAttackCount = 0;
    for (size_t i = 0; i < c.blows.size(); ++i) {
      const Blow blow = Start(pSword, c.input);
      EXPECT_EQ(blow.iDirection, c.blows[i].iDirection) << "swing " << i;
      EXPECT_EQ(blow.eAim, c.blows[i].eAim) << "swing " << i;
    }
    // The count rises by one per swing whichever blow was chosen.
    EXPECT_EQ(pSword->m_iAttackCount, static_cast<int32_t>(c.blows.size()));
    pSword->Collect();
  }
}

TEST_F(MeleeKindsTest, AKatanaMovingForwardStrikesThreeEveryThirdSwing) {
  DefineMelee(EItemType::Katana);
  MeleeWeapon* pKatana = Arm<Katana>("Katana", EItemType::Katana);
  std::vector<int32_t> forward;
  // Seven swings show the cycle more than twice: blow 3 comes at swings 0, 3 and 6 and blow 2 at
  // those between.
  for (int i = 0; i <= 6; ++i) forward.push_back(Start(pKatana, {0.0f, 1.0f}).iDirection);
  EXPECT_EQ(forward, (std::vector<int32_t>{3, 2, 2, 3, 2, 2, 3}));
  EXPECT_EQ(Start(pKatana, {}).iDirection, 6);
  EXPECT_EQ(Start(pKatana, {0.0f, -1.0f}).iDirection, 6);
  // This is swing 9 counted from 0, a multiple of three with forward input, and it still gives 0:
  // a strong sideways input wins over the forward cycle.
  EXPECT_EQ(Start(pKatana, {1.0f, 0.5f}).iDirection, 0);
  EXPECT_EQ(Start(pKatana, {-1.0f, 0.5f}).iDirection, 1);
  EXPECT_EQ(pKatana->m_eCurrentAimType, EAimType::None);
}

TEST_F(MeleeKindsTest, ASpearThrustsOnFootThrustsMountedOnAHorseAndKeepsItsBlowInAVehicle) {
  struct Case {
    const char* sName;
    bool bUp, bHorizontal, bThrust;
    int iRide;  // 0 on foot, 1 on a horse, 2 in a vehicle
    float fMountSideways;
    Input input;
    std::vector<int32_t> directions;
  };
  // On a horse the thrust is 7 instead of 2, with the same rhythm of one overhead blow and two
  // thrusts. Turning gives the side blow 1 both ways, at 0.5 and at -0.5, while 0.005 is too small
  // to count as a turn. In a vehicle the attacker's full sideways input changes nothing.
  const Case cases[] = {
      {"spear on foot", false, false, true, 0, 0.0f, {}, {2, 2, 2}},
      {"halberd on foot", true, false, true, 0, 0.0f, {}, {6, 2, 2, 6}},
      {"on foot, sideways", true, true, true, 0, 0.0f, {-0.9f, 0.2f}, {1, 1}},
      {"on a horse", true, false, true, 1, 0.0f, {}, {6, 7, 7}},
      {"on a horse turning right", true, true, true, 1, 0.5f, {}, {1, 1}},
      {"on a horse turning left", true, true, true, 1, -0.5f, {}, {1}},
      {"on a horse, barely turning", true, true, true, 1, 0.005f, {}, {6, 7}},
      {"in a vehicle", true, true, true, 2, 0.0f, {1.0f, 0.0f}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    Directions(EItemType::Spear, c.bUp, c.bHorizontal, c.bThrust);
    MeleeWeapon* pSpear = Arm<Spear>("Spear", EItemType::Spear);
    pSpear->m_iAttackCount = 0;
    // No blow has the number -1, so the vehicle case can tell that the swing wrote no direction at
    // all: the value is still there after two swings.
    m_pAttacker->SetAttackDirectionAnimator(-1);
    // What is driven belongs to the attacker, who is shared by the cases, so it is cleared before
    // a case may set its own.
    m_pAttacker->m_pDrivable.Reset();
    if (c.iRide == 1) Ride(c.fMountSideways);
    if (c.iRide == 2) Drive();
    std::vector<int32_t> directions;
    for (size_t i = 0; i < c.directions.size(); ++i) directions.push_back(Start(pSpear, c.input).iDirection);
    EXPECT_EQ(directions, c.directions);
    m_pAttacker->m_pDrivable.Reset();
    pSpear->Collect();
  }
}

TEST_F(MeleeKindsTest, ACudgelStrikesOnlyFromTheSides) {
  DefineMelee(EItemType::Cudgel);
  MeleeWeapon* pCudgel = Arm<Cudgel>("Cudgel", EItemType::Cudgel);
  struct Case {
    Input input;
    int32_t iBefore;
    int32_t iAfter;
  };
  // Without input a side blow is kept, 4 or 5, and anything else becomes 5. Forward or right gives
  // 4, back or left gives 5. Sideways wins over forward: x = -1 with z = 0.5 gives 5. The rows
  // with input start from the opposite side, so a weapon that merely kept its blow would fail
  // them.
  const Case cases[] = {
      {{}, 4, 4}, {{}, 5, 5}, {{}, 0, 5}, {{0.0f, 1.0f}, 5, 4}, {{0.0f, -1.0f}, 4, 5}, {{1.0f, 0.5f}, 5, 4},
      {{-1.0f, 0.5f}, 4, 5},
  };
  for (const Case& c : cases) {
    // The animator's present direction is itself an input to the choice, so it is set afresh for
    // each row instead of being left from the row before.
    m_pAttacker->SetAttackDirectionAnimator(c.iBefore);
    EXPECT_EQ(Start(pCudgel, c.input).iDirection, c.iAfter)
        << "input " << c.input.x << ", " << c.input.z << " after " << c.iBefore;
  }
}

TEST_F(MeleeKindsTest, ASlashWeaponGoesRightOnlyWithAPositiveSidewaysInput) {
  DefineMelee(EItemType::Sword);
  MeleeWeapon* pSlash = Arm<SlashWeapon>("SlashWeapon", EItemType::Sword);
  // Set to a value the slash must replace; otherwise the check for None at the end could pass
  // without the swing having written an aim.
  pSlash->m_eCurrentAimType = EAimType::Item;
  EXPECT_EQ(Start(pSlash, {0.2f, 1.0f}).iDirection, 0);
  // Zero sideways input falls on the left side, blow 1; there is no middle blow, even when moving
  // forward.
  EXPECT_EQ(Start(pSlash, {0.0f, 1.0f}).iDirection, 1);
  EXPECT_EQ(Start(pSlash, {-0.2f, 0.0f}).iDirection, 1);
  EXPECT_EQ(pSlash->m_eCurrentAimType, EAimType::None);
}

TEST_F(MeleeKindsTest, TheSharedChoiceFollowsMountsSkillGroupsAndTheBlowsTheWeaponHas) {
  ItemInitial& item = DefineMelee(EItemType::Sword);
  item.m_pComplexParamDict.emplace();
  // SkillA2 is left out on purpose for the combos below: index 2 then finds no blow and has to
  // fall back.
  for (EMagic eBlow : {EMagic::SkillA0, EMagic::SkillA1, EMagic::SkillA3, EMagic::SkillE2})
    item.m_pComplexParamDict->Add(eBlow, ComplexParam{});
  MeleeWeapon* pWeapon = Arm<ComplexMeleeWeapon>("ComplexMeleeWeapon", EItemType::Sword);

  // On foot, attack group: the blow index runs with the swing count, by the
  // direction count, and a blow the weapon lacks repeats the last one taken.
  struct Combo {
    uint16_t stDirectionCount;
    std::vector<int32_t> directions;
  };
  // With a direction count of 4, swings 0 to 5 have the indices 0, 1, 2, 3, 0, 1; index 2 is
  // missing, so blow 1 is repeated. With 2 the index swings between 0 and 1. With 0 it does not
  // wrap: swings 4 and 5 look for blows that do not exist and stay at 3.
  const Combo combos[] = {{0, {0, 1, 1, 3, 3, 3}}, {2, {0, 1, 0, 1, 0, 1}}, {4, {0, 1, 1, 3, 0, 1}}};
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.stDirectionCount);
    // The weapon is already armed here, and the new count still takes effect through this
    // reference: the definition is read at the swing and not copied when arming.
    item.m_stDirectionCount = c.stDirectionCount;
    pWeapon->m_iAttackCount = 0;
    // Holds the last blow taken, which is the fallback for a missing one. It is put back together
    // with the count so that no combo starts from the end of another.
    m_pAttacker->m_iPreAttackDirection = 0;
    std::vector<int32_t> directions;
    for (size_t i = 0; i < c.directions.size(); ++i) directions.push_back(Start(pWeapon, {}).iDirection);
    EXPECT_EQ(directions, c.directions);
  }
  // Another skill group keeps the last accepted blow.
  m_pAttacker->m_eSkillGroup = EMagic::SkillE0;
  // The weapon has no blow 2, yet the stored direction comes back as it is.
  m_pAttacker->m_iPreAttackDirection = 2;
  EXPECT_EQ(Start(pWeapon, {}).iDirection, 2);
  m_pAttacker->m_eSkillGroup = EMagic::None;

  // On an animal mount: its sideways input picks the side blow.
  struct Mounted {
    float fSideways;
    int32_t iBefore;
    EMagic eGroup;
    int32_t iAfter;
  };
  // Without sideways input a side blow is kept and blow 0 turns into 5; a positive input gives 4
  // and a negative one 5. In the last row the HealCircle group gives 0 with the same 0.3 that
  // gives 4 in the attack group, so the skill group decides before the mount's input does.
  const Mounted mounted[] = {{0.0f, 4, EMagic::None, 4},  {0.0f, 5, EMagic::None, 5},
                             {0.0f, 0, EMagic::None, 5},  {0.3f, 5, EMagic::None, 4},
                             {-0.3f, 4, EMagic::None, 5}, {0.3f, 4, EMagic::HealCircle, 0}};
  for (const Mounted& m : mounted) {
    Ride(m.fSideways);
    m_pAttacker->m_eSkillGroup = m.eGroup;
    m_pAttacker->SetAttackDirectionAnimator(m.iBefore);
    EXPECT_EQ(Start(pWeapon, {}).iDirection, m.iAfter) << m.fSideways << " after " << m.iBefore;
  }
  m_pAttacker->m_eSkillGroup = EMagic::None;
  // In a vehicle: a side blow either way.
  Drive();
  // Either side is accepted on each swing; the test does not fix which one comes or in what order.
  for (int i = 0; i < 8; ++i) {
    const int32_t iDirection = Start(pWeapon, {}).iDirection;
    EXPECT_TRUE(iDirection == 4 || iDirection == 5) << iDirection;
  }
}

TEST_F(MeleeKindsTest, AZombieHandStrikesAtRandomAndSweepsBlowFiveFromTheLeftHand) {
  DefineMelee(EItemType::ZombieHand0);
  m_pAttacker->m_pLeftHand = GameObject::Create("LeftHand")->transform();
  ZombieHand* pHand = Arm<ZombieHand>("ZombieHand", EItemType::ZombieHand0);
  // Kept before the first swing, because a swing may point m_pCastStart at the owner's left hand.
  // The checks below need the original to see that the other blows bring it back.
  Transform* pOwnTip = pHand->m_pCastStart.Get();
  // Reseeds the shared generator and plays 24 swings, checking the cast point after each one. A
  // blow other than 5 that follows a 5 must have restored the hand's own tip, or the next sweep
  // would start from the wrong hand.
  auto draw = [&](uint32_t iSeed) {
    Random::InitState(iSeed);
    std::vector<int32_t> directions;
    for (int i = 0; i < 24; ++i) {
      const int32_t iDirection = Start(pHand, {}).iDirection;
      directions.push_back(iDirection);
      EXPECT_EQ(pHand->m_pCastStart.Get(), iDirection == 5 ? m_pAttacker->m_pLeftHand.Get() : pOwnTip) << iDirection;
    }
    return directions;
  };
  const std::vector<int32_t> first = draw(99);
  EXPECT_EQ(draw(99), first) << "the same seed draws the same blows";
  // If the four blows are equally likely, 24 draws miss at least one of them in about 0.4 % of the
  // sequences. The fixed seed makes the outcome the same on each run, but a change in how many
  // random numbers a swing draws changes the sequence.
  for (int32_t iDirection : {3, 4, 5, 6})
    EXPECT_NE(std::count(first.begin(), first.end(), iDirection), 0) << iDirection;
  for (int32_t iDirection : first) EXPECT_TRUE(iDirection >= 3 && iDirection <= 6) << iDirection;
}

// A brute whose animator names its head and hands, each swept from 1.3 m to
// 1.8 m ahead through a small rival of its own.
class ComplexHandTest : public MeleeKindsTest {
 protected:
  void SetUp() override {
    MeleeKindsTest::SetUp();
    // The template is written first and then loaded by name, so its references are resolved by the
    // normal loading path. The head is at height 1.7 and the hands are 0.4 m to either side at
    // height 1.2.
    Write("Brute", R"({ "name": "Brute", "components": [
        { "type": "Role", "m_pAnimator": { "ref": "Model", "component": "Animator" } } ],
      "children": [ { "name": "Model", "components": [ { "type": "Animator",
          "head": { "ref": "Model/Head" }, "leftHand": { "ref": "Model/LeftHand" },
          "rightHand": { "ref": "Model/RightHand" } } ],
        "children": [ { "name": "Head", "position": [0, 1.7, 0] }, { "name": "LeftHand", "position": [-0.4, 1.2, 0] },
                      { "name": "RightHand", "position": [0.4, 1.2, 0] } ] } ] })");
    TemplateHandle pBrute = Resources::Load("Brute");
    ASSERT_TRUE(pBrute) << Resources::LastError();
    m_pBrute = Instantiate(*pBrute)->GetComponent<Role>();
    ASSERT_NE(m_pBrute, nullptr);
    m_pBrute->m_iId = 80;
    m_pBrute->m_eTeam = ETeam::TeamA;
    m_pBrute->m_bIsVisable = true;
    m_pBrute->m_pCurrentData->SetHealth(100.0f);
    m_pModel = m_pBrute->transform()->Find("Model");
    ASSERT_NE(m_pModel, nullptr);
    int32_t iId = 81;
    for (const char* sBone : {"Head", "LeftHand", "RightHand"}) {
      // Read before the model is moved, so each rival stands in line with the bone's starting
      // place, 2 m ahead.
      const Vector3 vBone = m_pModel->Find(sBone)->position();
      Role* pRival = Target("Rival", ETeam::TeamB, iId++, {vBone.x, vBone.y, 2.0f}, StaticInfo::SpineTeamB);
      // Neighbouring bones are 0.4 m apart sideways; boxes 0.3 m wide leave a gap of 0.1 m between
      // the rivals, which helps to tell which body point struck which rival.
      pRival->transform()->GetChild(0)->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.4f});
      m_pRivals.push_back(pRival);
    }
  }

  // A hand whose every blow's complex parameter names the body parts.
  ComplexMonsterHand* HandOf(ECastBodyPart eParts, int32_t iPenetrate) {
    ItemInitial& item = DefineMelee(EItemType::ZombieHand2);
    item.m_pComplexParamDict.emplace();
    ComplexParam blow;
    blow.m_eBodyPart = eParts;
    // This one entry also serves the second swing of a test that lunges twice.
    item.m_pComplexParamDict->Add(EMagic::SkillA0, blow);
    return Arm<ComplexMonsterHand>("ComplexMonsterHand", EItemType::ZombieHand2, iPenetrate, m_pBrute);
  }

  // The brute's model moves 0.5 m forward in a frame, after a recorded start.
  void Lunge(ComplexMonsterHand* pHand) {
    // The choice of the blow comes first, since it settles which body points the following frames
    // sweep. The first frame then records the points at 1.3 m, and the second moves them to 1.8 m
    // and sweeps from 2.3 m back to 1.3 m, through the rivals at 2 m.
    pHand->OnChargeStart();
    // Set directly, without an animation event; outside the Damage state no sweep is made.
    m_pBrute->m_eChargeState = EChargeState::Damage;
    m_pModel->SetLocalPosition({0.0f, 0.0f, 1.3f});
    // The hand's own tip is moved separately along x = 0 at height 1, so a blow that names no body
    // part has a movement to sweep as well.
    Tip(pHand)->SetPosition({0.0f, 1.0f, 1.3f});
    Frames(1);
    m_pModel->SetLocalPosition({0.0f, 0.0f, 1.8f});
    Tip(pHand)->SetPosition({0.0f, 1.0f, 1.8f});
    Frames(1);
  }

  Role* m_pBrute = nullptr;
  Transform* m_pModel = nullptr;
  std::vector<Role*> m_pRivals;
};

TEST_F(ComplexHandTest, ThreeBodyPointsSweepThreeBoxesInOneFrame) {
  // A penetrate count of 2 lets the swing go on through two hits and end with the third, just
  // enough for the three rivals. With 1 the last body point would strike nothing.
  ComplexMonsterHand* pHand = HandOf(ECastBodyPart::RightHandLeftHandHead, 2);
  Lunge(pHand);
  ASSERT_EQ(pHand->m_pCastStartList.size(), 3u);
  for (Role* pRival : m_pRivals) EXPECT_FLOAT_EQ(Health(pRival), 100.0f - kMeleeAttack);
  EXPECT_EQ(m_pBrute->m_eChargeState, EChargeState::End);
  // The back step is the frame's movement reversed: from 1.3 m to 1.8 m gives -0.5 for each point.
  for (const Vector3& vBack : pHand->m_pBackStepList) EXPECT_NEAR(vBack.z, -0.5f, 1e-5f);
  // The next swing fills the list anew rather than growing it.
  Lunge(pHand);
  EXPECT_EQ(pHand->m_pCastStartList.size(), 3u);
}

TEST_F(ComplexHandTest, AHitThatEndsTheSwingStopsTheRemainingPoints) {
  // With a penetrate count of 0 the first hit ends the swing, although the other points have
  // rivals in their path in that same frame.
  ComplexMonsterHand* pHand = HandOf(ECastBodyPart::RightHandLeftHandHead, 0);
  Lunge(pHand);
  // Counts the wounded without naming the one struck, so the test does not depend on the order in
  // which the body points are swept.
  int iHit = 0;
  for (Role* pRival : m_pRivals) iHit += Health(pRival) < 100.0f ? 1 : 0;
  EXPECT_EQ(iHit, 1);
}

TEST_F(ComplexHandTest, ABlowThatNamesNoBodyPartSweepsTheHandsOwnCastPoint) {
  ComplexMonsterHand* pHand = HandOf(ECastBodyPart::None, 2);
  Lunge(pHand);
  // The list is filled even when no part is named, with the hand's own tip as its single entry.
  // The rivals are in line with the head and hands, so their full health shows that those bones
  // were not swept.
  ASSERT_EQ(pHand->m_pCastStartList.size(), 1u);
  EXPECT_EQ(pHand->m_pCastStartList[0].Get(), Tip(pHand));
  for (Role* pRival : m_pRivals) EXPECT_FLOAT_EQ(Health(pRival), 100.0f) << "no body point swept";
}

TEST_F(MeleeKindsTest, AHandGoesBackToItsPoolWhereAnotherItemWouldBeDropped) {
  DefineMelee(EItemType::ZombieHand0);
  DefineMelee(EItemType::Sword);
  for (bool bHand : {true, false}) {
    SCOPED_TRACE(bHand ? "hand" : "sword");
    Role* pZombie = MakeRole("Zombie");
    pZombie->m_iId = 90 + (bHand ? 0 : 1);
    // A seen owner is the case in which the sword is dropped; with it the two passes differ by the
    // kind of weapon and not by visibility.
    pZombie->m_bIsVisable = true;
    pZombie->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, bHand ? EItemType::ZombieHand0
                                                                                 : EItemType::Sword, 1, 0));
    MeleeWeapon* pWeapon = bHand ? static_cast<MeleeWeapon*>(Arm<ZombieHand>("ZombieHand", EItemType::ZombieHand0, 0,
                                                                             pZombie))
                                 : Arm<Sword>("Sword", EItemType::Sword, 0, pZombie);
    // Ties the weapon to its owner and to the backpack entry, whose count is checked after the
    // weapon is put away.
    pWeapon->Init(pWeapon->m_iId, pWeapon->m_eItemType, pZombie, pZombie->m_pBackPackDataList[0]);
    pWeapon->SetToInactive();
    EXPECT_EQ(pWeapon->m_bActiveGo, !bHand) << "a seen owner's sword lies in the world; a hand never";
    EXPECT_EQ(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pWeapon), !bHand);
    EXPECT_EQ(pZombie->m_pBackPackDataList[0]->m_iCount, 0) << "the stack is used up";
    // The sword is still active in the world and must be collected here; the hand has already gone
    // back by itself.
    if (!bHand) pWeapon->Collect();
  }
}

TEST_F(MeleeKindsTest, AZombiesHandIsBackInItsPoolOnceTheZombieDies) {
  DefineMelee(EItemType::ZombieHand0);
  UnitPool<Role> zombies("Fighter");
  Role* pZombie = zombies.Take(1000.0f);
  ASSERT_NE(pZombie, nullptr);
  pZombie->m_iId = 95;
  pZombie->m_eTeam = ETeam::TeamB;
  pZombie->m_eCharacterType = ECharacterType::Zombie;
  // The hit below deals 100, so a single blow is certain to exceed this health.
  pZombie->m_pCurrentData->SetHealth(10.0f);
  pZombie->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, EItemType::ZombieHand0, 1, 0));
  ZombieHand* pHand = Arm<ZombieHand>("ZombieHand", EItemType::ZombieHand0, 0, pZombie);
  pHand->Init(pHand->m_iId, EItemType::ZombieHand0, pZombie, pZombie->m_pBackPackDataList[0]);
  const auto& pHands = m_pWeaponPools["MeleeZombieHand0"];
  // Taken while the hand is still out, so the final count must be exactly one higher: a hand not
  // returned, or returned twice, would show.
  const size_t iIdle = pHands->IdleCount();
  pZombie->BeHit(m_pAttacker, 100.0f, LayerMask::NameToLayer(StaticInfo::SpineTeamB));
  ASSERT_TRUE(pZombie->IsDie());
  // Seen or not, it leaves; the hand goes with it, never into the world.
  for (int i = 0; i < 30 * 10 && pZombie->m_bActiveGo; ++i) {
    // Checked after each frame and not just at the end, so a hand that lies in the world for a
    // moment before being collected is caught too.
    Frames(1);
    EXPECT_FALSE(m_pMatch->m_pAllNoOwnerItemHashSet.Contains(pHand));
  }
  // The loop also stops after 300 frames; this tells a zombie that has left from one that merely
  // ran out the limit.
  ASSERT_FALSE(pZombie->m_bActiveGo);
  EXPECT_FALSE(pHand->m_bActiveGo);
  EXPECT_EQ(pHands->IdleCount(), iIdle + 1);
}

}  // namespace
}  // namespace torvane
