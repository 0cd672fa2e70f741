#pragma once
// The time source of the frame loop: the system's steady clock in the game,
// a fake clock that tests move by hand.

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since some fixed point; never goes backwards.
  virtual double Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  double Now() const override;
};

class FakeClock final : public Clock {
 public:
  double Now() const override { return now_; }
  /// Moves time forward; a negative step is ignored (time never goes back).
  void Advance(double seconds) {
    if (seconds > 0) now_ += seconds;
  }

 private:
  double now_ = 0;
};

}  // namespace engine
