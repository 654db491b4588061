/*
 * Follows a character out of the match and back in: death, removal from the world, the push into
 * its pool, the next take and revival. The tests set health to zero or leave marks on a character,
 * call the lifecycle step themselves and then read its state. Who made the kill, whether the
 * character is seen and how fast the match runs decide whether it vanishes at once, falls as a
 * ragdoll or plays an animation. Since a pool hands the same object out again, possibly as another
 * kind, many checks look for remains of the life before. The revival tests add the saved record,
 * whose backpack must not come back a second time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/CharacterPersist.h"
#include "actors/character_setup_world.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/PersistManager.h"
#include "match/Flag.h"
#include "core/ObjectPool.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/PuppetMaster.h"
#include "ui/Blip.h"
#include "ui/MinimapUi.h"

namespace torvane {
namespace {

// The player's id and the minimap are in place before the first character is created, so both are
// there while characters set themselves up. The player in TeamA always exists; tests add rivals
// and mates around it.
class CharacterLifecycleTest : public test::CharacterSetupWorld {
 protected:
  void SetUp() override {
    CharacterSetupWorld::SetUp();
    StaticInfo::PlayerId = 0;
    GameObject::Create("Minimap")->AddComponent<MinimapUi>();
    m_pPlayer = Create(ECharacterType::Soldier, 0, ETeam::TeamA);
  }

  // A rival soldier on the field.
  Character* Rival(int32_t iId = 7) { return Create(ECharacterType::Soldier, iId, ETeam::TeamB, {2.0f, 0.0f, 2.0f}); }

  // A pooled effect of the test that counts how often it went back.
  PoolUnitBase* Unit(int& iCollected) {
    PoolUnitBase* pUnit = GameObject::Create("Unit")->AddComponent<PoolUnitBase>();
    pUnit->m_bActiveGo = true;
    // The handler only counts and puts the unit nowhere. It holds the counter by reference, so the
    // counter has to outlive any collecting of the unit.
    pUnit->m_pCollectHandler = [&iCollected](PoolUnitBase*) { ++iCollected; };
    return pUnit;
  }

  // Only empties the health. The steps of dying wait for SetToInactive, which leaves a test time
  // to set the killer, visibility and frame rate first.
  static void Kill(Character& character) { character.m_pCurrentData->m_fHealth = 0.0f; }

  Character* m_pPlayer = nullptr;
};

// ---- Death ----------------------------------------------------------------------

TEST_F(CharacterLifecycleTest, OneDyingUnseenByAnotherHandIsBackInItsPoolAtOnce) {
  Character* pRival = Rival();
  Character* pMate = Create(ECharacterType::Soldier, -2, ETeam::TeamA);
  // The rival hostility names the killer. This one is not the player and the victim is not marked
  // visible; either of the two would leave a body lying, as the next tests show.
  pRival->m_pRivalHostility = pMate;
  Kill(*pRival);
  pRival->SetToInactive();
  EXPECT_FALSE(pRival->m_bActiveGo);
  EXPECT_FALSE(pRival->gameObject()->activeSelf());
  EXPECT_EQ(m_pMatch->m_pCharacterPoolDict[ECharacterType::Soldier]->IdleCount(), 1u);
  EXPECT_EQ(pRival->m_eCollectState, ECollectState::Inactive) << "the next take makes it active again";
  EXPECT_FALSE(pRival->m_pAnimator->GetBool("Die"));
}

TEST_F(CharacterLifecycleTest, OneKilledByThePlayerFallsAsARagdollAndStaysEightSeconds) {
  Frames(2);
  Character* pRival = Rival();
  pRival->m_pRivalHostility = m_pPlayer;
  // Well below the rate at which a seen death gets a ragdoll. A kill by the player gets one all
  // the same.
  m_pMatch->m_fFPS = 10.0f;
  Kill(*pRival);
  pRival->SetToInactive();
  EXPECT_TRUE(pRival->m_bActiveGo);
  EXPECT_EQ(pRival->m_eCollectState, ECollectState::Inactive);
  const PuppetMaster* pPuppet = pRival->m_pPuppetMaster.Get();
  EXPECT_TRUE(pPuppet->gameObject()->activeSelf());
  EXPECT_EQ(pPuppet->mode(), PuppetMode::Active);
  EXPECT_EQ(pPuppet->state(), PuppetState::Dead);
  // The ragdoll replaces the death animation; the two are never both on in these cases.
  EXPECT_FALSE(pRival->m_pAnimator->GetBool("Die"));
  EXPECT_FLOAT_EQ(pRival->m_fDestoryTime, GameManager::m_fTime + 8.0f);
  // Dying switches the components off and takes its blip from the map.
  EXPECT_FALSE(pRival->m_pNavMeshAgent->enabled());
  EXPECT_FALSE(pRival->m_pCharacterBlip->gameObject()->activeSelf());
  EXPECT_TRUE(pRival->m_bInactiveImmediateDone);
  // A frame is a thirtieth of a second: 230 frames are about 7.7 seconds, and the 20 more bring it
  // to about 8.3, past the 8 the body stays.
  Frames(230);
  EXPECT_TRUE(pRival->m_bActiveGo) << "7.7 seconds on the body still lies there";
  Frames(20);
  EXPECT_FALSE(pRival->m_bActiveGo);
  EXPECT_FALSE(pRival->gameObject()->activeSelf());
}

// A frame rate of the match and whether a seen death at that rate uses the ragdoll; otherwise the
// animator's death plays.
struct FallCase {
  float fFPS;
  bool bRagdoll;
};

class CharacterFallTest : public CharacterLifecycleTest, public testing::WithParamInterface<FallCase> {};

TEST_P(CharacterFallTest, OneSeenDyingFallsAsARagdollOnlyWhenTheMatchRunsFast) {
  Character* pRival = Rival();
  // Seen, but with no killer set, so the choice rests on the frame rate alone.
  pRival->m_bIsVisable = true;
  m_pMatch->m_fFPS = GetParam().fFPS;
  Kill(*pRival);
  pRival->SetToInactive();
  EXPECT_TRUE(pRival->m_bActiveGo);
  EXPECT_EQ(pRival->m_pAnimator->GetBool("Die"), !GetParam().bRagdoll);
  EXPECT_EQ(pRival->m_pPuppetMaster->gameObject()->activeSelf(), GetParam().bRagdoll);
  EXPECT_FLOAT_EQ(pRival->m_fDestoryTime, GameManager::m_fTime + 8.0f);
}

// The two values sit on either side of the limit: exactly 25 still plays the animation, and only
// more than 25 brings the ragdoll.
INSTANTIATE_TEST_SUITE_P(FrameRates, CharacterFallTest,
                         testing::Values(FallCase{25.0f, false}, FallCase{25.5f, true}));

// ---- Leaving the world ------------------------------------------------------------

TEST_F(CharacterLifecycleTest, SummonsDieWithTheirSummonerAndOtherSkillUnitsGoBack) {
  Character* pCaster = Rival();
  Character* pSummon = Rival(8);
  int iCollected = 0;
  PoolUnitBase* pMine = Unit(iCollected);
  // Magics fill the slots in the order they are added, so the summoning magic is slot 0 and the
  // landmine slot 1. The units below are put in by those indexes.
  Magic::AddToCharacter(pCaster, &DefineMagic(EMagic::SummonZombie, 1.0f, 0));
  Magic::AddToCharacter(pCaster, &DefineMagic(EMagic::SkillLandmine, 1.0f, 3));
  pCaster->m_pMagicCacheArray[0].m_pMagicUnitList.push_back(pSummon);
  pCaster->m_pMagicCacheArray[1].m_pMagicUnitList.push_back(pMine);

  pCaster->InactiveImmediateThing();
  // Units of the summoning magic are killed, not collected; they stay active until their own dying
  // step runs. The landmine's unit goes straight back, which is the one collection counted.
  EXPECT_TRUE(pSummon->IsDie());
  EXPECT_TRUE(pSummon->m_bActiveGo) << "the summon dies through its own step";
  EXPECT_EQ(iCollected, 1);
  EXPECT_TRUE(pCaster->m_pMagicCacheArray[0].m_pMagicUnitList.empty());
  EXPECT_TRUE(pCaster->m_pMagicCacheArray[1].m_pMagicUnitList.empty());
  EXPECT_FALSE(pCaster->m_bHaveMagic);
  EXPECT_EQ(pCaster->m_iMagicEmptyIndex, 0);
  EXPECT_EQ(pCaster->m_pCurrentMagicDict.Count(), 0u);
  EXPECT_FALSE(pCaster->m_pCharacterBlip->gameObject()->activeSelf());

  // Once per take: a second removal finds nothing to do.
  pMine->m_bActiveGo = true;
  Magic::AddToCharacter(pCaster, &DefineMagic(EMagic::SkillLandmine, 1.0f, 3));
  pCaster->m_pMagicCacheArray[0].m_pMagicUnitList.push_back(pMine);
  pCaster->InactiveImmediateThing();
  EXPECT_EQ(iCollected, 1);
  // Taking the character from the pool clears the flag, so its next life can be removed in turn.
  pCaster->OnPop();
  EXPECT_FALSE(pCaster->m_bInactiveImmediateDone);
}

// ---- Back into the pool --------------------------------------------------------------

TEST_F(CharacterLifecycleTest, APushUndoesWhatBuffsItemsAndTheAiLeftOnTheCharacter) {
  Frames(1);
  Character* pRival = Rival();
  int iCollected = 0;
  pRival->m_pArrowList.push_back(Unit(iCollected));
  pRival->m_pArrowList.push_back(Unit(iCollected));
  // Each value set from here on differs from the one expected after the push, so a reset that is
  // left out shows up.
  pRival->m_fHeadArmor = 0.5f;
  pRival->m_fLimbArmor = 0.1f;
  pRival->m_fBodyArmor = 0.2f;
  // The three temporary clocks would run for 30 more seconds. No frame passes before the checks,
  // so their plain values can come only from the push, not from running out.
  pRival->m_pTemporaryArmorClock.SetTemporary(30.0f, 0.3f);
  pRival->m_pTemporaryStaminaClock.SetTemporary(30.0f, 5.0f);
  pRival->m_pTemporaryManaClock.SetTemporary(30.0f, 50.0f);
  pRival->m_iHealOrInjuryCout = 3;
  pRival->m_pHealOrInjuryClock.Begin(10.0f);
  pRival->m_fTemporarySpeed = 2.0f;
  pRival->m_fAdditionalHeal = 4.0f;
  pRival->m_fAdditionalSpeed = 1.0f;
  pRival->m_bLoseBalance = true;
  pRival->m_vAgentDestination = {5.0f, 0.0f, 5.0f};
  pRival->m_iSetLayerWeightFullBodyAnimator = 1;
  pRival->SetRideAnimator(true);
  pRival->m_pAnimator->SetBool("Die", true);
  // Empty functions are enough: the checks below only ask whether one is still set.
  pRival->m_pCalculateMovePos = [] {};
  pRival->m_pCalculateFocusPos = [] {};
  pRival->m_pCalculateActionList.push_back([] {});

  pRival->OnPush();
  // These are damage factors, not protection: 2.5 at the head turns a hit of 10 into 25, and a
  // smaller number means less damage.
  EXPECT_FLOAT_EQ(pRival->m_fHeadArmor, 2.5f);
  EXPECT_FLOAT_EQ(pRival->m_fLimbArmor, 0.7f);
  EXPECT_FLOAT_EQ(pRival->m_fBodyArmor, 1.0f);
  EXPECT_FLOAT_EQ(pRival->m_pTemporaryArmorClock.GetValue(), 1.0f);
  // With the temporary amounts gone, the maxima are those of the definition again.
  EXPECT_FLOAT_EQ(pRival->MaxStamina(), 8.0f);
  EXPECT_FLOAT_EQ(pRival->MaxMana(), 200.0f);
  EXPECT_TRUE(pRival->m_pHealOrInjuryClock.IsElapsed());
  EXPECT_FLOAT_EQ(pRival->m_fTemporarySpeed, 0.0f);
  EXPECT_FLOAT_EQ(pRival->m_fAdditionalSpeed, 0.0f);
  EXPECT_FLOAT_EQ(pRival->m_fAdditionalHeal, 4.0f) << "the heal bonus stays";
  EXPECT_EQ(iCollected, 2);
  EXPECT_TRUE(pRival->m_pArrowList.empty());
  EXPECT_FALSE(pRival->m_bLoseBalance);
  EXPECT_EQ(pRival->m_vAgentDestination, StaticInfo::InvalidPos);
  EXPECT_EQ(pRival->m_iSetLayerWeightFullBodyAnimator, 0);
  EXPECT_FALSE(pRival->m_pAnimator->GetBool("Ride"));
  EXPECT_FALSE(pRival->m_pAnimator->GetBool("Die"));
  EXPECT_FALSE(pRival->m_pCalculateMovePos);
  EXPECT_FALSE(pRival->m_pCalculateFocusPos);
  EXPECT_TRUE(pRival->m_pCalculateActionList.empty());
  // Pooled again: the parts are on, the body a kinematic trigger.
  EXPECT_TRUE(pRival->m_pNavMeshAgent->enabled());
  EXPECT_FALSE(pRival->m_pGrounderIK->enabled());
  EXPECT_TRUE(pRival->m_pCharacterController->isKinematic());
  EXPECT_TRUE(pRival->m_pCapsuleCollider->isTrigger());
}

TEST_F(CharacterLifecycleTest, ResetCurrentDataAddsTheDefinitionToWhatItemsGave) {
  Character* pRival = Rival();
  // Changes the definition the rival already points at, so the reset has to read these values when
  // it is called, not when the rival was created.
  m_pSoldier->m_fAttack = 3.0f;
  m_pSoldier->m_iFortune = 4;
  m_pSoldier->m_fAcceleration = 9.0f;
  pRival->OnPush();
  CharacterData& current = *pRival->m_pCurrentData;
  // The push has left attack at 0. Adding 2 here and the definition's 3 in the reset gives 5, so
  // the reset must add to attack and not overwrite it. Speed and stamina are the opposite: 4
  // becomes 0 and 1 becomes the full 8.
  current.m_fAttack += 2.0f;  // what worn items gave since the push
  current.m_fSpeed = 4.0f;
  current.m_fStamina = 1.0f;
  pRival->ResetCurrentData(nullptr);
  EXPECT_FLOAT_EQ(current.m_fAttack, 5.0f);
  EXPECT_EQ(current.m_iFortune, 4);
  EXPECT_FLOAT_EQ(current.m_fJumpForce, 23000.0f);
  EXPECT_FLOAT_EQ(current.m_fSpeed, 0.0f);
  EXPECT_FLOAT_EQ(current.m_fStamina, 8.0f);
  EXPECT_FLOAT_EQ(current.m_fMana, 200.0f);
  EXPECT_FLOAT_EQ(pRival->m_pNavMeshAgent->acceleration(), 9.0f);
}

// A character of one kind collected and taken again as another kind of the
// same model carries nothing of its last life.
TEST_F(CharacterLifecycleTest, ACharacterTakenAgainAsAnotherKindStartsAfresh) {
  Frames(1);
  DefineMagic(EMagic::HealCircle, 1.0f, 0);
  // The level's choice for TeamB gives the knight its magic; the assertion below makes sure there
  // is something to carry over.
  m_pGameManager->m_eLevelSelectTeamBMagicAA = EMagic::HealCircle;
  Character* pKnight = Create(ECharacterType::KnightTeamB, 7, ETeam::TeamB, {1.0f, 0.0f, 1.0f}, true);
  ASSERT_TRUE(pKnight);
  ASSERT_TRUE(pKnight->m_bHaveMagic);
  pKnight->m_pRivalHostility = m_pPlayer;
  // Any character will do here, itself included; the field only has to be filled before the push.
  pKnight->m_pMateHostility = pKnight;
  pKnight->m_fAdditionalSpeed = 1.5f;
  pKnight->m_fHeadArmor = 0.1f;
  pKnight->m_vAgentDestination = {9.0f, 0.0f, 9.0f};
  pKnight->m_fBeAttackedTime = 3.0f;
  pKnight->m_bStartFocusIK = true;
  pKnight->m_pCalculateActionList.push_back([] {});
  m_pMatch->m_fFPS = 60.0f;
  Kill(*pKnight);
  pKnight->SetToInactive();  // killed by the player: it lies there first
  EXPECT_TRUE(pKnight->m_pPuppetMaster->gameObject()->activeSelf());
  Frames(40);  // past the ragdoll's dying
  // Collects the body by hand instead of waiting for its 8 seconds to end. The 40 frames before
  // are only about 1.3 seconds.
  pKnight->Collect();

  // Cleared before the next take, so magic found on the archer could only be left from the knight.
  m_pGameManager->m_eLevelSelectTeamBMagicAA = EMagic::None;
  Character* pArcher = Create(ECharacterType::ArcherTeamB, 8, ETeam::TeamB, {4.0f, 0.0f, 5.0f});
  // The rest of the test means something only for the same object; a fresh character would pass
  // the checks for remains without proving anything.
  ASSERT_EQ(pArcher, pKnight) << "the pool hands out the same character";
  EXPECT_EQ(pArcher->m_eCharacterType, ECharacterType::ArcherTeamB);
  EXPECT_EQ(pArcher->m_pInitialData, m_pArcher);
  EXPECT_EQ(pArcher->m_iId, 8);
  EXPECT_TRUE(pArcher->gameObject()->activeSelf());
  EXPECT_EQ(pArcher->LocalPosCache(), Vector3(4.0f, 0.0f, 5.0f));
  EXPECT_EQ(pArcher->m_eCollectState, ECollectState::Active);
  EXPECT_FALSE(pArcher->m_bInactiveImmediateDone);
  EXPECT_FALSE(pArcher->IsDie());
  EXPECT_FALSE(pArcher->m_bIsClone);
  EXPECT_FALSE(pArcher->m_bIsBehaviorRunning);
  EXPECT_EQ(TreeOf(*pArcher), "BehaviorTree/Knight") << "a reused character keeps the tree of its kind";
  EXPECT_FALSE(pArcher->m_bHaveMagic);
  EXPECT_EQ(pArcher->m_iMagicEmptyIndex, 0);
  EXPECT_FALSE(pArcher->m_pRivalHostility);
  EXPECT_FALSE(pArcher->m_pMateHostility);
  EXPECT_FLOAT_EQ(pArcher->m_fAdditionalSpeed, 0.0f);
  EXPECT_FLOAT_EQ(pArcher->m_fHeadArmor, 2.5f);
  EXPECT_EQ(pArcher->m_vAgentDestination, StaticInfo::InvalidPos);
  EXPECT_FLOAT_EQ(pArcher->m_fBeAttackedTime, -9999.0f);
  EXPECT_FALSE(pArcher->m_bStartFocusIK);
  EXPECT_TRUE(pArcher->m_pCalculateActionList.empty());
  // The AI starts with its own spawn point as destination, while the agent's destination is marked
  // invalid until one is set.
  EXPECT_EQ(pArcher->m_vAIDestination, Vector3(4.0f, 0.0f, 5.0f));
  // The ragdoll was dead when the knight was collected. It has to be alive again, but switched
  // off, or the archer would enter the match as a body.
  EXPECT_EQ(pArcher->m_pPuppetMaster->state(), PuppetState::Alive);
  EXPECT_FALSE(pArcher->m_pPuppetMaster->gameObject()->activeSelf());
  EXPECT_EQ(pArcher->m_pPuppetMaster->mode(), PuppetMode::Disabled);
  EXPECT_TRUE(pArcher->m_pCharacterBlip->gameObject()->activeSelf());
  EXPECT_EQ(pArcher->m_pCharacterBlip->GetTeam(), ETeam::TeamB);
}

// ---- Revival -------------------------------------------------------------------------

TEST_F(CharacterLifecycleTest, ARevivedMateKeepsItsRecordButNotTheBackpackItDropped) {
  ItemInitial& rifle = DefineItem(EItemType::AK47);
  rifle.m_ustPickUpCount = 1;
  rifle.m_iStackLimit = 1;
  auto pRecord = std::make_shared<CharacterPersist>();
  pRecord->m_iId = -2;
  pRecord->Lv = 12;
  pRecord->HlSP = 4;
  pRecord->Hl = 90.0f;
  pRecord->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, EItemType::AK47, 1, 0));

  // The flag just before the record marks a revival. It decides whether the backpack in the record
  // is handed to the role; level and talents are taken over either way.
  Character* pRevived = Create(ECharacterType::Soldier, -2, ETeam::TeamA, {}, false, true, pRecord);
  Role* pMate = dynamic_cast<Role*>(pRevived);
  ASSERT_TRUE(pMate);
  // The role holds the same record, not a copy, so changes made through either are seen by both.
  EXPECT_EQ(pMate->m_pCharacterPersist, pRecord);
  EXPECT_FLOAT_EQ(pMate->m_fAdditionalHealth, 20.0f) << "the talents come back";
  for (const auto& pSlot : pMate->m_pBackPackDataList) EXPECT_NE(pSlot->m_eItemType, EItemType::AK47);
  EXPECT_EQ(pRecord->Lv, 12);

  // Not a revival: the record's backpack is the role's.
  Character* pSpawned = Create(ECharacterType::Soldier, -3, ETeam::TeamA, {}, false, false, pRecord);
  EXPECT_EQ(dynamic_cast<Role*>(pSpawned)->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47);
}

// A mate falls, its backpack drops in a box, and the match revives it from
// the save: level and talents come back, the rifle stays in the box alone.
TEST_F(CharacterLifecycleTest, AMateRevivedByTheMatchHasItsSavedRecordAndNoItemTwice) {
  Ship("Common/TreasureBox");
  m_pMatch->m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("Common/TreasureBox");
  // The flag also serves the counter below, which reaches the scene's root objects through it.
  Flag* pFlag = GameObject::Create("Flag")->AddComponent<Flag>();
  pFlag->m_eTeam = ETeam::TeamA;
  // Rifles in live boxes and in live roles' backpacks.
  const auto rifles = [&] {
    int iCount = 0;
    for (GameObject* pObject : pFlag->gameObject()->scene()->rootGameObjects()) {
      // Inactive objects are passed over, so whatever a pooled box or role still lists does not
      // count. Only root objects are visited, and a slot counts once however many items it stacks.
      if (!pObject->activeInHierarchy()) continue;
      if (const TreasureBox* pBox = pObject->GetComponent<TreasureBox>())
        for (const auto& pSlot : pBox->m_pStackItemList) iCount += pSlot && pSlot->m_eItemType == EItemType::AK47;
      if (const Role* pRole = pObject->GetComponent<Role>())
        for (const auto& pSlot : pRole->m_pBackPackDataList) iCount += pSlot && pSlot->m_eItemType == EItemType::AK47;
    }
    return iCount;
  };
  ItemInitial& rifle = DefineItem(EItemType::AK47);
  rifle.m_ustPickUpCount = 1;
  rifle.m_iStackLimit = 1;
  PersistManager* pPersist = GameObject::Create("Persist")->AddComponent<PersistManager>();
  auto pRecord = std::make_shared<CharacterPersist>();
  pRecord->m_iId = -2;
  pRecord->m_eCharacterType = ECharacterType::Soldier;
  pRecord->Lv = 12;
  pRecord->HlSP = 4;
  pRecord->Hl = 90.0f;
  pRecord->m_pBackPackDataList.push_back(std::make_shared<StackItem>(0, EItemType::AK47, 1, 0));
  // Revive below is not given the record. Listing it here under id -2 is how the match can find
  // it, and the check of m_pCharacterPersist proves that it did.
  pPersist->m_pCharacterPersistList.push_back(pRecord);

  Role* pMate = dynamic_cast<Role*>(Create(ECharacterType::Soldier, -2, ETeam::TeamA, {}, false, false, pRecord));
  ASSERT_TRUE(pMate);
  ASSERT_EQ(pMate->m_pBackPackDataList[0]->m_eItemType, EItemType::AK47);
  EXPECT_EQ(rifles(), 1);
  // A seen death leaves the mate lying as an active object, so the count after it also covers the
  // fallen mate's own backpack: a rifle in both places would give 2.
  pMate->m_bIsVisable = true;
  Kill(*pMate);
  pMate->SetToInactive();
  EXPECT_EQ(rifles(), 1) << "the box holds it";
  // Thirty frames are about one second, so the box is still active for the last count.
  Frames(30);  // the box lasts 8 seconds

  m_pMatch->Revive(-2, ECharacterType::Soldier, ETeam::TeamA, StaticInfo::InvalidPos, Quaternion::identity(), nullptr);
  Role* pBack = nullptr;
  for (Character* pCharacter : m_pMatch->m_pAllCharacterDict[ETeam::TeamA])
    if (pCharacter->m_iId == -2 && !pCharacter->IsDie()) pBack = dynamic_cast<Role*>(pCharacter);
  ASSERT_TRUE(pBack);
  EXPECT_TRUE(pBack->m_bRevive);
  EXPECT_EQ(pBack->m_pCharacterPersist, pRecord);
  EXPECT_EQ(pBack->m_pCharacterPersist->Lv, 12);
  EXPECT_FLOAT_EQ(pBack->m_fAdditionalHealth, 20.0f);
  // The one rifle is the box's. Had the saved backpack been handed out again, the count would be
  // 2.
  EXPECT_EQ(rifles(), 1) << "nothing of the box came back with the mate";
}

}  // namespace
}  // namespace torvane
