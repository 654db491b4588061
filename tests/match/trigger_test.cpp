// Trigger volumes, walls, movers and switches of the door test scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "combat/LevelUp.h"
#include "content/CharacterInitial.h"
#include "core/GameSettings.h"
#include "core/ObjectPool.h"
#include "core/StaticInfo.h"
#include "match/DoorYardWorld.h"
#include "match/SceneUnits.h"
#include "match/Triggers.h"
#include "platform/Collider.h"
#include "platform/Diagnostics.h"
#include "platform/Format.h"
#include "platform/LayerMask.h"
#include "platform/NavMeshSurface.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace torvane {
namespace {

// What walks through a volume: a character, or a plain body with or without the player's tag.
enum class EWalker { Character, Plain, TaggedPlain };

// One walk through one volume: who walks, and the text State must give inside the volume and again
// after leaving it.
struct TriggerCase {
  const char* sName;
  const char* sVolume;
  EWalker eWalker;
  // "J<jump> W<wait> H<health> D<volume gone> R<treasure shown>", '-' where the walker has no character.
  const char* sAfterEnter;
  // Health is set back to 100 before the walker leaves, so H0 here means that leaving killed it a
  // second time.
  const char* sAfterExit;
};

// Supplies the walker, moves it and sums up the result as text. m_pCharacter ties the three
// helpers together: it is set only for a character walker, and MoveTo and State leave out the
// character's part while it is null.
class TriggerWorld : public test::DoorYardWorld {
 protected:
  GameObject* MakeWalker(EWalker eWalker) {
    GameObject* pObject = nullptr;
    if (eWalker == EWalker::Character) {
      Field(ETeam::TeamB, ECharacterType::Soldier, 1, 700);
      // Field adds the new soldier to its team's list, so the last entry is the one just made.
      m_pCharacter = m_pMatch->m_pAllCharacterDict[ETeam::TeamB].back();
      // It takes no turns of its own: a death inside must not take the body
      // away before it walks out again.
      m_pCharacter->SetEnabled(false);
      pObject = m_pCharacter->gameObject();
      // The reveal case depends on this layer: the volume reacts to a layer in its mask, and the
      // plain crates, which keep their default layer, must not set it off.
      pObject->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
    } else {
      pObject = GameObject::Create("Crate");
      if (eWalker == EWalker::TaggedPlain) pObject->SetTag("Player");
    }
    pObject->AddComponent<SphereCollider>()->SetRadius(0.3f);
    // Kinematic, so that gravity and contacts do not shift the walker and it stays where MoveTo
    // puts it.
    pObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return pObject;
  }
  void MoveTo(GameObject* pWalker, Vector3 vAt) {
    pWalker->transform()->SetPosition(vAt);
    // The transform was moved directly, so the unit's stored local position is marked stale.
    // Otherwise it could go on using the place it had before the move.
    if (m_pCharacter) m_pCharacter->m_iLocalPosFrameCount = Unit::StaleFrame;
    Frames(2);
  }
  std::string State(const char* sVolume) {
    // A volume that destroyed itself can no longer be found by name, which gives D1. The treasure
    // is looked up by name in the same way and counts as shown only while it is active.
    const bool bGone = Named(sVolume) == nullptr;
    const bool bShown = Named("Treasure") && Named("Treasure")->activeSelf();
    if (!m_pCharacter) return Format("J- W- H- D{0} R{1}", bGone ? 1 : 0, bShown ? 1 : 0);
    // A healthy character standing in the wait volume gives "J0 W1 H100 D0 R0".
    return Format("J{0} W{1} H{2} D{3} R{4}", m_pCharacter->m_bInJumpTrigger ? 1 : 0,
                  m_pCharacter->m_bInWaitTrigger ? 1 : 0, m_pCharacter->m_pCurrentData->m_fHealth, bGone ? 1 : 0,
                  bShown ? 1 : 0);
  }

