#pragma once
// Engine-internal: the registry of live game objects, the lifecycle rules,
// the update lists and the deferred-destruction queue. Game code uses the
// public calls on GameObject, Behaviour, Object and SceneManager instead.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace engine {

class World {
 public:
  static World& Get();

  GameObject* CreateGameObject(std::string name, Transform* parent);
  void Attach(GameObject* go, std::unique_ptr<Component> component);
  void SetActive(GameObject* go, bool value);
  void SetEnabled(Behaviour* b, bool value);
  void SetParent(Transform* t, Transform* parent, bool worldPositionStays);
  void Destroy(Object* object, float delaySeconds);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(Object* object);

  // Frame steps, called by the player loop.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroyQueue();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  // Scenes.
  int activeSceneHandle() const { return activeScene_; }
  const std::string& SceneName(int handle) const;
  /// Destroys every object of the active scene and starts a new, empty one.
  void ReplaceActiveScene(const std::string& name);
  static constexpr int kDontDestroyOnLoadHandle = 1;

  /// A hidden, inactive holder under which templates are built, so that their
  /// components wake only once the whole template is in place.
  Transform* TemplateStage();
  void SetTemplatePath(GameObject* go, std::string path) { go->templatePath_ = std::move(path); }
  void MoveToActiveScene(GameObject* root) { root->sceneHandle_ = activeScene_; }

  /// Visits live, findable objects in creation order.
  void ForEach(const std::function<bool(GameObject*)>& visit);
  size_t liveObjectCount() const { return liveObjects_; }

  /// Destroys everything (OnDisable and OnDestroy run) and forgets the scenes.
  void Reset();

 private:
  void UpdateHierarchy(GameObject* go, bool parentActive);
  void Sync(Behaviour* b);
  void Register(Behaviour* b);
  void Unregister(Behaviour* b);
  void DestroyGameObject(GameObject* go);
  void DestroyComponent(Component* c);
  void MarkDestroying(Object* object);
  void Invoke(Behaviour* b, void (Behaviour::*callback)(), const char* what);
  /// Calls `callback` on every registered updater; ones added meanwhile wait for the next pass.
  void RunUpdaters(void (Behaviour::*callback)(), const char* what);
  void CompactUpdaters();
  void CompactObjects();
  static void StopRoutines(GameObject* go);

  std::vector<GameObject*> objects_;  // owning; null slots until compaction
  size_t liveObjects_ = 0;
  size_t deadSlots_ = 0;
  std::vector<Behaviour*> updaters_;  // null slots until compaction
  bool updatersDirty_ = false;
  int iterating_ = 0;  // > 0 while a loop walks updaters_ or objects_
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> starting_;
  std::vector<Ref<Object>> destroyQueue_;
  struct Delayed {
    double due;
    Ref<Object> object;
  };
  std::vector<Delayed> delayed_;
  Behaviour* current_ = nullptr;  // the behaviour whose callback runs now; null once destroyed
  int activeScene_ = 2;
  int nextScene_ = 3;
  std::vector<std::pair<int, std::string>> sceneNames_{{1, "DontDestroyOnLoad"}, {2, "Main"}};
  Ref<GameObject> templateStage_;
};

}  // namespace engine
