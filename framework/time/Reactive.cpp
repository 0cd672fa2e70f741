#include "framework/time/Reactive.h"

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Korvi::Reactive {
namespace {

class FrameScheduler final : public IScheduler {
 public:
  double Now() const override { return engine::Time::timeAsDouble(); }
  Subscription EveryFrame(std::function<void()> tick) override {
    // Removing a hook from inside a hook is left to the next frame: the tick checks its flag.
    auto alive = std::make_shared<bool>(true);
    int id = engine::PlayerLoop::AddHook(engine::PlayerLoopTiming::Update, [alive, tick] {
      if (*alive) tick();
    });
    return Subscription([alive, id] {
      *alive = false;
      engine::PlayerLoop::RemoveHook(id);
    });
  }
};

}  // namespace

IScheduler& MainThreadScheduler() {
  static FrameScheduler scheduler;
  return scheduler;
}

Observable<long> Interval(double seconds, IScheduler& scheduler) {
  IScheduler* s = &scheduler;
  return Observable<long>([seconds, s](Observer<long> o) {
    auto next = std::make_shared<double>(s->Now() + seconds);
    auto count = std::make_shared<long>(0);
    return s->EveryFrame([o, s, seconds, next, count] {
      // Several periods may fall in one long frame: each gets its value.
      while (seconds > 0 && s->Now() + 1e-9 >= *next) {
        *next += seconds;
        o.onNext((*count)++);
      }
    });
  });
}

}  // namespace Korvi::Reactive