  // Null for plain bodies, whose state then starts with "J- W- H-".
  Character* m_pCharacter = nullptr;
};

class TriggerTest : public TriggerWorld, public testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, WalkingThroughAVolume) {
  const TriggerCase& c = GetParam();
  // Copied before the walk, because the destroy volume may be gone after the enter step and the
  // exit position is still worked out from it.
  const Vector3 vVolume = Named(c.sVolume)->transform()->position();
  GameObject* pWalker = MakeWalker(c.eWalker);
  if (m_pCharacter) m_pCharacter->m_pCurrentData->m_fHealth = 100.0f;
  // Starts 3 units outside, so that the next move is a real entry and the treasure can be seen to
  // be hidden beforehand.
  MoveTo(pWalker, vVolume - Vector3(3.0f, 0.0f, 0.0f));
  ASSERT_FALSE(Named("Treasure")->activeSelf());
  MoveTo(pWalker, vVolume);
  EXPECT_EQ(State(c.sVolume), c.sAfterEnter);
  // Healed again, so that what leaving does shows on its own.
  if (m_pCharacter) m_pCharacter->m_pCurrentData->m_fHealth = 100.0f;
  MoveTo(pWalker, vVolume + Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(State(c.sVolume), c.sAfterExit);
}

// Most volumes appear with a walker they react to and one they must ignore. The jump mark stays
// after leaving (J1, J1), while the wait mark is cleared (W1, W0). The destroy volume goes by the
// tag, so it ignores even a character, and the reveal volume goes by the layer, so the player's
// tag does not help there. The case names become test names and must therefore be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Volumes, TriggerTest,
    testing::Values(
        TriggerCase{"JumpMarksACharacter", "JumpVolume", EWalker::Character, "J1 W0 H100 D0 R0", "J1 W0 H100 D0 R0"},
        TriggerCase{"JumpIgnoresABody", "JumpVolume", EWalker::Plain, "J- W- H- D0 R0", "J- W- H- D0 R0"},
        TriggerCase{"WaitMarksWhileInside", "WaitVolume", EWalker::Character, "J0 W1 H100 D0 R0", "J0 W0 H100 D0 R0"},
        TriggerCase{"WaitIgnoresABody", "WaitVolume", EWalker::Plain, "J- W- H- D0 R0", "J- W- H- D0 R0"},
        TriggerCase{"KillOnEnterAndOnExit", "KillVolume", EWalker::Character, "J0 W0 H0 D0 R0", "J0 W0 H0 D0 R0"},
        TriggerCase{"KillIgnoresABody", "KillVolume", EWalker::TaggedPlain, "J- W- H- D0 R0", "J- W- H- D0 R0"},
        TriggerCase{"DestroyByThePlayersTag", "DestroyVolume", EWalker::TaggedPlain, "J- W- H- D1 R0",
                    "J- W- H- D1 R0"},
        TriggerCase{"DestroyIgnoresTheUntagged", "DestroyVolume", EWalker::Character, "J0 W0 H100 D0 R0",
                    "J0 W0 H100 D0 R0"},
        TriggerCase{"RevealByALayerInTheMask", "RevealVolume", EWalker::Character, "J0 W0 H100 D0 R1",
                    "J0 W0 H100 D0 R1"},
        TriggerCase{"RevealIgnoresOtherLayers", "RevealVolume", EWalker::TaggedPlain, "J- W- H- D0 R0",
                    "J- W- H- D0 R0"}),
    [](const auto& info) { return std::string(info.param.sName); });

class LevelObjectTest : public test::DoorYardWorld {};

TEST_F(LevelObjectTest, ARevealFiresOnceAndThenIsGone) {
  GameObject* pVolume = Named("RevealVolume");
  GameObject* pTreasure = Named("Treasure");
  EXPECT_FALSE(pTreasure->activeSelf());
  GameObject* pCrate = GameObject::Create("Crate");
  // The crate is no character, so the layer alone has to set off the reveal.
  pCrate->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
  pCrate->AddComponent<SphereCollider>()->SetRadius(0.3f);
  pCrate->AddComponent<Rigidbody>()->SetIsKinematic(true);
  pCrate->transform()->SetPosition(pVolume->transform()->position());
  Frames(2);
  EXPECT_TRUE(pTreasure->activeSelf());
  // The trigger component is gone after firing, although its object is still there.
  EXPECT_EQ(pVolume->GetComponent<ActiveGOTrigger>(), nullptr);
  // Hidden again by hand, so that a second reveal would show. The crate then leaves to a height of
  // 50 and comes back, which makes a fresh entry.
  pTreasure->SetActive(false);
  pCrate->transform()->SetPosition({0.0f, 50.0f, 0.0f});
  Frames(2);
  pCrate->transform()->SetPosition(pVolume->transform()->position());
  Frames(2);
  EXPECT_FALSE(pTreasure->activeSelf());
}

TEST_F(LevelObjectTest, AKillTriggerSwitchesItsColliderOnWhenTheSceneStarts) {
  // The setup callback leaves the collider off, so finding it on after one frame proves that the
  // trigger's own start did it.
  KillTrigger* pKill = test::MakeAuthored<KillTrigger>("Pit", [](KillTrigger& kill) {
    BoxCollider* pBox = kill.gameObject()->AddComponent<BoxCollider>();
    pBox->SetIsTrigger(true);
    pBox->SetEnabled(false);
  });
  Frames(1);
  EXPECT_TRUE(pKill->GetComponent<BoxCollider>()->enabled());
}

