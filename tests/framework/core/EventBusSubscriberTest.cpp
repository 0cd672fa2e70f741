/*
 * Checks that listeners on EventBus and Relay are not called once their engine object is dead,
 * however they were subscribed and however the object died. Entries made directly are skipped and
 * dropped by the next dispatch that meets them, while those made with Listen go as soon as the
 * object is destroyed. The listeners write to the fixture's heard list, so calls and their order
 * can be compared as text. The bus is reached through static calls and keeps its entries between
 * rounds, so a test with several rounds clears it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/EventBusSubscriber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Subscription.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

enum class PopupEvent { Open = 0 };

// A scene object that subscribes and never unsubscribes. What it hears goes
// to a list outside it, read through a member, so a call after its death is
// both seen and a use after free that AddressSanitizer reports.
struct Popup : engine::Behaviour {
  // Null until the test sets it, so it must be set before the first dispatch.
  std::vector<std::string>* heard = nullptr;
  std::string label;
  void On(PopupEvent) { heard->push_back(label); }
  void OnParam(PopupEvent, const Value& p) { heard->push_back(label + "/" + p.ToString()); }
  void OnSignal() { heard->push_back(label + "!"); }
  void OnSignedIn(bool ok, std::string error) { heard->push_back(label + (ok ? " in" : " out ") + error); }
};

// A view that listens while it is shown, binding in OnEnable as the game's views do.
struct Shown : engine::Behaviour {
  std::vector<std::string>* heard = nullptr;
  void OnEnable() override {
    // This runs at every activation, so binding again after a hide must not leave two entries.
    EventBusExtension::BindUntilDisable(this, &Shown::On);
    EventBusExtension::BindUntilDisable(this, &Shown::OnParam);
  }
  void On(PopupEvent) { heard->push_back("shown"); }
  void OnParam(PopupEvent, const Value& p) { heard->push_back("shown/" + p.ToString()); }
};

// The same listener for objects that are not scene objects (held by raw pointer).
struct Plain {
  std::vector<std::string>* heard;
  std::string label;
  void On(PopupEvent) { heard->push_back(label); }
};

enum class Way { Bus, BusWithParam, Listen, ListenWithParam, Relay, ListenOnRelay };
enum class Death { DestroyImmediate, DestroyAtEndOfFrame, SceneUnloaded, ComponentOnly };

class EventBusSubscriberTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scene is empty, so loading it removes what the old scene held and adds nothing.
    engine::SceneManager::RegisterScene("Next", [] {});
  }

  Popup* Make(const std::string& label) {
    auto* p = engine::GameObject::Create(label)->AddComponent<Popup>();
    p->heard = &heard;
    p->label = label;
    return p;
  }

  // The two bus ways and the Relay way add the listener directly, while the Listen ways tie the
  // subscription to the life of p's object. OnSignal takes no argument because the relay carries
  // none.
  void Subscribe(Popup* p, Way way) {
    switch (way) {
      case Way::Bus:
        Keep(EventBus::Subscribe<PopupEvent>(p, &Popup::On));
        break;
      case Way::BusWithParam:
        Keep(EventBus::Subscribe<PopupEvent>(p, &Popup::OnParam));
        break;
      case Way::Listen:
        Listen(p, &Popup::On);
        break;
      case Way::ListenWithParam:
        Listen(p, &Popup::OnParam);
        break;
      case Way::Relay:
        relay.AddListener(Callback<>(p, &Popup::OnSignal));
        break;
      case Way::ListenOnRelay:
        Listen(p, relay.link(), &Popup::OnSignal);
        break;
    }
  }

  // Fires both channels, so one check serves all ways: a listener sits on only one of them and
  // hears once per call. The parameter 1 ends up in the texts written by OnParam.
  void DispatchAll() {
    EventBus::Dispatch(PopupEvent::Open, Value(1));
    relay.Dispatch();
  }

  std::vector<std::string> heard;
  Relay<> relay;
  std::vector<engine::Subscription> held;  // never ended by hand: what a forgetful owner leaves
  void Keep(engine::Subscription s) { held.push_back(std::move(s)); }
};

TEST_F(EventBusSubscriberTest, AnOwnerThatNeverUnsubscribesIsNotCalledAfterItsDeath) {
  const std::vector<std::pair<Way, const char*>> ways = {
      {Way::Bus, "bus"},       {Way::BusWithParam, "bus with parameter"},
      {Way::Listen, "Listen"}, {Way::ListenWithParam, "Listen with parameter"},
      {Way::Relay, "relay"},   {Way::ListenOnRelay, "Listen on a relay"}};
  const std::vector<std::pair<Death, const char*>> deaths = {{Death::DestroyImmediate, "destroyed at once"},
                                                             {Death::DestroyAtEndOfFrame, "destroyed at frame end"},
                                                             {Death::SceneUnloaded, "its scene unloaded"},
                                                             {Death::ComponentOnly, "only the component destroyed"}};
  for (const auto& [way, wayName] : ways) {
    for (const auto& [death, deathName] : deaths) {
      SCOPED_TRACE(std::string(wayName) + ", " + deathName);
      heard.clear();
      Popup* survivor = Make("survivor");
      // The survivor is the control: subscribed in the same way, it must outlive the scene load
      // and go on hearing, or silence would prove nothing about the popup.
      engine::Object::DontDestroyOnLoad(survivor->gameObject());
      Subscribe(survivor, way);
      Popup* popup = Make("popup");
      Subscribe(popup, way);
      DispatchAll();
      // Both must be heard while alive, so that the later silence comes from the death and not
      // from a subscription that never worked.
      ASSERT_EQ(heard.size(), 2u);

      switch (death) {
        case Death::DestroyImmediate:
          engine::Object::DestroyImmediate(popup->gameObject());
          break;
        case Death::DestroyAtEndOfFrame:
          // Destroy takes effect only at the end of the frame, so a frame has to pass.
          engine::Object::Destroy(popup->gameObject());
          StepFrames(1);
          break;
        // Nothing to do here: the scene load below, which runs for every kind of death, destroys
        // the popup.
        case Death::SceneUnloaded:
          break;
        case Death::ComponentOnly:
          engine::Object::DestroyImmediate(popup);
          break;
      }
      engine::SceneManager::LoadScene("Next");
      heard.clear();
      // The first dispatch may meet the dead entry and drop it, and the second runs without it;
      // the survivor must be heard in both.
      DispatchAll();
      DispatchAll();
      const std::string once = way == Way::Relay || way == Way::ListenOnRelay            ? "survivor!"
                               : way == Way::BusWithParam || way == Way::ListenWithParam ? "survivor/1"
                                                                                         : "survivor";
      EXPECT_EQ(heard, (std::vector<std::string>{once, once}));

      // The survivor outlives scene loads, and the bus and relay outlive the round, so each is
      // cleared by hand before the next.
      engine::Object::DestroyImmediate(survivor->gameObject());
      EventBus::Clear();
      relay.RemoveAll();
    }
  }
}

// The bus visits entries in the order their keys came, and a new key takes the
// slot of the entry removed last: where a newcomer lands shows whether the dead
// entry is still held.
TEST_F(EventBusSubscriberTest, DeadEntriesAreDroppedByTheNextDispatchOrAtOnceWithListen) {
  Plain kept{&heard, "kept"}, late{&heard, "late"}, newcomer{&heard, "newcomer"};

  Popup* forgotten = Make("forgotten");
  Keep(EventBus::Subscribe<PopupEvent>(forgotten, &Popup::On));
  Keep(EventBus::Subscribe<PopupEvent>(&kept, &Plain::On));
  engine::Object::DestroyImmediate(forgotten->gameObject());
  // forgotten had the first slot and kept the second. The dead entry still holds its slot, so late
  // goes to the end and the dispatch gives kept, late.
  Keep(EventBus::Subscribe<PopupEvent>(&late, &Plain::On));
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_EQ(heard, (std::vector<std::string>{"kept", "late"})) << "held until a dispatch meets it";
  // That dispatch freed the first slot, so newcomer lands there, ahead of kept.
  Keep(EventBus::Subscribe<PopupEvent>(&newcomer, &Plain::On));
  heard.clear();
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_EQ(heard, (std::vector<std::string>{"newcomer", "kept", "late"})) << "in the dropped entry's slot";

  EventBus::Clear();
  Popup* listening = Make("listening");
  Listen(listening, &Popup::On);
  Keep(EventBus::Subscribe<PopupEvent>(&kept, &Plain::On));
  engine::Object::DestroyImmediate(listening->gameObject());
  // Here the slot was freed by the destruction itself, before any dispatch, so late takes it and
  // comes before kept.
  Keep(EventBus::Subscribe<PopupEvent>(&late, &Plain::On));
  heard.clear();
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_EQ(heard, (std::vector<std::string>{"late", "kept"})) << "Listen unsubscribed when the object died";
}

TEST_F(EventBusSubscriberTest, RelayListenersOfDeadObjectsLeaveTheRelay) {
  Popup* added = Make("added");
  Popup* listening = Make("listening");
  relay.AddListener(Callback<>(added, &Popup::OnSignal));
  Listen(listening, relay.link(), &Popup::OnSignal);
  EXPECT_EQ(relay.listenerCount(), 2u);

  engine::Object::DestroyImmediate(listening->gameObject());
  EXPECT_EQ(relay.listenerCount(), 1u) << "Listen removed it with its object";
  engine::Object::DestroyImmediate(added->gameObject());
  // The object is dead, but its entry from AddListener stays counted until a dispatch meets it.
  EXPECT_EQ(relay.listenerCount(), 1u);
  relay.Dispatch();
  EXPECT_EQ(relay.listenerCount(), 0u) << "the dispatch that met it dropped it";
  EXPECT_TRUE(heard.empty());

  Relay<bool, std::string> signedIn;
  Popup* login = Make("login");
  Listen(login, signedIn.link(), &Popup::OnSignedIn);
  // The second Listen with the same object and function adds nothing, so one dispatch is heard
  // once: the label, then out for false, then the error text.
  Listen(login, signedIn.link(), &Popup::OnSignedIn);
  signedIn.Dispatch(false, "offline");
  EXPECT_EQ(heard, std::vector<std::string>{"login out offline"});
  engine::Object::DestroyImmediate(login->gameObject());
  EXPECT_EQ(signedIn.listenerCount(), 0u);
}

TEST_F(EventBusSubscriberTest, ListenKeepsTheBusIdentityOfObjectAndFunction) {
  Popup* p = Make("p");
  Listen(p, &Popup::On);
  Listen(p, &Popup::On);
  // Three subscriptions with the same event, object and function end up as one entry, so the
  // single Unsubscribe below ends them all.
  Keep(EventBus::Subscribe<PopupEvent>(p, &Popup::On));
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_EQ(heard, std::vector<std::string>{"p"}) << "one entry, however it was made";

  EventBus::Unsubscribe<PopupEvent>(p, &Popup::On);
  heard.clear();
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_TRUE(heard.empty()) << "the plain Unsubscribe finds what Listen made";
}

TEST_F(EventBusSubscriberTest, ADisableBoundListenerHearsOnceWhileItsObjectIsActiveAndNeverAfterItsDeath) {
  engine::GameObject* go = engine::GameObject::Create("view");
  go->SetActive(false);
  // Added while the object is inactive, so OnEnable has not run yet and the first step below makes
  // the first binding.
  go->AddComponent<Shown>()->heard = &heard;
  const std::vector<std::string> once{"shown", "shown/1"};
  // The steps run in order, each from the state the last one left; the destroying step has to be
  // last, as go is gone after it. Hiding and showing without a frame in between must neither lose
  // the listener nor double it.
  const struct {
    const char* step;
    std::function<void()> act;
    bool hears;
  } steps[] = {
      {"first shown", [&] { go->SetActive(true); }, true},
      {"hidden", [&] { go->SetActive(false); }, false},
      {"shown again", [&] { go->SetActive(true); }, true},
      {"hidden and shown within a frame", [&] { go->SetActive(false), go->SetActive(true); }, true},
      {"destroyed", [&] { engine::Object::DestroyImmediate(go); }, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    heard.clear();
    s.act();
    EventBus::Dispatch(PopupEvent::Open, Value(1));
    EXPECT_EQ(heard, s.hears ? once : std::vector<std::string>{});
  }
}

// Several components of one object listen through the one subscriber it gets;
// each keeps its own subscription.
TEST_F(EventBusSubscriberTest, ComponentsOfOneObjectListenApart) {
  Popup* first = Make("first");
  auto* second = first->gameObject()->AddComponent<Popup>();
  second->heard = &heard;
  second->label = "second";
  Listen(first, &Popup::On);
  Listen(first, &Popup::OnParam);
  Listen(second, &Popup::On);
  EXPECT_EQ(first->gameObject()->GetComponents<EventBusDestroySubscriber>().size(), 1u);
  EventBus::Dispatch(PopupEvent::Open, Value(3));
  // Handlers without a parameter are called before those with one: second was added last, yet
  // comes before first/3.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first/3"}));

  // This destroys one component, not the object, so only the entries of first may go and second
  // must still be heard.
  engine::Object::DestroyImmediate(first);
  heard.clear();
  EventBus::Dispatch(PopupEvent::Open, Value(3));
  EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

// A popup closing another on the same event: the closed one had its turn
// still to come in the dispatch's copy.
TEST_F(EventBusSubscriberTest, AnObjectDestroyedDuringADispatchIsNotCalledLaterInIt) {
  struct Closer {
    engine::GameObject* victim;
    void On(PopupEvent) { engine::Object::DestroyImmediate(victim); }
  };
  Popup* closed = Make("closed");
  Closer closer{closed->gameObject()};
  // The closer subscribes first so that it runs first, while closed is still waiting for its turn.
  Keep(EventBus::Subscribe<PopupEvent>(&closer, &Closer::On));
  Keep(EventBus::Subscribe<PopupEvent>(closed, &Popup::On));
  EventBus::Dispatch(PopupEvent::Open);
  EXPECT_TRUE(heard.empty());

  Popup* other = Make("other");
  closer.victim = other->gameObject();
  relay.AddListener(Callback<>(other, &Popup::OnSignal));
  relay.AddListener(Callback<>::Anonymous([&] { closer.On(PopupEvent::Open); }));  // runs first
  relay.Dispatch();
  EXPECT_TRUE(heard.empty());
  // Only the anonymous callback is left: the dispatch that found other dead also removed its
  // entry.
  EXPECT_EQ(relay.listenerCount(), 1u);
}

TEST_F(EventBusSubscriberTest, ACallbackOfADeadObjectReadsAsNoneAndCallsNothing) {
  Popup* dead = Make("dead");
  // The callback knows whether its object is alive: after the death it tests false and calling it
  // does nothing, while a callback made from nothing throws.
  const Callback<PopupEvent> callback(dead, &Popup::On);
  EXPECT_TRUE(static_cast<bool>(callback));
  engine::Object::DestroyImmediate(dead->gameObject());
  EXPECT_TRUE(callback.expired());
  EXPECT_FALSE(static_cast<bool>(callback));
  EXPECT_NO_THROW(callback(PopupEvent::Open));
  EXPECT_TRUE(heard.empty());
  EXPECT_THROW(Callback<PopupEvent>()(PopupEvent::Open), std::bad_function_call) << "none is still an error";
}

}  // namespace
}  // namespace Korvi
