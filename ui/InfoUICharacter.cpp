/*
 * Keeps a character label's name, name colour and state icon. Init ties it to a character, while
 * the name and the icon state are set by their own calls.
 */
#include "ui/InfoUICharacter.h"

#include "actors/Character.h"
#include "content/BotNicknameTable.h"
#include "core/GameUtility.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace torvane {

const RegisterComponent<InfoUICharacter> InfoUICharacter::s_Registration{{
    {"m_pRectTransform", &InfoUICharacter::m_pRectTransform},
    {"m_pStatetInfoImage", &InfoUICharacter::m_pStatetInfoImage},
}};

void InfoUICharacter::Init(Character* pCharacter) {
  m_pCharacter = pCharacter;
  // The colour is read once here, so a later team change needs its own SetTeamColor call; a null
  // character leaves the colour as it was.
  if (pCharacter) SetTeamColor(pCharacter->m_eTeam);
}

void InfoUICharacter::SetRandomName() { m_sName = BotNicknameTable::PickName(); }

void InfoUICharacter::SetTeamColor(ETeam eTeam) { m_cNameColor = GameUtility::TeamColor(eTeam); }

void InfoUICharacter::StatetInfo(EStatetInfo eStatetInfo) {
  m_eStatetInfo = eStatetInfo;
  // The state is stored above even when no image is set, so GetStatetInfo still answers correctly.
  if (GameObject* pImage = m_pStatetInfoImage.Get()) pImage->SetActive(eStatetInfo != EStatetInfo::None);
}

}  // namespace torvane