// ---- Walls -----------------------------------------------------------------------

TEST_F(LevelObjectTest, AForbiddenWallShowsWithinFortyRadiiOfItsLimit) {
  ForbiddenWall* pWall = Find<ForbiddenWall>("ForbiddenWall");
  MeshRenderer* pRenderer = pWall->GetComponent<MeshRenderer>();
  // The wall in the scene blocks along x, with its limit at 100.
  EXPECT_EQ(pWall->m_eAxis, EAxis::X);
  EXPECT_FLOAT_EQ(pWall->m_fLimit, 100.0f);
  EXPECT_FALSE(pRenderer->enabled());
  // Radius 0.5: 20 m before the limit on its forbidden side.
  for (const auto& [fX, bShown] : {std::pair{121.0f, false}, {119.0f, true}, {60.0f, true}, {120.5f, false}}) {
    // Forty radii of 0.5 make 20, so the wall shows up to x = 120: 119 is inside, 120.5 and 121
    // are not. At 60 the player is 40 past the limit on the other side and the wall still shows,
    // so the distance is signed. The last position also checks that a shown wall hides again.
    Place(m_pPlayer, {fX, 0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(pRenderer->enabled(), bShown) << fX;
  }
}

TEST_F(LevelObjectTest, TheAxisIsXThenZThenY) {
  // The first component that is not zero wins, in the order x, z, y: (5, 0, 7) gives X with limit
  // 5, and (0, 3, 7) gives Z with limit 7 although y is set. A zero vector falls through to Y with
  // limit 0.
  for (const auto& [vForbidden, eAxis, fLimit] :
       {std::tuple{Vector3(5.0f, 0.0f, 7.0f), EAxis::X, 5.0f}, std::tuple{Vector3(0.0f, 3.0f, 7.0f), EAxis::Z, 7.0f},
        std::tuple{Vector3(0.0f, 3.0f, 0.0f), EAxis::Y, 3.0f}, std::tuple{Vector3(), EAxis::Y, 0.0f}}) {
    ForbiddenWall* pWall =
        test::MakeAuthored<ForbiddenWall>("Wall", [&](ForbiddenWall& wall) { wall.m_vForbidden = vForbidden; });
    Frames(1);
    EXPECT_EQ(pWall->m_eAxis, eAxis);
    EXPECT_FLOAT_EQ(pWall->m_fLimit, fLimit);
  }
}

TEST_F(LevelObjectTest, AnElectricWallChasesAPlayerMoreThanTenAhead) {
  Transform* pWall = Named("ElectricWall")->transform();
  // Exactly ten ahead is not enough, so the wall must not have moved after 30 frames.
  Place(m_pPlayer, {0.0f, 0.0f, 10.0f});
  Frames(30);
  EXPECT_FLOAT_EQ(pWall->localPosition().z, 0.0f);
  Place(m_pPlayer, {0.0f, 0.0f, 50.0f});
  // Read after the player is placed, so that the time difference covers just the frames of the
  // chase. With the player at 50 and the wall near 10 at the end, the gap stays above ten
  // throughout and the wall moves all the time.
  const float fStart = GameManager::m_fTime;
  Frames(30);
  EXPECT_NEAR(pWall->localPosition().z, 10.0f * (GameManager::m_fTime - fStart), 0.5f);
  // Guards the check above, which would also pass for a wall at rest if the game clock had not
  // advanced.
  EXPECT_GT(pWall->localPosition().z, 9.0f);
}

// ---- Movers ----------------------------------------------------------------------

TEST_F(LevelObjectTest, TheConveyorPushesWholeBodiesOnIt) {
  auto body = [](const char* sName, float fZ, bool bWholeBody) {
    GameObject* pBox = GameObject::Create(sName);
    // Apart from its lane, this layer is the one difference between the two boxes, so a difference
    // in speed along x comes from it.
    if (bWholeBody) pBox->SetLayer(LayerMask::NameToLayer(StaticInfo::WholeBody));
    pBox->transform()->SetPosition({-1.0f, 0.5f, fZ});
    pBox->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
    // Left non-kinematic, because a force has no effect on a kinematic body.
    pBox->AddComponent<Rigidbody>()->SetMass(1.0f);
    return pBox->GetComponent<Rigidbody>();
  };
  // In lanes of their own, so that neither pushes the other.
  Rigidbody* pRider = body("Rider", -201.5f, true);
  Rigidbody* pParcel = body("Parcel", -198.5f, false);
  Frames(20);
  // The force (0, 0, 50) turns with the conveyor's quarter turn to +x.
  EXPECT_GT(pRider->velocity().x, 1.0f);
  // Without the turn, the force would push along z, so the missing speed there shows that it was
  // applied in the conveyor's own direction.
  EXPECT_NEAR(pRider->velocity().z, 0.0f, 0.1f);
  EXPECT_NEAR(pParcel->velocity().x, 0.0f, 0.1f);
}

TEST_F(LevelObjectTest, TheWaypointMoverGainsAccelSquaredAFrameAndLosesATenthSlowingDown) {
  WaypointMaster* pMover = Find<WaypointMaster>("Mover");
  // Starts from rest, so that the whole climb to the top speed is seen.
  pMover->currentSpeed = 0.0f;
  Frames(1);
  float fLast = pMover->currentSpeed;
  EXPECT_TRUE(pMover->isAccelerating);
  while (fLast < 10.0f) {
    Frames(1);
    // Each frame adds 0.64, which is 0.8 squared, up to a ceiling of 10: 9.6 would become 10.24
    // and is held at 10. Being an ASSERT, it also leaves the test if the speed stops rising, where
    // the loop would otherwise never end.
    ASSERT_FLOAT_EQ(pMover->currentSpeed, std::min(fLast + 0.64f, 10.0f));
    fLast = pMover->currentSpeed;
  }
  // More frames at the ceiling must not push the speed past it.
  Frames(3);
  EXPECT_FLOAT_EQ(pMover->currentSpeed, 10.0f);

  // Slowing down: nine tenths a frame until it is held at the least speed,
  // and on the next frame it speeds up again (the stop time holds nothing back).
  pMover->moveState = 1.0f;
  fLast = pMover->currentSpeed;
  while (pMover->moveState == 1.0f) {
    Frames(1);
    EXPECT_TRUE(pMover->isDecelerating);
    // From 10 the speed goes 9, 8.1, 7.29 and so on. The 22nd step would give about 0.98 and is
    // held at 1.
    ASSERT_FLOAT_EQ(pMover->currentSpeed, std::max(fLast * 0.9f, 1.0f));
    fLast = pMover->currentSpeed;
  }
  EXPECT_FLOAT_EQ(pMover->currentSpeed, 1.0f);
  Frames(1);
  // The least speed of 1 plus one step of 0.64.
  EXPECT_FLOAT_EQ(pMover->currentSpeed, 1.64f);
}

TEST_F(LevelObjectTest, TheWaypointMoverSlowsNearItsTargetAndTurnsForTheNext) {
  WaypointMaster* pMover = Find<WaypointMaster>("Mover");
  Transform* pTarget = pMover->waypoints[static_cast<size_t>(pMover->waypointIndex)].Get();
  // Puts the mover 1.5 short of the waypoint it is heading for, near enough to start slowing down.
  pMover->transform()->SetPosition(pTarget->position() - Vector3(0.0f, 0.0f, 1.5f));
  Frames(1);
  EXPECT_EQ(pMover->moveState, 1.0f);
  // The first frame changes the state and the slowing is checked one frame later, as the flag
  // belongs to the step that the new state selects.
  Frames(1);
  EXPECT_TRUE(pMover->isDecelerating);
}

TEST_F(LevelObjectTest, AMoverWithoutWaypointsSaysSoAndStays) {
  // Has to exist before the mover is made, so that it catches a report from any point of the
  // mover's start.
  DiagnosticCollector reports;
  WaypointMaster* pMover = test::MakeAuthored<WaypointMaster>("Lost", [](WaypointMaster&) {});
  Frames(3);
  EXPECT_TRUE(reports.Contains("\"Lost\" has no waypoints"));
  EXPECT_EQ(pMover->transform()->position(), Vector3::zero());
}

// ---- Switches --------------------------------------------------------------------

TEST_F(LevelObjectTest, ParticleCollisionsGoOnlyBelowQualityZero) {
  EXPECT_TRUE(Find<ParticleSystem>("Sparks")->collision().enabled);
  // The quality level is static and outlives the test, so the old value is kept and put back at
  // the end.
  const int32_t iOld = GameSettings::m_iQualityLevel;
  for (const auto& [iLevel, eKind, bOn] : {std::tuple{-1, EParticleQualityLevel::CollisionModule, false},
                                           std::tuple{-1, EParticleQualityLevel::None, true},
                                           std::tuple{0, EParticleQualityLevel::CollisionModule, true}}) {
    // Set before the component is created, so that its start already sees the level of this case.
    GameSettings::m_iQualityLevel = iLevel;
    ParticleSystem* pSystem = nullptr;
    test::MakeAuthored<ParticleQualityLevel>("Sparks", [&](ParticleQualityLevel& level) {
      pSystem = level.gameObject()->AddComponent<ParticleSystem>();
      // Switched on by hand, so that a module found off was switched off by the component. That
      // takes both a level below zero and the CollisionModule kind: level -1 with None leaves it
      // on, and so does level 0.
      pSystem->collision().enabled = true;
      level.m_pParticleSystemArray = {pSystem};
      level.m_eParticleQualityLevel = eKind;
    });
    Frames(1);
    EXPECT_EQ(pSystem->collision().enabled, bOn) << iLevel;
  }
  GameSettings::m_iQualityLevel = iOld;
}

TEST_F(LevelObjectTest, ABannerIsTintedThroughAPropertyBlock) {
  MeshRenderer* pRenderer = Find<MeshRenderer>("Banner");
  // The tint has to be in the renderer's own block, which leaves a material shared with other
  // renderers unchanged. GetPropertyBlock then copies it into the local block for reading.
  ASSERT_TRUE(pRenderer->HasPropertyBlock());
  MaterialPropertyBlock block;
  pRenderer->GetPropertyBlock(block);
  const Color c = block.GetColor("_BaseColor");
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 0.0f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST_F(LevelObjectTest, ANavMeshVolumeLeavesItsBoxColliderSwitchedOn) {
  GameObject* pBarrier = Named("Barrier");
  // In the loaded scene both volume components have already removed themselves and just the
  // collider is left.
  EXPECT_EQ(pBarrier->GetComponent<NavMeshModifierVolume>(), nullptr);
  EXPECT_EQ(pBarrier->GetComponent<BoxNavMeshModifierVolume>(), nullptr);
  EXPECT_TRUE(pBarrier->GetComponent<BoxCollider>()->enabled());
  // The object is kept rather than the component that MakeAuthored returns, since that component
  // does not outlive its start and must not be used afterwards.
  GameObject* pGate = nullptr;
  test::MakeAuthored<BoxNavMeshModifierVolume>("Gate", [&](BoxNavMeshModifierVolume& volume) {
    pGate = volume.gameObject();
    // Starts switched off, so that the check after the frame shows the collider being switched on
    // and not merely left alone.
    pGate->AddComponent<BoxCollider>()->SetEnabled(false);
    pGate->AddComponent<NavMeshModifierVolume>();
  });
  Frames(1);
  EXPECT_TRUE(pGate->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(pGate->GetComponent<NavMeshModifierVolume>(), nullptr);
}

// ---- Level-up effect ---------------------------------------------------------

TEST_F(LevelObjectTest, ALevelUpEffectSentBackByItsDeadTargetEndsItsStepThere) {
  // The pool is made here, before anything is taken from it, and the idle count at the end relies
  // on it holding no other effects.
  m_pMatch->m_pLevelUpPool = std::make_shared<UnitPool<LevelUp>>("LevelUp");
  Field(ETeam::TeamB, ECharacterType::Soldier, 1, 800);
  Character* pTarget = m_pMatch->m_pAllCharacterDict[ETeam::TeamB].back();
  // It takes no turns of its own, so it stays seen and where it is put.
  pTarget->SetEnabled(false);
  pTarget->m_bIsVisable = true;
  Place(pTarget, {5.0f, 0.0f, 5.0f});
  LevelUp* pEffect = m_pMatch->m_pLevelUpPool->Take(4.0f);
  ASSERT_NE(pEffect, nullptr);
  // Gives the effect its target. After a frame it is shown at the target's position.
  pEffect->CastDamage(pTarget);
  Frames(1);
  ASSERT_TRUE(pEffect->Shown());
  EXPECT_EQ(pEffect->transform()->localPosition(), Vector3(5.0f, 0.0f, 5.0f));

  // Death and the move both happen before the next frame, so the effect meets a dead target that
  // is already elsewhere. It must return to the pool without taking over (9, 0, 9).
  pTarget->m_pCurrentData->m_fHealth = 0.0f;
  Place(pTarget, {9.0f, 0.0f, 9.0f});
  Frames(1);
  EXPECT_FALSE(pEffect->m_bActiveGo);
  EXPECT_EQ(m_pMatch->m_pLevelUpPool->IdleCount(), 1u);
  // Back in the pool it no longer follows the body.
  EXPECT_EQ(pEffect->transform()->localPosition(), Vector3(5.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace torvane
