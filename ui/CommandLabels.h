#pragma once
// The labels of the squad-command menu on the HUD: the commands a mate can
// be given, and who takes them. Each fills its texts once, when it starts;
// the menu's layout and what its buttons do are elsewhere.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace torvane {

// One label per command bit, in the bits' order, then "nothing".
class CommandRoot : public Component {
  TORVANE_COMPONENT(CommandRoot)

  // Labels (template); a missing one is left out.
  Ref<Text> m_pAssaultText;
  Ref<Text> m_pFollowMeText;
  Ref<Text> m_pStandText;
  Ref<Text> m_pGatherText;
  Ref<Text> m_pStopAssaultText;
  Ref<Text> m_pCureText;
  Ref<Text> m_pCutTreeText;
  Ref<Text> m_pDestroyBoxText;
  Ref<Text> m_pNoneText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<CommandRoot> s_Registration;
};

// Who takes the command: everyone, or the mates of one arm.
class CommandTakerRoot : public Component {
  TORVANE_COMPONENT(CommandTakerRoot)

  // Labels (template); a missing one is left out.
  Ref<Text> m_pAllText;
  Ref<Text> m_pCavalryText;
  Ref<Text> m_pInfantryText;
  Ref<Text> m_pArcherText;

 protected:
  void Start() override;

 private:
  static const RegisterComponent<CommandTakerRoot> s_Registration;
};

}  // namespace torvane
