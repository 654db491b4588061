// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/CharacterMarkers.h"
#include "actors/character_setup_world.h"
#include "core/ObjectPool.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "ui/AdRewardManager.h"
#include "ui/Blip.h"
#include "ui/MinimapUi.h"

namespace torvane {
namespace {

// Adds two short cuts to the shared battle. TreeRole with InitAs sets up a bare role directly, so
// a test sees what Init does by itself, while tests of model, agent or ragdoll parts use Create
// and get a shipped template through the match.
class CharacterSetupTest : public test::CharacterSetupWorld {
 protected:
  // A role with a tree component and nothing else, for kinds without a template.
  Role* TreeRole() {
    // The callback attaches the tree before the role is used, so Init finds m_pBehaviourTree
    // already set. The other parts stay empty, which the agent test further down relies on.
    return test::MakeAuthored<Role>("Role", [](Role& role) {
      role.m_pBehaviourTree = role.gameObject()->AddComponent<BehaviorTree>();
    });
  }
  // Takes the kind before the id, the reverse of Character::Init. Position, rotation and the
  // remaining flags are fixed, so a test varies just kind, id, team and whether the character is a
  // clone.
  void InitAs(Character& character, ECharacterType eType, int32_t iId, ETeam eTeam, bool bClone = false) {
    character.Init(iId, eType, eTeam, {}, Quaternion::identity(), false, false, nullptr, nullptr, bClone, false);
  }
};

// ---- The tree of a kind ------------------------------------------------------

struct TreeCase {
  const char* sName;
  ECharacterType eType;
  // Copied to the match's m_bHaveCustomMagic. It selects the skilled variant for kinds that have
  // one and changes nothing for the others.
  bool bCustomMagic;
  const char* sTree;
};

// One run per row of the table below, each with a fresh battle, so a flag set for one kind cannot
// leak into the next.
class CharacterTreeTest : public CharacterSetupTest, public testing::WithParamInterface<TreeCase> {};

TEST_P(CharacterTreeTest, AnAiGetsTheTreeOfItsKindAndItRuns) {
  const TreeCase& c = GetParam();
  // Has to be set before InitAs, because the tree is picked during Init and not looked up again
  // later.
  m_pMatch->m_bHaveCustomMagic = c.bCustomMagic;
  Role* pRole = TreeRole();
  InitAs(*pRole, c.eType, 7, ETeam::TeamB);
  // The component's tree and m_pExternalBehavior are checked separately because they can differ: a
  // clone runs one tree while the field keeps another.
  EXPECT_EQ(TreeOf(*pRole), c.sTree);
  ASSERT_TRUE(pRole->m_pExternalBehavior);
  EXPECT_EQ(pRole->m_pExternalBehavior->name(), c.sTree);
  const BehaviorTree* pTree = pRole->m_pBehaviourTree.Get();
  // Being loaded is not enough for an AI to act. The component must also be switched on and
  // running as soon as Init returns, since no frame is stepped here.
  EXPECT_TRUE(pTree->enabled());
  EXPECT_TRUE(pTree->startWhenEnabled());
  EXPECT_TRUE(pTree->pauseWhenDisabled());
  EXPECT_TRUE(pTree->isRunning());
}

// Related kinds share a tree, so NinjaB with skills gets MagicSwordman and Riko gets MagicSoldier.
// GolemRockRune and AlienEngineer keep their single tree even with the flag on, and Horse and
// TrialItem use a tree called after the kind. The last argument turns sName into the test's name,
// so each sName must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, CharacterTreeTest, testing::Values(
    //       name                 kind                             custom  tree
    TreeCase{"KnightWithSkills",   ECharacterType::KnightTeamB,     true,   "BehaviorTree/MagicKnight"},
    TreeCase{"Knight",             ECharacterType::KnightTeamA,     false,  "BehaviorTree/Knight"},
    TreeCase{"NinjaWithSkills",    ECharacterType::NinjaB,          true,   "BehaviorTree/MagicSwordman"},
    TreeCase{"Swordman",           ECharacterType::SwordmanB,       false,  "BehaviorTree/Swordman"},
    TreeCase{"Archer",             ECharacterType::ArcherTeamA,     false,  "BehaviorTree/Archer"},
    TreeCase{"SoldierWithSkills",  ECharacterType::Riko,            true,   "BehaviorTree/MagicSoldier"},
    TreeCase{"ZombieWithSkills",   ECharacterType::Zombie,          true,   "BehaviorTree/MagicSmartZombie"},
    TreeCase{"GolemHasOneTree",    ECharacterType::GolemRockRune,   true,   "BehaviorTree/TorvaneGolemRockRune"},
    TreeCase{"AlienHasOneTree",    ECharacterType::AlienEngineer,   true,   "BehaviorTree/AlienEngineer"},
    TreeCase{"CrocodileIsAnAnimal",ECharacterType::Crocodile1,      true,   "BehaviorTree/AnimalDrivable"},
    TreeCase{"HorseByItsName",     ECharacterType::Horse,           false,  "BehaviorTree/Horse"},
    TreeCase{"TrialItemByItsName", ECharacterType::TrialItem,       true,   "BehaviorTree/TrialItem"}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.sName); });

