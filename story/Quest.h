#pragma once
// A quest: built once in code by the quest scripts (one per EQuestType the
// game uses) and kept by the quest manager for the whole run. It is a bundle
// of bound calls (start conditions, timed actions, objective checks,
// completion and failure actions) with its texts and state. The quest
// manager runs each list from the first element to the last.
//
// Every list is made by its first registration, so a quest that registered
// nothing of a kind has none; readers take a missing list as empty. A
// registration given arguments captures them: value types are copied, and
// each run passes the same values.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ActionCall.h"
#include "core/Clock.h"
#include "core/FuncCall.h"
#include "core/SceneEnums.h"
#include "platform/Object.h"
#include "story/StoryEnums.h"

namespace torvane {

class Unit;

class Quest {
 public:
  using ConditionList = std::vector<std::unique_ptr<FuncCall<bool>>>;
  using ObjectiveList = std::vector<std::unique_ptr<FuncCall<EQuestState>>>;
  using ActionList = std::vector<std::unique_ptr<ActionCall>>;
  // One entry per timed action: none for an action without delay.
  using ClockList = std::vector<std::unique_ptr<Clock>>;

  // Makes the quest of that type and gives it to the quest manager, which
  // owns it from then on. Null (and reported) without a quest manager or when
  // the type has a quest already.
  static Quest* Create(EQuestType eQuestType);

  Quest(const Quest&) = delete;
  Quest& operator=(const Quest&) = delete;

  // Start conditions, with 0 to 2 bound arguments.
  template <class... P>
  void AddCondition(std::type_identity_t<CallTarget<bool(P...)>> pFunc, const P&... args) {
    static_assert(sizeof...(P) <= 2, "a start condition takes at most 2 bound arguments");
    Append(m_pConditionList, MakeFunc<bool, P...>(std::move(pFunc), args...));
  }
  // Objective checks, with 0 to 7 bound arguments.
  template <class... P>
  void AddObjective(std::type_identity_t<CallTarget<EQuestState(P...)>> pFunc, const P&... args) {
    static_assert(sizeof...(P) <= 7, "an objective check takes at most 7 bound arguments");
    Append(m_pObjectiveList, MakeFunc<EQuestState, P...>(std::move(pFunc), args...));
  }
  // Completion and failure actions, with 0 to 4 bound arguments.
  template <class... P>
  void AddCompleteAction(std::type_identity_t<CallTarget<void(P...)>> pAction, const P&... args) {
    static_assert(sizeof...(P) <= 4, "a completion action takes at most 4 bound arguments");
    Append(m_pCompleteActionList, MakeAction<P...>(std::move(pAction), args...));
  }
  template <class... P>
  void AddFailureAction(std::type_identity_t<CallTarget<void(P...)>> pAction, const P&... args) {
    static_assert(sizeof...(P) <= 4, "a failure action takes at most 4 bound arguments");
    Append(m_pFailureActionList, MakeAction<P...>(std::move(pAction), args...));
  }
  // Actions run once per start: at the start when fDelay is 0, else on the
  // first quest tick fDelay seconds after it. 0 to 4 bound arguments, the
  // delay last.
  void AddTimedAction(CallTarget<void()> pAction, float fDelay) {
    AppendTimed(MakeAction<>(std::move(pAction)), fDelay);
  }
  template <class T>
  void AddTimedAction(std::type_identity_t<CallTarget<void(T)>> pAction, const T& t, float fDelay) {
    AppendTimed(MakeAction<T>(std::move(pAction), t), fDelay);
  }
  template <class T, class K>
  void AddTimedAction(std::type_identity_t<CallTarget<void(T, K)>> pAction, const T& t, const K& k, float fDelay) {
    AppendTimed(MakeAction<T, K>(std::move(pAction), t, k), fDelay);
  }
  template <class T, class K, class U>
  void AddTimedAction(std::type_identity_t<CallTarget<void(T, K, U)>> pAction, const T& t, const K& k, const U& u,
                      float fDelay) {
    AppendTimed(MakeAction<T, K, U>(std::move(pAction), t, k, u), fDelay);
  }
  template <class T, class K, class U, class W>
  void AddTimedAction(std::type_identity_t<CallTarget<void(T, K, U, W)>> pAction, const T& t, const K& k, const U& u,
                      const W& w, float fDelay) {
    AppendTimed(MakeAction<T, K, U, W>(std::move(pAction), t, k, u, w), fDelay);
  }

  // Sets the shown text. While the quest waits to be handed in, the text is
  // wrapped in the waiting format unless m_bHideWaitingReport.
  void SetQuestText(const std::string& sText);

  EQuestType m_eQuestType = EQuestType::None;
  ESceneName m_eSceneName = ESceneName::None;
  std::string m_sName;
  std::string m_sShowText;
  std::string m_sDescription;
  EQuestState m_eQuestState = EQuestState::None;
  std::unique_ptr<ConditionList> m_pConditionList;
  std::unique_ptr<ActionList> m_pTimedActionList;
  // Same length as m_pTimedActionList, entry for entry.
  std::unique_ptr<ClockList> m_pTimedActionClockList;
  std::unique_ptr<ObjectiveList> m_pObjectiveList;
  std::unique_ptr<ActionList> m_pCompleteActionList;
  std::unique_ptr<ActionList> m_pFailureActionList;
  // The unit the HUD marker points at while the quest is the current one.
  Ref<Unit> m_pMarkUnit;
  bool m_bHiddenPopMessage = false;
  bool m_bHideWaitingReport = false;
  bool m_bMain = false;
  float m_fCountdown = 0.0f;
  bool m_bCountdownStarted = false;

 private:
  explicit Quest(EQuestType eQuestType) : m_eQuestType(eQuestType) {}

  template <class R, class... P>
  static std::unique_ptr<FuncCall<R>> MakeFunc(CallTarget<R(P...)> pFunc, const P&... args) {
    auto pCall = std::make_unique<FuncCallOf<R, P...>>();
    if constexpr (sizeof...(P) == 0)
      pCall->Bind(std::move(pFunc));
    else
      pCall->Bind(std::move(pFunc), args...);
    return pCall;
  }
  template <class... P>
  static std::unique_ptr<ActionCall> MakeAction(CallTarget<void(P...)> pAction, const P&... args) {
    auto pCall = std::make_unique<ActionCallOf<P...>>();
    if constexpr (sizeof...(P) == 0)
      pCall->Bind(std::move(pAction));
    else
      pCall->Bind(std::move(pAction), args...);
    return pCall;
  }
  template <class List, class Element>
  static void Append(std::unique_ptr<List>& pList, Element pElement) {
    if (!pList) pList = std::make_unique<List>();
    pList->push_back(std::move(pElement));
  }
  void AppendTimed(std::unique_ptr<ActionCall> pAction, float fDelay);
};

}  // namespace torvane
