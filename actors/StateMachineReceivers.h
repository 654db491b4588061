#pragma once
// Behaviours placed on states of the characters' animator controller. Each
// acts on the role whose model carries the animator when the animator enters
// or leaves its state; it finds that role (the Role on the parent of the
// animator's object) on its first callback and keeps it. The animator makes
// one of each per state per animator, so a behaviour serves one role.

#include "content/ItemEnums.h"
#include "platform/Animator.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class Role;

class RoleStateBehaviour : public StateMachineBehaviour {
 protected:
  // The role of the animator; null when the model hangs under no role.
  Role* FindRole(Animator& animator);

  Ref<Role> m_pRole;
  bool m_bSearched = false;
};

// On the switch state: leaving it draws the slot the role wants, when it
// wants one.
class SwitchSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// On the idle state of the arms: any charge in progress is over.
class IdleSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// On the emotion state: no control while it plays; leaving it early gives
// control back at once.
class EmotionSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// On the roll state: a physical push along the way the role moves, a moment
// of invincibility, and its stamina and control costs.
class RollSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

  Vector3 m_vTempVector3;
};

// ---- Attack states: leaving the attack ends it; entering a skill group starts the charge
// On the attack state: leaving it ends the charge (and a medicine's hold).
class SkillASMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

// On the attack states of the skill groups: entering one sets the role's
// group (its blows' complex parameters) and starts the item's charge.
template <EMagic eGroup>
class SkillGroupSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};
using SkillDSMReceiver = SkillGroupSMReceiver<EMagic::SkillD0>;
using SkillESMReceiver = SkillGroupSMReceiver<EMagic::SkillE0>;
using SkillFSMReceiver = SkillGroupSMReceiver<EMagic::SkillF0>;
using SkillGSMReceiver = SkillGroupSMReceiver<EMagic::SkillG0>;

// ---- Skill casts
// On the skill state: entering marks the cast, selects its animation and
// readies the item in hand (charge, hit set, motion, cast points, the
// full-body layer); leaving gives the arms back and lets attacks play.
class SkillVSMReceiver final : public RoleStateBehaviour {
 public:
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace torvane
