#include "story/DialogueManager.h"

namespace torvane {

const RegisterComponent<DialogueManager> DialogueManager::s_Registration{"DialogueManager", {}};

void DialogueManager::NarratFinish() {
  m_bNarratIsFinish = true;
  if (m_pDialogueFinishAction.HasAction()) {
    m_pDialogueFinishAction.Invoke();
    m_pDialogueFinishAction.Clear();
  }
}

}  // namespace torvane
