#pragma once
// Scenes own their objects; the scene manager keeps the table of scenes by
// build index and name and loads them, at once or asynchronously.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class GameObject;
class Component;

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_sName; }
  int buildIndex() const { return m_iBuildIndex; }
  bool isLoaded() const { return m_bLoaded; }
  // In the order they became roots.
  const std::vector<GameObject*>& rootGameObjects() const;
  size_t objectCount() const { return m_pObjects.size(); }

  // Every object at once, children first, with their destroy callbacks.
  void Clear();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class Engine;
  friend class SceneManager;

  GameObject* Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  void RegisterBehaviour(Component* component);
  void UnregisterBehaviour(Component* component);
  void QueueStart(Component* component);
  void RunStarts();
  template <class F>
  void ForEachBehaviour(F&& f);
  void Compact();

  // Every object and component knows its place in these lists, so making
  // and releasing one costs the same in a scene of any size: objects swap
  // with the last one, the ordered lists leave a null that is swept later.
  std::string m_sName;
  int m_iBuildIndex;
  bool m_bLoaded = true;
  std::vector<std::unique_ptr<GameObject>> m_pObjects;
  mutable std::vector<GameObject*> m_pRoots;  // null = removed, swept when read
  mutable size_t m_uRemovedRoots = 0;
  std::vector<Component*> m_pBehaviours;  // frame-callback components in creation order; null = removed
  // FrameCallbacks() of each entry, side by side: a pass skips the
  // components without its callback before touching them.
  std::vector<uint8_t> m_pBehaviourCalls;
  std::vector<Component*> m_pStartQueue;
  size_t m_uRemovedBehaviours = 0;
};

// Progress of an asynchronous scene load. Loading stops at 0.9 until
// activation is allowed; then the scene switches and the operation is done.
class AsyncOperation {
 public:
  float progress() const { return m_fProgress; }
  bool isDone() const { return m_bDone; }
  bool allowSceneActivation() const { return m_bAllowActivation; }
  void SetAllowSceneActivation(bool allow) { m_bAllowActivation = allow; }

 private:
  friend class SceneManager;
  float m_fProgress = 0.0f;
  bool m_bDone = false;
  bool m_bAllowActivation = true;
  int m_iFramesLoaded = 0;
};

class SceneManager {
 public:
  // Fills a freshly made scene with its objects (from a template, or by code).
  using Builder = std::function<void(Scene&)>;

  // The build table: index order is registration order.
  int AddScene(std::string name, Builder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(m_pTable.size()); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the table
  const std::string& NameOf(int buildIndex) const;

  Scene* GetActiveScene() const { return m_pActive.get(); }
  // The scene that holds objects kept across loads.
  Scene* GetPersistentScene() const { return m_pPersistent.get(); }

  // Switches scenes at the end of the current frame. Returns false (and
  // changes nothing) for a name or index that is not in the table.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Starts a background load; null for an unknown scene.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // Frames an asynchronous load takes to reach 0.9.
  void SetAsyncLoadFrames(int frames) { m_iAsyncLoadFrames = frames < 1 ? 1 : frames; }

  // Called after a scene has been built and made active.
  std::vector<std::function<void(Scene&)>> sceneLoaded;

  // Moves an object's root (and its subtree) to the persistent scene.
  void MoveToPersistent(GameObject* object);

  ~SceneManager();

 private:
  friend class Engine;
  SceneManager();
  void ProcessEndOfFrame();
  void Activate(int buildIndex);

  struct Entry {
    std::string name;
    Builder builder;
  };
  std::vector<Entry> m_pTable;
  std::unique_ptr<Scene> m_pActive;
  std::unique_ptr<Scene> m_pPersistent;
  int m_iPendingLoad = -1;
  struct Pending {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
  };
  std::vector<Pending> m_pAsync;
  int m_iAsyncLoadFrames = 3;
};

}  // namespace torvane
