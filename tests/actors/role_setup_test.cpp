// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "actors/RoleTestWorld.h"
#include "content/StackItem.h"
#include "content/TreasureBox.h"
#include "core/AssetPathTool.h"
#include "core/CameraManager.h"
#include "core/GameUtility.h"
#include "core/StaticInfo.h"
#include "match/MatchSettleData.h"
#include "platform/Diagnostics.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "ui/InGamePanel.h"
#include "ui/InfoUICharacter.h"

namespace torvane {
namespace {

constexpr ECharacterType kKind = ECharacterType::Soldier;
constexpr ECharacterType kOtherKind = ECharacterType::KnightTeamA;
constexpr ECharacterType kMountKind = ECharacterType::Horse;

}  // namespace

// A mount that only records who rides it.
class TestMount : public Role, public IDrivable {
  // Lets the "Mount" template written in SetUp name this component by its type. The registration
  // below also gives Role as its base, so a pool of characters can hold it.
  TORVANE_COMPONENT(TestMount)
  void Move(Vector3 /*vTarget*/) override {}
  void StopMove() override {}
  // Links both sides: the mount knows its rider and the rider its drivable. Code that asks the
  // role whether it is driving depends on the second link, so setting only m_pRider would leave
  // the role on foot.
  void DriverEnter(Role* pRole, bool bKeepTeam) override {
    m_pRider = pRole;
    m_bEnteredKeepingTeam = bKeepTeam;
    pRole->m_pDrivable = this;
  }
  // Undoes both links made by DriverEnter, after which IsUsable is true again. The count lets a
  // test see that the rider left exactly once.
  void DriverExit(Role* pRole) override {
    ++m_iExits;
    pRole->m_pDrivable.Reset();
    m_pRider.Reset();
  }
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() override { return !m_pRider; }

  Ref<Role> m_pRider;
  bool m_bEnteredKeepingTeam = false;
  int m_iExits = 0;

 private:
  static const RegisterComponent<TestMount, Role> s_Registration;
};
const RegisterComponent<TestMount, Role> TestMount::s_Registration{{}};

namespace {

class RoleSetupTest : public test::RoleTestWorld {
 protected:
  void SetUp() override {
    RoleTestWorld::SetUp();
    // Both kinds get the same health, backpack size and template, so a test that swaps one for the
    // other sees only the kind change.
    for (ECharacterType eType : {kKind, kOtherKind}) {
      CharacterInitial& kind = DefineCharacter(eType);
      kind.m_fHealth = 100.0f;
      kind.m_iBackPackCount = 8;
      m_pMatch->m_pCharacterPoolDict[eType] = std::make_shared<UnitPool<Character>>("Fighter");
      // Keeps the address of the Soldier's data so that tests can edit its loadout before
      // spawning. More kinds are defined afterwards, so DefineCharacter must not move entries it
      // has already handed out.
      if (eType == kKind) m_pKind = &kind;
    }
    m_pMatch->m_pTreasureBoxPool = std::make_shared<UnitPool<TreasureBox>>("Box");
    Write("Mount", R"({ "name": "Mount", "components": [ { "type": "TestMount" } ] })");
    DefineCharacter(kMountKind).m_fHealth = 300.0f;
    // The mount kind's pool makes the "Mount" template written just above, so creating a Horse
    // yields a TestMount that can be cast back from Character.
    m_pMatch->m_pCharacterPoolDict[kMountKind] = std::make_shared<UnitPool<Character>>("Mount");
  }

  ItemInitial& Pistol() {
    ItemInitial& item = Weapon(EItemType::Pistol0);
    item.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Secondary});
    // Ties the pistol to its ammunition: loading takes rounds from Ammo45 slots in the backpack.
    // That type is defined too, a few lines below, because it lies in slots as an item of its own.
    item.m_eConsumeItemType = EItemType::Ammo45;
    // A full magazine. Later expectations come from it, such as 40 rounds carried leaving 28 once
    // the pistol is loaded.
    item.m_iMagAmmo = 12;
    Weapon(EItemType::Ammo45);
    return item;
  }

  // A fighter from the match's pool, as the match makes them.
  Role* Spawn(int32_t iId, ETeam eTeam = ETeam::TeamA, const Role::BackPackList* pItems = nullptr,
              ECharacterType eType = kKind) {
    auto* pRole = dynamic_cast<Role*>(m_pMatch->CreateCharacter(iId, eType, eTeam, {2.0f, 0.0f, 3.0f},
                                                                 Quaternion::identity(), false, false, pItems,
                                                                 nullptr, false, false));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a pointer. On failure the caller still receives null.
    EXPECT_NE(pRole, nullptr);
    return pRole;
  }
  // The camera rig with its three view cameras.
  void MakeRig() {
    auto* pRig = GameObject::Create("Rig")->AddComponent<CameraManager>();
    // The two arrays run in parallel: the camera made for index i goes to the fixture's pointer
    // and to the rig's slot of the same index, so their order must match.
    VirtualCamera** const pCameras[] = {&m_pNormal, &m_pAim, &m_pVehicle};
    Ref<VirtualCamera>* const pSlots[] = {&pRig->m_pNormalCamera, &pRig->m_pAimCamera, &pRig->m_pVehicleCamera};
    for (size_t i = 0; i < 3; ++i) {
      *pCameras[i] = GameObject::Create("Camera")->AddComponent<VirtualCamera>();
      *pSlots[i] = *pCameras[i];
    }
  }

