/*
 * Pins down the order in which Relay calls its listeners and what happens when one of them changes
 * the relay during a dispatch. Recorders append their names to a shared log, and their extra hook
 * makes the change from inside the call. Persistent listeners are walked from the last index down
 * to 0; one-time listeners follow and are dropped. The remaining tests cover storage growth,
 * bindings that switch a listener on and off, and the link that forwards to its relay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Relay.h"

namespace Korvi {
namespace {

// A listener object whose member functions give listeners with an identity.
struct Recorder {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> extra;
  void On() {
    log->push_back(name);
    if (extra) extra();
  }
  void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

class RelayTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Recorder a{"A", &log}, b{"B", &log}, c{"C", &log}, d{"D", &log};
  // Builds a new Callback at each call, so removing or finding a listener depends on an equal
  // object and member function, not on the same Callback instance.
  Callback<> A() { return {&a, &Recorder::On}; }
  Callback<> B() { return {&b, &Recorder::On}; }
  Callback<> C() { return {&c, &Recorder::On}; }
  Callback<> D() { return {&d, &Recorder::On}; }
};

TEST_F(RelayTest, PersistentListenersRunLastAddedFirstThenOneTime) {
  Relay<> relay;
  relay.AddListener(A());
  relay.AddListener(B());
  relay.AddOnce(D());
  // Lands in the same list as direct additions, so C, added last, runs first. D is one-time and
  // runs after all of them although it was added before C.
  relay.link().AddListener(C());
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A", "D"}));
  EXPECT_EQ(relay.oneTimeListenersCount(), 0u);
  log.clear();
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(RelayTest, DuplicatesAreRefusedUnlessAllowed) {
  Relay<int> relay;
  Callback<int> listener(&a, &Recorder::OnValue);
  EXPECT_TRUE(relay.AddListener(listener, false));
  EXPECT_FALSE(relay.AddListener(Callback<int>(&a, &Recorder::OnValue), false));
  relay.Dispatch(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A1"}));
  // With true the same listener gets a second entry, and one dispatch then calls it twice.
  EXPECT_TRUE(relay.AddListener(listener, true));
  log.clear();
  relay.Dispatch(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A2", "A2"}));
  // Same function, other object: a different listener.
  EXPECT_TRUE(relay.AddListener(Callback<int>(&b, &Recorder::OnValue), false));
  EXPECT_TRUE(relay.Contains(Callback<int>(&b, &Recorder::OnValue)));
  EXPECT_FALSE(relay.Contains(Callback<int>(&c, &Recorder::OnValue)));
}

TEST_F(RelayTest, ListenerRemovingItselfLetsTheDispatchGoOn) {
  Relay<> relay;
  relay.AddListener(A());
  relay.AddListener(B());
  relay.AddListener(C());
  // B sits at index 1. Once it is gone, C slides down from 2 to 1, and the walk goes on at index 0
  // with A, so nobody is skipped or repeated.
  b.extra = [&] { relay.RemoveListener(B()); };
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(relay.listenerCount(), 2u);
}

TEST_F(RelayTest, RemovingAListenerNotYetCalledSkipsItAndRepeatsTheRemover) {
  Relay<> relay;
  relay.AddListener(A());
  relay.AddListener(B());
  relay.AddListener(C());
  bool once = false;
  // C runs at index 2 and removes A from index 0, which shifts B to 0 and C to 1. The walk
  // continues at index 1 and meets C again, then B. The once flag keeps the second call from
  // removing anything more.
  c.extra = [&] {
    if (!once) relay.RemoveListener(A());
    once = true;
  };
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "C", "B"}));
}

TEST_F(RelayTest, RemoveAllFromAListenerAboveIndexZeroFailsAndKeepsOneTimeListeners) {
  Relay<> relay;
  relay.AddListener(A());
  relay.AddListener(B());
  relay.AddOnce(D());
  // The flags choose persistent and one-time listeners. B runs at index 1 and empties the
  // persistent list, so index 0 no longer exists when the walk gets there and Dispatch throws. D
  // is neither called nor removed.
  b.extra = [&] { relay.RemoveAll(true, false); };
  try {
    relay.Dispatch();
    FAIL() << "expected the out-of-range error";
  } catch (const OutOfRangeError& e) {
    EXPECT_STREQ(e.what(),
                 "Fewer listeners than expected. See guidelines in Relay on using RemoveListener and RemoveAll within "
                 "Relay listeners.");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
  EXPECT_EQ(relay.oneTimeListenersCount(), 1u);
}

TEST_F(RelayTest, OneTimeListenerAddingItselfAgainStaysForTheNextDispatch) {
  Relay<> relay;
  // D adds itself while it is being called, and that entry must survive the end of the dispatch.
  // Each of the two dispatches calls D once and leaves one entry waiting.
  d.extra = [&] { relay.AddOnce(D()); };
  relay.AddOnce(D());
  relay.Dispatch();
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"D", "D"}));
  EXPECT_EQ(relay.oneTimeListenersCount(), 1u);
}

TEST_F(RelayTest, ListenersAddedDuringDispatchWaitForTheNextOne) {
  Relay<> relay;
  relay.AddListener(A());
  // B is placed above A's index, and the walk only goes down, so this dispatch does not meet it.
  a.extra = [&] { relay.AddListener(B()); };
  relay.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(RelayTest, RemoveAllOfOneTimeListenersWithoutAnyDoesNothing) {
  Relay<> relay;
  relay.AddListener(A());
  relay.RemoveAll(false, true);
  // Still 0: clearing an empty one-time list must not allocate storage for it.
  EXPECT_EQ(relay.oneTimeCapacity(), 0u);
  EXPECT_EQ(relay.listenerCount(), 1u);
}

TEST_F(RelayTest, CapacitiesDouble) {
  Relay<> relay;
  // The vector keeps its size, so the addresses taken in the loop stay valid. Five separate
  // objects make five different listeners, none refused as a duplicate.
  std::vector<Recorder> many(5, Recorder{"x", &log});
  // The first entries are the capacities before anything is added: 1 for persistent and 0 for
  // one-time listeners. The third addition then goes from 2 to 4 and the fifth from 4 to 8.
  std::vector<std::uint32_t> caps{relay.capacity()}, onceCaps{relay.oneTimeCapacity()};
  for (auto& r : many) {
    relay.AddListener(Callback<>(&r, &Recorder::On));
    relay.AddOnce(Callback<>(&r, &Recorder::On));
    caps.push_back(relay.capacity());
    onceCaps.push_back(relay.oneTimeCapacity());
  }
  EXPECT_EQ(caps, (std::vector<std::uint32_t>{1, 1, 2, 4, 4, 8}));
  EXPECT_EQ(onceCaps, (std::vector<std::uint32_t>{0, 1, 2, 4, 4, 8}));
  relay.RemoveAll(true, true);
  // RemoveAll drops the listeners but keeps the storage they grew.
  EXPECT_EQ(relay.capacity(), 8u);
  EXPECT_EQ(relay.listenerCount(), 0u);
}

TEST_F(RelayTest, BindingEnablesAndDisablesItsListener) {
  Relay<> relay;
  auto binding = relay.BindListener(A());
  ASSERT_NE(binding, nullptr);
  EXPECT_TRUE(binding->enabled());
  // A is already a listener, so no second binding is made and null comes back.
  EXPECT_EQ(relay.BindListener(A()), nullptr);
  // Enable returns whether it changed anything: asking for the current state gives false, while a
  // real switch adds or removes the listener and gives true.
  EXPECT_FALSE(binding->Enable(true));
  EXPECT_TRUE(binding->Enable(false));
  EXPECT_FALSE(binding->Enable(false));
  EXPECT_EQ(relay.listenerCount(), 0u);
  EXPECT_TRUE(binding->Enable(true));
  EXPECT_EQ(binding->listenerCount(), 1u);
}

TEST_F(RelayTest, BindingThatOutlivesItsRelayDoesNothing) {
  // Declared outside the block so that it is still held after the relay is destroyed. It must then
  // report no change and no listeners instead of reaching for the relay.
  std::shared_ptr<IRelayBinding> binding;
  {
    Relay<> relay;
    binding = relay.BindListener(A());
  }
  EXPECT_FALSE(binding->Enable(false));
  EXPECT_EQ(binding->listenerCount(), 0u);
}

TEST_F(RelayTest, LinkIsMadeOnceAndForwards) {
  Relay<bool, std::string> relay;
  EXPECT_FALSE(relay.hasLink());
  auto& link = relay.link();
  // Later calls return the same link object, so a reference to it can be kept.
  EXPECT_EQ(&link, &relay.link());
  std::string got;
  link.AddListener(
      Callback<bool, std::string>::Anonymous([&](bool ok, std::string text) { got = (ok ? "ok:" : "no:") + text; }));
  relay.Dispatch(true, "signed in");
  EXPECT_EQ(got, "ok:signed in");
  EXPECT_EQ(link.listenerCount(), 1u);
}

}  // namespace
}  // namespace Korvi
