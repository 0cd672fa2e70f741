#pragma once
// A small push-based stream core for the reactive helpers: observables with
// subscriptions, subjects, and the operators the helpers need (map, filter,
// running accumulation, take-while, take-for-a-duration, pairing with the
// latest value of another stream, a leading value). Everything runs on the
// main thread; timed streams are driven by the frame through the scheduler.
// (The original leaned on a reactive library; no such library exists here,
// so this covers exactly what the helpers use.)

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Korvi::Reactive {

struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

/// Ends a subscription; disposing twice is harmless.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose) : state_(std::make_shared<State>(State{std::move(dispose)})) {}
  void Dispose() const {
    if (state_ && state_->dispose) std::exchange(state_->dispose, nullptr)();
  }

 private:
  struct State {
    std::function<void()> dispose;
  };
  std::shared_ptr<State> state_;
};

template <class T>
struct Observer {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

/// Seconds on the scheduler's clock and a per-frame tick for timed streams.
class IScheduler {
 public:
  virtual ~IScheduler() = default;
  virtual double Now() const = 0;
  /// Calls `tick` once per frame until the returned subscription is disposed.
  virtual Subscription EveryFrame(std::function<void()> tick) = 0;
};

/// The main-thread scheduler: scaled game time, ticking in the update phase of every frame.
IScheduler& MainThreadScheduler();

template <class T>
class Observable {
 public:
  using SubscribeFn = std::function<Subscription(Observer<T>)>;
  Observable() = default;
  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  Subscription Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = nullptr) const {
    if (!subscribe_) {
      if (onCompleted) onCompleted();
      return {};
    }
    // A stream that completes ends its subscription: the flag stops later values.
    auto done = std::make_shared<bool>(false);
    Observer<T> o{[onNext, done](const T& v) {
                    if (!*done && onNext) onNext(v);
                  },
                  [onCompleted, done] {
                    if (*done) return;
                    *done = true;
                    if (onCompleted) onCompleted();
                  }};
    return subscribe_(std::move(o));
  }

  /// Completes at once without values.
  static Observable Empty() {
    return Observable([](Observer<T> o) {
      if (o.onCompleted) o.onCompleted();
      return Subscription();
    });
  }

  template <class F>
  auto Select(F f) const -> Observable<std::decay_t<decltype(f(std::declval<const T&>()))>> {
    using U = std::decay_t<decltype(f(std::declval<const T&>()))>;
    auto self = *this;
    return Observable<U>(
        [self, f](Observer<U> o) { return self.Subscribe([o, f](const T& v) { o.onNext(f(v)); }, o.onCompleted); });
  }

  Observable Where(std::function<bool(const T&)> keep) const {
    auto self = *this;
    return Observable([self, keep](Observer<T> o) {
      return self.Subscribe(
          [o, keep](const T& v) {
            if (keep(v)) o.onNext(v);
          },
          o.onCompleted);
    });
  }

  /// Emits each accumulated value (never the seed).
  template <class A>
  Observable<A> Scan(A seed, std::function<A(const A&, const T&)> step) const {
    auto self = *this;
    return Observable<A>([self, seed, step](Observer<A> o) {
      auto acc = std::make_shared<A>(seed);
      return self.Subscribe(
          [o, acc, step](const T& v) {
            *acc = step(*acc, v);
            o.onNext(*acc);
          },
          o.onCompleted);
    });
  }

  /// Ends at the first value that fails the test, without emitting it.
  Observable TakeWhile(std::function<bool(const T&)> test) const {
    auto self = *this;
    return Observable([self, test](Observer<T> o) {
      auto inner = std::make_shared<Subscription>();
      *inner = self.Subscribe(
          [o, test, inner](const T& v) {
            if (test(v)) {
              o.onNext(v);
            } else {
              inner->Dispose();
              o.onCompleted();
            }
          },
          o.onCompleted);
      return Subscription([inner] { inner->Dispose(); });
    });
  }

  /// Ends once `seconds` have passed on the scheduler since subscription.
  Observable TakeFor(double seconds, IScheduler& scheduler) const {
    auto self = *this;
    IScheduler* s = &scheduler;
    return Observable([self, seconds, s](Observer<T> o) {
      const double end = s->Now() + seconds;
      auto inner = std::make_shared<Subscription>();
      auto timer = std::make_shared<Subscription>();
      auto finish = [o, inner, timer] {
        inner->Dispose();
        timer->Dispose();
        o.onCompleted();
      };
      *timer = s->EveryFrame([s, end, finish] {
        if (s->Now() + 1e-9 >= end) finish();
      });
      *inner = self.Subscribe(
          [o, s, end, finish](const T& v) {
            if (s->Now() + 1e-9 >= end) {
              finish();
            } else {
              o.onNext(v);
            }
          },
          o.onCompleted);
      return Subscription([inner, timer] {
        inner->Dispose();
        timer->Dispose();
      });
    });
  }

  /// Pairs each value with the latest value of `other`; values before `other` has one are dropped.
  template <class U>
  Observable<std::pair<T, U>> WithLatestFrom(Observable<U> other) const {
    auto self = *this;
    return Observable<std::pair<T, U>>([self, other](Observer<std::pair<T, U>> o) {
      auto latest = std::make_shared<std::optional<U>>();
      auto side = std::make_shared<Subscription>(other.Subscribe([latest](const U& u) { *latest = u; }));
      auto main = self.Subscribe(
          [o, latest](const T& v) {
            if (*latest) o.onNext({v, **latest});
          },
          o.onCompleted);
      return Subscription([side, main] {
        side->Dispose();
        main.Dispose();
      });
    });
  }

  /// Emits `first`, then the stream's values.
  Observable StartWith(T first) const {
    auto self = *this;
    return Observable([self, first](Observer<T> o) {
      o.onNext(first);
      return self.Subscribe(o.onNext, o.onCompleted);
    });
  }

 private:
  SubscribeFn subscribe_;
};

/// A stream that others push into. Completing it completes every subscriber and ends the subject.
template <class T>
class Subject {
 public:
  Subject() : state_(std::make_shared<State>()) {}
  void OnNext(const T& v) const {
    if (state_->completed) return;
    auto snapshot = state_->observers;
    for (auto& [id, o] : snapshot)
      if (o.onNext) o.onNext(v);
  }
  void OnCompleted() const {
    if (state_->completed) return;
    state_->completed = true;
    auto snapshot = std::move(state_->observers);
    for (auto& [id, o] : snapshot)
      if (o.onCompleted) o.onCompleted();
  }
  bool completed() const { return state_->completed; }
  Observable<T> AsObservable() const {
    auto state = state_;
    return Observable<T>([state](Observer<T> o) {
      if (state->completed) {
        if (o.onCompleted) o.onCompleted();
        return Subscription();
      }
      int id = state->nextId++;
      state->observers.emplace_back(id, std::move(o));
      std::weak_ptr<State> weak = state;
      return Subscription([weak, id] {
        if (auto s = weak.lock()) std::erase_if(s->observers, [id](auto& e) { return e.first == id; });
      });
    });
  }

 private:
  struct State {
    std::vector<std::pair<int, Observer<T>>> observers;
    int nextId = 0;
    bool completed = false;
  };
  std::shared_ptr<State> state_;
};

/// Emits 0, 1, 2, ... once per `seconds` on the scheduler, the first one period after subscription.
Observable<long> Interval(double seconds, IScheduler& scheduler);

}  // namespace Korvi::Reactive