// Guards the table in BehaviorTreePath against the real resources. A kind added before End is
// covered without editing this test, and fails here if its tree file is not there.
TEST_F(CharacterSetupTest, EveryTreeTheKindsNameIsShipped) {
  // The fixture normally reads from the test's own folder, where the trees are idle placeholders.
  // The root is switched to the shipped folder for this check and put back at the end.
  Resources::SetRoot(TORVANE_RESOURCES_DIR);
  for (int32_t i = 1; i < static_cast<int32_t>(ECharacterType::End); ++i) {
    for (bool bCustomMagic : {false, true}) {
      const std::string sPath = Character::BehaviorTreePath(static_cast<ECharacterType>(i), bCustomMagic);
      // EXPECT rather than ASSERT, so one bad tree does not hide the others and the root is still
      // restored afterwards.
      EXPECT_TRUE(ExternalBehavior::Load(sPath)) << sPath << ": " << ExternalBehavior::LastError();
    }
  }
  // The clone tree depends on the clone flag and not on a kind, so it is checked by itself.
  EXPECT_TRUE(ExternalBehavior::Load("BehaviorTree/Clone")) << ExternalBehavior::LastError();
  Resources::SetRoot(m_sDir.string());
}

// Takes one character of each listed template from a pool and checks that its parts were found. A
// template that loses a bone or component fails here instead of in the middle of a match.
TEST_F(CharacterSetupTest, EveryShippedCharacterTemplateGivesAWiredCharacter) {
  const char* paths[] = {"Torvane/Character/Soldier", "Torvane/Character/EriSchooluniform",
                         "Torvane/Character/BlackSwat", "Torvane/Character/Naoko", "Torvane/Character/Riko",
                         "Torvane/Character/NinjaA", "Torvane/Character/NinjaB", "Torvane/Character/Zombie",
                         "Character/SwordmanA", "Character/KnightTeamA", "Character/ArcherTeamA",
                         "Character/AlienEngineer", "Character/GolemRockRune"};
  for (const char* sPath : paths) {
    // Adds the template's path to every failure message of this round, since the checks below
    // would otherwise look the same for all templates.
    SCOPED_TRACE(sPath);
    // The file must be in the test's folder before the pool hands out a character, as resources
    // are read from there.
    Ship(sPath);
    UnitPool<Character> pool(sPath);
    Character* pCharacter = pool.TakeInactive(0.0f);
    ASSERT_TRUE(pCharacter);
    // A character's transform is that of its model, not of the root object, so code that moves a
    // character must go through m_pTransform.
    EXPECT_EQ(pCharacter->m_pTransform, pCharacter->m_pModel.Get());
    EXPECT_TRUE(pCharacter->m_pNavMeshAgent && pCharacter->m_pCapsuleCollider && pCharacter->m_pCharacterController);
    EXPECT_TRUE(pCharacter->m_pBehaviourTree && pCharacter->m_pAnimator && pCharacter->m_pEventReceiver);
    EXPECT_TRUE(pCharacter->m_pFullBodyBipedIK && pCharacter->m_pAimIK && pCharacter->m_pGrounderIK);
    EXPECT_TRUE(pCharacter->m_pPuppetMaster && pCharacter->m_pHip && pCharacter->m_pHead);
    // The pool is typed for Character, but the templates must yield the derived Role.
    EXPECT_TRUE(dynamic_cast<Role*>(pCharacter));
  }
}

