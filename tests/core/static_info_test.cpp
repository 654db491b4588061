// Laid out by hand as tables.
// clang-format off
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/RecordPtr.h"
#include "core/StaticInfo.h"
#include "platform/Animator.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"

namespace torvane {
namespace {

// Gives the mask with the single bit of a layer, for example B(8) = 256. The shift is done on an
// unsigned one, so layer 31 would not shift into a sign bit.
constexpr int32_t B(int layer) { return static_cast<int32_t>(1u << layer); }

// The project's layer numbers, written out so a change to the table shows here.
constexpr int kGround = 8, kObstacle = 9, kWholeBody = 10, kVehicle = 11, kSeat = 12, kRagdoll = 13, kProp = 14,
              kItem = 15, kLadder = 16, kBulletBlock = 17, kHeadA = 18, kHeadB = 19, kSpineA = 20, kSpineB = 21,
              kLimbA = 22, kLimbB = 23;

class StaticInfoTest : public testing::Test {
 protected:
  // The order matters: names are reset first, then the project's names are registered, and only
  // then does Init look them up to work out the masks and layer numbers.
  void SetUp() override {
    LayerMask::ResetLayerNames();
    StaticInfo::RegisterLayers();
    StaticInfo::Instance().Init();
  }
  // Some tests below blank or move layer names, and both the names and the masks are static state
  // that outlives the fixture. The full sequence is repeated so that tests of other fixtures also
  // find the regular layers.
  void TearDown() override {
    LayerMask::ResetLayerNames();
    StaticInfo::RegisterLayers();
    StaticInfo::Instance().Init();
  }
};

TEST_F(StaticInfoTest, LayerTableIsRegisteredWithTheEngine) {
  struct Row {
    std::string_view sName;
    int iLayer;
  } rows[] = {
      {"Ground", kGround},         {"Obstacle", kObstacle},       {"WholeBody", kWholeBody}, {"Vehicle", kVehicle},
      {"Seat", kSeat},             {"Ragdoll", kRagdoll},         {"Prop", kProp},           {"Item", kItem},
      {"Ladder", kLadder},         {"BulletBlock", kBulletBlock}, {"HeadTeamA", kHeadA},     {"HeadTeamB", kHeadB},
      {"SpineTeamA", kSpineA},     {"SpineTeamB", kSpineB},       {"LimbTeamA", kLimbA},     {"LimbTeamB", kLimbB},
  };
  std::set<int> numbers;
  for (const Row& row : rows) {
    // Both directions are checked, since a name could resolve to the right number while that
    // number still reports another name.
    EXPECT_EQ(LayerMask::NameToLayer(row.sName), row.iLayer) << row.sName;
    EXPECT_EQ(LayerMask::LayerToName(row.iLayer), row.sName);
    numbers.insert(row.iLayer);
  }
  EXPECT_EQ(numbers.size(), 16u);  // each name its own layer
  // Ties the list above to the real table: a layer added there without a row here makes this count
  // fail.
  EXPECT_EQ(StaticInfo::LayerTable.size(), 16u);
  // The engine's own layers stay.
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

// A fighter's body capsule meets the world, not the hit boxes it holds.
TEST_F(StaticInfoTest, TheBodyCapsuleMeetsNoHitBox) {
  for (const int iHitBox : {kHeadA, kHeadB, kSpineA, kSpineB, kLimbA, kLimbB}) {
    // True means that the pair is ignored. The ground check next to it shows that the hit boxes
    // still collide with other layers and that only their pairing with the capsule is switched
    // off.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kWholeBody, iHitBox)) << iHitBox;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kGround, iHitBox)) << iHitBox;
  }
  // The capsule's own layer is in this list, so two fighters' capsules do block each other.
  for (const int iOther : {kGround, kObstacle, kWholeBody, kVehicle, kItem})
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kWholeBody, iOther)) << iOther;
}

TEST_F(StaticInfoTest, MasksAndNumbersFromTheLayerTable) {
  // The six body part layers are 18 to 23, so this is the run of bits 0xFC0000 that
  // CharacterLayerMask is compared with below. The longer masks add their other layers to it.
  const int32_t character = B(kHeadA) | B(kHeadB) | B(kLimbA) | B(kLimbB) | B(kSpineA) | B(kSpineB);
  struct Row {
    const char* pName;
    int32_t iActual;
    int32_t iExpected;
  } rows[] = {
      {"GroundLayerMask", StaticInfo::GroundLayerMask, 256},
      {"GroundMask", StaticInfo::GroundMask, 256},
      {"LadderLayerMask", StaticInfo::LadderLayerMask, 65536},
      {"BulletBlockLayerMask", StaticInfo::BulletBlockLayerMask, 131072},
      {"VehicleLayerMask", StaticInfo::VehicleLayerMask, 2048},
      {"PropLayerMask", StaticInfo::PropLayerMask, 16384},
      {"ItemLayerMask", StaticInfo::ItemLayerMask, 32768},
      {"WholeBodyLayerMask", StaticInfo::WholeBodyLayerMask, 1024},
      {"VehicleWholeBodyLayerMask", StaticInfo::VehicleWholeBodyLayerMask, B(kVehicle) | B(kWholeBody)},
      {"GroundWholeBodyObstacleLadderLayerMask", StaticInfo::GroundWholeBodyObstacleLadderLayerMask,
       B(kWholeBody) | B(kGround) | B(kObstacle) | B(kLadder)},
      {"WholeBodyRagdollLayerMask", StaticInfo::WholeBodyRagdollLayerMask, B(kWholeBody) | B(kRagdoll)},
      {"SeatVehicleLayerMask", StaticInfo::SeatVehicleLayerMask, B(kSeat) | B(kVehicle)},
      {"HeadLayerMask", StaticInfo::HeadLayerMask, B(kHeadA) | B(kHeadB)},
      {"LimbLayerMask", StaticInfo::LimbLayerMask, B(kLimbA) | B(kLimbB)},
      {"CharacterLayerMask", StaticInfo::CharacterLayerMask, 0xFC0000},
      {"CharacterItemVehicleObstaclePropLayerMask", StaticInfo::CharacterItemVehicleObstaclePropLayerMask,
       character | B(kItem) | B(kVehicle) | B(kObstacle) | B(kProp)},
      {"GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask",
       StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask,
       character | B(kItem) | B(kVehicle) | B(kObstacle) | B(kProp) | B(kGround) | B(kBulletBlock)},
      // All body parts, not only the heads its name mentions.
      {"GroundCharacterHeadObstaclePropLayerMask", StaticInfo::GroundCharacterHeadObstaclePropLayerMask,
       character | B(kGround) | B(kObstacle) | B(kProp)},
      {"VehicleLayer", StaticInfo::VehicleLayer, kVehicle},
      {"ItemLayer", StaticInfo::ItemLayer, kItem},
      {"ObstacleLayer", StaticInfo::ObstacleLayer, kObstacle},
  };
  // The masks are read when the rows are built, after SetUp has run Init, so these are the values
  // resolved from the freshly registered names.
  for (const Row& row : rows) EXPECT_EQ(row.iActual, row.iExpected) << row.pName;
}

// These masks do not come from layer names. The single slots are bits 1 to 4, so primary with
// secondary is 2 | 4 = 6, melee with throw is 8 | 16 = 24, and all four together are 30. The last
// row, -513, is ~512: every bit set except bit 9.
TEST_F(StaticInfoTest, SlotMasksHaveTheirFixedValues) {
  struct Row {
    const char* pName;
    int32_t iActual;
    int32_t iExpected;
  } rows[] = {
      {"PrimaryMask", StaticInfo::PrimaryMask, 2},
      {"DeployMask", StaticInfo::DeployMask, 128},
      {"PrimarySecondaryMask", StaticInfo::PrimarySecondaryMask, 6},
      {"SecondaryMeleeMask", StaticInfo::SecondaryMeleeMask, 12},
      {"MeleeThrowMask", StaticInfo::MeleeThrowMask, 24},
      {"PrimarySecondaryMeleeThrowMask", StaticInfo::PrimarySecondaryMeleeThrowMask, 30},
      {"PrimaryThrowMask", StaticInfo::PrimaryThrowMask, 18},
      {"TrunkItemTypeRemovePoleLayer", StaticInfo::TrunkItemTypeRemovePoleLayer, -513},
  };
  for (const Row& row : rows) EXPECT_EQ(row.iActual, row.iExpected) << row.pName;
}

// Keys other code and the save read by these exact texts.
TEST_F(StaticInfoTest, ExternalNames) {
  EXPECT_EQ(StaticInfo::GameName, "Torvane");
  EXPECT_EQ(StaticInfo::SaveDataGameName, "SaveDataTorvane");
  EXPECT_EQ(StaticInfo::Color, "_BaseColor");
  EXPECT_EQ(StaticInfo::PlayedCount, "PlayedCount");
  EXPECT_EQ(StaticInfo::LadderScore, "LadderScore");
}

// An empty name takes the layer out of the lookup. Init has to run again afterwards, because the
// masks are stored values and do not follow a change of names by themselves.
TEST_F(StaticInfoTest, UndefinedLayerNamesAddNoBit) {
  LayerMask::SetLayerName(kLadder, "");
  LayerMask::SetLayerName(kHeadA, "");
  LayerMask::SetLayerName(kHeadB, "");
  StaticInfo::Instance().Init();

  EXPECT_EQ(StaticInfo::LadderLayerMask, 0);
  EXPECT_EQ(StaticInfo::HeadLayerMask, 0);  // every name undefined
  // Only the ladder's bit 16 drops out; the names that still resolve keep theirs, giving 1024 |
  // 256 | 512 = 1792.
  EXPECT_EQ(StaticInfo::GroundWholeBodyObstacleLadderLayerMask, B(kWholeBody) | B(kGround) | B(kObstacle));
  EXPECT_EQ(StaticInfo::CharacterLayerMask, B(kLimbA) | B(kLimbB) | B(kSpineA) | B(kSpineB));

  LayerMask::SetLayerName(kVehicle, "");
  StaticInfo::Instance().Init();
  // A missing layer number is -1, not 0, because 0 is the valid layer "Default". A mask must leave
  // such a number out instead of shifting by it, as the seat mask below shows by keeping just the
  // seat's bit.
  EXPECT_EQ(StaticInfo::VehicleLayer, -1);
  EXPECT_EQ(StaticInfo::SeatVehicleLayerMask, B(kSeat));
}

// Puts two project names on foreign layers first, one below and one above the project's range of 8
// to 23. Registering must clear the old holders; otherwise a name would sit on two layers and its
// lookup would be ambiguous.
TEST_F(StaticInfoTest, RegisteringMovesANameHeldByAnotherLayer) {
  LayerMask::SetLayerName(3, "Ground");
  LayerMask::SetLayerName(30, "Item");
  StaticInfo::RegisterLayers();
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), kGround);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(30), "");
  StaticInfo::Instance().Init();
  EXPECT_EQ(StaticInfo::GroundMask, B(kGround));
}

