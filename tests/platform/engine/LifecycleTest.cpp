// The lifecycle order of behaviours under activation, enabling, adding and
// destroying, as one table of scenarios.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Lets behaviours write to the running test's event list without knowing the fixture. It must be
// set whenever a callback that writes to it can run.
std::vector<std::string>* journal = nullptr;

// Writes "<object>.<callback>" for every lifecycle callback; an optional
// action runs inside one chosen callback.
class Recorder : public Behaviour {
 public:
  // Name of the callback in which action runs, spelled as passed to Note, for example "Update".
  std::string onCallback;
  std::function<void(Recorder&)> action;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The entry is written before the action runs, so whatever the action sets off appears after it
  // in the journal.
  void Note(const char* what) {
    journal->push_back(name() + "." + what);
    if (action && onCallback == what) {
      // Taking the action out first makes it run once, even if it leads to the same callback
      // again. The local copy also stays valid while it runs, should the action destroy this
      // recorder.
      auto a = std::exchange(action, nullptr);
      a(*this);
    }
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &events;
  }
  void TearDown() override {
    // The base teardown comes first because destroying objects can still call OnDisable and
    // OnDestroy, which write through the journal.
    EngineTest::TearDown();
    journal = nullptr;
  }
  std::vector<std::string> events;
};

struct Scenario {
  const char* name;
  // Builds the scene and acts; `step` runs one frame; everything recorded after
  // `mark` is compared.
  std::function<void(std::function<void()> step, std::function<void()> mark)> run;
  std::vector<std::string> expected;
};