// The player steers himself, so his tree must neither run nor be loaded, even though the Soldier
// kind has one.
TEST_F(CharacterSetupTest, ThePlayersTreeIsOffAndNoneIsLoaded) {
  // Set before InitAs because Init decides between player and AI by comparing ids. The 0 passed
  // below matches it.
  StaticInfo::PlayerId = 0;
  Role* pPlayer = TreeRole();
  InitAs(*pPlayer, ECharacterType::Soldier, 0, ETeam::TeamA);
  EXPECT_FALSE(pPlayer->m_bIsAi);
  EXPECT_FALSE(pPlayer->m_pBehaviourTree->enabled());
  EXPECT_EQ(TreeOf(*pPlayer), "");
}

// The second Init names another kind on purpose: if the tree were picked again, the result would
// be BehaviorTree/Horse. A role is therefore bound to the tree of its first use.
TEST_F(CharacterSetupTest, AReusedCharacterKeepsItsTree) {
  Role* pRole = TreeRole();
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB);
  pRole->OnPush();
  InitAs(*pRole, ECharacterType::Horse, 8, ETeam::TeamB);
  EXPECT_EQ(TreeOf(*pRole), "BehaviorTree/Soldier");
}

// Follows one role from clone back to itself without a return to the pool in between, so Init
// alone has to undo everything the clone state left behind.
TEST_F(CharacterSetupTest, ACloneRunsTheCloneTreeUntilTakenAgainAsItself) {
  Role* pRole = TreeRole();
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB, true);
  EXPECT_TRUE(pRole->m_bIsClone);
  EXPECT_TRUE(pRole->m_bIsBehaviorRunning);
  EXPECT_EQ(TreeOf(*pRole), "BehaviorTree/Clone");
  // The role's own tree is kept in m_pExternalBehavior while the clone tree runs. That is what the
  // later Init has to go back to.
  EXPECT_EQ(pRole->m_pExternalBehavior->name(), "BehaviorTree/Soldier");

  // What the clone tree's tasks bound goes with that tree.
  int iCalls = 0;
  // These stand in for callbacks that tree tasks would bind. Left in place, they would go on
  // steering the role for a tree that no longer runs.
  pRole->m_pCalculateMovePos = [&] { ++iCalls; };
  pRole->m_pCalculateFocusPos = [&] { ++iCalls; };
  pRole->m_pCalculateActionList.push_back([&] { ++iCalls; });
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB, false);
  EXPECT_FALSE(pRole->m_bIsClone);
  EXPECT_FALSE(pRole->m_bIsBehaviorRunning);
  EXPECT_EQ(TreeOf(*pRole), "BehaviorTree/Soldier");
  EXPECT_FALSE(pRole->m_pCalculateMovePos);
  EXPECT_FALSE(pRole->m_pCalculateFocusPos);
  EXPECT_TRUE(pRole->m_pCalculateActionList.empty());
  // The callbacks have to be dropped without being called on the way out.
  EXPECT_EQ(iCalls, 0);
}

// The role is a Soldier with the Archer tree authored on it. Going back to the kind's tree would
// give BehaviorTree/Soldier, so Archer shows that the authored tree was remembered.
TEST_F(CharacterSetupTest, ATreeAuthoredOnTheTemplateIsTheOneACloneGoesBackTo) {
  Role* pRole = test::MakeAuthored<Role>("Role", [](Role& role) {
    BehaviorTree* pTree = role.gameObject()->AddComponent<BehaviorTree>();
    pTree->SetExternalBehavior(std::string_view("BehaviorTree/Archer"));
    role.m_pBehaviourTree = pTree;
  });
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB, true);
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB, false);
  EXPECT_EQ(TreeOf(*pRole), "BehaviorTree/Archer");
}