  // These three stay null until MakeRig has run, so only tests that build the rig may use them.
  VirtualCamera* m_pNormal = nullptr;
  VirtualCamera* m_pAim = nullptr;
  VirtualCamera* m_pVehicle = nullptr;
  CharacterInitial* m_pKind = nullptr;

  // Kills the role and lets its death run.
  static void Kill(Role& role) {
    // The health goes first, so that SetToInactive meets a role that is already dead.
    role.m_pCurrentData->m_fHealth = 0.0f;
    role.SetToInactive();
  }
};

// ---- Creation ------------------------------------------------------------------------

TEST_F(RoleSetupTest, AStrongerAIThinksMoreOften) {
  // The level may differ from role to role, so twenty are made to cover more of the range.
  for (int i = 0; i < 20; ++i) {
    Role* pRole = MakeRole();
    ASSERT_GE(pRole->m_fAILevel, 0.0f);
    ASSERT_LE(pRole->m_fAILevel, 1.0f);
    // The cast cuts off the fraction: level 1 gives 2.0001 and so 2, level 0.5 gives 21, level 0
    // gives 40. A stronger AI thus waits fewer frames between ticks.
    const int32_t iTick = static_cast<int32_t>((1.0f - pRole->m_fAILevel) * 37.9999f + 2.0001f);
    EXPECT_EQ(pRole->m_iAITick, iTick);
    EXPECT_GE(pRole->m_iAITick, 2);
    EXPECT_LE(pRole->m_iAITick, 40);
    EXPECT_GE(pRole->m_iAITickOffset, 0);
    // Staying below the interval keeps each offset a distinct phase; an offset equal to the
    // interval would act like 0.
    EXPECT_LT(pRole->m_iAITickOffset, pRole->m_iAITick);
  }
}

