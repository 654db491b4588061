#include "combat/Magic.h"

#include <utility>

#include "actors/PoolUnitBase.h"
#include "core/StaticInfo.h"

namespace torvane {

Magic::Magic(EMagic eMagic, EMagicEffect eSkillVAnimation, std::string sName, std::string sDescription, float fCD,
             int32_t iMaxUnitCount, float fAttack, float fHeal)
    : m_eMagic(eMagic),
      m_eSkillVAnimation(eSkillVAnimation),
      m_fCD(fCD),
      m_sName(std::move(sName)),
      m_iMaxUnitCount(iMaxUnitCount),
      m_fAttack(fAttack),
      m_fHeal(fHeal),
      m_sDescription(std::move(sDescription)) {}

Magic::Magic(EMagic eMagic, int32_t iIndex) : m_eMagic(eMagic), m_fCD(-9999.0f), m_iIndex(iIndex) {
  if (eMagic == EMagic::None) return;
  // A kind without a definition keeps no parameters rather than failing.
  if (const RecordPtr<Magic>* pDefinition = StaticInfo::Instance().m_pMagicInitialData.Find(eMagic))
    if (*pDefinition) m_pComplexParam = (*pDefinition)->m_pComplexParam;
}

}  // namespace torvane