TEST_F(CharacterSetupTest, ATreeThatDoesNotLoadLeavesALivingAiWithoutOne) {
  // Removed before the first load, so the kind is still defined but its tree cannot be found.
  std::filesystem::remove(m_sDir / "BehaviorTree" / "Horse.json");
  // Gives the kind health, so that the role is alive and a later death could only come from the
  // missing tree.
  Person(ECharacterType::Horse, ECharacterType::Horse);
  // Has to exist before the roles are set up in order to collect what they report.
  DiagnosticCollector reports;
  Role* pRole = TreeRole();
  InitAs(*pRole, ECharacterType::Horse, 7, ETeam::TeamB);
  Role* pOther = TreeRole();
  InitAs(*pOther, ECharacterType::Horse, 8, ETeam::TeamB);
  // Two roles fail to load the same tree but a single error is expected, so a level full of that
  // kind does not flood the log.
  EXPECT_EQ(reports.CountSeverity(Severity::Error), 1u);
  EXPECT_TRUE(reports.Contains("Horse"));
  EXPECT_EQ(TreeOf(*pRole), "");
  EXPECT_FALSE(pRole->m_pExternalBehavior);
  // A few frames show that updating without a tree neither kills the role nor switches it off.
  Frames(3);
  EXPECT_TRUE(pRole->gameObject()->activeSelf());
  EXPECT_FALSE(pRole->IsDie());
}

// ---- Starting skills -----------------------------------------------------------

TEST_F(CharacterSetupTest, AGolemOfTeamBBringsItsOwnSkillsInOrder) {
  DefineMagic(EMagic::PushBomb, 5.0f, 0);
  DefineMagic(EMagic::Earthshatter, 8.0f, 0);
  DefineMagic(EMagic::TimeBomb, 12.0f, 0);
  DefineCharacter(ECharacterType::GolemRockRune).m_iBackPackCount = 15;
  Frames(1);
  // Read before Init with no frame in between, so it is the same time that the new skills start
  // cooling down from.
  const float fNow = GameManager::m_fTime;
  Role* pGolem = TreeRole();
  InitAs(*pGolem, ECharacterType::GolemRockRune, 7, ETeam::TeamB);

  ASSERT_TRUE(pGolem->m_bHaveMagic);
  // m_iMagicEmptyIndex is the next free slot and so also the number of skills held: slots 0 to 2
  // are filled, 3 is next.
  EXPECT_EQ(pGolem->m_iMagicEmptyIndex, 3);
  const EMagic expected[] = {EMagic::PushBomb, EMagic::Earthshatter, EMagic::TimeBomb};
  const float fCD[] = {5.0f, 8.0f, 12.0f};
  for (int32_t i = 0; i < 3; ++i) {
    const Magic& slot = pGolem->m_pMagicCacheArray[static_cast<size_t>(i)];
    EXPECT_EQ(slot.m_eMagic, expected[i]);
    EXPECT_EQ(slot.m_iIndex, i);
    // m_fCD in a slot is a point in time, not a duration: the definition's cool-down is added to
    // the current time, so the first slot is ready at fNow + 5.
    EXPECT_FLOAT_EQ(slot.m_fCD, fNow + fCD[i]) << "a new skill starts cooling down";
    // The dictionary points into the cache array instead of holding copies, so a change made
    // through either is seen by both.
    Magic* const* ppSlot = pGolem->m_pCurrentMagicDict.Find(expected[i]);
    ASSERT_TRUE(ppSlot);
    EXPECT_EQ(*ppSlot, &slot);
  }
  EXPECT_EQ(pGolem->m_pMagicCacheArray[3].m_eMagic, EMagic::None);
}