TEST_F(RoleSetupTest, TheHeadLabelHangsUnderTheHudHiddenAtTheHeadsHeight) {
  auto* pPanel = GameObject::Create("Hud")->AddComponent<InGamePanel>();
  GameObject* pLabels = GameObject::Create("Labels");
  // The panel and its label root must be in place before the role is made, since the role hangs
  // its label there at creation.
  pPanel->m_pCharacterHeadUIRoot = pLabels->transform();
  GameObject* pHead = GameObject::Create("Head");
  pHead->transform()->SetPosition({0.0f, 1.6f, 0.0f});
  // The head is assigned in the callback, as if authored in the template, because the heights
  // checked next are taken from it when the role is set up. With the head at 1.6, the label
  // belongs 0.9 above it.
  Role* pRole = test::MakeAuthored<Role>("Role", [&](Role& role) { role.m_pHead = pHead->transform(); });
  EXPECT_FLOAT_EQ(pRole->m_fFocusOffset, 1.6f);
  EXPECT_FLOAT_EQ(pRole->m_fInfoUIHeight, 2.5f);
  InfoUICharacter* pInfo = pRole->m_pInfoUICharacter.Get();
  ASSERT_NE(pInfo, nullptr);
  EXPECT_EQ(pInfo->transform()->parent(), pLabels->transform());
  EXPECT_FALSE(pInfo->gameObject()->activeSelf());
  EXPECT_FALSE(pInfo->m_sName.empty());
  EXPECT_EQ(pInfo->m_pCharacter.Get(), pRole);

  // Its name goes into the match results with the role's side.
  pRole->Init(7, kKind, ETeam::TeamB, {}, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
  const auto found = m_pGameManager->m_pMatchSettleDataDict.find(7);
  ASSERT_NE(found, m_pGameManager->m_pMatchSettleDataDict.end());
  EXPECT_EQ(found->second.m_eTeam, ETeam::TeamB);
  EXPECT_EQ(found->second.m_sName, pInfo->m_sName);
}

// ---- The player's set-up -------------------------------------------------------------

TEST_F(RoleSetupTest, ThePlayerIsSelectedAndDrawsALoadedWeapon) {
  Pistol();
  Role::BackPackList items = Backpack(8);
  Put(items, 0, EItemType::Pistol0, 1);
  // The ammunition lies in the last slot, away from the pistol, so loading has to search the
  // backpack.
  Put(items, 7, EItemType::Ammo45, 40);
  Role* pPlayer = Spawn(0, ETeam::TeamA, &items);
  EXPECT_EQ(m_pMatch->m_pPlayer.Get(), pPlayer);
  EXPECT_EQ(m_pMatch->m_ePlayerTeam, ETeam::TeamA);
  EXPECT_EQ(pPlayer->m_fCameraSqrDistance, 0.0f);
  // The commands are bits in one mask, so only the FollowMe bit is tested and others may be set as
  // well.
  EXPECT_NE(pPlayer->m_iCommand & static_cast<int32_t>(ECommand::FollowMe), 0);
  Item* pPistol = pPlayer->m_pBackPackDataList[0]->m_pItem.Get();
  ASSERT_EQ(pPlayer->m_pAcitveItem.Get(), pPistol);
  EXPECT_EQ(pPistol->m_pCurrentData.m_iMagAmmo, 12);
  // Loading moves rounds rather than making them: 40 - 12 = 28 stay in the slot.
  EXPECT_EQ(pPlayer->m_pBackPackDataList[7]->m_iCount, 28);
  EXPECT_TRUE(m_pGameManager->m_pMatchSettleDataDict.contains(0));

  // Mates follow the player, rivals the first fighter of their side.
  Role* pRival = Spawn(11, ETeam::TeamB);
  Role* pMate = Spawn(-2);
  Role* pSecondRival = Spawn(12, ETeam::TeamB);
  EXPECT_EQ(pMate->m_pLeaderCharacter.Get(), pPlayer);
  EXPECT_EQ(pSecondRival->m_pLeaderCharacter.Get(), pRival);
}

TEST_F(RoleSetupTest, ThePlayersSkillsShowTheirHudButtons) {
  auto* pPanel = GameObject::Create("Hud")->AddComponent<InGamePanel>();
  std::unique_ptr<HudControl>* const pButtons[] = {&pPanel->m_pButtonAA, &pPanel->m_pButtonAB, &pPanel->m_pButtonAC,
                                                   &pPanel->m_pButtonAD};
  // Each button starts hidden, so one that shows in the end was turned on by Init.
  for (auto* pButton : pButtons) {
    *pButton = std::make_unique<HudControl>();
    (*pButton)->m_bActive = false;
  }
  // Made without the match, because the skills must be in place before Init runs, and Spawn would
  // already have called it.
  Role* pPlayer = MakeRole();
  Magic& heal = pPlayer->m_pMagicCacheArray[0];
  Magic& jet = pPlayer->m_pMagicCacheArray[2];
  heal = Magic(EMagic::HealCircle, 0);
  jet = Magic(EMagic::Jet, 2);
  // The dictionary stores the address of the role's own array element, not a copy, so the entry
  // must be filled before it is used and lives only as long as the role.
  pPlayer->m_pCurrentMagicDict.Add(EMagic::HealCircle, &heal);
  pPlayer->m_pCurrentMagicDict.Add(EMagic::Jet, &jet);
  pPlayer->m_bHaveMagic = true;
  pPlayer->Init(0, kKind, ETeam::TeamA, {}, Quaternion::identity(), false, false, nullptr, nullptr, false, false);
  std::vector<bool> shown;
  for (auto* pButton : pButtons) shown.push_back((*pButton)->m_bActive);
  // The button goes by the skill's slot and not by how many skills there are: slots 0 and 2 light
  // the first and third, and the second stays hidden.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RoleSetupTest, TheSpawnLoadoutsPistolAndDrawnRifleStartLoaded) {
  ItemInitial& rifle = Weapon(EItemType::AK47);
  rifle.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Primary});
  rifle.m_eConsumeItemType = EItemType::Ammo762;
  rifle.m_iMagAmmo = 30;
  // The total includes the magazine: of 60 rounds, 30 go into the rifle and 30 into a backpack
  // slot. For the pistol, 24 gives 12 and 12.
  rifle.m_iTotalAmmo = 60;
  Weapon(EItemType::Ammo762).m_iStackLimit = 60;
  Pistol().m_iTotalAmmo = 24;
  // The loadout has to be in the kind's data before Spawn, which hands it out while making the
  // role.
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  m_pKind->m_pItemYList = std::vector<EItemType>{EItemType::Pistol0};
  Role* pRole = Spawn(4);
  // The weapons come first, Z list before Y list, and then their ammunition in the same order. The
  // remaining slots up to the backpack size of 8 are empty.
  EXPECT_EQ(SlotTypes(*pRole), (std::vector<EItemType>{EItemType::AK47, EItemType::Pistol0, EItemType::Ammo762,
                                                   EItemType::Ammo45, EItemType::None, EItemType::None,
                                                   EItemType::None, EItemType::None}));
  Item* pRifle = pRole->m_pBackPackDataList[0]->m_pItem.Get();
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRifle);
  EXPECT_EQ(pRifle->m_pCurrentData.m_iMagAmmo, 30);
  // The pistol is loaded even though the rifle is the weapon in hand, so loading is not limited to
  // the drawn item.
  EXPECT_EQ(pRole->m_pBackPackDataList[1]->m_pItem->m_pCurrentData.m_iMagAmmo, 12);
  EXPECT_EQ(pRole->m_pBackPackDataList[2]->m_iCount, 30);
  EXPECT_EQ(pRole->m_pBackPackDataList[3]->m_iCount, 12);
}

