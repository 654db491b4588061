// Every gun the battle scenes' soldiers can draw, primary or pistol, comes
// out of the battle's item pool as a gun of its own kind, and so do the
// rounds it takes: a template named for one kind but made for another, or a
// round without its template, would leave a soldier empty-handed.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "combat/GunWeapon.h"
#include "content/CharacterInitial.h"
#include "content/Item.h"
#include "content/ItemInitial.h"
#include "core/GameUtility.h"
#include "core/ObjectPool.h"
#include "e2e/BattleContentWorld.h"
#include "platform/EnumNames.h"

namespace torvane::test {
namespace {

class BattleGunsTest : public BattleContentWorld {
 protected:
  Item* TakeFromPool(Match& match, EItemType eType) {
    const auto found = match.m_pItemTypePoolDict.find(eType);
    if (found == match.m_pItemTypePoolDict.end() || !found->second) return nullptr;
    return found->second->Take(std::numeric_limits<float>::max());
  }
};

TEST_F(BattleGunsTest, EveryGunTheSoldiersDrawIsMadeAsItsOwnKindWithItsRounds) {
  DiagnosticCollector reports;
  Boot(4);
  Match* pMatch = Enter("DesertAssault_18", EMatchCondition::KillAll, 1);
  ASSERT_NE(pMatch, nullptr);
  std::set<EItemType> pGuns;
  for (ECharacterType eKind :
       {ECharacterType::Soldier, ECharacterType::Riko, ECharacterType::Naoko, ECharacterType::BlackSwat}) {
    const CharacterInitial* pInitial = GameUtility::TryGetCharacterInitial(eKind);
    ASSERT_NE(pInitial, nullptr) << EnumToString(eKind);
    for (const ItemTypeList* pList : {&pInitial->m_pItemZList, &pInitial->m_pItemYList})
      if (*pList)
        for (EItemType eType : **pList)
          if (eType != EItemType::None) pGuns.insert(eType);
  }
  ASSERT_FALSE(pGuns.empty());
  for (EItemType eGun : pGuns) {
    auto* pItem = dynamic_cast<GunWeapon*>(TakeFromPool(*pMatch, eGun));
    ASSERT_NE(pItem, nullptr) << EnumToString(eGun) << " is no gun from its pool";
    EXPECT_EQ(pItem->m_eItemType, eGun) << "the template of " << EnumToString(eGun) << " makes another kind";
    const ItemInitial* pDefinition = GameUtility::TryGetItemInitial(eGun);
    ASSERT_NE(pDefinition, nullptr);
    if (pDefinition->m_eConsumeItemType == EItemType::None) continue;
    Item* pRounds = TakeFromPool(*pMatch, pDefinition->m_eConsumeItemType);
    ASSERT_NE(pRounds, nullptr) << "no rounds for " << EnumToString(eGun);
    EXPECT_EQ(pRounds->m_eItemType, pDefinition->m_eConsumeItemType);
  }
  ExpectNoFaults(reports);
}

}  // namespace
}  // namespace torvane::test
