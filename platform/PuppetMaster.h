#pragma once
// The ragdoll package as the game drives it: a puppet master over a ragdoll
// (mode, state, pin and muscle weights, solver iterations), its muscles with
// their hit receivers, and the puppet behaviour that loses and regains
// balance. Headless there is no simulated ragdoll; the state is kept, hits
// are recorded, and balance events are raised on demand (tests, scripted
// falls).
//
// Muscles are the objects below the puppet master that carry a
// MuscleCollisionBroadcaster, depth first (so the first is the root, the
// hips); each names the bone it drives as its "target".

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/EnumTable.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace torvane {

class PuppetMaster;
class Transform;

#define TORVANE_PUPPET_MODE_LIST(X) X(Active, 0) X(Kinematic, 1) X(Disabled, 2)
TORVANE_ENUM(PuppetMode, int32_t, TORVANE_PUPPET_MODE_LIST)

#define TORVANE_PUPPET_STATE_LIST(X) X(Alive, 0) X(Dead, 1) X(Frozen, 2)
TORVANE_ENUM(PuppetState, int32_t, TORVANE_PUPPET_STATE_LIST)

// One hit on a muscle: how much it unpins, the force and where it landed.
struct MuscleHit {
  int muscleIndex = -1;
  float unpin = 0.0f;
  Vector3 force;
  Vector3 position;
  float time = 0.0f;  // game time of the hit
};

// The hit receiver of one muscle.
class MuscleCollisionBroadcaster final : public Component {
  TORVANE_COMPONENT(MuscleCollisionBroadcaster)
  void Hit(float unpin, Vector3 force, Vector3 position);
  // The bone this muscle drives.
  Transform* target() const { return m_pTarget.Get(); }
  void SetTarget(Transform* bone) { m_pTarget = bone; }
  PuppetMaster* puppetMaster() const;
  const std::vector<MuscleHit>& hits() const { return m_pHits; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  Ref<Transform> m_pTarget;
  std::vector<MuscleHit> m_pHits;
  static const RegisterComponent<MuscleCollisionBroadcaster> s_Registration;
};

struct Muscle {
  Ref<Transform> target;  // the animated bone
  Ref<Transform> joint;   // the ragdoll part
  Ref<MuscleCollisionBroadcaster> broadcaster;
  float pinWeightMlp = 1.0f;
  float muscleWeightMlp = 1.0f;
};

class PuppetMaster final : public Component {
  TORVANE_COMPONENT(PuppetMaster)

  PuppetMode mode() const { return m_eMode; }
  // A change of mode blends over blendTime (isSwitchingMode meanwhile).
  void SetMode(PuppetMode mode);
  PuppetState state() const { return m_eState; }
  // Dying takes the kill duration (isSwitchingState meanwhile); coming back
  // to life or freezing is at once.
  void SetState(PuppetState state);
  bool isSwitchingMode() const;
  bool isSwitchingState() const;
  bool isAlive() const { return m_eState == PuppetState::Alive; }

  float pinWeight() const { return m_fPinWeight; }
  void SetPinWeight(float weight) { m_fPinWeight = Mathf::Clamp01(weight); }
  float muscleWeight() const { return m_fMuscleWeight; }
  void SetMuscleWeight(float weight) { m_fMuscleWeight = Mathf::Clamp01(weight); }
  int solverIterationCount() const { return m_iSolverIterations; }
  void SetSolverIterationCount(int count) { m_iSolverIterations = count < 1 ? 1 : count; }
  float blendTime() const { return m_fBlendTime; }
  float killDuration() const { return m_fKillDuration; }

  // Found below the puppet master on first use (inactive parts included).
  const std::vector<Muscle>& muscles() const;
  // Every muscle hit so far, in order.
  const std::vector<MuscleHit>& hits() const { return m_pHits; }

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  friend class MuscleCollisionBroadcaster;
  void RecordHit(const MuscleCollisionBroadcaster& receiver, const MuscleHit& hit);

  PuppetMode m_eMode = PuppetMode::Active;
  PuppetState m_eState = PuppetState::Alive;
  float m_fPinWeight = 1.0f;
  float m_fMuscleWeight = 1.0f;
  int m_iSolverIterations = 6;
  float m_fBlendTime = 0.1f;
  float m_fKillDuration = 1.0f;
  float m_fModeSwitchEnd = -Mathf::Infinity;
  float m_fStateSwitchEnd = -Mathf::Infinity;
  mutable std::vector<Muscle> m_pMuscles;
  mutable bool m_bMusclesFound = false;
  std::vector<MuscleHit> m_pHits;
  static const RegisterComponent<PuppetMaster> s_Registration;
};

// A list of listeners, each added under a key (its owner) so that adding
// again under the same key replaces rather than doubles.
class PuppetEvent {
 public:
  void AddListener(const void* key, std::function<void()> listener);
  void RemoveListener(const void* key);
  void RemoveAllListeners() { m_pListeners.clear(); }
  size_t listenerCount() const { return m_pListeners.size(); }
  // Listeners may add or remove listeners while it runs.
  void Invoke();

 private:
  std::vector<std::pair<const void*, std::function<void()>>> m_pListeners;
};

#define TORVANE_PUPPET_BEHAVIOUR_STATE_LIST(X) X(Puppet, 0) X(Unpinned, 1) X(GetUp, 2)
TORVANE_ENUM(BehaviourPuppetState, int32_t, TORVANE_PUPPET_BEHAVIOUR_STATE_LIST)

class BehaviourPuppet final : public Component {
  TORVANE_COMPONENT(BehaviourPuppet)

  PuppetEvent onLoseBalance;
  PuppetEvent onRegainBalance;

  // Animator state hashes of the get-up animations, face down and face up.
  int32_t getUpProne() const { return m_iGetUpProne; }
  int32_t getUpSupine() const { return m_iGetUpSupine; }
  void SetGetUpAnimations(int32_t prone, int32_t supine) {
    m_iGetUpProne = prone;
    m_iGetUpSupine = supine;
  }
  BehaviourPuppetState state() const { return m_eState; }
  // The puppet master on this object or above it.
  PuppetMaster* puppetMaster() const;

  // The puppet falls (unpinned) / is back on its feet; each raises its event.
  void RaiseLoseBalance();
  void RaiseRegainBalance();

 protected:
  bool WantsFrameCallbacks() const override { return false; }

 private:
  int32_t m_iGetUpProne = 0;
  int32_t m_iGetUpSupine = 0;
  BehaviourPuppetState m_eState = BehaviourPuppetState::Puppet;
  static const RegisterComponent<BehaviourPuppet> s_Registration;
};

}  // namespace torvane
