/*
 * Ties minimap markers to the unit they follow and to its team colour, counting each tint.
 */
#include "ui/Blip.h"

#include "actors/Character.h"
#include "core/GameUtility.h"
#include "match/Flag.h"

namespace torvane {

const RegisterComponent<Blip> Blip::s_Registration{{}};
const RegisterComponent<CharacterBlip, Blip> CharacterBlip::s_Registration{{}};
const RegisterComponent<FlagBlip, Blip> FlagBlip::s_Registration{{}};

void Blip::SetTeamColor(ETeam eTeam) {
  // The first call must pass even for ETeam::None, which equals the initial m_eTeam and would
  // otherwise look unchanged.
  if (m_bTinted && eTeam == m_eTeam) return;
  m_bTinted = true;
  m_eTeam = eTeam;
  m_cColor = GameUtility::TeamColor(eTeam);
  ++m_iTintCount;
}

void CharacterBlip::Setup(Character* pCharacter) {
  m_pFollowUnit = pCharacter;
  if (!pCharacter) return;
  SetTeamColor(pCharacter->m_eTeam);
  m_bShowSight = pCharacter->IsLocalPlayer();
}

}  // namespace torvane
