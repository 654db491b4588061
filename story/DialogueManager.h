#pragma once
// Runs conversations and narrations. Beside them it keeps one callback that
// runs once when the current narration or talk finishes: starting a quest
// binds its pop message there, so it shows after the conversation.

#include "core/ActionCall.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"

namespace torvane {

class Quest;

class DialogueManager : public SingletonComponent<DialogueManager> {
 public:
  const char* TypeName() const override { return "DialogueManager"; }

  // Part of the start-up sequence; nothing to prepare.
  void Init() {}
  // The narration is over: runs the finish callback once, if one is bound.
  void NarratFinish();

  // Run once when a narration or talk finishes; kept for the manager's life.
  ActionCall1<Quest*> m_pDialogueFinishAction;
  // No narration or talk is showing.
  bool m_bNarratIsFinish = true;

 private:
  static const RegisterComponent<DialogueManager> s_Registration;
};

}  // namespace torvane
