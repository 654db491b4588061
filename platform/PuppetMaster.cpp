/*
 * Keeps puppet mode, state and balance as plain data and logs hits on muscles. A hit is stored by
 * its receiver first, then passed to the puppet master above it, which looks up the muscle index
 * and stores its own copy. Mode and state changes take effect at once; what lasts is an end time,
 * compared with game time when a caller asks whether a switch is running.
 */
#include "platform/PuppetMaster.h"

#include <algorithm>

#include "platform/EnumField.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace torvane {

// ---- muscles ----

PuppetMaster* MuscleCollisionBroadcaster::puppetMaster() const { return GetComponentInParent<PuppetMaster>(); }

void MuscleCollisionBroadcaster::Hit(float unpin, Vector3 force, Vector3 position) {
  // The receiver does not know its place in the muscle list, so the copy in its own log keeps
  // index -1.
  MuscleHit hit{-1, unpin, force, position, Time::time()};
  m_pHits.push_back(hit);
  if (PuppetMaster* pm = puppetMaster()) pm->RecordHit(*this, hit);
}

// ---- puppet master ----

void PuppetMaster::SetMode(PuppetMode mode) {
  // Setting the current mode again must not restart the blend.
  if (mode == m_eMode) return;
  m_eMode = mode;
  m_fModeSwitchEnd = Time::time() + m_fBlendTime;
}

void PuppetMaster::SetState(PuppetState state) {
  if (state == m_eState) return;
  m_eState = state;
  // Minus infinity makes isSwitchingState false at once, which also cuts short a running kill:
  // dead at 10 with a duration of 1, revived at 10.4, the switch ends at 10.4 and not 11.
  m_fStateSwitchEnd = state == PuppetState::Dead ? Time::time() + m_fKillDuration : -Mathf::Infinity;
}

bool PuppetMaster::isSwitchingMode() const { return Time::time() < m_fModeSwitchEnd; }
bool PuppetMaster::isSwitchingState() const { return Time::time() < m_fStateSwitchEnd; }

const std::vector<Muscle>& PuppetMaster::muscles() const {
  if (!m_bMusclesFound) {
    // Set before the search, so even an empty result is kept. Indexes in recorded hits stay valid
    // because the list is not rebuilt.
    m_bMusclesFound = true;
    std::vector<MuscleCollisionBroadcaster*> found;
    GetComponentsInChildren<MuscleCollisionBroadcaster>(found, true);
    for (MuscleCollisionBroadcaster* b : found) {
      Muscle m;
      m.target = b->target();
      m.joint = b->transform();
      m.broadcaster = b;
      m_pMuscles.push_back(m);
    }
  }
  return m_pMuscles;
}

void PuppetMaster::RecordHit(const MuscleCollisionBroadcaster& receiver, const MuscleHit& hit) {
  MuscleHit h = hit;
  const auto& list = muscles();
  // A receiver that is not in the list leaves the index at -1, and the hit is still recorded.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].broadcaster == &receiver) h.muscleIndex = static_cast<int>(i);
  m_pHits.push_back(h);
}

// ---- events and behaviour ----

void PuppetEvent::AddListener(const void* key, std::function<void()> listener) {
  // Removing first keeps keys unique, but moves a re-added listener to the end: A, B becomes B, A.
  RemoveListener(key);
  m_pListeners.emplace_back(key, std::move(listener));
}

void PuppetEvent::RemoveListener(const void* key) {
  std::erase_if(m_pListeners, [key](const auto& l) { return l.first == key; });
}

void PuppetEvent::Invoke() {
  // Iterating a copy keeps the loop valid when listeners change the list. One removed during the
  // round still runs in it; one added waits for the next Invoke.
  const auto copy = m_pListeners;
  for (const auto& l : copy)
    if (l.second) l.second();
}

PuppetMaster* BehaviourPuppet::puppetMaster() const { return GetComponentInParent<PuppetMaster>(); }

void BehaviourPuppet::RaiseLoseBalance() {
  // Set before the event, so listeners that read state() see the new value.
  m_eState = BehaviourPuppetState::Unpinned;
  onLoseBalance.Invoke();
}

void BehaviourPuppet::RaiseRegainBalance() {
  m_eState = BehaviourPuppetState::Puppet;
  onRegainBalance.Invoke();
}

const RegisterComponent<MuscleCollisionBroadcaster> MuscleCollisionBroadcaster::s_Registration{
    {{"target", &MuscleCollisionBroadcaster::m_pTarget}}};
const RegisterComponent<PuppetMaster> PuppetMaster::s_Registration{{
    {"mode", &PuppetMaster::m_eMode, ParseEnumName<PuppetMode>},
    {"state", &PuppetMaster::m_eState, ParseEnumName<PuppetState>},
    {"pinWeight", &PuppetMaster::m_fPinWeight},
    {"muscleWeight", &PuppetMaster::m_fMuscleWeight},
    {"solverIterationCount", &PuppetMaster::m_iSolverIterations},
    {"blendTime", &PuppetMaster::m_fBlendTime},
    {"killDuration", &PuppetMaster::m_fKillDuration},
}};
const RegisterComponent<BehaviourPuppet> BehaviourPuppet::s_Registration{{}};

}  // namespace torvane