TEST_F(StaticInfoTest, LevelUpTableCoversEveryLevel) {
  const auto& dict = StaticInfo::Instance().m_pLevelUpExpDict;
  // Sixty entries mean levels 0 to 59. The last one is 200 + 80 * 59 = 4920, which is the value
  // expected at MaxLevel, and level 60 is already outside the table.
  ASSERT_EQ(dict.Count(), 60u);
  int32_t iLevel = 0;
  // The running counter checks the keys as well as the values, so a gap or a wrong order fails
  // even when the count is right.
  for (const auto& [key, exp] : dict) {  // in level order
    EXPECT_EQ(key, iLevel);
    EXPECT_EQ(exp, 200 + 80 * iLevel) << iLevel;
    ++iLevel;
  }
  EXPECT_EQ(*dict.Find(0), 200);
  EXPECT_EQ(*dict.Find(StaticInfo::MaxLevel), 4920);
  EXPECT_EQ(dict.Find(60), nullptr);
}

TEST_F(StaticInfoTest, SecondInitEmptiesTheDictionariesButKeepsTheLevelTable) {
  StaticInfo& info = StaticInfo::Instance();
  // Indexing is enough to put an entry under the key; no record is assigned. Without these entries
  // the Empty checks below would pass even if Init cleared nothing.
  info.m_pItemInitialData[EItemType::AK47];
  info.m_pMagicInitialData[EMagic::HealCircle];
  info.m_pCharacterInitialData[ECharacterType::Soldier];
  info.m_pVehicleInitialData[EVehicleType{}];
  info.m_pTownInitialData[ETown{}];
  info.m_pArmyInitialData[EArmyType{}];
  info.m_pPropInitialData[EPropType{}];
  // A changed entry shows whether the table is filled again.
  info.m_pLevelUpExpDict[0] = 1;

  info.Init();

  EXPECT_TRUE(info.m_pItemInitialData.Empty());
  EXPECT_TRUE(info.m_pMagicInitialData.Empty());
  EXPECT_TRUE(info.m_pCharacterInitialData.Empty());
  EXPECT_TRUE(info.m_pVehicleInitialData.Empty());
  EXPECT_TRUE(info.m_pTownInitialData.Empty());
  EXPECT_TRUE(info.m_pArmyInitialData.Empty());
  EXPECT_TRUE(info.m_pPropInitialData.Empty());
  EXPECT_EQ(info.m_pLevelUpExpDict.Count(), 60u);
  // The altered value survived, so Init leaves a level table that is already filled alone and does
  // not write 200 back.
  EXPECT_EQ(*info.m_pLevelUpExpDict.Find(0), 1);
  // Has to be undone by hand: the Init in TearDown keeps the level table, so the 1 would otherwise
  // reach any later test that reads level 0.
  info.m_pLevelUpExpDict[0] = 200;
}