// The golem would bring PushBomb first. With a selection for team B, HealCircle takes that place
// and the rest of its own skills follow.
TEST_F(CharacterSetupTest, TheLevelSelectionsSkillsReplaceTheKindsOwnForTheirSide) {
  DefineMagic(EMagic::PushBomb, 5.0f, 0);
  DefineMagic(EMagic::HealCircle, 5.0f, 0);
  DefineMagic(EMagic::TimeBomb, 5.0f, 0);
  m_pGameManager->m_eLevelSelectTeamBMagicAA = EMagic::HealCircle;
  m_pGameManager->m_eLevelSelectTeamAMagicAB = EMagic::HealCircle;
  Role* pGolem = TreeRole();
  InitAs(*pGolem, ECharacterType::GolemRockRune, 7, ETeam::TeamB);
  // Earthshatter has no definition here, so the second slot is the third skill.
  EXPECT_EQ(pGolem->m_pMagicCacheArray[0].m_eMagic, EMagic::HealCircle);
  // A skill without a definition leaves no gap: TimeBomb moves up from third place to slot 1, and
  // the empty index is 2 instead of 3.
  EXPECT_EQ(pGolem->m_pMagicCacheArray[1].m_eMagic, EMagic::TimeBomb);
  EXPECT_EQ(pGolem->m_iMagicEmptyIndex, 2);

  Role* pSoldier = TreeRole();
  InitAs(*pSoldier, ECharacterType::Soldier, 8, ETeam::TeamA);
  // The one selection made for team A lands in slot 0, and the index of 1 shows that team B's
  // selection did not reach this soldier.
  EXPECT_EQ(pSoldier->m_pMagicCacheArray[0].m_eMagic, EMagic::HealCircle);
  EXPECT_EQ(pSoldier->m_iMagicEmptyIndex, 1);
}

// A character has four skill slots. Adding to full slots must leave the array, the dictionary and
// the empty index as they were, or they would disagree.
TEST_F(CharacterSetupTest, AFifthOrARepeatedSkillIsIgnored) {
  const EMagic kinds[] = {EMagic::HealCircle, EMagic::StunKnife, EMagic::EchoStomp, EMagic::FlashBack,
                          EMagic::EnergyShield};
  Role* pRole = TreeRole();
  for (EMagic eMagic : kinds) Magic::AddToCharacter(pRole, &DefineMagic(eMagic, 1.0f, 0));
  Magic::AddToCharacter(pRole, &DefineMagic(EMagic::StunKnife, 1.0f, 0));
  EXPECT_EQ(pRole->m_iMagicEmptyIndex, 4);
  EXPECT_EQ(pRole->m_pCurrentMagicDict.Count(), 4);
  EXPECT_FALSE(pRole->m_pCurrentMagicDict.ContainsKey(EMagic::EnergyShield));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pRole->m_pMagicCacheArray[i].m_eMagic, kinds[i]);
  // A null definition is accepted and ignored, so callers may pass on a failed lookup.
  Magic::AddToCharacter(pRole, nullptr);
  EXPECT_EQ(pRole->m_iMagicEmptyIndex, 4);
}

// A frame lasts a thirtieth of a second. With a cool-down of 1 second the skill is refused at once
// and after 20 frames (0.67 s), and allowed after 32 (1.07 s).
TEST_F(CharacterSetupTest, AGivenSkillIsFirstCastAfterItsCoolDown) {
  Frames(1);
  Role* pRole = TreeRole();
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB);
  Magic& definition = DefineMagic(EMagic::HealCircle, 1.0f, 0);
  // The reference is to the stored definition, so these values must be set before AddToCharacter
  // carries them over to the slot.
  definition.m_fAttack = 12.0f;
  definition.m_fHeal = 30.0f;
  Magic::AddToCharacter(pRole, &definition);
  const Magic& slot = pRole->m_pMagicCacheArray[0];
  EXPECT_FLOAT_EQ(slot.m_fAttack, 12.0f);
  EXPECT_FLOAT_EQ(slot.m_fHeal, 30.0f);
  EXPECT_FALSE(pRole->MagicCheck(EMagic::HealCircle, false));
  Frames(20);
  EXPECT_FALSE(pRole->MagicCheck(EMagic::HealCircle, false));
  Frames(12);
  EXPECT_TRUE(pRole->MagicCheck(EMagic::HealCircle, false));
}