// On an active object Awake and OnEnable are already recorded when this returns. Under an inactive
// parent they wait until the object becomes active.
GameObject* WithRecorder(const char* name, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<Recorder>();
  return go;
}

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInTheEngineOrder) {
  const std::vector<Scenario> scenarios = {
      {"add to an active object, then two frames",
       [](auto step, auto mark) {
         // Marked before the object exists, so that Awake and OnEnable are part of the comparison.
         // Start waits for the first frame and does not come again in the second.
         mark();
         WithRecorder("A");
         step();
         step();
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}},
      {"add to an inactive object wakes nothing until activation",
       [](auto step, auto mark) {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         mark();
         go->AddComponent<Recorder>();
         // This frame must leave nothing behind: an inactive object gets neither Awake nor Update,
         // so the expected list begins with the activation below.
         step();
         go->SetActive(true);
         step();
       },
       {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"deactivating and reactivating the object",
       [](auto step, auto mark) {
         GameObject* go = WithRecorder("A");
         step();
         mark();
         go->SetActive(false);
         step();
         // Enabling again brings OnEnable and no second Start, because the component already
         // started in the frame before the mark.
         go->SetActive(true);
         step();
       },
       {"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}},
      {"deactivating a parent reaches the children, parents first",
       [](auto step, auto mark) {
         GameObject* p = WithRecorder("P");
         WithRecorder("C", p->transform());
         step();
         mark();
         p->SetActive(false);
         step();
         // No frame follows, so the list ends with OnEnable. The child's own active flag was never
         // changed, which is why it comes back with its parent.
         p->SetActive(true);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
      {"a child inactive itself stays asleep when its parent activates",
       [](auto step, auto mark) {
         GameObject* p = GameObject::Create("P");
         p->SetActive(false);
         GameObject* c = WithRecorder("C", p->transform());
         c->SetActive(false);
         mark();
         // Makes P active while C is still switched off itself, so nothing is recorded here or in
         // the next frame. C wakes for the first time at its own SetActive.
         p->SetActive(true);
         step();
         c->SetActive(true);
       },
       {"C.Awake", "C.OnEnable"}},
      {"disabling and enabling the component",
       [](auto step, auto mark) {
         GameObject* go = WithRecorder("A");
         step();
         mark();
         go->GetComponent<Recorder>()->SetEnabled(false);
         step();
         go->GetComponent<Recorder>()->SetEnabled(true);
         step();
       },
       {"A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}},
      {"a component disabled before its first frame wakes but does not start",
       [](auto step, auto mark) {
         mark();
         GameObject* go = WithRecorder("A");
         // Comes after Awake and OnEnable have run but before a frame, so OnDisable is recorded
         // while Start is still owed. It is paid in the first frame the component is enabled.
         go->GetComponent<Recorder>()->SetEnabled(false);
         step();
         go->GetComponent<Recorder>()->SetEnabled(true);
         step();
       },
       {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
      {"destroy during its own Update: no LateUpdate, gone at the end of the frame",
       [](auto step, auto mark) {
         GameObject* go = WithRecorder("A");
         step();
         auto* r = go->GetComponent<Recorder>();
         r->onCallback = "Update";
         // Destroy is deferred: the object drops out of the rest of the frame, and OnDisable and
         // OnDestroy follow at its end. The second frame after the mark must add nothing.
         r->action = [](Recorder& self) { Object::Destroy(self.gameObject()); };
         mark();
         step();
         step();
       },
       {"A.Update", "A.OnDisable", "A.OnDestroy"}},
      {"destroying another object inside a callback skips its Update this frame",
       [](auto step, auto mark) {
         GameObject* a = WithRecorder("A");
         WithRecorder("B");
         step();
         auto* r = a->GetComponent<Recorder>();
         r->onCallback = "Update";
         // B would update after A, but is already marked for destruction by then. Its teardown
         // still waits for the end of the frame and so follows A.LateUpdate.
         r->action = [](Recorder&) { Object::Destroy(GameObject::Find("B")); };
         mark();
         step();
       },
       {"A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}},
      {"DestroyImmediate inside another object's OnEnable",
       [](auto step, auto mark) {
         WithRecorder("B");
         GameObject* a = GameObject::Create("A");
         a->SetActive(false);
         auto* r = a->AddComponent<Recorder>();
         r->onCallback = "OnEnable";
         // DestroyImmediate does not wait, so B's two callbacks fall inside A's OnEnable, ahead of
         // A.Start. The frame before the mark lets B start while A is still asleep.
         r->action = [](Recorder&) { Object::DestroyImmediate(GameObject::Find("B")); };
         step();
         mark();
         a->SetActive(true);
         step();
       },
       {"A.Awake", "A.OnEnable", "B.OnDisable", "B.OnDestroy", "A.Start", "A.Update", "A.LateUpdate"}},
      {"destroying a parent takes the children: every OnDisable, then every OnDestroy",
       [](auto step, auto mark) {
         GameObject* p = WithRecorder("P");
         WithRecorder("C", p->transform());
         step();
         mark();
         // Teardown runs in two passes over the whole tree, so P.OnDestroy comes only after
         // C.OnDisable.
         Object::DestroyImmediate(p);
       },
       {"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}},
      {"an object that never woke gets no OnDestroy",
       [](auto step, auto mark) {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         // Added while the object is inactive, so Awake never runs, and without it neither
         // OnDisable nor OnDestroy is due.
         go->AddComponent<Recorder>();
         mark();
         Object::DestroyImmediate(go);
       },
       {}},
      {"a component added inside Awake of another wakes inside that call",
       [](auto step, auto mark) {
         GameObject* go = GameObject::Create("A");
         go->SetActive(false);
         auto* r = go->AddComponent<Recorder>();
         r->onCallback = "Awake";
         // The object already counts as active here, so the new component wakes at once, before
         // the first one's OnEnable. It carries no action of its own, which ends the chain.
         r->action = [](Recorder& self) { self.gameObject()->AddComponent<Recorder>(); };
         mark();
         go->SetActive(true);
       },
       {"A.Awake", "A.Awake", "A.OnEnable", "A.OnEnable"}},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.name);
    events.clear();
    size_t from = 0;
    // The mark stores how many events exist at that moment, so the setup entries before it are
    // left out of the comparison.
    s.run([this] { StepFrames(1); }, [&] { from = events.size(); });
    std::vector<std::string> got(events.begin() + static_cast<long>(from), events.end());
    EXPECT_EQ(got, s.expected);
    // Clean slate for the next row.
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) Object::DestroyImmediate(root);
    // Lets a frame pass after the objects are destroyed. Entries written by this cleanup do not
    // count, since the next row clears the list first.
    StepFrames(1);
  }
}

TEST_F(LifecycleTest, AwakeRunsInsideAddComponentAndTheComponentIsAlreadyFindable) {
  struct Probe : Behaviour {
    bool foundSelf = false;
    // Runs during AddComponent, before the caller has the pointer, so it succeeds only if the
    // component is registered ahead of its Awake.
    void Awake() override { foundSelf = Object::FindObjectOfType<Probe>() == this; }
  };
  GameObject* go = GameObject::Create("A");
  auto* p = go->AddComponent<Probe>();
  EXPECT_TRUE(p->foundSelf);
}

TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
  };
  // Bad is created before Good, so an exception that broke off the frame would cost Good its
  // updates. Bad throws anew in both frames, hence two log entries.
  GameObject::Create("Bad")->AddComponent<Thrower>();
  auto* counter = GameObject::Create("Good")->AddComponent<Counter>();
  StepFrames(2);
  EXPECT_EQ(counter->updates, 2);
  EXPECT_EQ(CountLogs("boom", LogType::Exception), 2);
  EXPECT_TRUE(LogContains("Update on 'Bad'"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryAwakeBehaviourAndPausingSaves) {
  WithRecorder("A");
  struct PauseProbe : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { journal->push_back("quit"); }
  };
  auto* probe = GameObject::Create("P")->AddComponent<PauseProbe>();
  // Leaves an unsaved change behind, so the check after pausing shows that SetPaused(true) wrote
  // it out.
  PlayerPrefs::SetInt("unsaved", 1);
  Engine::SetPaused(true);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  Engine::SetPaused(false);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume"}));
  // Drops the entries from creating A, so that only what Shutdown causes is compared.
  events.clear();
  Engine::Shutdown();
  // The quit message goes out before objects are torn down. Recorder does not override the quit
  // callback and PauseProbe records no teardown, so each adds only its own lines.
  EXPECT_EQ(events, (std::vector<std::string>{"quit", "A.OnDisable", "A.OnDestroy"}));
  // Starts the engine again, so that the fixture's teardown finds one running.
  Engine::Start({&clock, dataDir, "", true});
}
