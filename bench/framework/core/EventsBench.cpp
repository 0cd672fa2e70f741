// The event bus and relays under the loads the game gives them: a dispatch
// to 10 and to 100 subscribers (the bus copies the subscriber list on every
// dispatch), plain objects and components (held weakly, so each call checks
// that its owner is alive), and a relay dispatch (which must not allocate).

#include "bench/BenchUtil.h"
#include "framework/core/EventBus.h"
#include "framework/core/Relay.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

struct Subscriber {
  int heard = 0;
  void On(int) { ++heard; }
  void OnParam(int, const Korvi::Value&) { ++heard; }
  void OnRelay() { ++heard; }
};

void BM_EventBusDispatch(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Engine::Start(engine::EngineOptions{&clock, "", "", false});
  std::vector<Subscriber> subs(static_cast<std::size_t>(state.range(0)));
  std::vector<engine::Subscription> held;
  for (auto& s : subs) {
    held.push_back(Korvi::EventBus::Subscribe<int>(&s, &Subscriber::On));
    held.push_back(Korvi::EventBus::Subscribe<int>(&s, &Subscriber::OnParam));
  }
  for (auto _ : state) Korvi::EventBus::Dispatch(1, Korvi::Value(2));
  Korvi::EventBus::Clear();
  engine::Engine::Shutdown();
  // A busy frame dispatches about ten events.
  bench::ReportFrameRatio(state, 10);
}
BENCHMARK(BM_EventBusDispatch)->Arg(10)->Arg(100);

struct SubscriberComponent : engine::Behaviour {
  int heard = 0;
  void On(int) { ++heard; }
  void OnParam(int, const Korvi::Value&) { ++heard; }
};

void BM_EventBusDispatchToComponents(benchmark::State& state) {
  engine::FakeClock clock;
  engine::Engine::Start(engine::EngineOptions{&clock, "", "", false});
  std::vector<engine::Subscription> held;
  for (int i = 0; i < state.range(0); ++i) {
    auto* s = engine::GameObject::Create("Subscriber")->AddComponent<SubscriberComponent>();
    held.push_back(Korvi::EventBus::Subscribe<int>(s, &SubscriberComponent::On));
    held.push_back(Korvi::EventBus::Subscribe<int>(s, &SubscriberComponent::OnParam));
  }
  for (auto _ : state) Korvi::EventBus::Dispatch(1, Korvi::Value(2));
  Korvi::EventBus::Clear();
  engine::Engine::Shutdown();
  bench::ReportFrameRatio(state, 10);
}
BENCHMARK(BM_EventBusDispatchToComponents)->Arg(10)->Arg(100);

void BM_RelayDispatch(benchmark::State& state) {
  Korvi::Relay<> relay;
  std::vector<Subscriber> subs(8);
  for (auto& s : subs) relay.AddListener(Korvi::Callback<>(&s, &Subscriber::OnRelay));
  for (auto _ : state) relay.Dispatch();
  bench::ReportFrameRatio(state, 10);
}
BENCHMARK(BM_RelayDispatch);

}  // namespace

BENCHMARK_MAIN();