// ---- Identity and commands ----------------------------------------------------

TEST_F(CharacterSetupTest, IdsTellThePlayerHisMatesAndEveryoneElse) {
  StaticInfo::PlayerId = 0;
  struct IdCase { int32_t iId; bool bLocal, bMate, bMateOrLocal; };
  // With the player's id at 0, negative ids are his mates and other positive ids are neither. The
  // last column is true whenever one of the first two is.
  const IdCase cases[] = {{0, true, false, true}, {-3, false, true, true}, {5, false, false, false}};
  Role* pRole = TreeRole();
  for (const IdCase& c : cases) {
    pRole->m_iId = c.iId;
    EXPECT_EQ(pRole->IsLocalPlayer(), c.bLocal) << c.iId;
    EXPECT_EQ(pRole->IsMateAI(), c.bMate) << c.iId;
    EXPECT_EQ(pRole->IsMateAIOrIsLocalPlayer(), c.bMateOrLocal) << c.iId;
  }
}

// Commands share one integer, so several can be in force at once and clearing one must not touch
// the rest.
TEST_F(CharacterSetupTest, CommandsAreBitsSetAndClearedOneByOne) {
  Role* pRole = TreeRole();
  pRole->SetCommand(ECommand::Assault, true);
  pRole->SetCommand(ECommand::Cure, true);
  EXPECT_TRUE(pRole->IsCommand(ECommand::Assault));
  EXPECT_TRUE(pRole->IsCommand(ECommand::Cure));
  EXPECT_FALSE(pRole->IsCommand(ECommand::FollowMe));
  pRole->SetCommand(ECommand::Assault, false);
  EXPECT_FALSE(pRole->IsCommand(ECommand::Assault));
  EXPECT_TRUE(pRole->IsCommand(ECommand::Cure));
  // Compares the whole value, so a stray bit left by clearing Assault would show even if no query
  // asks for it.
  EXPECT_EQ(pRole->m_iCommand, static_cast<int32_t>(ECommand::Cure));
}

// ---- Out of the pool: the template's parts ----------------------------------------

