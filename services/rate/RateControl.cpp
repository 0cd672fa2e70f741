/*
 * Keeps the rating state in encrypted preferences and weighs prompt rules against it. Init belongs
 * before ShouldPrompt: until it has stored a first launch time, that age reads 0 and a LaunchTime
 * rule with a positive amount fails.
 */
#include "services/rate/RateControl.h"

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TimeUtil.h"

namespace Korvi {
namespace {

// A stored 0 means no time was saved. With 1000 stored and 1060 now the result is 60; a clock set
// back gives a negative number, which fails a rule whose amount is 0 or more.
int SecondsSince(const char* key, int now) {
  const int stored = EncryptedPlayerPrefs::GetInt(key, 0);
  return stored == 0 ? 0 : now - stored;
}

}  // namespace

int RateControl::Now() { return static_cast<int>(TimeUtil::GetTimeStamp()); }

bool RateControl::ShowPrompt(const std::string& appId) { return EngineUtil::OpenMarketForReview(appId); }

void RateControl::Init(int version) {
  const bool changed = version != EncryptedPlayerPrefs::GetInt(LAST_VERSION, 0);
  if (changed) EncryptedPlayerPrefs::SetInt(LAST_VERSION, version);
  // The same version still starts a period when no first launch time is stored.
  if (!changed && EncryptedPlayerPrefs::GetInt(FIRST_LAUNCH_TIME, 0) != 0) return;
  EncryptedPlayerPrefs::SetInt(FIRST_LAUNCH_TIME, Now());
  for (const char* key : {CHECK_COUNT, ASKED, LAST_ASKED_TIME, RATED}) EncryptedPlayerPrefs::SetInt(key, 0);
}

bool RateControl::ShouldPrompt(RatePromptType promptType, RatePromptRepeatType repeatType,
                               const std::vector<RatePromptRule>& rules) {
  if (promptType == RatePromptType::None) return false;
  // Once never looks at the rules, so the evaluation counter does not move.
  if (promptType == RatePromptType::Once) return repeatType == RatePromptRepeatType::Rated ? !rated() : !asked();
  if (rated()) return false;
  if (repeatType == RatePromptRepeatType::Once && asked()) return false;

  const bool resetOnPass = repeatType == RatePromptRepeatType::Rated;
  bool result = true;
  for (const RatePromptRule& rule : rules) {
    bool passed = true;
    switch (rule.condition) {
      case RateCondition::LaunchTime:
        passed = timeSinceFirstLaunch() >= rule.amount;
        break;
      case RateCondition::Count: {
        // With amount 3 and 2 stored, this evaluation makes 3 and passes. Two Count rules in one
        // list advance the same counter twice.
        const int count = EncryptedPlayerPrefs::SetInt(CHECK_COUNT, EncryptedPlayerPrefs::GetInt(CHECK_COUNT, 0) + 1);
        passed = count >= rule.amount;
        // At this point result covers just the rules before this one, so the reset depends on the
        // order of the list.
        if (passed && result && resetOnPass) EncryptedPlayerPrefs::SetInt(CHECK_COUNT, 0);
        break;
      }
      case RateCondition::Time: {
        const bool neverAsked = EncryptedPlayerPrefs::GetInt(LAST_ASKED_TIME, 0) == 0;
        passed = neverAsked || timeSinceLastAsked() >= rule.amount;
        if (passed && result && resetOnPass) EncryptedPlayerPrefs::SetInt(LAST_ASKED_TIME, Now());
        break;
      }
    }
    result = result && passed;
  }
  return result;
}

int RateControl::timeSinceFirstLaunch() const { return SecondsSince(FIRST_LAUNCH_TIME, Now()); }

int RateControl::timeSinceLastAsked() const { return SecondsSince(LAST_ASKED_TIME, Now()); }

bool RateControl::asked() const { return EncryptedPlayerPrefs::GetInt(ASKED, 0) == 1; }

bool RateControl::rated() const { return EncryptedPlayerPrefs::GetInt(RATED, 0) == 1; }

}  // namespace Korvi
