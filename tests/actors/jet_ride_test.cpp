// The jet pack on horseback, with the shipped horse and jet templates in a
// running match: the horse is lifted, not its rider, and gets its gravity
// back when the jet returns even though the rider got off in flight.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/Jet.h"
#include "actors/animal_world.h"
#include "combat/Magic.h"
#include "core/GameManager.h"
#include "platform/FullBodyBipedIK.h"
#include "platform/Rigidbody.h"

namespace torvane {
namespace {

class JetHorsebackTest : public test::AnimalWorld {
 protected:
  void BeforeMatch() override {
    AnimalWorld::BeforeMatch();
    const std::filesystem::path to = m_sDir / "Projectile" / "Jet.json";
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(TORVANE_RESOURCES_DIR) / "Projectile" / "Jet.json", to,
                               std::filesystem::copy_options::overwrite_existing);
  }
  void SetUp() override {
    AnimalWorld::SetUp();
    // The game's path of the shipped template (this world has no path tool).
    m_pMatch->m_pJetPool = std::make_shared<UnitPool<Jet>>("Projectile/Jet");
  }
  void For(float fSeconds) {
    const float fEnd = GameManager::m_fTime + fSeconds;
    while (GameManager::m_fTime < fEnd) Frames(1);
  }
  // The player with the jet-pack skill and an aim that the mount clamps.
  Role* JetPlayer(Vector3 vAt) {
    Role* pRole = Player(vAt);
    AimIK* pAim = pRole->gameObject()->AddComponent<AimIK>();
    pAim->solver.clampWeight = StaticInfo::AimIKClampWeight;
    pRole->m_pAimIK = pAim;
    Magic::AddToCharacter(pRole, &DefineMagic(EMagic::Jet, 14.0f, 0));
    return pRole;
  }
  static void Cast(Role* pRole) { pRole->BeforeReciveTrigger(EActionState::SkillV, static_cast<int32_t>(EMagic::Jet)); }
};

TEST_F(JetHorsebackTest, TheHorseIsLiftedAndGetsItsGravityBackAfterItsRiderGotOff) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0.5f, 0});
  ASSERT_NE(pHorse, nullptr);
  Frames(60);
  Rigidbody* pBody = pHorse->m_pCharacterController.Get();
  ASSERT_NE(pBody, nullptr);
  const float fGround = pHorse->LocalPosCache().y;
  Role* pRider = JetPlayer({-2.0f, 0, 0});
  pHorse->DriverEnter(pRider, false);
  ASSERT_EQ(pRider->m_pDrivable, pHorse);

  Cast(pRider);
  EXPECT_FALSE(pBody->useGravity());
  EXPECT_TRUE(pHorse->m_pActiveCharacterControllerClock.IsRunning());
  EXPECT_FLOAT_EQ(pRider->m_pAimIK->solver.clampWeight, 0.45f);
  For(1.0f);
  EXPECT_GT(pHorse->LocalPosCache().y, fGround + 0.5f) << "the horse flies";

  pRider->OnTouchDownJ();
  ASSERT_FALSE(pRider->m_pDrivable);
  EXPECT_FLOAT_EQ(pRider->m_pAimIK->solver.clampWeight, 0.65f);
  For(4.0f);
  EXPECT_FALSE(pBody->useGravity()) << "still in the jet's six seconds";
  For(1.2f);
  EXPECT_TRUE(pBody->useGravity()) << "the jet has gone back";
  EXPECT_FLOAT_EQ(pRider->m_pAimIK->solver.clampWeight, 0.65f);
  For(5.0f);
  EXPECT_NEAR(pHorse->LocalPosCache().y, fGround, 0.2f) << "the horse came down again";
}

TEST_F(JetHorsebackTest, ARiderStillInTheSaddleKeepsTheRidersClampWhenTheJetReturns) {
  auto* pHorse = Make<Horse>(ECharacterType::Horse, ETeam::None, {0, 0.5f, 0});
  ASSERT_NE(pHorse, nullptr);
  Frames(30);
  Role* pRider = JetPlayer({-2.0f, 0, 0});
  pHorse->DriverEnter(pRider, false);
  Cast(pRider);
  For(6.2f);
  EXPECT_TRUE(pHorse->m_pCharacterController->useGravity());
  EXPECT_EQ(pRider->m_pDrivable, pHorse);
  EXPECT_FLOAT_EQ(pRider->m_pAimIK->solver.clampWeight, 0.45f);
}

}  // namespace
}  // namespace torvane