TEST_F(CharacterSetupTest, AShippedTemplateIsPlacedByItsModelAndSizedByItsKind) {
  // Zero stands for a mass that was not given and should lead to the default of 65. The definition
  // must be changed before Create, which reads it.
  m_pSoldier->m_fMass = 0.0f;
  // Differs from the 0.4 and 1.6 that Person sets, so the sizes below can only come from this
  // definition and not from the template's own values.
  m_pSoldier->m_fRadius = 0.45f;
  m_pSoldier->SetHeight(1.7f);
  // Must be in the scene before Create, since the blip is expected right after it and before any
  // frame has run.
  MinimapUi* pMinimap = GameObject::Create("Minimap")->AddComponent<MinimapUi>();
  (void)pMinimap;
  Character* pSoldier = Create(ECharacterType::Soldier, 7, ETeam::TeamB, {3.0f, 0.0f, 4.0f});
  ASSERT_TRUE(pSoldier);
  ASSERT_TRUE(pSoldier->m_pModel);
  EXPECT_EQ(pSoldier->m_pTransform, pSoldier->m_pModel.Get());
  // The root object stays at the origin and the model carries the position. Reading the root's
  // transform would place every character at zero.
  EXPECT_EQ(pSoldier->transform()->localPosition(), Vector3());
  EXPECT_EQ(pSoldier->m_pModel->localPosition(), Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(pSoldier->LocalPosCache(), Vector3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(TreeOf(*pSoldier), "BehaviorTree/Soldier");
  ASSERT_TRUE(pSoldier->m_pCharacterBlip);
  EXPECT_EQ(pSoldier->m_pCharacterBlip->m_pFollowUnit.Get(), pSoldier);
  EXPECT_EQ(pSoldier->m_pCharacterBlip->GetTeam(), ETeam::TeamB);
  Frames(1);

  const NavMeshAgent* pAgent = pSoldier->m_pNavMeshAgent.Get();
  ASSERT_TRUE(pAgent);
  EXPECT_EQ(pAgent->gameObject(), pSoldier->m_pModel->gameObject());
  EXPECT_FLOAT_EQ(pAgent->radius(), 0.45f);
  // The agent stops one body radius from its goal, so this follows the kind's radius and not a
  // fixed distance.
  EXPECT_FLOAT_EQ(pAgent->stoppingDistance(), 0.45f);
  EXPECT_FLOAT_EQ(pAgent->height(), 1.7f);
  EXPECT_FLOAT_EQ(pAgent->baseOffset(), -0.07f);
  EXPECT_FLOAT_EQ(pAgent->acceleration(), 7.0f);
  EXPECT_TRUE(pAgent->autoBraking());
  EXPECT_FALSE(pAgent->autoRepath());
  // The agent must not turn the character itself, or it would compete with the code that sets the
  // rotation.
  EXPECT_FALSE(pAgent->updateRotation());
  const CapsuleCollider* pCapsule = pSoldier->m_pCapsuleCollider.Get();
  ASSERT_TRUE(pCapsule);
  EXPECT_FLOAT_EQ(pCapsule->height(), 1.7f);
  EXPECT_FLOAT_EQ(pCapsule->radius(), 0.45f);
  // Half the height, 1.7 / 2 = 0.85, which puts the bottom of the capsule at the model's origin.
  EXPECT_EQ(pCapsule->center(), Vector3(0.0f, 0.85f, 0.0f));
  ASSERT_TRUE(pCapsule->sharedMaterial());
  EXPECT_FLOAT_EQ(pCapsule->sharedMaterial()->dynamicFriction, 0.0f);
  EXPECT_FLOAT_EQ(pSoldier->m_pCharacterController->mass(), 65.0f) << "a kind without a mass weighs 65";

  // The ragdoll waits put away, its hit receivers found by bone.
  ASSERT_TRUE(pSoldier->m_pPuppetMaster);
  EXPECT_FALSE(pSoldier->m_pPuppetMaster->gameObject()->activeSelf());
  ASSERT_TRUE(pSoldier->m_pRootMuscle);
  // The root muscle is the one that drives the hip bone, so it is recognised by its target.
  EXPECT_EQ(pSoldier->m_pRootMuscle->target(), pSoldier->m_pHip.Get());
  // Receivers are keyed by the bone they follow, which lets a hit on a bone be matched to its
  // receiver without a search through the ragdoll.
  const auto found = pSoldier->m_pRagdollHitReceiverDict.find(pSoldier->m_pHead.Get());
  ASSERT_NE(found, pSoldier->m_pRagdollHitReceiverDict.end());
  EXPECT_EQ(found->second->target(), pSoldier->m_pHead.Get());
  EXPECT_FALSE(pSoldier->m_bIsVisable);
  // The destination starts at the spawn point, so an AI that has not chosen a goal yet does not
  // set off for the origin.
  EXPECT_EQ(pSoldier->m_vAIDestination, Vector3(3.0f, 0.0f, 4.0f));
}

// TreeRole has no agent, so Init has to add one, and a second Init must reuse it instead of
// stacking another on the same object.
TEST_F(CharacterSetupTest, ACharacterWithoutAnAgentGetsOneOnItsModel) {
  Role* pRole = TreeRole();
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB);
  ASSERT_TRUE(pRole->m_pNavMeshAgent);
  EXPECT_EQ(pRole->m_pNavMeshAgent->agentTypeID(), 0);
  EXPECT_TRUE(pRole->m_bEnabledNavMeshAgent);
  EXPECT_TRUE(pRole->m_bUpdatePositionNavMeshAgent);
  EXPECT_FALSE(pRole->m_bIsStoppedNavMeshAgent);
  const NavMeshAgent* pFirst = pRole->m_pNavMeshAgent.Get();
  InitAs(*pRole, ECharacterType::Soldier, 7, ETeam::TeamB);
  EXPECT_EQ(pRole->m_pNavMeshAgent.Get(), pFirst) << "a reused character keeps its agent";
}

struct QualityCase {
  const char* sName;
  int32_t iId;  // 0 is the player
  // Sets the reward type to NewItem. It matters for the player alone, as the row for a mate shows.
  bool bNewItemReward;
  GrounderQuality eGrounder;
  int iBodyIterations;  // full-body solver and ragdoll
  int iAimIterations;
  bool bFullBody;
};

class CharacterQualityTest : public CharacterSetupTest, public testing::WithParamInterface<QualityCase> {};

// Solver effort is decided when the character is created, by whether it is the player. Others get
// the cheapest settings, which keeps a crowd affordable.
TEST_P(CharacterQualityTest, ThePlayersSolversWorkHarder) {
  const QualityCase& c = GetParam();
  StaticInfo::PlayerId = 0;
  // The reward has to be in place before Create, because the full-body solver is switched on or
  // left off there.
  AdRewardManager* pRewards = GameObject::Create("Rewards")->AddComponent<AdRewardManager>();
  pRewards->m_eRewardType = c.bNewItemReward ? EAdRewardType::NewItem : EAdRewardType::None;
  Character* pSoldier = Create(ECharacterType::Soldier, c.iId, ETeam::TeamA);
  ASSERT_TRUE(pSoldier);
  EXPECT_EQ(pSoldier->m_pGrounderIK->solver.quality, c.eGrounder);
  EXPECT_FALSE(pSoldier->m_pGrounderIK->enabled());
  EXPECT_EQ(pSoldier->m_pFullBodyBipedIK->solver.iterations, c.iBodyIterations);
  EXPECT_EQ(pSoldier->m_pPuppetMaster->solverIterationCount(), c.iBodyIterations);
  EXPECT_EQ(pSoldier->m_pFullBodyBipedIK->enabled(), c.bFullBody);
  EXPECT_EQ(pSoldier->m_pAimIK->solver.maxIterations, c.iAimIterations);
  // At weight zero the aim solver has no effect on the pose, so the character does not aim until
  // something raises it.
  EXPECT_FLOAT_EQ(pSoldier->m_pAimIK->solver.IKPositionWeight, 0.0f);
  EXPECT_FLOAT_EQ(pSoldier->m_pAimIK->solver.clampWeight, 0.65f);
  EXPECT_FALSE(pSoldier->m_pInertia->enabled());
}

// Comparing the first two rows isolates the reward, which changes the full-body solver and nothing
// else. The mate has the same reward but still gets one iteration and no full-body solver.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterQualityTest, testing::Values(
    //          name                   id  reward  grounder                   body aim  full body
    QualityCase{"Player",               0,  false,  GrounderQuality::Simple,   2,   4,   false},
    QualityCase{"PlayerWithANewItem",   0,  true,   GrounderQuality::Simple,   2,   4,   true},
    QualityCase{"MateWithANewItem",    -2,  true,   GrounderQuality::Fastest,  1,   1,   false},
    QualityCase{"Rival",                9,  false,  GrounderQuality::Fastest,  1,   1,   false}),
    [](const testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.sName); });

// ---- Marker classes -----------------------------------------------------------------

TEST_F(CharacterSetupTest, MarkerClassesAreTheKindsTheyStandFor) {
  EXPECT_TRUE(dynamic_cast<Role*>(GameObject::Create("Child")->AddComponent<VillagerChild>()));
  EXPECT_TRUE(dynamic_cast<Villager*>(GameObject::Create("Special")->AddComponent<VillagerSpecial>()));
  EXPECT_TRUE(dynamic_cast<Role*>(GameObject::Create("Zombie")->AddComponent<Zombie>()));
  EXPECT_TRUE(dynamic_cast<Role*>(GameObject::Create("Platform")->AddComponent<PlatformRole>()));
  // A corpse is a Unit but not a Character, so code that casts to Character to find fighters
  // passes over it.
  Unit* pCorpse = GameObject::Create("Corpse")->AddComponent<Corps>();
  EXPECT_FALSE(dynamic_cast<Character*>(pCorpse));
}

}  // namespace
}  // namespace torvane
