// A soldier's gun on the battlefield, seen by the camera: an empty magazine
// is reloaded from the rounds in the backpack through the gun's reload clip,
// and the soldier takes up its aim again when the clip ends.

#include <gtest/gtest.h>

#include <string>

#include "actors/Role.h"
#include "combat/GunWeapon.h"
#include "content/ItemInitial.h"
#include "content/StackItem.h"
#include "e2e/BattleContentWorld.h"
#include "platform/EnumNames.h"

namespace torvane::test {
namespace {

// Empties the magazine of a soldier's gun during a battle, presses the reload button and checks
// that the magazine fills by exactly what the backpack loses. The one test body runs once per gun
// kind listed at the end; the kind reaches the soldier through StillSoldier, which also quiets the
// trees so that the press starts the reload.
class SoldierReloadTest : public BattleContentWorld, public ::testing::WithParamInterface<EItemType> {
 protected:
  // Sums over the slots because one kind of round may lie in several: 30 and 20 give 50. Null
  // slots and other kinds add nothing.
  static int32_t RoundsCarried(const Role& role, EItemType eRounds) {
    int32_t iCount = 0;
    for (const auto& pSlot : role.m_pBackPackDataList)
      if (pSlot && pSlot->m_eItemType == eRounds) iCount += pSlot->m_iCount;
    return iCount;
  }
};

TEST_P(SoldierReloadTest, AnEmptyGunIsReloadedFromTheBackpackAndAimedAgain) {
  const EItemType eGun = GetParam();
  DiagnosticCollector reports;
  Role* pSoldier = StillSoldier(5, eGun);
  ASSERT_NE(pSoldier, nullptr);
  auto* pGun = dynamic_cast<GunWeapon*>(pSoldier->m_pAcitveItem.Get());
  ASSERT_NE(pGun, nullptr) << EnumToString(eGun);
  ASSERT_EQ(pGun->m_eItemType, eGun);
  ASSERT_TRUE(pSoldier->m_bIsVisable) << "the camera sees team A's flag";
  const ItemInitial& gun = *pGun->m_pInitialData;
  const int32_t iCarried = RoundsCarried(*pSoldier, gun.m_eConsumeItemType);
  // With fewer rounds than this the magazine could not fill, and the checks after the reload would
  // not hold.
  ASSERT_GE(iCarried, gun.m_iMagAmmo) << "a soldier carries at least a magazine";

  pGun->m_pCurrentData.m_iMagAmmo = 0;
  pSoldier->OnTouchDownC();
  EXPECT_GT(pGun->m_pCurrentData.m_fReloadTime, 0.0f) << "the reload started";
  // At 30 steps a second, with one second to spare: a reload time of 2.0 runs 90 frames.
  m_pEngine->Run(static_cast<int>(30 * (pGun->m_pCurrentData.m_fReloadTime + 1.0f)));
  EXPECT_EQ(pGun->m_pCurrentData.m_iMagAmmo, gun.m_iMagAmmo);
  EXPECT_EQ(RoundsCarried(*pSoldier, gun.m_eConsumeItemType), iCarried - gun.m_iMagAmmo);
  EXPECT_TRUE(pSoldier->m_bStartFocusIK) << "the aim is taken up again after the reload clip";
  ExpectNoFaults(reports);
}

INSTANTIATE_TEST_SUITE_P(Guns, SoldierReloadTest,
                         ::testing::Values(EItemType::AK47, EItemType::M4A1, EItemType::Shotgun, EItemType::Sniper0,
                                           EItemType::M60E4, EItemType::UZI),
                         [](const ::testing::TestParamInfo<EItemType>& info) { return EnumToString(info.param); });

}  // namespace
}  // namespace torvane::test
