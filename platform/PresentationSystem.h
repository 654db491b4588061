#pragma once
// The per-engine service that steps what the game shows: animators after
// Update and the routines (frame step), and camera brains after LateUpdate
// (late step), so that the rig's late moves are seen the same frame. Made by
// the first animator or brain of an engine and owned by the engine.
// Engine-layer internal.

#include <vector>

#include "platform/Engine.h"

namespace torvane {

class Animator;
class CameraBrain;

class PresentationSystem final : public EngineSystem {
 public:
  // The running engine's system, made and handed to the engine on first use;
  // null without an engine.
  static PresentationSystem* Get();
  // The running engine's system when it has one (never makes one).
  static PresentationSystem* Find();

  ~PresentationSystem() override;
  void FrameStep(float dt) override;
  void LateStep(float dt) override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

 private:
  PresentationSystem() = default;
  template <class T>
  static void Compact(std::vector<T*>& list, bool& dirty);

  Engine* m_pEngine = nullptr;
  // Null entries are removals made during a step; compacted afterwards.
  std::vector<Animator*> m_pAnimators;
  std::vector<CameraBrain*> m_pBrains;
  bool m_bAnimatorsDirty = false;
  bool m_bBrainsDirty = false;
};

}  // namespace torvane
