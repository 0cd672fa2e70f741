/*
 * Runs the frame: each step of RunFrame sets the current timing, lets the engine's own passes
 * work, then calls the hooks and tasks of that phase. All state sits in one function-local static,
 * and only the queue of posted work is guarded by a mutex, so the other calls belong on the main
 * thread.
 */
#include "platform/engine/PlayerLoop.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

struct Hook {
  int id;
  PlayerLoopTiming timing;
  std::function<void()> run;
  bool removed = false;
};

struct LoopState {
  bool inFrame = false;
  PlayerLoopTiming timing = PlayerLoopTiming::EndOfFrame;
  // Held by pointer so that a hook's address survives the vector growing when a running hook adds
  // another.
  std::vector<std::unique_ptr<Hook>> hooks;
  // Above zero while RunHooks walks the list; RemoveHook then only marks entries, since erasing
  // would shift the indexes and destroy a running function.
  int hookDepth = 0;
  int nextHookId = 1;
  std::function<void()> renderer;
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> running;
};

LoopState& State() {
  static LoopState state;
  return state;
}

void Guarded(const std::function<void()>& fn, const char* what) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Exception in ") + what + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string("Unknown exception in ") + what);
  }
}

void RunHooks(PlayerLoopTiming timing) {
  LoopState& s = State();
  // By index, and removal deferred: a hook may add or remove hooks.
  ++s.hookDepth;
  // The size is read again on each turn, so a hook added during the walk for this same timing
  // already runs in this pass.
  for (size_t i = 0; i < s.hooks.size(); ++i) {
    Hook* h = s.hooks[i].get();
    if (h->timing == timing && !h->removed) Guarded(h->run, "a frame hook");
  }
  if (--s.hookDepth == 0) std::erase_if(s.hooks, [](auto& h) { return h->removed; });
}

void Phase(PlayerLoopTiming timing) {
  State().timing = timing;
  RunHooks(timing);
  TaskScheduler::Get().Run(timing);
}

}  // namespace

void PlayerLoop::RunFrame() {
  LoopState& s = State();
  if (s.inFrame) {
    Log::Error("PlayerLoop::RunFrame refused: a frame is already running");
    return;
  }
  s.inFrame = true;
  Time::BeginFrame();

  s.timing = PlayerLoopTiming::Initialization;
  {
    std::lock_guard lock(s.postMutex);
    // Taken out under the lock but run after it is released: work that calls Post would otherwise
    // lock the mutex twice. What it posts waits for the next frame.
    s.running.swap(s.posted);
  }
  for (auto& work : s.running) Guarded(work, "posted work");
  s.running.clear();
  Phase(PlayerLoopTiming::Initialization);
  Phase(PlayerLoopTiming::EarlyUpdate);
  Phase(PlayerLoopTiming::FixedUpdate);
  Phase(PlayerLoopTiming::PreUpdate);

  // Set ahead of Phase, so that CurrentTiming already answers Update inside the Start and Update
  // passes.
  s.timing = PlayerLoopTiming::Update;
  World::Get().RunStarts();
  World::Get().RunUpdates();
  RoutineScheduler::Get().RunUpdatePass();
  Phase(PlayerLoopTiming::Update);

  s.timing = PlayerLoopTiming::PreLateUpdate;
  World::Get().RunLateUpdates();
  Phase(PlayerLoopTiming::PreLateUpdate);
  Phase(PlayerLoopTiming::PostLateUpdate);

  if (s.renderer) Guarded(s.renderer, "rendering");

  s.timing = PlayerLoopTiming::EndOfFrame;
  RoutineScheduler::Get().RunEndOfFramePass();
  Phase(PlayerLoopTiming::EndOfFrame);
  // Destruction waits until the end-of-frame routines, hooks and tasks are done; the flush comes
  // last, so preferences changed by destruction or a scene load are still saved in this frame.
  World::Get().ProcessDestroyQueue();
  SceneManager::ProcessPendingLoad();
  PlayerPrefs::FlushIfChanged();
  s.inFrame = false;
}

bool PlayerLoop::InFrame() { return State().inFrame; }

PlayerLoopTiming PlayerLoop::CurrentTiming() { return State().timing; }

int PlayerLoop::AddHook(PlayerLoopTiming timing, std::function<void()> hook) {
  LoopState& s = State();
  // Ids keep counting through Reset, so an id kept from an earlier run cannot remove a newer hook.
  int id = s.nextHookId++;
  s.hooks.push_back(std::make_unique<Hook>(Hook{id, timing, std::move(hook)}));
  return id;
}

void PlayerLoop::RemoveHook(int id) {
  LoopState& s = State();
  for (auto& h : s.hooks)
    if (h->id == id) h->removed = true;
  if (s.hookDepth == 0) std::erase_if(s.hooks, [](auto& h) { return h->removed; });
}

void PlayerLoop::SetRenderer(std::function<void()> render) { State().renderer = std::move(render); }

void PlayerLoop::Post(std::function<void()> work) {
  LoopState& s = State();
  std::lock_guard lock(s.postMutex);
  s.posted.push_back(std::move(work));
}

void PlayerLoop::Reset(const Clock* clock) {
  LoopState& s = State();
  s.inFrame = false;
  s.timing = PlayerLoopTiming::EndOfFrame;
  s.hooks.clear();
  s.renderer = nullptr;
  {
    std::lock_guard lock(s.postMutex);
    s.posted.clear();
  }
  Time::Reset(clock);
}

}  // namespace engine