TEST_F(RoleSetupTest, ASavedBackpackLoadsThePistolAndWearsOneShield) {
  Pistol();
  Wearable(EItemType::SquareShield, EEquipType::Shield);
  Wearable(EItemType::CircularShield, EEquipType::Shield);
  Role::BackPackList items = Backpack(8);
  Put(items, 0, EItemType::Pistol0, 1);
  // Both shields are saved as not worn, which leaves the choice to the set-up. It takes the one in
  // the lower slot, 3, and must not put on the one in slot 6 too.
  Put(items, 3, EItemType::SquareShield, 1);
  Put(items, 6, EItemType::CircularShield, 1);
  Put(items, 7, EItemType::Ammo45, 30);
  Role* pRole = Spawn(4, ETeam::TeamA, &items);
  EXPECT_TRUE(pRole->m_pBackPackDataList[3]->m_bEquip) << "with none worn the first shield goes on";
  EXPECT_FALSE(pRole->m_pBackPackDataList[6]->m_bEquip);
  EXPECT_EQ(pRole->m_pBackPackDataList[0]->m_pItem->m_pCurrentData.m_iMagAmmo, 12);
  EXPECT_EQ(pRole->m_pBackPackDataList[7]->m_iCount, 18);
}

TEST_F(RoleSetupTest, ASavedTwoHandedWeaponKeepsTheShieldOff) {
  ItemInitial& sword = Weapon(EItemType::TwoHandedSword);
  sword.m_iRootItemType = GameUtility::MakeRootItemTypeMask({ERootItemType::Melee});
  GameUtility::AddTrunkItemType(sword, ETrunkItemType::TwoHanded);
  Wearable(EItemType::SquareShield, EEquipType::Shield);
  Role::BackPackList items = Backpack(8);
  Put(items, 1, EItemType::TwoHandedSword, 1);
  // Saved as worn, which conflicts with the two-handed sword in slot 1. The set-up has to settle
  // this in favour of the sword.
  Put(items, 2, EItemType::SquareShield, 1, true);
  Role* pRole = Spawn(4, ETeam::TeamA, &items);
  const auto& pShield = pRole->m_pBackPackDataList[2];
  EXPECT_EQ(pRole->m_pAcitveItem.Get(), pRole->m_pBackPackDataList[1]->m_pItem.Get());
  EXPECT_FALSE(pShield->m_bEquip);
  // The shield is taken off but remembered in m_pPreShield, so the role still knows which one it
  // had on. It also stays in its backpack slot.
  EXPECT_EQ(pRole->m_pPreShield.Get(), pShield->m_pItem.Get());
}

// ---- Mounts ---------------------------------------------------------------------------------

