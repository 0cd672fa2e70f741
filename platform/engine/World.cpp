/*
 * Owns the game objects and drives the life cycle of their behaviours. Attach, SetEnabled,
 * SetActive and SetParent lead to Sync, which compares the flags with what a behaviour has already
 * been told and makes the calls that are due through Invoke. Register queues a behaviour for
 * Start, and RunStarts passes it on to the list behind Update and LateUpdate. Destroy marks and
 * queues, and ProcessDestroyQueue later frees through DestroyImmediate. Callbacks can re-enter
 * these methods, so lists get nulled slots that are compacted later, and work that spans callbacks
 * holds Ref handles.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"

namespace engine {
namespace {

// Depth first, parents first, every descendant (inactive included).
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  // The object's slot in objects_, which destruction sets to null without a search; CompactObjects
  // must keep it current.
  go->worldIndex_ = objects_.size();
  objects_.push_back(go);
  ++liveObjects_;
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = go;
  go->transform_ = transform.get();
  go->components_.push_back(std::move(transform));
  go->sceneHandle_ = activeScene_;
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->transform_->MarkSubtreeDirty();
    // Activity is inherited at birth, so an object created under the inactive template stage
    // starts inactive and Sync holds back Awake for its behaviours.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  } else {
    go->activeInHierarchy_ = true;
  }
  return go;
}

void World::Attach(GameObject* go, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = go;
  go->components_.push_back(std::move(component));
  if (go->destroying_) c->destroying_ = true;
  // On an active object Awake and OnEnable run here, before Attach returns, so the component may
  // already be gone by then.
  if (auto* b = dynamic_cast<Behaviour*>(c)) Sync(b);
}

void World::Invoke(Behaviour* b, void (Behaviour::*callback)(), const char* what) {
  Behaviour* outer = current_;
  current_ = b;
  try {
    (b->*callback)();
  } catch (const std::exception& e) {
    // DestroyComponent clears current_ when it frees the running behaviour, so a mismatch means b
    // can no longer be asked for its type or name.
    std::string who = current_ == b ? TypeName(typeid(*b)) + "." + what + " on '" + b->gameObject()->name() + "'"
                                    : std::string(what) + " of a behaviour destroyed meanwhile";
    Log::Exception("Exception in " + who + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string("Unknown exception in ") + what);
  }
  current_ = outer;
}

// A behaviour waits in pendingStart_ until its Start has run and joins updaters_ after that. The
// flag and the index keep it from being listed twice.
void World::Register(Behaviour* b) {
  if (!b->started_) {
    if (!b->pendingStart_) {
      b->pendingStart_ = true;
      pendingStart_.push_back(b);
    }
  } else if (b->updateIndex_ < 0) {
    b->updateIndex_ = static_cast<int>(updaters_.size());
    updaters_.push_back(b);
  }
}

void World::Unregister(Behaviour* b) {
  if (b->updateIndex_ >= 0) {
    // The slot is nulled, not erased, because RunUpdaters may be walking the list by index;
    // CompactUpdaters closes the gap later.
    updaters_[b->updateIndex_] = nullptr;
    b->updateIndex_ = -1;
    updatersDirty_ = true;
  }
  if (b->pendingStart_) {
    b->pendingStart_ = false;
    for (auto& p : pendingStart_)
      if (p == b) p = nullptr;
    // RunStarts may be partway through starting_, and the null tells it to skip this behaviour.
    for (auto& p : starting_)
      if (p == b) p = nullptr;
  }
}

void World::Sync(Behaviour* b) {
  Ref<Behaviour> alive(b);
  GameObject* go = b->gameObject_;
  if (go->activeInHierarchy_ && !b->awoken_ && !b->destroying_) {
    // Set before the call, so that a nested Sync, for example from Awake switching its own object
    // off and on, does not run Awake again.
    b->awoken_ = true;
    Invoke(b, &Behaviour::Awake, "Awake");
    if (!alive) return;
  }
  // Worked out after Awake, which may have changed the enabled or active state. enabledCalled_
  // records the last notice given, so OnEnable and OnDisable alternate and a Sync without a change
  // does nothing.
  bool want = go->activeInHierarchy_ && b->enabled_ && b->awoken_;
  if (want && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    Register(b);
    Invoke(b, &Behaviour::OnEnable, "OnEnable");
  } else if (!want && b->enabledCalled_) {
    b->enabledCalled_ = false;
    Unregister(b);
    Invoke(b, &Behaviour::OnDisable, "OnDisable");
  }
}

void World::SetEnabled(Behaviour* b, bool value) {
  if (b->enabled_ == value) return;
  b->enabled_ = value;
  Sync(b);
}

// Used when an object is deactivated or destroyed. SetEnabled does not come here, so disabling a
// behaviour by itself leaves its routines to the scheduler.
void World::StopRoutines(GameObject* go) {
  for (auto& c : go->components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) RoutineScheduler::Get().StopAllOf(b);
}

void World::UpdateHierarchy(GameObject* root, bool parentActive) {
  bool value = parentActive && root->activeSelf_;
  // An unchanged root means its descendants are unchanged too. This is the usual exit when
  // activeSelf_ is switched below an inactive parent.
  if (value == root->activeInHierarchy_) return;
  // First every flag of the subtree, so that callbacks see the final state.
  std::vector<Ref<GameObject>> affected;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->activeInHierarchy_ = value;
    affected.emplace_back(go);
    auto& kids = go->transform_->children_;
    // Pushed in reverse so that the stack pops them in sibling order. A child with activeSelf_ off
    // is skipped with its whole subtree: activating P with children A (on) and B (off) affects P
    // and A.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* child = (*it)->gameObject();
      if (child->activeSelf_ && child->activeInHierarchy_ != value) stack.push_back(child);
    }
  }
  for (auto& ref : affected) {
    GameObject* go = ref.get();
    // An earlier callback may have destroyed this object or switched it back, in which case the
    // nested call has already dealt with it.
    if (!go || go->activeInHierarchy_ != value) continue;
    if (!value) StopRoutines(go);
    // Collected first, because a callback may add or remove components and so invalidate iteration
    // over components_.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& c : go->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
    for (auto& b : behaviours)
      if (b) Sync(b.get());
  }
}

void World::SetActive(GameObject* go, bool value) {
  if (go->activeSelf_ == value) return;
  go->activeSelf_ = value;
  Transform* parent = go->transform_->parent_;
  UpdateHierarchy(go, !parent || parent->gameObject()->activeInHierarchy_);
}

void World::SetParent(Transform* t, Transform* parent, bool worldPositionStays) {
  if (parent == t->parent_) return;
  // Accepting such a parent would close a loop, and walks up the chain such as root() would not
  // end.
  if (parent && parent->IsChildOf(t)) {
    Log::Error("SetParent refused: '" + parent->name() + "' is '" + t->name() + "' or one of its descendants");
    return;
  }
  // World values and the scene are read while the old parent is still linked, since they are
  // computed through it.
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  Vector3 scale = t->lossyScale();
  GameObject* go = t->gameObject();
  int scene = t->root()->gameObject()->sceneHandle_;
  if (t->parent_) std::erase(t->parent_->children_, t);
  t->parent_ = parent;
  if (parent) parent->children_.push_back(t);
  t->MarkSubtreeDirty();
  // Under a parent the object takes the scene of the new root; moved to the top level, it keeps
  // the scene of the root it left.
  go->sceneHandle_ = parent ? parent->root()->gameObject()->sceneHandle_ : scene;
  if (worldPositionStays) {
    t->SetPosition(position);
    t->SetRotation(rotation);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // World scale 2 under a parent of scale 4 gives local 0.5. An axis the parent has flattened to
    // 0 gets 0, avoiding a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    t->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  UpdateHierarchy(go, !parent || parent->gameObject()->activeInHierarchy_);
}

// Flags the whole subtree at once, so that its behaviours get no further Start or Update calls
// while they wait in the queue.
void World::MarkDestroying(Object* object) {
  object->destroying_ = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    for (auto& c : go->components_) c->destroying_ = true;
    for (Transform* child : go->transform_->children_) MarkDestroying(child->gameObject());
  }
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroying_) return;
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying the Transform of '" + static_cast<Transform*>(object)->name() +
               "' is not permitted; destroy its game object instead");
    return;
  }
  if (delaySeconds > 0) {
    // Due on scaled time: a delay of 2 asked for at time 10 falls due at 12, and not at all while
    // timeScale is 0. The object is not marked yet, so an immediate Destroy can still overtake it.
    delayed_.push_back({Time::timeAsDouble() + delaySeconds, Ref<Object>(object)});
    return;
  }
  MarkDestroying(object);
  destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObject(go);
  } else if (dynamic_cast<Transform*>(object)) {
    Log::Error("Destroying the Transform of '" + static_cast<Transform*>(object)->name() +
               "' is not permitted; destroy its game object instead");
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponent(c);
  }
}

void World::DestroyComponent(Component* c) {
  if (c->anchor()->alive == false) return;
  // OnDisable and OnDestroy may themselves destroy this component, so the handle is checked after
  // each of them.
  Ref<Component> alive(c);
  c->destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->updateIndex_ == -2) return;  // already inside its own destruction
    RoutineScheduler::Get().StopAllOf(b);
    if (b->enabledCalled_) {
      b->enabledCalled_ = false;
      Unregister(b);
      Invoke(b, &Behaviour::OnDisable, "OnDisable");
    }
    if (!alive) return;
    // Set before OnDestroy, so that a nested destruction of the same behaviour returns at the
    // check above instead of calling OnDestroy again.
    b->updateIndex_ = -2;
    if (b->awoken_) Invoke(b, &Behaviour::OnDestroy, "OnDestroy");
    if (b->destroyToken_) b->destroyToken_->Cancel();
    if (!alive) return;
  }
  GameObject* go = c->gameObject_;
  if (current_ == c) current_ = nullptr;
  auto& list = go->components_;
  // Searched for only now, because the callbacks may have shifted the list.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);  // frees c; its anchor goes dead in ~Object
}

void World::DestroyGameObject(GameObject* root) {
  // Stops a callback that destroys the same object, or an object already in this subtree, from
  // starting a second pass over it.
  if (root->dying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* go : subtree) {
    go->dying_ = true;
    go->destroying_ = true;
    for (auto& c : go->components_) c->destroying_ = true;
  }
  // Every OnDisable first, then every OnDestroy, parents before children.
  for (GameObject* go : subtree) {
    StopRoutines(go);
    // By index and with a fresh size, since a callback may add components to the list being
    // walked.
    for (size_t i = 0; i < go->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get()); b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        Unregister(b);
        Invoke(b, &Behaviour::OnDisable, "OnDisable");
      }
  }
  for (GameObject* go : subtree) {
    for (size_t i = 0; i < go->components_.size(); ++i)
      if (auto* b = dynamic_cast<Behaviour*>(go->components_[i].get())) {
        RoutineScheduler::Get().StopAllOf(b);  // a routine started by OnDisable
        if (b->enabledCalled_) {
          b->enabledCalled_ = false;
          Unregister(b);
        }
        b->updateIndex_ = -2;
        if (b->awoken_) Invoke(b, &Behaviour::OnDestroy, "OnDestroy");
        if (b->destroyToken_) b->destroyToken_->Cancel();
      }
  }
  // Children added by those callbacks go with their parent.
  for (GameObject* go : subtree)
    for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
      GameObject* child = go->transform_->children_[i]->gameObject();
      if (!child->dying_) {
        DestroyGameObject(child);
        i = static_cast<size_t>(-1);  // the list changed: start again
      }
    }
  // Backwards through a parents-first list, so children are freed before the parents they point
  // to.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    Transform* parent = go->transform_->parent_;
    if (parent) std::erase(parent->children_, go->transform_);
    for (Transform* child : go->transform_->children_) child->parent_ = nullptr;
    go->transform_->children_.clear();
    for (auto& c : go->components_) {
      if (current_ == c.get()) current_ = nullptr;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Unregister(b);
    }
    objects_[go->worldIndex_] = nullptr;
    ++deadSlots_;
    --liveObjects_;
    delete go;
  }
  // Compacts once more than 64 slots are dead and they are over half the list: 65 dead of 120
  // qualifies, 65 of 200 does not. It waits while iterating_ is set, because ForEach walks by
  // index.
  if (iterating_ == 0 && deadSlots_ > 64 && deadSlots_ * 2 > objects_.size()) CompactObjects();
}

void World::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go)
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  if (!go) return;
  // Marks the root, because ReplaceActiveScene picks roots by their handle; passing a nested
  // object therefore keeps its whole tree.
  go->transform_->root()->gameObject()->sceneHandle_ = kDontDestroyOnLoadHandle;
}

void World::RunStarts() {
  // After the swap, behaviours registered by a Start land in the other list and wait for the next
  // call.
  starting_.swap(pendingStart_);
  for (size_t i = 0; i < starting_.size(); ++i) {
    Behaviour* b = starting_[i];
    if (!b) continue;
    b->started_ = true;
    if (!b->destroying_) Invoke(b, &Behaviour::Start, "Start");
    b = starting_[i];  // null when it was disabled or destroyed meanwhile
    if (!b) continue;
    // Left true during Start so that Unregister still searches starting_. A behaviour disabled
    // there has its slot nulled and does not reach the Register below.
    b->pendingStart_ = false;
    if (b->enabledCalled_) Register(b);
  }
  starting_.clear();
}

void World::RunUpdates() { RunUpdaters(&Behaviour::Update, "Update"); }

void World::RunLateUpdates() { RunUpdaters(&Behaviour::LateUpdate, "LateUpdate"); }

void World::RunUpdaters(void (Behaviour::*callback)(), const char* what) {
  ++iterating_;
  // Size taken up front: behaviours that join during this pass get their first call in the next
  // one.
  size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updaters_[i];
    if (b && !b->destroying_) Invoke(b, callback, what);
  }
  --iterating_;
  CompactUpdaters();
}

void World::CompactUpdaters() {
  if (!updatersDirty_ || iterating_ > 0) return;
  size_t out = 0;
  for (Behaviour* b : updaters_)
    if (b) {
      // Slots A, null, C become A, C and C's index drops from 2 to 1; a stale index would make
      // Unregister null the wrong slot.
      b->updateIndex_ = static_cast<int>(out);
      updaters_[out++] = b;
    }
  updaters_.resize(out);
  updatersDirty_ = false;
}

void World::CompactObjects() {
  size_t out = 0;
  for (GameObject* go : objects_)
    if (go) {
      go->worldIndex_ = out;
      objects_[out++] = go;
    }
  objects_.resize(out);
  deadSlots_ = 0;
}

void World::ProcessDestroyQueue() {
  if (!delayed_.empty()) {
    double now = Time::timeAsDouble();
    for (size_t i = 0; i < delayed_.size();) {
      if (delayed_[i].due <= now) {
        Object* o = delayed_[i].object.get();
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        // With no delay this puts the object in destroyQueue_, so it is freed by the loop below in
        // the same call. If it has died already, the pointer is null and Destroy returns.
        Destroy(o, 0);
      } else {
        ++i;
      }
    }
  }
  // Indexed with a live size, so objects that callbacks destroy meanwhile are appended and handled
  // in this pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyImmediate(destroyQueue_[i].get());
  destroyQueue_.clear();
  if (deadSlots_ > 0 && iterating_ == 0) CompactObjects();
}

void World::BroadcastPause(bool paused) {
  std::vector<Ref<Behaviour>> all;
  for (GameObject* go : objects_)
    if (go)
      for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) all.emplace_back(b);
  // Does the work of Invoke by hand, because this callback takes an argument. Disabled behaviours
  // are told too, as long as they have woken.
  for (auto& b : all)
    if (Behaviour* live = b.get()) {
      Behaviour* outer = current_;
      current_ = live;
      try {
        live->OnApplicationPause(paused);
      } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in OnApplicationPause: ") + e.what());
      }
      current_ = outer;
    }
}

void World::BroadcastQuit() {
  std::vector<Ref<Behaviour>> all;
  for (GameObject* go : objects_)
    if (go)
      for (auto& c : go->components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) all.emplace_back(b);
  for (auto& b : all)
    if (b) Invoke(b.get(), &Behaviour::OnApplicationQuit, "OnApplicationQuit");
}

const std::string& World::SceneName(int handle) const {
  // A static empty string, so that an unknown handle still yields a reference that stays valid.
  static const std::string none;
  for (auto& [h, n] : sceneNames_)
    if (h == handle) return n;
  return none;
}

void World::ReplaceActiveScene(const std::string& name) {
  int old = activeScene_;
  // Gathered before destroying, since callbacks and compaction can change objects_. Roots marked
  // by DontDestroyOnLoad have another handle and survive.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects_)
    if (go && !go->transform_->parent_ && go->sceneHandle_ == old) roots.emplace_back(go);
  for (auto& r : roots)
    if (r) DestroyGameObject(r.get());
  std::erase_if(sceneNames_, [old](auto& p) { return p.first == old; });
  activeScene_ = nextScene_++;
  sceneNames_.emplace_back(activeScene_, name);
}

Transform* World::TemplateStage() {
  if (!templateStage_) {
    GameObject* stage = CreateGameObject("(templates)", nullptr);
    stage->hidden_ = true;
    stage->sceneHandle_ = kDontDestroyOnLoadHandle;
    // Inactivity keeps template behaviours from waking, and the persistent handle above lets the
    // stage outlive scene changes.
    SetActive(stage, false);
    templateStage_ = stage;
  }
  return templateStage_->transform();
}

void World::ForEach(const std::function<bool(GameObject*)>& visit) {
  // Holds off compaction so that indexes stay valid while visit destroys objects. Those become
  // null slots, and objects created meanwhile lie beyond n and are not visited.
  ++iterating_;
  size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* go = objects_[i];
    if (!go || go->hidden_ || go->dying_) continue;
    if (go->transform_->root()->gameObject()->hidden_) continue;
    if (!visit(go)) break;
  }
  --iterating_;
}

void World::Reset() {
  std::vector<Ref<GameObject>> roots;
  for (GameObject* go : objects_)
    if (go && !go->transform_->parent_) roots.emplace_back(go);
  for (auto& r : roots)
    if (r) DestroyGameObject(r.get());
  // Whatever callbacks made meanwhile; a callback that keeps making objects
  // while being destroyed cannot hold shutdown forever.
  for (int round = 0; liveObjects_ > 0; ++round) {
    if (round == 10000) {
      Log::Error("Shutdown gave up on objects made while destroying others");
      break;
    }
    for (GameObject* go : objects_)
      if (go && !go->transform_->parent_) {
        DestroyGameObject(go);
        // Destruction may have changed objects_, so the scan starts afresh after a single root.
        break;
      }
  }
  objects_.clear();
  deadSlots_ = 0;
  updaters_.clear();
  updatersDirty_ = false;
  pendingStart_.clear();
  starting_.clear();
  destroyQueue_.clear();
  delayed_.clear();
  current_ = nullptr;
  activeScene_ = 2;
  nextScene_ = 3;
  sceneNames_ = {{1, "DontDestroyOnLoad"}, {2, "Main"}};
  templateStage_.reset();
}

}  // namespace engine
