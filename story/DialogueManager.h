#pragma once
// Runs conversations and narrations. Beside them it keeps one callback that
// runs once when the current narration or talk finishes: starting a quest
// binds its pop message there, so it shows after the conversation.

#include <cstdint>
#include <memory>
#include <string>

#include "core/ActionCall.h"
#include "core/FuncCall.h"
#include "core/Singleton.h"
#include "platform/ComponentRegistry.h"
#include "platform/Object.h"
#include "platform/Template.h"

namespace torvane {

class Character;
class Quest;
class Role;

// One entry of a character definition's talk list: a quest type name (the
// talk starts that quest) or a dialogue graph name, with an optional
// condition and an optional action.
class ChoiceEntry {
 public:
  std::string m_sName;
  std::unique_ptr<FuncCall<bool>> m_pCondition;
  std::unique_ptr<ActionCall> m_pAction;
};

class DialogueManager : public SingletonComponent<DialogueManager> {
  TORVANE_COMPONENT(DialogueManager)

  // Part of the start-up sequence; nothing to prepare.
  void Init() {}

  // Talk with a character by its definition's talk list: the first entry
  // whose quest is neither running nor completed (the quest starts and the
  // game is saved), or the first other entry whose condition holds.
  void ShowTalk(Character* pCharacter);

  // Runs a node's end action when it has one.
  void CallBackAction(const std::string& sEndAction);
  // Runs one end action: its parts are separated by '_', the first is the
  // keyword (case matters). "SaveGame" saves; "Q_<quest type>" starts that
  // quest (the name in any case) and saves. Other keywords, and actions
  // whose parts do not parse, do nothing.
  void EndMethod(const std::string& sEndAction);

  // ---- Talks of a dialogue graph
  // The node id of a graph's entry.
  static constexpr int32_t kEntryNode = -1;
  // Opens the talk of a dialogue graph at a node. Until the talk panel comes
  // the talk only counts as showing (m_bNarratIsFinish clear) until
  // NarratFinish; m_pTalkDialogue and m_iTalkNodeId say what is open.
  void ShowTalkCore(const AssetPath& pDialogueContainer, int32_t iNodeId);
  AssetPath m_pTalkDialogue;
  int32_t m_iTalkNodeId = kEntryNode;

  // The narration is over: runs the finish callback once, if one is bound.
  void NarratFinish();

  // A conversation is over: the result records of its two speakers leave
  // the match results, and a conversation that ends in a scene switch
  // reloads the intermission scene after 1 second.
  void EndConversation(int32_t iSpeakerId, int32_t iOtherSpeakerId, bool bSceneSwitch);
  // A recruited role's result record goes with its old id and it takes a
  // new mate id from the save; returns that id (the old one without a save,
  // 0 without a role).
  int32_t RenewMateId(Role* pRole);

  // The character being talked to, when it is a role.
  Ref<Role> m_pTalkRole;
  // Run once when a narration or talk finishes; kept for the manager's life.
  ActionCall1<Quest*> m_pDialogueFinishAction;
  // No narration or talk is showing.
  bool m_bNarratIsFinish = true;

 private:
  static const RegisterComponent<DialogueManager> s_Registration;
};

}  // namespace torvane
