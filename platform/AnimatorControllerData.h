#pragma once
// Inside of a loaded animator controller, shared by the loader and the
// animator. Not for game code: use Animator and RuntimeAnimatorController.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Animator.h"

namespace torvane::detail {

enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct ControllerCondition {
  int32_t iParameter = 0;  // index into the parameters
  ConditionMode eMode = ConditionMode::If;
  float fThreshold = 0.0f;
};

struct ControllerTransition {
  int32_t iDestination = 0;  // state index in the layer
  std::vector<ControllerCondition> pConditions;
  bool bHasExitTime = false;
  float fExitTime = 0.75f;
  float fDuration = 0.25f;
  bool bFixedDuration = true;
  float fOffset = 0.0f;
  bool bCanTransitionToSelf = true;  // any-state transitions only
};

struct ControllerState {
  std::string sName;
  int32_t iShortHash = 0;
  int32_t iFullHash = 0;
  int32_t iTagHash = 0;
  int32_t iClip = -1;  // index into the controller's clips, -1 for an empty state
  float fSpeed = 1.0f;
  int32_t iSpeedParameter = -1;  // float parameter multiplying the speed, -1 for none
  std::vector<StateMachineBehaviourFactory> pBehaviours;
  bool bUpdates = false;  // some behaviour here has an OnStateUpdate of its own
  std::vector<ControllerTransition> pTransitions;
};

struct ControllerLayer {
  std::string sName;
  float fWeight = 1.0f;
  bool bIKPass = false;
  int32_t iDefaultState = 0;
  std::vector<ControllerState> pStates;
  std::vector<ControllerTransition> pAnyState;
};

struct ControllerGraph {
  std::vector<AnimatorControllerParameter> pParameters;
  // (hash, index) sorted by hash, for look-ups by hash.
  std::vector<std::pair<int32_t, int32_t>> pParameterByHash;
  std::vector<ControllerLayer> pLayers;
  std::vector<std::string> pClipNames;  // the original clip of each clip slot
  bool bAnyIKPass = false;
};

}  // namespace torvane::detail
