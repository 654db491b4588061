#pragma once
// A skill. The same record serves as the definition of a skill kind (one per
// EMagic in StaticInfo::m_pMagicInitialData, filled by the skill table) and
// as one of a character's four skill slots, which holds the kind, the game
// time at which its cool-down ends and the skill's live units.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/CombatEnums.h"
#include "content/ItemEnums.h"
#include "platform/Object.h"

namespace torvane {

class Character;
class ComplexParam;
class PoolUnitBase;

class Magic {
 public:
  // A definition; the skill table sets mana, the infantry-only flag and the
  // complex parameters afterwards.
  Magic(EMagic eMagic, EMagicEffect eSkillVAnimation, std::string sName, std::string sDescription, float fCD,
        int32_t iMaxUnitCount, float fAttack, float fHeal);
  // A slot of a character: ready at once; a skill other than None shares its
  // definition's complex parameters.
  Magic(EMagic eMagic, int32_t iIndex);

  // Gives the character the skill of the definition in its next free slot;
  // nothing once it has four skills or when it has this kind already.
  static void AddToCharacter(Character* pCharacter, const Magic* pDefinition);
  // Fills a slot from a definition. A new skill is not ready at once: its
  // cool-down runs from now. The slot keeps its live units.
  static void Assign(Magic& slot, const Magic& definition, int32_t iIndex);

  EMagic m_eMagic = EMagic::None;
  EMagicEffect m_eSkillVAnimation = EMagicEffect::None;
  // Definition: cool-down in seconds. Slot: game time at which it is ready.
  float m_fCD = 0.0f;
  int32_t m_iIndex = 0;
  // The slot's live units (summons, clones, mines, guards, portals).
  std::vector<Ref<PoolUnitBase>> m_pMagicUnitList;
  std::string m_sName;
  float m_fMana = 0.0f;
  // Most live units a character may have of this skill; 0: no limit.
  int32_t m_iMaxUnitCount = 0;
  // Motion and hit parameters of the skill animation, shared with the definition.
  const ComplexParam* m_pComplexParam = nullptr;
  float m_fAttack = 0.0f;
  float m_fHeal = 0.0f;
  std::string m_sDescription;
  // Cannot be cast while riding an animal.
  bool m_bInfantryOnly = false;
};

}  // namespace torvane
