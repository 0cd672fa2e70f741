#pragma once
// Decides by rules when to ask the player for a store review, and opens the
// store's review page. The game itself only opens the page (the review
// popup's yes button); the rules serve a scene or a later feature.
//
// The rule state lives in six tamper-tagged preference integers. A new app
// version given to Init starts a new rating period and resets them. Nothing
// in the program sets "_RATE_ASKED" or "_RATE_RATED" to 1.
//
// A Time rule passes while no ask is stored ("_RATE_LAST_ASKED_TIME" is 0):
// counting "never asked" as 0 seconds ago would keep it from ever passing,
// since the ask time is stored only when it passes. timeSinceLastAsked still
// reads 0 then.

#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace Korvi {

enum class RatePromptType : int { None = 0, Once = 1, ConditionPassed = 2 };
enum class RatePromptRepeatType : int { Once = 0, Rated = 1 };
enum class RateCondition : int { LaunchTime = 0, Count = 1, Time = 2 };

struct RatePromptRule {
  RateCondition condition = RateCondition::LaunchTime;
  /// Seconds for the two time conditions, a number of evaluations for Count.
  int amount = 0;
};

class RateControl : public SingletonMB<RateControl> {
 public:
  static constexpr const char* LAST_VERSION = "_RATE_LAST_VERSION";
  static constexpr const char* FIRST_LAUNCH_TIME = "_RATE_FIRST_LAUNCH_TIME";
  static constexpr const char* CHECK_COUNT = "_RATE_CHECK_COUNT";
  static constexpr const char* ASKED = "_RATE_ASKED";
  static constexpr const char* LAST_ASKED_TIME = "_RATE_LAST_ASKED_TIME";
  static constexpr const char* RATED = "_RATE_RATED";

  /// Opens the review page of that app id, of this app when the id is empty.
  /// The id is escaped into the store address, which is opened without a shell.
  bool ShowPrompt(const std::string& appId = {});
  /// Starts a new rating period when the version differs from the stored one
  /// (or none has started yet); the same version keeps every value.
  void Init(int version);
  /// Evaluates every rule in order, also after one has failed (Count rules
  /// count each evaluation).
  bool ShouldPrompt(RatePromptType promptType, RatePromptRepeatType repeatType,
                    const std::vector<RatePromptRule>& rules);

  /// Seconds since the stored time, or 0 when none is stored.
  int timeSinceFirstLaunch() const;
  int timeSinceLastAsked() const;
  bool asked() const;
  bool rated() const;

 private:
  static int Now();
};

}  // namespace Korvi
