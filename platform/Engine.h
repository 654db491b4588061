#pragma once
// The headless engine: owns the scenes and runs the frame loop. One Engine is
// current at a time; engine-wide calls (GameObject::Create, Destroy, Time,
// the scene manager) go to it.
//
// One Step is one frame:
//   pending Starts -> fixed steps (FixedUpdate, then the systems' fixed step)
//   -> pending Starts -> Update -> routines -> LateUpdate -> systems' late step
//   -> deferred destroys -> scene switches.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"

namespace torvane {

class Object;
class RoutineScheduler;

// A world service that steps with the loop (physics, navigation, animation).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FixedStep(float /*dt*/) {}
  virtual void FrameStep(float /*dt*/) {}
  virtual void LateStep(float /*dt*/) {}
};

struct EngineSettings {
  float frameDelta = 1.0f / 30.0f;  // simulated seconds per frame
  float fixedDelta = 0.02f;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or null.
  static Engine* Current() { return s_pCurrent; }

  void Step();
  void Run(int64_t frames);

  SceneManager& sceneManager() { return *m_pSceneManager; }
  // Null while the engine tears its scenes down: what their last callbacks
  // make then has no scene to go to.
  Scene* activeScene() const { return m_pSceneManager ? m_pSceneManager->GetActiveScene() : nullptr; }
  RoutineScheduler& routines() { return *m_pRoutines; }

  float frameDelta() const { return m_Settings.frameDelta; }
  void SetFrameDelta(float seconds) { m_Settings.frameDelta = seconds; }

  // Systems are stepped in the order added; the engine does not own them.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // A system the engine layer makes for itself (the physics world): stepped
  // like the others, and destroyed with the engine after its scenes.
  void AdoptSystem(std::unique_ptr<EngineSystem> system);

  void QueueDestroy(Object* object, float delaySeconds);
  // Runs the destroy callbacks and nulls every handle at once; the memory
  // itself is released at the end of the frame.
  void DestroyNow(Object* object);

 private:
  void RunFixedSteps();
  void ProcessDestroys();
  template <class F>
  void ForEachBehaviour(uint8_t call, F&& f);

  static inline Engine* s_pCurrent = nullptr;
  EngineSettings m_Settings;
  std::unique_ptr<SceneManager> m_pSceneManager;
  std::unique_ptr<RoutineScheduler> m_pRoutines;
  std::vector<EngineSystem*> m_pSystems;
  std::vector<std::unique_ptr<EngineSystem>> m_pOwnedSystems;
  struct DelayedDestroy {
    std::shared_ptr<detail::LifeBlock> life;
    float time;
  };
  std::vector<DelayedDestroy> m_pDelayed;
  std::vector<std::shared_ptr<detail::LifeBlock>> m_pDestroyQueue;
  // Destroyed objects whose memory goes at the end of the frame, so code that
  // destroyed something at once (even itself) can still return safely.
  std::vector<std::unique_ptr<Object>> m_pGraveyard;
  bool m_bFirstFrame = true;
};

}  // namespace torvane