// Records are owned by the dictionaries and deleted as the type they were made with.
struct BaseRecord {
  int m_iValue = 0;
};
struct DerivedRecord : BaseRecord {
  explicit DerivedRecord(int* pDeleted) : m_pDeleted(pDeleted) {}
  // The base has no virtual destructor, so this counter moves only if the record is deleted as a
  // DerivedRecord. Deleting it through a plain BaseRecord pointer would be undefined behaviour,
  // which is why the pointer type must remember how the record was made.
  ~DerivedRecord() { ++*m_pDeleted; }
  int* m_pDeleted;
};

TEST(RecordPtrTest, DeletesAsTheTypeItWasMadeWith) {
  int deleted = 0;
  {
    SerializableDictionary<int, RecordPtr<BaseRecord>> dict;
    dict.Add(1, std::make_unique<DerivedRecord>(&deleted));
    dict.Add(2, std::make_unique<DerivedRecord>(&deleted));
    dict.Remove(1);
    // Removing an entry deletes its record at once; the second record goes when the dictionary
    // leaves the scope.
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
}  // namespace torvane

namespace torvane {
namespace {

TEST(StaticInfoHashes, AreTheAnimatorHashesOfTheirNames) {
  struct Row {
    int32_t value;
    const char* name;
  } rows[] = {
      {StaticInfo::DisableHash, "Disable"}, {StaticInfo::CrouchHash, "Crouch"}, {StaticInfo::DieHash, "Die"},
      {StaticInfo::MovementX, "MovementX"}, {StaticInfo::Gather, "Gather"},     {StaticInfo::AnyStateToBeHit, "AnyStateToBeHit"},
  };
  // The constants are compared with the engine's own hash function, so a constant that no longer
  // matches its parameter name is caught here and not as an animation that silently fails to play.
  for (const Row& r : rows) EXPECT_EQ(r.value, Animator::StringToHash(r.name)) << r.name;
  EXPECT_NE(StaticInfo::DisableHash, StaticInfo::EnableHash);
}

}  // namespace
}  // namespace torvane