TEST_F(RoleSetupTest, AnItemThatBringsAMountSeatsTheRoleOnIt) {
  // The item's data names the character kind it brings. Giving the Soldier this spear is enough to
  // have a mount made and entered during Spawn.
  Weapon(EItemType::Spear).m_eDriveCharacterType = kMountKind;
  m_pKind->m_pItemXList = std::vector<EItemType>{EItemType::Spear};
  Role* pRider = Spawn(4);
  auto* pMount = dynamic_cast<TestMount*>(pRider->m_pDrivable.GetComponent());
  ASSERT_NE(pMount, nullptr);
  EXPECT_EQ(pMount->m_pRider.Get(), pRider);
  EXPECT_TRUE(pMount->m_bEnteredKeepingTeam) << "entered as it is made";
  EXPECT_EQ(pMount->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(pMount->LocalPosCache(), pRider->LocalPosCache());
  // The kind is held only until the mount has been made; left set, it could bring a second one.
  EXPECT_EQ(pRider->m_eDriveCharacterTypeTemp, ECharacterType::None);

  // Falling, the rider leaves it; the mount itself leaves no box.
  pRider->InactiveImmediateThing();
  EXPECT_EQ(pMount->m_iExits, 1);
  EXPECT_FALSE(pRider->m_pDrivable);
  // Counted after the rider has fallen, since a Soldier drops a box of its own. Only the
  // difference made by the mount matters here.
  const size_t iBoxes = m_pMatch->m_pTreasureBoxPool->MadeCount();
  pMount->InactiveImmediateThing();
  EXPECT_EQ(m_pMatch->m_pTreasureBoxPool->MadeCount(), iBoxes);
}

TEST_F(RoleSetupTest, AimingSwapsTheRigsCamerasAndZoomsToTheItem) {
  // The rig must exist before the player is spawned, because the player's set-up already switches
  // its cameras.
  MakeRig();
  Weapon(EItemType::AK47).SetFieldOfView(22.5f);
  m_pKind->m_pItemZList = std::vector<EItemType>{EItemType::AK47};
  Role* pPlayer = Spawn(0);
  ASSERT_TRUE(pPlayer->m_pAcitveItem);
  ASSERT_TRUE(m_pNormal->gameObject()->activeSelf()) << "the set-up leaves the aim camera";
  // With false the call toggles aiming: the first call turns it on and the second turns it off. It
  // also swaps which camera object is active.
  pPlayer->SwitchCMV(false);
  EXPECT_TRUE(pPlayer->m_bAim);
  EXPECT_FALSE(m_pNormal->gameObject()->activeSelf());
  EXPECT_TRUE(m_pAim->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(m_pAim->lens().fieldOfView, 22.5f);
  // While aiming, the far distance is lifted so that zoomed-in characters do not count as far. The
  // value is static and outlives this test, so leaving the aim must put 7000 back.
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, std::numeric_limits<float>::max());
  pPlayer->SwitchCMV(false);
  EXPECT_FALSE(pPlayer->m_bAim);
  EXPECT_TRUE(m_pNormal->gameObject()->activeSelf());
  EXPECT_FALSE(m_pAim->gameObject()->activeSelf());
  EXPECT_EQ(StaticInfo::FarLODSqrDistance, 7000.0f);
}

TEST_F(RoleSetupTest, InAVehicleThePlayerSeesThroughTheVehicleCamera) {
  MakeRig();
  Role* pPlayer = Spawn(0);
  Role* pVehicle = Spawn(30, ETeam::TeamA, nullptr, kMountKind);
  auto* pDrive = dynamic_cast<TestMount*>(pVehicle);
  ASSERT_NE(pDrive, nullptr);
  pDrive->DriverEnter(pPlayer, false);
  // Set by hand to show that riding ends an aim already begun: both on-foot cameras must go dark,
  // not just the normal one.
  pPlayer->m_bAim = true;
  pPlayer->SwitchCMV(false);
  EXPECT_FALSE(pPlayer->m_bAim);
  EXPECT_FALSE(m_pNormal->gameObject()->activeSelf());
  EXPECT_FALSE(m_pAim->gameObject()->activeSelf());
  EXPECT_TRUE(m_pVehicle->gameObject()->activeSelf());
  // With true the view returns to the normal camera even though the player is still seated, as
  // DriverExit has not been called.
  pPlayer->SwitchCMV(true);
  EXPECT_TRUE(m_pNormal->gameObject()->activeSelf());
  EXPECT_FALSE(m_pVehicle->gameObject()->activeSelf());
}

TEST_F(RoleSetupTest, TheBackpacksItemsShowAndHideWithTheRole) {
  Pistol();
  Role::BackPackList items = Backpack(8);
  Put(items, 0, EItemType::Pistol0, 1);
  Put(items, 3, EItemType::Ammo45, 20);
  Role* pRole = Spawn(4, ETeam::TeamA, &items);
  // Hidden first, so that the second pass proves the models come back and were not simply visible
  // from the start.
  for (bool bVisible : {false, true}) {
    pRole->SetVisible(bVisible);
    for (int32_t iSlot : {0, 3})
      EXPECT_EQ(pRole->m_pBackPackDataList[static_cast<size_t>(iSlot)]->m_pItem->m_bActiveModel, bVisible)
          << "slot " << iSlot;
  }
}

// ---- Back into the pool ----------------------------------------------------------------

TEST_F(RoleSetupTest, BackInThePoolTheRoleHoldsNothing) {
  Pistol();
  Role::BackPackList items = Backpack(8);
  Put(items, 0, EItemType::Pistol0, 1);
  Put(items, 2, EItemType::Ammo45, 20);
  Role* pRole = Spawn(4, ETeam::TeamA, &items);
  GameObject* pArrow = GameObject::Create("Arrow");
  pRole->m_pArrowModel = pArrow;
  // Kept before Collect clears the role's own reference. The item is not destroyed but switched
  // off in its pool, so this pointer can still be read afterwards.
  Item* pPistol = pRole->m_pAcitveItem.Get();
  ASSERT_NE(pPistol, nullptr);
  pRole->m_bPressA = true;
  pRole->m_bPressE = true;
  // Any living character would do; the role itself saves making another. What matters is that a
  // reference is set for Collect to drop.
  pRole->m_pLeaderCharacter = pRole;
  pRole->m_eChargeState = EChargeState::Charging;

  pRole->Collect();
  EXPECT_FALSE(pRole->m_pAcitveItem);
  EXPECT_FALSE(pRole->m_pPreShield);
  EXPECT_FALSE(pPistol->gameObject()->activeSelf()) << "the pistol is back in its pool";
  // The slots are checked one by one for both type and item, because a slot that kept either would
  // pass old goods to the next user of this role.
  for (const auto& pSlot : pRole->m_pBackPackDataList) {
    EXPECT_EQ(pSlot->m_eItemType, EItemType::None);
    EXPECT_FALSE(pSlot->m_pItem);
  }
  EXPECT_FALSE(pRole->m_bPressA);
  EXPECT_FALSE(pRole->m_bPressE);
  EXPECT_FALSE(pRole->m_pLeaderCharacter);
  EXPECT_EQ(pRole->m_eChargeState, EChargeState::End);
  EXPECT_FALSE(pArrow->activeSelf());
}

// ---- Death and revival -------------------------------------------------------------------

struct ReviveCase {
  const char* sName;
  int32_t iId;
  // Seconds between the last revival and this death. It is turned into a time stamp in the test,
  // since the role stores the moment and not the span.
  float fSinceLastRevival;
  float fExpectedDelay;
};

class ReviveDelayTest : public RoleSetupTest, public testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveDelayTest, FallingSoonAfterARevivalWaitsLonger) {
  const ReviveCase& c = GetParam();
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::Flag;
  Frames(30);
  // Created directly, because Spawn passes false for the first flag and this test needs it true.
  auto* pRole = dynamic_cast<Role*>(m_pMatch->CreateCharacter(c.iId, kKind, ETeam::TeamA, {}, Quaternion::identity(),
                                                               true, false, nullptr, nullptr, false, false));
  ASSERT_NE(pRole, nullptr);
  const float fNow = GameManager::m_fTime;
  pRole->m_fReviveTime = fNow - c.fSinceLastRevival;
  Kill(*pRole);
  ASSERT_NE(pRole->m_pReviveActionClock, nullptr);
  EXPECT_FALSE(pRole->m_pReviveActionClock->IsElapsed());
  // Dying soon after a revival costs extra: the player waits 14 seconds instead of 10, an AI 40
  // instead of 25. The interval is read from the clock, so nothing has to wait that long.
  EXPECT_FLOAT_EQ(pRole->m_pReviveActionClock->m_fInterval, c.fExpectedDelay);
  // An AI's stamp moves on to the moment it will be back: dying 9 seconds after its last revival,
  // it goes from now - 9 to now + 40. The player's is not touched by the death.
  if (pRole->IsLocalPlayer())
    EXPECT_FLOAT_EQ(pRole->m_fReviveTime, fNow - c.fSinceLastRevival) << "the player's stamp stays";
  else
    EXPECT_FLOAT_EQ(pRole->m_fReviveTime, fNow + c.fExpectedDelay);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveDelayTest,
                         testing::Values(ReviveCase{"PlayerSoon", 0, 4.0f,  14.0f},
                                         ReviveCase{"PlayerLate", 0, 12.0f, 10.0f},
                                         ReviveCase{"AISoon",     9, 9.0f,  40.0f},
                                         ReviveCase{"AILate",     9, 30.0f, 25.0f}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(RoleSetupTest, InTheKillAllModeTheFallenPlayerTakesOverATeamAFighter) {
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  m_pMatch->m_eMatchState = EMatchState::Start;
  Role* pPlayer = Spawn(0);
  Role* pFallen = Spawn(5);
  // The only living mate of another kind, so the kind of the revived player shows whose place was
  // taken. The fallen Soldier, spawned earlier, must be passed over.
  Role* pKnight = Spawn(6, ETeam::TeamA, nullptr, kOtherKind);
  Role* pRival = Spawn(7, ETeam::TeamB);
  // A mate still fighting gives the revival its place.
  Spawn(8, ETeam::TeamA);
  // Only the health is cleared, without running the death, so this fighter is still listed in the
  // team and the search has to skip it by its health.
  pFallen->m_pCurrentData->m_fHealth = 0.0f;

  Kill(*pPlayer);
  EXPECT_FALSE(pKnight->gameObject()->activeSelf()) << "the fighter taken over leaves the field";
  EXPECT_TRUE(pRival->gameObject()->activeSelf());
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  // The player as it comes back: a living character with the player's id.
  const auto revived = [&]() -> Character* {
    // The dead player may still be listed with id 0, so a match on the id alone is not enough; the
    // character must also be alive.
    for (Character* pCharacter : m_pMatch->m_pAllCharacterDict[ETeam::TeamA])
      if (pCharacter->m_iId == 0 && !pCharacter->IsDie()) return pCharacter;
    return nullptr;
  };
  // The delay is 4 seconds, 120 frames at 30 a second. After 100 frames it is too early, and after
  // 130 the player must be back.
  Frames(100);
  EXPECT_EQ(revived(), nullptr);
  Frames(30);
  Character* pBack = revived();
  ASSERT_NE(pBack, nullptr) << "back 4 seconds later";
  EXPECT_EQ(pBack->m_eCharacterType, kOtherKind);
  EXPECT_EQ(pBack->m_eTeam, ETeam::TeamA);
  EXPECT_TRUE(pBack->m_bRevive);
}

TEST_F(RoleSetupTest, WithNoTeamAFighterLeftThePlayersDeathEndsTheRoundOnce) {
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  m_pMatch->m_eMatchState = EMatchState::Start;
  Role* pPlayer = Spawn(0);
  Role* pFallen = Spawn(5);
  Spawn(7, ETeam::TeamB);
  // Leaves no living fighter on TeamA besides the player. The living rival on the other side must
  // not count as one to take over.
  pFallen->m_pCurrentData->m_fHealth = 0.0f;
  // Created before the death, so that the request for the results panel made during Kill is
  // caught.
  DiagnosticCollector reports;
  Kill(*pPlayer);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
  // The scratch resources have no results panel: asking for it is reported.
  const size_t iAsked = reports.Count("MatchSettlePanel");
  // One request may produce more than one report, so the number is only required to be above zero
  // and then compared with itself after the second death.
  EXPECT_GT(iAsked, 0u);
  // A second death after the round ended opens nothing again.
  Role* pLate = Spawn(0);
  Kill(*pLate);
  EXPECT_EQ(reports.Count("MatchSettlePanel"), iAsked) << "the results panel is asked for once";
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
}

// ---- The loot box ---------------------------------------------------------------------------

struct LootCase {
  const char* sName;
  ECharacterType eType;
  bool bClone;
  bool bSummon;
  bool bForPool;
  bool bDrops;
};

class LootBoxTest : public RoleSetupTest, public testing::WithParamInterface<LootCase> {};

TEST_P(LootBoxTest, OnlyARealFighterDropsItsBackpack) {
  const LootCase& c = GetParam();
  // Even the kinds that drop nothing get a full backpack here, so an absent box is due to the kind
  // or the flags and not to having nothing to leave.
  DefineCharacter(c.eType).m_iBackPackCount = 8;
  m_pMatch->m_pCharacterPoolDict[c.eType] = std::make_shared<UnitPool<Character>>("Fighter");
  Pistol();
  Role::BackPackList items = Backpack(8);
  Put(items, 0, EItemType::Pistol0, 1);
  Put(items, 6, EItemType::Ammo45, 17);
  auto* pRole = dynamic_cast<Role*>(m_pMatch->CreateCharacter(9, c.eType, ETeam::TeamB, {4.0f, 0.0f, 1.0f},
                                                               Quaternion::identity(), false, false, &items, nullptr,
                                                               c.bClone, c.bSummon));
  ASSERT_NE(pRole, nullptr);
  // Set after creation, as the match has no argument for it. The fall must read it to hold back
  // the box and then clear it, so that the next use of the role starts without it.
  pRole->m_bCreateForPool = c.bForPool;
  const float fNow = GameManager::m_fTime;
  pRole->InactiveImmediateThing();
  const auto& pTeam = m_pMatch->m_pAllCharacterDict[ETeam::TeamB];
  EXPECT_EQ(std::count(pTeam.begin(), pTeam.end(), pRole), 0) << "it leaves its side";
  EXPECT_FALSE(pRole->m_bCreateForPool);
  // ASSERT, because the search below would find no box if none had been made.
  ASSERT_EQ(m_pMatch->m_pTreasureBoxPool->MadeCount(), c.bDrops ? 1u : 0u);
  if (!c.bDrops) return;
  TreasureBox* pBox = nullptr;
  // A dropped box has no owner, so it is found among the match's ownerless items, which may
  // include other things; the cast picks out the box.
  for (Item* pLying : m_pMatch->m_pAllNoOwnerItemHashSet)
    if (auto* pFound = dynamic_cast<TreasureBox*>(pLying)) pBox = pFound;
  ASSERT_NE(pBox, nullptr);
  EXPECT_FLOAT_EQ(pBox->m_fCollectTime, fNow + 8.0f);
  // Empty slots are skipped, so the check covers what was dropped and in which order, not the
  // box's slot numbers. Slots 0 and 6 become pistol, then ammunition.
  std::vector<EItemType> boxTypes;
  for (const auto& pSlot : pBox->m_pStackItemList)
    if (pSlot->m_eItemType != EItemType::None) boxTypes.push_back(pSlot->m_eItemType);
  EXPECT_EQ(boxTypes, (std::vector<EItemType>{EItemType::Pistol0, EItemType::Ammo45}));
}

// Soldier is the control that does drop. Clone, Summon and MadeForAPool differ from it by one flag
// each, Zombie and Golem only by their kind.
INSTANTIATE_TEST_SUITE_P(Cases, LootBoxTest,
                         testing::Values(LootCase{"Soldier",      ECharacterType::Soldier,       false, false, false, true},
                                         LootCase{"Zombie",       ECharacterType::Zombie,        false, false, false, false},
                                         LootCase{"Golem",        ECharacterType::GolemRockRune, false, false, false, false},
                                         LootCase{"Clone",        ECharacterType::Soldier,       true,  false, false, false},
                                         LootCase{"Summon",       ECharacterType::Soldier,       false, true,  false, false},
                                         LootCase{"MadeForAPool", ECharacterType::Soldier,       false, false, true,  false}),
                         [](const auto& info) { return std::string(info.param.sName); });

// ---- The lobby's display loader -----------------------------------------------------------

class DisplayLoaderTest : public RoleSetupTest {
 protected:
  void SetUp() override {
    RoleSetupTest::SetUp();
    m_pPaths = GameObject::Create("Paths")->AddComponent<AssetPathTool>();
    const std::string sPath = m_pPaths->GetItemTypePath(EItemType::AK47);
    // The path contains folders that do not exist yet in the scratch directory, so they are made
    // before the template is written there. Only the AK47 gets a template.
    std::filesystem::create_directories((m_sDir / sPath).parent_path());
    Write(sPath, R"({ "name": "AK47", "components": [ { "type": "Item", "m_vPosOffset": [0, 0.1, 0.2],
                                                      "m_vRotOffset": [0, 90, 0] } ] })");
    Weapon(EItemType::AK47);
    m_pRole = MakeRole();
    // Only the hands and the back get anchors. The equipment position is left unset on purpose,
    // and the test of the unparented item relies on that.
    for (auto* pAnchor : {&m_pRole->m_pRightHand, &m_pRole->m_pLeftHand, &m_pRole->m_pBackPack0})
      *pAnchor = GameObject::Create("Anchor")->transform();
  }
  AssetPathTool* m_pPaths = nullptr;
  Role* m_pRole = nullptr;
};

