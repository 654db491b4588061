/*
 * Runs the definition fill and checks the result through StaticInfo, the singleton whose
 * dictionaries hold the filled records. Each test begins with FillDefinitionTables, and the
 * fixture calls Init afterwards, so no test relies on data left by another. Snapshot turns the
 * dictionaries into lines of text, which lets a test compare the state before and after a second
 * fill with one equality. The other tests look at record counts, at the vehicle rows field by
 * field, and at the item types that characters refer to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Magic.h"
#include "combat/MagicInitialTable.h"
#include "content/CharacterInitial.h"
#include "content/CharacterInitialTable.h"
#include "content/ItemInitial.h"
#include "content/VehicleInitial.h"
#include "content/VehicleInitialTable.h"
#include "core/GameUtility.h"
#include "core/Startup.h"
#include "core/StaticInfo.h"
#include "platform/EnumNames.h"

namespace torvane {
namespace {

class StartupTest : public testing::Test {
 protected:
  // Init empties the dictionaries but the singleton itself lives on, so records left here would
  // still be present in whatever test runs next in the process.
  void TearDown() override { StaticInfo::Instance().Init(); }
};

// Everything a reader of the tables can see, flattened in dictionary order.
std::vector<std::string> Snapshot() {
  const StaticInfo& info = StaticInfo::Instance();
  std::vector<std::string> lines;
  for (const auto& [eType, pItem] : info.m_pItemInitialData)
    lines.push_back(EnumToString(eType) + " " + pItem->m_sName + " " + pItem->m_sDescription + " " +
                    std::to_string(pItem->m_fAttack) + " " + std::to_string(pItem->m_iPrice));
  for (const auto& [eType, pVehicle] : info.m_pVehicleInitialData)
    lines.push_back(EnumToString(eType) + " " + pVehicle->m_sName + " " + std::to_string(pVehicle->m_fHealth));
  // A magic without complex parameters has a null pointer there and gets no last field, so gaining
  // or losing the parameters changes the line too.
  for (const auto& [eMagic, pMagic] : info.m_pMagicInitialData)
    lines.push_back(EnumToString(eMagic) + " " + pMagic->m_sName + " " + pMagic->m_sDescription + " " +
                    std::to_string(pMagic->m_fCD) + " " + std::to_string(pMagic->m_fMana) +
                    (pMagic->m_pComplexParam ? " " + std::to_string(pMagic->m_pComplexParam->LoseControlTime()) : ""));
  // Only the length of the item list goes in, and a null list reads as 0 just like an empty one.
  for (const auto& [eType, pCharacter] : info.m_pCharacterInitialData)
    lines.push_back(EnumToString(eType) + " " + pCharacter->m_sName + " " + std::to_string(pCharacter->m_fHealth) +
                    " " + std::to_string(pCharacter->m_pItemZList ? pCharacter->m_pItemZList->size() : 0));
  return lines;
}

TEST_F(StartupTest, FillsEveryDefinitionTable) {
  const DefinitionFillResult result = FillDefinitionTables();
  ASSERT_TRUE(result.Succeeded()) << result.m_sError;
  EXPECT_EQ(result.m_Counts.m_iItemCount, 465u);
  EXPECT_EQ(result.m_Counts.m_iVehicleCount, 2u);
  EXPECT_EQ(result.m_Counts.m_iMagicCount, 49u);
  EXPECT_EQ(result.m_Counts.m_iCharacterCount, 21u);
  // The counts are what the dictionaries hold.
  EXPECT_EQ(StaticInfo::Instance().m_pCharacterInitialData.Count(), result.m_Counts.m_iCharacterCount);
}

TEST_F(StartupTest, VehiclesAsInTheirTable) {
  ASSERT_TRUE(FillDefinitionTables().Succeeded());
  struct Row {
    EVehicleType eType;
    std::string sName;
    float fHealth, fSpeed;
  };
  for (const Row& row :
       {Row{EVehicleType::Tank, "坦克", 900, 30}, Row{EVehicleType::Helicopter, "直升飞机", 700, 30}}) {
    const VehicleData* pVehicle = GameUtility::TryGetVehicleData(row.eType);
    ASSERT_NE(pVehicle, nullptr) << row.sName;
    EXPECT_EQ(pVehicle->m_eVehicleType, row.eType);
    EXPECT_EQ(pVehicle->m_sName, row.sName);
    EXPECT_EQ(pVehicle->m_fHealth, row.fHealth);
    EXPECT_EQ(pVehicle->m_fSpeed, row.fSpeed);
  }
  // None has no row, and the lookup answers with null instead of a default record.
  EXPECT_EQ(GameUtility::TryGetVehicleData(EVehicleType::None), nullptr);
}

TEST_F(StartupTest, RunningTheFillAgainRebuildsTheSameTables) {
  ASSERT_TRUE(FillDefinitionTables().Succeeded());
  // The lines are copies of the text, so they stay usable after the second fill has replaced the
  // records they were read from.
  const std::vector<std::string> first = Snapshot();

  const DefinitionFillResult again = FillDefinitionTables();
  ASSERT_TRUE(again.Succeeded()) << again.m_sError;
  EXPECT_EQ(again.m_Counts.m_iItemCount, 465u);
  EXPECT_EQ(again.m_Counts.m_iVehicleCount, 2u);
  EXPECT_EQ(again.m_Counts.m_iMagicCount, 49u);
  EXPECT_EQ(again.m_Counts.m_iCharacterCount, 21u);
  EXPECT_EQ(Snapshot(), first);
}

TEST_F(StartupTest, ATableFilledAgainOutsideTheSequenceIsRefused) {
  ASSERT_TRUE(FillDefinitionTables().Succeeded());
  const std::vector<std::string> before = Snapshot();
  // With its dictionary still full, a direct FillTable reports false. The equal snapshots show
  // that the refusal changes nothing on the way.
  EXPECT_FALSE(VehicleInitialTable::Instance().FillTable());
  EXPECT_FALSE(MagicInitialTable::Instance().FillTable());
  EXPECT_FALSE(CharacterInitialTable::Instance().FillTable());
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(StartupTest, EveryCandidateItemHasADefinition) {
  ASSERT_TRUE(FillDefinitionTables().Succeeded());
  for (const auto& [eType, pCharacter] : StaticInfo::Instance().m_pCharacterInitialData)
    for (const ItemTypeList* pList : pCharacter->CandidateListsInDrawOrder()) {
      // The first dereference tests whether the character has this list at all; the second one
      // reaches the item types.
      if (!*pList) continue;
      for (EItemType eItem : **pList) {
        // None may stand in a candidate list and needs no definition.
        if (eItem == EItemType::None) continue;
        EXPECT_NE(GameUtility::TryGetItemInitial(eItem), nullptr)
            << EnumToString(eType) << " draws " << EnumToString(eItem);
      }
    }
}

}  // namespace
}  // namespace torvane
