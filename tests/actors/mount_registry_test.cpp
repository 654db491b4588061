// Which of the match's lists a mount is in: made, ridden (keeping its team
// or not) and left alive or dead, for each kind with and without a
// backpack. A team B mount, a team A rider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/animal_world.h"

namespace torvane {
namespace {

using enum ETeam;
using Teams = std::vector<ETeam>;
constexpr ECharacterType kHorse = ECharacterType::Horse;
constexpr ECharacterType kDog = ECharacterType::GermanShepherd;
constexpr ECharacterType kCrocodile = ECharacterType::Crocodile0;

struct RegistryCase {
  const char* sName;
  ECharacterType eKind;
  bool bBackpack;
  bool bKeepTeam;
  // Ridden: its mount lists and its team.
  Teams pRiddenMountLists;
  ETeam eRiddenTeam;
  // Left alive: its mount lists, character lists and team.
  Teams pLeftMountLists;
  Teams pLeftCharacterLists;
  ETeam eLeftTeam;
};

// clang-format off
const RegistryCase kRegistryCases[] = {
  // name                        kind        pack   keep   ridden   team   left    chars    team
  {"HorseTakesTheRidersSide",     kHorse,     false, false, {TeamA}, TeamA, {None}, {},      None},
  {"HorseKeepsItsSide",           kHorse,     false, true,  {TeamB}, TeamB, {None}, {},      None},
  {"PackedHorseChangesSide",      kHorse,     true,  false, {TeamA}, TeamA, {None}, {TeamA}, TeamA},
  {"PackedHorseKeepsItsSide",     kHorse,     true,  true,  {TeamB}, TeamB, {None}, {TeamB}, TeamB},
  {"DogIsInNoList",               kDog,       false, false, {},      TeamB, {None}, {},      None},
  {"DogKeepsItsSide",             kDog,       false, true,  {TeamB}, TeamB, {None}, {},      None},
  {"PackedDogIsInNoList",         kDog,       true,  false, {},      TeamB, {None}, {TeamB}, TeamB},
  {"PackedDogKeepsItsSide",       kDog,       true,  true,  {TeamB}, TeamB, {None}, {TeamB}, TeamB},
  {"CrocodileIsInNoList",         kCrocodile, false, false, {},      TeamB, {None}, {},      None},
  {"CrocodileKeepsItsSide",       kCrocodile, false, true,  {TeamB}, TeamB, {None}, {},      None},
  {"PackedCrocodileIsInNoList",   kCrocodile, true,  false, {},      TeamB, {None}, {TeamB}, TeamB},
  {"PackedCrocodileKeepsItsSide", kCrocodile, true,  true,  {TeamB}, TeamB, {None}, {TeamB}, TeamB},
};
// clang-format on

class MountRegistryTest : public test::AnimalWorld, public ::testing::WithParamInterface<RegistryCase> {
 protected:
  AnimalDrivable* MakeMount(const RegistryCase& c) {
    m_pKinds[c.eKind]->m_iBackPackCount = c.bBackpack ? 6 : 0;
    // The dog is not refused near the end of the match.
    m_pMatch->m_fRoundEndTime = 30.0f;
    return Make<AnimalDrivable>(c.eKind, TeamB, {0, 0, 0});
  }
};

TEST_P(MountRegistryTest, ListsWhenRiddenAndWhenLeftAliveOrDead) {
  const RegistryCase& c = GetParam();
  AnimalDrivable* pMount = MakeMount(c);
  ASSERT_NE(pMount, nullptr);
  EXPECT_EQ(MountListsOf(pMount), Teams{TeamB});
  EXPECT_EQ(CharacterListsOf(pMount), c.bBackpack ? Teams{TeamB} : Teams{}) << "made";
  Role* pRider = Spawn(7, false, {2.0f, 0, 0});

  pMount->DriverEnter(pRider, c.bKeepTeam);
  ASSERT_EQ(pRider->m_pDrivable, pMount);
  EXPECT_EQ(MountListsOf(pMount), c.pRiddenMountLists) << "ridden";
  EXPECT_TRUE(CharacterListsOf(pMount).empty()) << "ridden";
  EXPECT_EQ(pMount->m_eTeam, c.eRiddenTeam) << "ridden";

  pMount->DriverExit(pRider);
  EXPECT_EQ(MountListsOf(pMount), c.pLeftMountLists) << "left alive";
  EXPECT_EQ(CharacterListsOf(pMount), c.pLeftCharacterLists) << "left alive";
  EXPECT_EQ(pMount->m_eTeam, c.eLeftTeam) << "left alive";

  // Ridden again and killed: the rider is dropped and the mount is in no list.
  pMount->DriverEnter(pRider, c.bKeepTeam);
  pMount->m_pCurrentData->m_fHealth = 0.0f;
  Frames(1);
  EXPECT_FALSE(pRider->m_pDrivable) << "left dead";
  EXPECT_TRUE(MountListsOf(pMount).empty()) << "left dead";
  EXPECT_TRUE(CharacterListsOf(pMount).empty()) << "left dead";
  EXPECT_TRUE(pMount->m_pSeatGo->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Mounts, MountRegistryTest, ::testing::ValuesIn(kRegistryCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace torvane
