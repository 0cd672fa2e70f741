/*
 * Checks countdowns, intervals and timers against a scheduler that moves only when the test steps
 * it, so both the values and their number are exact. A recorder turns the delivered spans into
 * seconds and notes completion. The last test drives a subject directly, without a scheduler.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "framework/time/TimeObservable.h"

namespace Korvi::Reactive {
namespace {

// A scheduler whose frames the test steps by hand.
class ManualScheduler : public IScheduler {
 public:
  double Now() const override { return now_; }
  Subscription EveryFrame(std::function<void()> tick) override {
    int id = next_++;
    ticks_[id] = std::move(tick);
    // Reaches back into the scheduler, so the scheduler has to outlive a subscription that may
    // still be disposed.
    return Subscription([this, id] { ticks_.erase(id); });
  }
  void Step(double dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      now_ += dt;
      // A tick may add or remove ticks. Walking a copy keeps the loop valid, the lookup below
      // skips a tick removed earlier in the same frame, and one added now first runs in the next
      // frame.
      auto copy = ticks_;
      for (auto& [id, t] : copy)
        if (ticks_.count(id)) t();
    }
  }

 private:
  double now_ = 0;
  int next_ = 0;
  std::map<int, std::function<void()>> ticks_;
};

struct Recorder {
  std::vector<double> seconds;
  bool completed = false;
  Subscription Watch(const Observable<TimeSpan>& s) {
    // Captures the recorder's address, so it has to stay in place while the stream can still
    // deliver.
    return s.Subscribe([this](const TimeSpan& t) { seconds.push_back(t.TotalSeconds()); },
                       [this] { completed = true; });
  }
};

TEST(TimeObservableTest, CountdownEndsBeforeZero) {
  ManualScheduler s;
  Recorder r;
  r.Watch(TimeObservable::Countdown(2.5f, 1.0f, &s));
  s.Step(0.5, 10);
  // 2.5 less 1 is 1.5, then 0.5; the next would be -0.5, so the stream completes instead of
  // delivering it.
  EXPECT_EQ(r.seconds, (std::vector<double>{1.5, 0.5}));
  EXPECT_TRUE(r.completed);
}

TEST(TimeObservableTest, PausedTicksDoNotCountDown) {
  ManualScheduler s;
  Subject<bool> pause;
  Recorder r;
  r.Watch(TimeObservable::Countdown(pause.AsObservable(), 5.0f, 1.0f, &s));
  s.Step(1.0);  // 4 s
  pause.OnNext(true);
  s.Step(1.0, 3);  // three ticks lost
  pause.OnNext(false);
  s.Step(1.0, 5);
  // Nine ticks in all, three of them lost to the pause: 4 before it, then 3, 2 and 1 after it.
  // Zero is not delivered; the stream just completes.
  EXPECT_EQ(r.seconds, (std::vector<double>{4, 3, 2, 1}));
  EXPECT_TRUE(r.completed);
}

TEST(TimeObservableTest, CountedIntervalAccumulates) {
  ManualScheduler s;
  Recorder r;
  auto sub = r.Watch(TimeObservable::CountedInterval(0.25f, &s));
  s.Step(0.25, 3);
  EXPECT_EQ(r.seconds, (std::vector<double>{0.25, 0.5, 0.75}));
  sub.Dispose();
  s.Step(0.25, 3);
  EXPECT_EQ(r.seconds.size(), 3u);
}

TEST(TimeObservableTest, TimerIntervalEndsWhenTheDurationIsOver) {
  ManualScheduler s;
  Recorder r;
  r.Watch(TimeObservable::TimerInterval(1.0f, 0.3f, &s));
  // On 0.1 s frames the interval fires at 0.3, 0.6 and 0.9, and each value is the interval, not
  // the running total. The tenth frame reaches 1.0 s and completes without a fourth value.
  s.Step(0.1, 9);
  EXPECT_EQ(r.seconds, (std::vector<double>{0.3, 0.3, 0.3}));
  EXPECT_FALSE(r.completed);
  s.Step(0.1, 1);
  EXPECT_TRUE(r.completed);
  s.Step(0.1, 5);
  EXPECT_EQ(r.seconds.size(), 3u);
}

TEST(TimeObservableTest, DurationsRoundHalvesAwayFromZero) {
  EXPECT_EQ(TimeObservable::ToSpan(0.0004f).Ticks(), 0);
  // Half a millisecond becomes a whole one; rounding halves to even would give 0.
  EXPECT_EQ(TimeObservable::ToSpan(0.0005f).Ticks(), TimeSpan::TicksPerMillisecond);
}

TEST(ReactiveTest, SubjectCompletionEndsSubscribers) {
  Subject<int> subject;
  std::vector<int> got;
  bool done = false;
  subject.AsObservable().Subscribe([&](const int& v) { got.push_back(v); }, [&] { done = true; });
  subject.OnNext(1);
  subject.OnCompleted();
  subject.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_TRUE(done);
  bool late = false;
  // A subscriber that arrives after the end is still told of the completion.
  subject.AsObservable().Subscribe([](const int&) {}, [&] { late = true; });
  EXPECT_TRUE(late);
}

}  // namespace
}  // namespace Korvi::Reactive
