#pragma once
// Virtual input tasks: an AI role fights with the player's controls. Each
// task calls the role's own button handlers (the ones the HUD calls for the
// player), so a press by the tree takes the same road through the role, its
// items and its skills. Every task acts at its start and reports its result
// with the base tick, except PressedA and PressedB, which hold a button.
//
// m_bPressA and m_bPressB are the role's: the press tasks set them after a
// press, the role's held handlers set them too and its release handlers
// clear them; so a second TouchDownA while A is held presses nothing, and
// TouchUpA releases only a held button.

#include <cstdint>
#include <string>

#include "ai/TaskBase.h"
#include "content/ItemEnums.h"
#include "core/Clock.h"
#include "platform/Template.h"

namespace torvane {

// The start's work and the result of the button tasks.
#define TORVANE_AI_INPUT_TASK(Class)               \
  class Class : public BaseAction {                \
    TORVANE_TASK(Class)                            \
   protected:                                      \
    void OnRoleStart() override;                   \
                                                   \
   private:                                        \
    static const RegisterTask<Class> s_Registration; \
  };

TORVANE_AI_INPUT_TASK(TouchDownA)
TORVANE_AI_INPUT_TASK(TouchDownB)
TORVANE_AI_INPUT_TASK(TouchDownC)
TORVANE_AI_INPUT_TASK(TouchDownD)
TORVANE_AI_INPUT_TASK(TouchDownE)
TORVANE_AI_INPUT_TASK(TouchDownJ)
TORVANE_AI_INPUT_TASK(TouchDownK)
TORVANE_AI_INPUT_TASK(TouchDownN)
TORVANE_AI_INPUT_TASK(TouchUpA)
TORVANE_AI_INPUT_TASK(TouchUpB)
TORVANE_AI_INPUT_TASK(TouchDownUpA)
TORVANE_AI_INPUT_TASK(TouchDownPickAll)
TORVANE_AI_INPUT_TASK(Collect)

// Holds A for a drawn time: pressed at the start, held on every tick (the
// tree then ticks every frame), released at the end, also when aborted.
class PressedA : public BaseAction {
  TORVANE_TASK(PressedA)
  void OnAwake() override;

  SharedFloat MinRandomDurationTime{0.1f};  ///< Seconds of game time.
  SharedFloat MaxRandomDurationTime{0.5f};
  float m_fMinRandomDurationTime = 0.0f;
  float m_fMaxRandomDurationTime = 0.0f;
  float m_fRandomDurationTime = 0.0f;
  float m_fDurationTime = 0.0f;  // game time at which the press ends

 protected:
  void OnRoleStart() override;
  TaskStatus OnRoleTick() override;
  void OnRoleEnd() override;
  // The button's handlers, and whether the hold keeps the tree at frame rate.
  virtual void Down();
  virtual void Held();
  virtual void Up();
  virtual bool RaisesTickRate() const { return true; }

 private:
  static const RegisterTask<PressedA> s_Registration;
};

// Holds B the same way at the tree's own tick rate.
class PressedB : public PressedA {
  TORVANE_TASK(PressedB)

 protected:
  void Down() override;
  void Held() override;
  void Up() override;
  bool RaisesTickRate() const override { return false; }

 private:
  static const RegisterTask<PressedB, PressedA> s_Registration;
};

// An emotion in [m_iMinIndex, m_iMaxIndex) (m_iMinIndex when equal), played through M.
class TouchDownM : public BaseAction {
  TORVANE_TASK(TouchDownM)

  int32_t m_iMinIndex = 0;
  int32_t m_iMaxIndex = 0;

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<TouchDownM> s_Registration;
};

// The emotion of the shared Index, read at the first start only.
class TouchDownMShareValue : public BaseAction {
  TORVANE_TASK(TouchDownMShareValue)

  SharedInt Index;
  int32_t m_iIndex = -1;  // -1: not read yet

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<TouchDownMShareValue> s_Registration;
};

// Casts the skill while the press-A animation value is not 0.
class TouchDownMagic : public BaseAction {
  TORVANE_TASK(TouchDownMagic)
  void OnAwake() override;

  std::string m_sSkillGroup;  // an EMagic name
  EMagic m_eSkillGroup = EMagic::None;

 protected:
  void OnRoleStart() override;
  // Whether the cast may go ahead now.
  virtual bool MayCast() const;

 private:
  static const RegisterTask<TouchDownMagic> s_Registration;
};

// Casts the skill when the role's own check allows it (silently).
class TouchDownWithCheckMagic : public TouchDownMagic {
  TORVANE_TASK(TouchDownWithCheckMagic)

 protected:
  bool MayCast() const override;

 private:
  static const RegisterTask<TouchDownWithCheckMagic, TouchDownMagic> s_Registration;
};

// Runs a dialogue end action, at most once a second of game time.
class Dialogue : public BaseAction {
  TORVANE_TASK(Dialogue)

  std::string m_sDialogue;  // the end action
  Clock m_pTimeClock{1.0f};

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<Dialogue> s_Registration;
};

// Opens a dialogue graph at its entry when no talk or narration shows.
class Answer : public BaseAction {
  TORVANE_TASK(Answer)

  AssetPath m_pDialogueContainer;

 protected:
  void OnRoleStart() override;

 private:
  static const RegisterTask<Answer> s_Registration;
};

}  // namespace torvane
