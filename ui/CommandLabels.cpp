/*
 * Writes the translated command names and taker names into the menu's labels. The registrations
 * bind template fields to the label references, and each Start then passes its labels with their
 * translations through SetLabel. The two components share no state and need no order between them.
 */
#include "ui/CommandLabels.h"

#include <string>

#include "core/Translation.h"

namespace torvane {

namespace {

// An unset label resolves to null and is skipped, so a template may carry just some of the labels.
void SetLabel(const Ref<Text>& pLabel, const std::string& sText) {
  if (Text* pText = pLabel.Get()) pText->SetText(sText);
}

}  // namespace

const RegisterComponent<CommandRoot> CommandRoot::s_Registration{{
    {"m_pAssaultText", &CommandRoot::m_pAssaultText},
    {"m_pFollowMeText", &CommandRoot::m_pFollowMeText},
    {"m_pStandText", &CommandRoot::m_pStandText},
    {"m_pGatherText", &CommandRoot::m_pGatherText},
    {"m_pStopAssaultText", &CommandRoot::m_pStopAssaultText},
    {"m_pCureText", &CommandRoot::m_pCureText},
    {"m_pCutTreeText", &CommandRoot::m_pCutTreeText},
    {"m_pDestroyBoxText", &CommandRoot::m_pDestroyBoxText},
    {"m_pNoneText", &CommandRoot::m_pNoneText},
}};

// A label needs both its entry here and its line in Start: without the entry the template cannot
// fill it, without the line it keeps its template text.
const RegisterComponent<CommandTakerRoot> CommandTakerRoot::s_Registration{{
    {"m_pAllText", &CommandTakerRoot::m_pAllText},
    {"m_pCavalryText", &CommandTakerRoot::m_pCavalryText},
    {"m_pInfantryText", &CommandTakerRoot::m_pInfantryText},
    {"m_pArcherText", &CommandTakerRoot::m_pArcherText},
}};

void CommandRoot::Start() {
  SetLabel(m_pAssaultText, Translation::Assault());
  SetLabel(m_pFollowMeText, Translation::FollowMe());
  SetLabel(m_pStandText, Translation::Stand());
  SetLabel(m_pGatherText, Translation::CommandGather());
  SetLabel(m_pStopAssaultText, Translation::StopAssault());
  SetLabel(m_pCureText, Translation::CommandCure());
  SetLabel(m_pCutTreeText, Translation::CutTree());
  SetLabel(m_pDestroyBoxText, Translation::DestroyBox());
  SetLabel(m_pNoneText, Translation::Nothing());
}

void CommandTakerRoot::Start() {
  SetLabel(m_pAllText, Translation::CommandEveryone());
  SetLabel(m_pCavalryText, Translation::Cavalry());
  SetLabel(m_pInfantryText, Translation::Infantry());
  SetLabel(m_pArcherText, Translation::Archer());
}

}  // namespace torvane