TEST_F(DisplayLoaderTest, TheItemHangsInTheHandWithItsOffsets) {
  // A Ref turns false once its object is destroyed, which is how the test sees that the old item
  // is gone; a raw pointer could not tell.
  Ref<GameObject> pOld = GameObject::Create("Old");
  pOld->transform()->SetParent(m_pRole->m_pRightHand.Get(), false);
  m_pRole->m_bSimpleLoadItem = true;
  Item* pItem = m_pRole->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(pItem, nullptr);
  // Destruction takes effect as the frame runs, so the old item is checked only after one has
  // passed.
  Frames(1);
  EXPECT_FALSE(pOld) << "what the hand held goes";
  EXPECT_EQ(pItem->transform()->parent(), m_pRole->m_pRightHand.Get());
  EXPECT_EQ(pItem->transform()->localPosition(), Vector3(0.0f, 0.1f, 0.2f));
}

TEST_F(DisplayLoaderTest, OnTheBackAtTheAnchorAndWithoutAnEquipmentSlotUnparented) {
  m_pRole->m_bSimpleBackPackItem = true;
  Item* pBack = m_pRole->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(pBack->transform()->parent(), m_pRole->m_pBackPack0.Get());
  // On the back the item sits exactly at the anchor: the template's offset of (0, 0.1, 0.2) is
  // meant for the hand and is not applied.
  EXPECT_EQ(pBack->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));

  m_pRole->m_bSimpleEquipItem = true;
  DiagnosticCollector reports;
  Item* pLoose = m_pRole->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(pLoose, nullptr);
  // A missing anchor is reported but does not stop the load: the item is still returned, without a
  // parent, so the caller has to deal with it.
  EXPECT_TRUE(reports.Contains("EquipHangPos 没有设置"));
  EXPECT_EQ(pLoose->transform()->parent(), nullptr);
}

TEST_F(DisplayLoaderTest, AMissingTemplateIsReported) {
  // No template was written for this type, so the load must return null and name the path it
  // looked for.
  m_pRole->m_eSimpleLoadItem = EItemType::M4A1;
  DiagnosticCollector reports;
  EXPECT_EQ(m_pRole->SimpleLoadOrEquipOrBackPackItem(true), nullptr);
  EXPECT_TRUE(reports.Contains(m_pPaths->GetItemTypePath(EItemType::M4A1)));
}

}  // namespace
}  // namespace torvane
