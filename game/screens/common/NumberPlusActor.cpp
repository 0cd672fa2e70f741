#include "game/screens/common/NumberPlusActor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/text/NumberFormatter.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

void NumberPlusActor::Init(float value) {
  from = to = cur = value;
  SetNumberDirectly(value);
}

void NumberPlusActor::SetNumberDirectly(float value) {
  if (!lblNumber) return;
  lblNumber->SetText(Korvi::NumberFormatter::Format(engine::Mathf::RoundToInt(value), "N0"));
}

void NumberPlusActor::Stop() {
  StopCoroutine(countRoutine_);
  countRoutine_ = {};
}

void NumberPlusActor::Plus(float plusNum) { Plus(plusNum, DEFAULT_DURATION, {}, {}); }

void NumberPlusActor::Plus(float plusNum, std::function<void()> onEnd) {
  Plus(plusNum, DEFAULT_DURATION, {}, std::move(onEnd));
}

void NumberPlusActor::Plus(float plusNum, float duration, std::function<void()> onEnd) {
  Plus(plusNum, duration, {}, std::move(onEnd));
}

void NumberPlusActor::Plus(float plusNum, float duration, std::vector<float> delayNums, std::function<void()> onEnd) {
  Stop();
  this->onEnd = std::move(onEnd);
  this->duration = duration;
  to += plusNum;
  const int generation = ++countGeneration_;
  engine::Coroutine started = StartCoroutine(plusNum >= 0 ? CountUp(std::move(delayNums)) : CountDown());
  // The first step runs inside StartCoroutine; when it already ended (and its
  // end action perhaps started another count) the handle is stale.
  if (generation == countGeneration_) countRoutine_ = started;
}

float NumberPlusActor::FirstStep() const {
  const float distance = to - cur;
  const float step = distance / (duration / engine::Time::deltaTime());
  // A frame without time (paused game, first frame) or no duration would give
  // a step that never moves or is not a number: the count would never end.
  if (!std::isfinite(step) || step == 0) return distance;
  return step;
}

void NumberPlusActor::End() {
  ++countGeneration_;
  countRoutine_ = {};
  std::function<void()> end = onEnd;  // the action may start another count
  if (end) end();
}

engine::Routine NumberPlusActor::CountUp(std::vector<float> delayNums) {
  const float step = FirstStep();
  auto point = std::find_if(delayNums.begin(), delayNums.end(), [this](float p) { return p > cur; });
  size_t next = static_cast<size_t>(point - delayNums.begin());
  if (point == delayNums.end()) delayNums.clear();
  while (true) {
    if (cur == to) {
      End();
      co_return;
    }
    cur += step;
    bool pause = false;
    if (!delayNums.empty() && cur >= delayNums[next]) {
      cur = delayNums[next];
      pause = true;
      if (++next >= delayNums.size()) delayNums.clear();
    }
    cur = std::min(cur, to);
    SetNumberDirectly(cur);
    if (pause) co_await engine::WaitForSeconds{DELAY};
    co_await engine::NextFrame{};
  }
}

engine::Routine NumberPlusActor::CountDown() {
  const float step = FirstStep();
  while (true) {
    if (cur == to) {
      End();
      co_return;
    }
    const float stepped = cur + step;
    cur = stepped > to ? stepped : to;
    SetNumberDirectly(cur);
    co_await engine::NextFrame{};
  }
}
