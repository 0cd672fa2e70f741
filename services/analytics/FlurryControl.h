#pragma once
// Turns a handful of game events into analytics custom events.

#include <string>

#include "foundation/data/Value.h"
#include "framework/core/Singleton.h"
#include "services/analytics/AnalyticsImpl.h"
#include "shell/core/GameEventType.h"

namespace Korvi {

class FlurryControl : public SingletonMB<FlurryControl> {
 public:
  /// Subscribes to the game events; a second call replaces the subscriptions.
  void Init();
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, StringParams params);

  void OnGameEvent_NoParam(GameEventType type);
  void OnGameEvent(GameEventType type, const Value& param);

  int playCount() const { return playCount_; }

 private:
  void HandleEvent_PlayGame();
  static int GetBasePlayCount();
  int playCount_ = 0;
};

}  // namespace Korvi
