/*
 * Runs the match loop frame by frame and checks refills, the end of the round in each mode, the
 * services around it and the swap of doors. The tests field characters or flags, set the condition
 * and the time left, then run frames and read the winner from a probe panel that stands in for the
 * settle panel. Many expected values hang on the frame count, because flags and doors are looked
 * at on certain frames. Times assume the default step of 1/30 s, so 30 frames are one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "core/ActionClock.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "match/DoorTag.h"
#include "match/MatchConditionGenerator.h"
#include "match/MatchLoopWorld.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/VirtualCamera.h"
#include "ui/InGamePanel.h"
#include "ui/UIManager.h"

namespace torvane {

// Defined outside the unnamed namespace below, since a static member must be defined in a
// namespace that encloses its class.
const RegisterComponent<WinnerProbePanel, UIBase> WinnerProbePanel::s_Registration{{}};

namespace {

using TypeList = std::vector<ECharacterType>;

class MatchLoopTest : public test::MatchLoopWorld {
 protected:
  void SetUp() override {
    MatchLoopWorld::SetUp();
    DefineFighter(ECharacterType::Soldier);
    DefineFighter(ECharacterType::Riko);
  }
};

// ---- Kill-all ----------------------------------------------------------------

class KillAllLoopTest : public MatchLoopTest {
 protected:
  // The mode is set and three flags a side are placed before any frame runs. Fielded teams are
  // refilled at these flags.
  void SetUp() override {
    MatchLoopTest::SetUp();
    m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
    for (int i = 0; i < 3; ++i) {
      m_pTeamAFlags.push_back(MakeFlag("A" + std::to_string(i), ETeam::TeamA, {10.0f * i, 0.0f, 0.0f}));
      MakeFlag("B" + std::to_string(i), ETeam::TeamB, {10.0f * i, 0.0f, 50.0f});
    }
  }
  std::vector<Flag*> m_pTeamAFlags;
};

TEST_F(KillAllLoopTest, ATeamBelowHalfTheFieldTakesAWaveFromTheEndOfItsReserve) {
  // 44 of one kind, then 26 of another: the refill takes the last 26.
  TypeList pReserve(44, ECharacterType::Soldier);
  pReserve.insert(pReserve.end(), 26, ECharacterType::Riko);
  m_pMatch->m_pTeamAReserveList = pReserve;
  // The last argument is the first id, so these are 100 to 123. With a field of 50 a side, 24 is
  // below half and 25 is not, so the one team is refilled and the other left alone.
  Field(ETeam::TeamA, ECharacterType::Soldier, 24, 100);
  Field(ETeam::TeamB, ECharacterType::Soldier, 25, 200);
  Frames(1);
  EXPECT_EQ(TeamCount(ETeam::TeamA), 50u);
  EXPECT_EQ(m_pMatch->m_pTeamAReserveList, TypeList(44, ECharacterType::Soldier));
  int iRiko = 0;
  // Adds 1 for each match, as the comparison converts to an int.
  for (Character* p : m_pMatch->m_pAllCharacterDict[ETeam::TeamA]) iRiko += p->m_eCharacterType == ECharacterType::Riko;
  EXPECT_EQ(iRiko, 26);
  // Wave characters take team A's flags in turn, from its first flag on.
  std::vector<Character*> pWave(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].begin() + 24,
                                m_pMatch->m_pAllCharacterDict[ETeam::TeamA].end());
  // Four are checked so that the turn comes round: the fourth stands at the first flag again. Ids
  // of wave characters run from 20001, apart from the fielded ones.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pWave[i]->m_iId, 20001 + static_cast<int32_t>(i));
    EXPECT_EQ(pWave[i]->LocalPosCache(), m_pTeamAFlags[i % 3]->transform()->TransformPoint({1.0f, 0.0f, 0.0f}));
  }
  // At half the field or more nothing is refilled.
  Frames(3);
  EXPECT_EQ(TeamCount(ETeam::TeamA), 50u);
  EXPECT_EQ(m_pMatch->m_pTeamAReserveList.size(), 44u);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
}

TEST_F(KillAllLoopTest, AReserveOfHalfTheFieldOrLessComesWhole) {
  m_pMatch->m_pTeamBReserveList = TypeList(20, ECharacterType::Riko);
  Field(ETeam::TeamA, ECharacterType::Soldier, 30, 100);
  // 3 are below 25, and the reserve of 20 is no more than half the field, so all of it comes: 3 +
  // 20 = 23.
  Field(ETeam::TeamB, ECharacterType::Soldier, 3, 200);
  Frames(1);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 23u);
  EXPECT_TRUE(m_pMatch->m_pTeamBReserveList.empty());
  // The siege form spawns at team points; without any for its side the wave is lost and said so.
  m_pGameManager->m_bSiege = true;
  m_pMatch->m_pTeamBReserveList = TypeList(5, ECharacterType::Riko);
  // 23 is still below half, so this frame asks for another wave.
  Frames(1);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 23u);
  EXPECT_TRUE(m_Reports.Contains("no team points under None"));
}

TEST_F(KillAllLoopTest, TheRoundEndsOnTheFirstFrameThatFindsTeamBGoneAndOnlyOnce) {
  Field(ETeam::TeamA, ECharacterType::Soldier, 30, 100);
  Field(ETeam::TeamB, ECharacterType::Soldier, 30, 200);
  Frames(5);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  // Both sides fall in the same frame: team A still wins.
  Kill(ETeam::TeamA, 30);
  Kill(ETeam::TeamB, 30);
  // Taken after the kills and before the next frame, so the expected end is exactly one frame
  // later.
  const int32_t iFrame = GameManager::m_iTimeframeCount;
  EXPECT_EQ(RunUntilRoundEnd(5), iFrame + 1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::TeamA);
  // A late call (a projectile, the player's death) changes nothing.
  m_pUi->HideSurface(EUIType::MatchSettlePanel);
  m_pMatch->RoundEnd(ETeam::TeamB);
  EXPECT_EQ(Panel()->m_iOpened, 1);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
}

TEST_F(KillAllLoopTest, ATeamBWithAReserveLeftIsRefilledInsteadOfLosing) {
  Field(ETeam::TeamA, ECharacterType::Soldier, 30, 100);
  // Team B has nobody on the field, yet its reserve keeps it in the round.
  m_pMatch->m_pTeamBReserveList = TypeList(3, ECharacterType::Riko);
  Frames(1);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  EXPECT_EQ(TeamCount(ETeam::TeamB), 3u);
  Kill(ETeam::TeamB, 3);
  // Now field and reserve are both empty, and that ends the round.
  Frames(1);
  ASSERT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::TeamA);
}

TEST_F(KillAllLoopTest, TheRefillRunsInTheFrameTheRoundEnds) {
  m_pMatch->m_pTeamAReserveList = TypeList(4, ECharacterType::Riko);
  // Team B has neither characters nor a reserve, so the first frame ends the round, and team A
  // still gets its four.
  Frames(1);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(TeamCount(ETeam::TeamA), 4u);
}

// ---- After the round ---------------------------------------------------------

TEST_F(MatchLoopTest, AfterTheRoundClocksStayQuietAndTheRoundTimeStops) {
  int iFired = 0;
  ActionClock clock(ActionClock::Action([&] { ++iFired; }));
  clock.Begin(0.1f, 100);
  m_pMatch->m_fRoundEndTime = 60.0f;
  // Ten frames are a third of a second, time enough for a clock of 0.1 s to fire.
  Frames(10);
  const int iBefore = iFired;
  EXPECT_GT(iBefore, 0);
  EXPECT_LT(m_pMatch->m_fRoundEndTime, 60.0f);
  Field(ETeam::TeamA, ECharacterType::Soldier, 2, 100);
  m_pMatch->RoundEnd(ETeam::None);
  // RoundEnd() itself writes this to the characters; no frame has run since.
  for (Character* p : m_pMatch->m_pAllCharacterDict[ETeam::TeamA]) EXPECT_EQ(p->m_iAITick, 99999);
  const float fLeft = m_pMatch->m_fRoundEndTime;
  // A full second in which neither the clock nor the round time may move.
  Frames(30);
  EXPECT_EQ(iFired, iBefore);
  EXPECT_EQ(m_pMatch->m_fRoundEndTime, fLeft);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::None);
}

TEST_F(MatchLoopTest, TheRoundTimeCountsDownToZeroAndNoFurther) {
  m_pMatch->m_fRoundEndTime = 0.5f;
  // The 0.5 s are used up after 15 frames; the other 15 must leave exactly 0 and not a negative
  // time.
  Frames(30);
  EXPECT_EQ(m_pMatch->m_fRoundEndTime, 0.0f);
}

TEST_F(MatchLoopTest, EverySeventhFrameIsAVisibilityTick) {
  // Any 15 frames in a row hold at least two multiples of 7, so the flag is seen going on and off
  // again.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    EXPECT_EQ(Match::m_bIsVisableTick, GameManager::m_iTimeframeCount % 7 == 0) << GameManager::m_iTimeframeCount;
  }
}

TEST_F(MatchLoopTest, TheFrameRateFollowsTheSmoothedFrameTime) {
  Frames(60);
  EXPECT_NEAR(m_pMatch->m_fFPS, 30.0f, 0.1f);
  // One slow frame barely moves it; a lasting change shows within a second.
  engine().SetFrameDelta(0.5f);
  Frames(1);
  EXPECT_GT(m_pMatch->m_fFPS, 7.0f);
  engine().SetFrameDelta(1.0f / 60.0f);
  Frames(60);
  EXPECT_NEAR(m_pMatch->m_fFPS, 60.0f, 0.5f);
}

// ---- Flag and defend ---------------------------------------------------------

TEST_F(MatchLoopTest, AFlagBattleWithoutFlagsGoesToTeamAAtTheNextCheckFrame) {
  m_pSceneData->m_eMatchConditionFinish = EMatchCondition::Flag;
  // Plenty of time is left, so it is the lack of team B flags that ends the round, and not the
  // clock.
  m_pMatch->m_fRoundEndTime = 1000.0f;
  const int32_t iFrame = RunUntilRoundEnd(400);
  EXPECT_EQ(iFrame, 360);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::TeamA);
}

// How many flags each side holds, the time left and the expected winner. ETeam::End is not a
// winner but marks a round that must still be running.
struct FlagCase {
  const char* sName;
  int iTeamA, iTeamB, iNone;
  float fTimeLeft;
  ETeam eWinner;  // End: the round goes on
};

class FlagEndTest : public MatchLoopTest, public testing::WithParamInterface<FlagCase> {};

TEST_P(FlagEndTest, TheFlagCountDecidesAtEveryCheckFrame) {
  const FlagCase& c = GetParam();
  m_pSceneData->m_eMatchConditionFinish = EMatchCondition::Flag;
  // The kill-all rule never runs in a flag scene.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  // Runs on across the three groups, so names and places differ for all flags.
  int i = 0;
  for (auto [eTeam, iCount] : {std::pair{ETeam::TeamA, c.iTeamA}, {ETeam::TeamB, c.iTeamB}, {ETeam::None, c.iNone}})
    for (int k = 0; k < iCount; ++k, ++i) MakeFlag("F" + std::to_string(i), eTeam, {5.0f * i, 0.0f, 0.0f});
  m_pMatch->m_fRoundEndTime = c.fTimeLeft;
  // 370 frames reach the check at frame 360; a round that goes on returns -1.
  const int32_t iFrame = RunUntilRoundEnd(370);
  if (c.eWinner == ETeam::End) {
    EXPECT_EQ(iFrame, -1);
    return;
  }
  EXPECT_EQ(iFrame, 360);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, c.eWinner);
}

// At time up a team needs more than half of all flags, neutral ones included: 3 of 5 win, but team
// B's 3 of 6 in TieAtTimeUp do not, although team A has 2. With time left the round ends when one
// of the teams holds no flag, and neutral flags do not keep it going.
INSTANTIATE_TEST_SUITE_P(Cases, FlagEndTest,
                         testing::Values(FlagCase{"TieAtTimeUp", 2, 3, 1, 0.0f, ETeam::None},
                                         FlagCase{"MoreAAtTimeUp", 3, 2, 0, 0.0f, ETeam::TeamA},
                                         FlagCase{"MoreBAtTimeUp", 1, 3, 1, 0.0f, ETeam::TeamB},
                                         FlagCase{"NoBFlagWithTimeLeft", 2, 0, 1, 1000.0f, ETeam::TeamA},
                                         FlagCase{"OnlyBWithTimeLeft", 0, 2, 0, 1000.0f, ETeam::TeamB},
                                         FlagCase{"BothHoldWithTimeLeft", 2, 2, 0, 1000.0f, ETeam::End}),
                         [](const auto& info) { return std::string(info.param.sName); });

TEST_F(MatchLoopTest, ADefendBattleEndsWhenTheLastDefendedThingFallsOrTheTimeIsUp) {
  m_pSceneData->m_eMatchConditionFinish = EMatchCondition::Defend;
  m_pMatch->m_ePlayerTeam = ETeam::TeamB;
  Unit* pDefended = GameObject::Create("Gate")->AddComponent<Unit>();
  m_pMatch->m_pAllDefendUnitList = {pDefended};
  m_pMatch->m_fRoundEndTime = 0.5f;
  // 14 of the 15 frames that 0.5 s take, so the round must still be running; it ends within the
  // next three, and the defended unit still stands.
  Frames(14);
  EXPECT_EQ(m_pMatch->m_eMatchState, EMatchState::Start);
  EXPECT_NE(RunUntilRoundEnd(3), -1);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::TeamB);
}

TEST_F(MatchLoopTest, ADefendBattleIsLostWithItsLastDefendedThing) {
  m_pSceneData->m_eMatchConditionFinish = EMatchCondition::Defend;
  m_pMatch->m_ePlayerTeam = ETeam::TeamB;
  m_pMatch->m_fRoundEndTime = 100.0f;
  // No defended unit was ever listed, which counts the same as all of them having fallen, so the
  // first frame ends the round with the 100 s still left.
  Frames(1);
  ASSERT_EQ(m_pMatch->m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(Panel()->m_eWinner, ETeam::None);
}

// ---- Services ----------------------------------------------------------------

TEST_F(MatchLoopTest, MuteSilencesTheSceneForItsSecondsOfGameTime) {
  AudioListener* pListener = GameObject::Create("Ears")->AddComponent<AudioListener>();
  // The routine runs up to its first wait as soon as it is started, so the listener is off before
  // any frame.
  m_pMatch->StartCoroutine(m_pMatch->Mute(1.0f));
  EXPECT_FALSE(pListener->enabled());
  // 25 frames are 0.83 s and the ten after them make 1.17 s, on either side of the one second.
  Frames(25);
  EXPECT_FALSE(pListener->enabled());
  Frames(10);
  EXPECT_TRUE(pListener->enabled());
}

TEST_F(MatchLoopTest, MuteWithoutAListenerChangesNothing) {
  m_pMatch->StartCoroutine(m_pMatch->Mute(1.0f));
  // Long enough for the routine to reach its end, so switching the sound back on is also run
  // without a listener.
  Frames(40);
  EXPECT_FALSE(m_pMatch->m_pAudioListener);
}

TEST_F(MatchLoopTest, KillCharacterDelayKillsAfterTheDelayAndMarksItSpent) {
  Field(ETeam::TeamB, ECharacterType::Soldier, 1, 300);
  Character* pVictim = m_pMatch->m_pAllCharacterDict[ETeam::TeamB].front();
  m_pMatch->StartCoroutine(m_pMatch->KillCharacterDelay(pVictim, 1.0f));
  // The mark is set when the kill is scheduled, while the character is still alive for another
  // second.
  EXPECT_TRUE(pVictim->m_bCreateForPool);
  Frames(25);
  EXPECT_FALSE(pVictim->IsDie());
  Frames(10);
  EXPECT_TRUE(pVictim->IsDie());
}

TEST_F(MatchLoopTest, ThePlayersGlamourAndFortuneAreTheTeams) {
  // Without a selected player the answer is 0.
  EXPECT_EQ(m_pMatch->MaxGlamourInTeam(), 0);
  Field(ETeam::TeamA, ECharacterType::Soldier, 1, 0);
  Role* pPlayer = dynamic_cast<Role*>(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].front());
  ASSERT_NE(pPlayer, nullptr);
  pPlayer->m_pCurrentData->m_iGlamour = 7;
  pPlayer->m_pCurrentData->m_iFortune = 3;
  m_pMatch->SetSelectedRole(pPlayer);
  EXPECT_EQ(m_pMatch->m_ePlayerTeam, ETeam::TeamA);
  EXPECT_EQ(m_pMatch->MaxGlamourInTeam(), 7);
  EXPECT_EQ(m_pMatch->MaxFortuneInTeam(), 3);
}

// Adds a camera rig with a follow point and one team B role to the match. The role is not selected
// here; the tests do that to see what the selection changes.
class SelectedRoleTest : public MatchLoopTest {
 protected:
  void SetUp() override {
    MatchLoopTest::SetUp();
    GameObject* pObject = GameObject::Create("MainCamera");
    // Kept inactive until its follow point and camera template are set, so the rig does not wake
    // without them.
    pObject->SetActive(false);
    m_pRig = pObject->AddComponent<CameraManager>();
    m_pFollow = GameObject::Create("Follow")->transform();
    m_pRig->m_pFollowTrans = m_pFollow;
    Resources::SetRoot(TORVANE_TEST_DATA_DIR "/templates");
    m_pRig->m_pNormalCameraTemplate = Resources::Load("scene/NormalViewCamera");
    // The root is put back so that what is loaded after this comes from the test's own directory
    // again.
    Resources::SetRoot(m_sDir.string());
    pObject->SetActive(true);
    Field(ETeam::TeamB, ECharacterType::Soldier, 1, 0);
    m_pPlayer = dynamic_cast<Role*>(m_pMatch->m_pAllCharacterDict[ETeam::TeamB].front());
    m_pPlayer->m_fFocusOffset = 1.5f;
  }
  void TearDown() override {
    // The seam points to an object on a test's stack, which is gone by now, so it is cleared
    // before the world is torn down.
    CameraManager::SetRiddenAnimalSeam(nullptr);
    MatchLoopTest::TearDown();
  }

  CameraManager* m_pRig = nullptr;
  Transform* m_pFollow = nullptr;
  Role* m_pPlayer = nullptr;
};

TEST_F(SelectedRoleTest, TheRigFollowsTheSelectedRole) {
  m_pMatch->SetSelectedRole(m_pPlayer);
  EXPECT_EQ(m_pMatch->m_pPlayer.Get(), m_pPlayer);
  EXPECT_EQ(m_pMatch->m_ePlayerTeam, ETeam::TeamB);
  EXPECT_EQ(m_pFollow->parent(), m_pPlayer->transform());
  ASSERT_TRUE(m_pRig->m_pNormalCamera);
  EXPECT_EQ(m_pRig->m_pNormalCamera->Follow(), m_pFollow);
  EXPECT_EQ(m_pRig->m_pNormalCamera->LookAt(), m_pFollow);
  ASSERT_TRUE(m_pRig->m_pThirdPersonFollow);
  EXPECT_FLOAT_EQ(m_pRig->m_pThirdPersonFollow->cameraDistance(), 2.0f);
  // The role's own distance, 2 m when it has none.
  m_pPlayer->m_fNormalCameraDistance = 3.5f;
  m_pMatch->SetSelectedRole(m_pPlayer);
  EXPECT_FLOAT_EQ(m_pRig->m_pThirdPersonFollow->cameraDistance(), 3.5f);
  m_pPlayer->m_fNormalCameraDistance = 0.0f;
  // Set to 9 first, so the 2 m below can only come from the selection writing the default again.
  m_pRig->m_pThirdPersonFollow->SetCameraDistance(9.0f);
  m_pMatch->SetSelectedRole(m_pPlayer);
  EXPECT_FLOAT_EQ(m_pRig->m_pThirdPersonFollow->cameraDistance(), 2.0f);
  // The follow point sits at the focus height, lower while crouching.
  m_pMatch->FollowTransOffset();
  EXPECT_FLOAT_EQ(m_pFollow->localPosition().y, 1.5f);
  // Crouching scales the focus height by 0.65, here 1.5 to 0.975.
  m_pPlayer->m_bIsCrouch = true;
  m_pMatch->FollowTransOffset();
  EXPECT_FLOAT_EQ(m_pFollow->localPosition().y, 1.5f * 0.65f);
}

TEST_F(SelectedRoleTest, ARiderIsFollowedThroughItsAnimalsModel) {
  // Stands in for a ridden animal. The follow point must then hang under the model and not under
  // the rider.
  struct Mount final : RiddenAnimalSeam {
    Transform* RiddenAnimalModel(const Character&) const override { return pModel; }
    Transform* pModel = nullptr;
  } mount;
  mount.pModel = GameObject::Create("HorseModel")->transform();
  CameraManager::SetRiddenAnimalSeam(&mount);
  m_pMatch->SetSelectedRole(m_pPlayer);
  EXPECT_EQ(m_pFollow->parent(), mount.pModel);
}

TEST_F(MatchLoopTest, ThePlayersKillsCountInItsResultAndShowOnTheHud) {
  InGamePanel* pHud = test::MakeAuthored<InGamePanel>(
      "HUD", [](InGamePanel& panel) { panel.m_pHeadHitGo = GameObject::Create("HeadHitMark"); });
  GameObject* pMark = pHud->m_pHeadHitGo.Get();
  pMark->SetActive(false);
  // Id 0 is the player, 400 a team mate, and 300 and 301 are enemies. Fielding id 0 already
  // selects the player, as the check of m_pPlayer below shows.
  Field(ETeam::TeamA, ECharacterType::Soldier, 1, 0);
  Field(ETeam::TeamA, ECharacterType::Soldier, 1, 400);
  Field(ETeam::TeamB, ECharacterType::Soldier, 2, 300);
  std::map<int32_t, MatchSettleData>& pResults = m_pGameManager->m_pMatchSettleDataDict;
  ASSERT_EQ(pResults.size(), 4u);
  EXPECT_EQ(pResults[300].m_eTeam, ETeam::TeamB);
  Character* pPlayer = m_pMatch->FindCharacter(0);
  ASSERT_EQ(m_pMatch->m_pPlayer.Get(), pPlayer);
  // The layer that was hit tells a head shot from a body hit.
  const int32_t iHead = LayerMask::NameToLayer("HeadTeamB");
  const int32_t iBody = LayerMask::NameToLayer("SpineTeamB");

  // A head shot kill: counted, "击败 1" shows and the head-hit mark for 2 s.
  m_pMatch->FindCharacter(300)->BeHit(pPlayer, 1000.0f, iHead);
  // A reference into the map, so the later checks read the current numbers without looking the
  // record up again.
  const MatchSettleData& record = pResults[0];
  EXPECT_EQ(record.m_iHeadshotKillCount, 1);
  EXPECT_EQ(record.m_iEnemyKillCount, 1);
  EXPECT_EQ(record.m_iMeleeKillCount, 0);
  EXPECT_EQ(record.m_iKillStreak, 1);
  EXPECT_EQ(m_pUi->PopMessageText(), "击败 1");
  EXPECT_TRUE(pMark->activeSelf());
  // 55 frames are 1.83 s, so the mark still shows; ten more make 2.17 s, past its 2 s.
  Frames(55);
  EXPECT_TRUE(pMark->activeSelf());
  Frames(10);
  EXPECT_FALSE(pMark->activeSelf());
  // A body kill, then a mate's: the streak counts both, the enemy count one.
  m_pMatch->FindCharacter(301)->BeHit(pPlayer, 1000.0f, iBody);
  EXPECT_EQ(m_pUi->PopMessageText(), "击败 2");
  EXPECT_FALSE(pMark->activeSelf());
  // The victim is of the player's own team: the streak goes up to 3 while the enemy kills stay at
  // 2.
  m_pMatch->FindCharacter(400)->BeHit(pPlayer, 1000.0f, iBody);
  EXPECT_EQ(record.m_iEnemyKillCount, 2);
  EXPECT_EQ(record.m_iHeadshotKillCount, 1);
  EXPECT_EQ(record.m_iKillStreak, 3);
  // The player's death starts the streak again.
  pPlayer->SetToInactive();
  EXPECT_EQ(record.m_iKillStreak, 0);
  EXPECT_EQ(record.m_iEnemyKillCount, 2);
}

TEST_F(MatchLoopTest, DestroyingTheMatchLetsGoOfTheBattle) {
  MakeFlag("F", ETeam::TeamA, {});
  Field(ETeam::TeamA, ECharacterType::Soldier, 2, 100);
  // Both names below are static and outlive the match, so its destruction has to clear them, or
  // the next match would find the old ones.
  DestroyImmediate(m_pMatch->gameObject());
  EXPECT_EQ(Match::Instance, nullptr);
  EXPECT_EQ(Match::m_pAllDropThingList, nullptr);
}

// ---- Mode content --------------------------------------------------------------

TEST_F(MatchLoopTest, ModeContentStaysOnlyInItsMode) {
  // The mode is set before the content is made, because the content compares itself with it on
  // creation and switches itself off if they differ.
  m_pGameManager->m_eMatchConditionFinish = EMatchCondition::KillAll;
  const auto make = [](EMatchCondition eMode) {
    return test::MakeAuthored<MatchConditionGenerator>(
        "Content", [&](MatchConditionGenerator& g) { g.m_eMatchConditionFinish = eMode; });
  };
  EXPECT_TRUE(make(EMatchCondition::KillAll)->gameObject()->activeSelf());
  EXPECT_FALSE(make(EMatchCondition::Flag)->gameObject()->activeSelf());
}

// ---- Doors ---------------------------------------------------------------------

class DoorSwapTest : public test::MatchLoopWorld {
 protected:
  // Places a complete door with body, collider and tag before the match exists, so that the match
  // finds it and splits it when it starts.
  void BeforeLoopMatch() override {
    GameObject* pDoor = GameObject::Create("Door");
    pDoor->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    pDoor->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    pDoor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pDoor->AddComponent<BoxCollider>();
    m_pTag = pDoor->AddComponent<DoorTag>();
  }

  void SetUp() override {
    MatchLoopWorld::SetUp();
    DefineFighter(ECharacterType::Soldier);
    Field(ETeam::TeamA, ECharacterType::Soldier, 1, 0);
    m_pPlayer = dynamic_cast<Role*>(m_pMatch->m_pAllCharacterDict[ETeam::TeamA].front());
    m_pMatch->SetSelectedRole(m_pPlayer);
  }

  // Puts the player fMetres from the door and runs to the next door frame.
  void StandAt(float fMetres) {
    // The door stands at x = 10 on the same line, so the distance is exactly fMetres.
    m_pPlayer->transform()->SetLocalPosition({10.0f - fMetres, 0.0f, 0.0f});
    // Marks the cached position as stale, or the door check could go on using the one from before
    // the move.
    m_pPlayer->m_iLocalPosFrameCount = Unit::StaleFrame;
    // At least one frame runs, then as many as it takes to reach a multiple of 6, when doors are
    // looked at.
    do Frames(1);
    while (GameManager::m_iTimeframeCount % 6 != 0);
  }
  // Physical and Static are not simple opposites: if both doors showed, or neither did, both would
  // be false and the test would fail.
  bool Physical() const { return !m_pTag->ActiveGO() && m_pTag->m_pDoorUnit->ActiveDoorUnit(); }
  bool Static() const { return m_pTag->ActiveGO() && !m_pTag->m_pDoorUnit->ActiveDoorUnit(); }

  DoorTag* m_pTag = nullptr;
  Role* m_pPlayer = nullptr;
};

TEST_F(DoorSwapTest, TheStartLeavesAStaticDoorAndAHiddenPhysicalCopy) {
  ASSERT_EQ(m_pMatch->m_pAllDoorTagList, std::vector<DoorTag*>{m_pTag});
  DoorUnit* pDoor = m_pTag->m_pDoorUnit.Get();
  ASSERT_NE(pDoor, nullptr);
  // The two share out the parts: the tagged door in the scene loses body and collider, while the
  // copy keeps its body but has no tag.
  EXPECT_EQ(m_pTag->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(m_pTag->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(pDoor->GetComponent<DoorTag>(), nullptr);
  EXPECT_NE(pDoor->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(pDoor->gameObject()->activeSelf());
  // The copy hangs under the scene data and must keep the door's world position there.
  EXPECT_EQ(pDoor->transform()->parent(), m_pSceneData->transform());
  EXPECT_EQ(pDoor->transform()->position(), Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Static());
}

TEST_F(DoorSwapTest, ADoorWithinThreeMetresIsPhysicalUntilItRestsAgain) {
  StandAt(3.1f);
  EXPECT_TRUE(Static());
  StandAt(2.9f);
  EXPECT_TRUE(Physical());
  // Swung 60 degrees open (dot 0.87), it stays physical though the player left.
  Transform* pDoor = m_pTag->m_pDoorUnit->transform();
  // Turned from the stored rest rotation, so the door's own 30 degrees do not matter. Half of 60
  // degrees gives the dot product cos 30 = 0.87.
  pDoor->SetRotation(m_pTag->m_vQuaternionCache * Quaternion::Euler(0.0f, 60.0f, 0.0f));
  StandAt(3.1f);
  EXPECT_TRUE(Physical());
  // Back at rest, written with the other sign: the same rotation, so it goes static.
  const Quaternion q = m_pTag->m_vQuaternionCache;
  // The dot product with the rest rotation is -1 here, so a check without its absolute value would
  // keep the door physical.
  pDoor->SetRotation(Quaternion(-q.x, -q.y, -q.z, -q.w));
  StandAt(3.1f);
  EXPECT_TRUE(Static());
}

TEST_F(DoorSwapTest, DoorsStayAsTheyAreWithoutAPlayer) {
  StandAt(1.0f);
  ASSERT_TRUE(Physical());
  // Clears the match's player while the fixture keeps its own pointer, so StandAt() can still move
  // the role. At 20 m a closed door would otherwise go static.
  m_pMatch->m_pPlayer = nullptr;
  StandAt(20.0f);
  EXPECT_TRUE(Physical());
}

}  // namespace
}  // namespace torvane
