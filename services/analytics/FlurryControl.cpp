/*
 * Translates game events into analytics custom events. Init subscribes two handlers, one for
 * events without a parameter and one for events that carry a value, and both end in
 * AnalyticControl::TrackCustomEvent. Puzzle starts take a longer path: playCount_ counts them, and
 * a second event goes out when the count reaches a threshold that depends on the current level and
 * puzzle.
 */
#include "services/analytics/FlurryControl.h"

#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "services/analytics/AnalyticControl.h"
#include "shell/run/GlobalData.h"

namespace Korvi {

void FlurryControl::Init() {
  Listen(this, &FlurryControl::OnGameEvent_NoParam);
  Listen(this, &FlurryControl::OnGameEvent);
}

void FlurryControl::LogEvent(const std::string& name) { AnalyticControl::TrackCustomEvent(name); }

// TrackCustomEvent gets a pointer to this call's own copy of params, which is gone once the call
// returns.
void FlurryControl::LogEvent(const std::string& name, StringParams params) {
  AnalyticControl::TrackCustomEvent(name, &params);
}

void FlurryControl::OnGameEvent_NoParam(GameEventType type) {
  switch (type) {
    case GameEventType::CreatePuzzle:
      HandleEvent_PlayGame();
      break;
    case GameEventType::OpenShop:
      LogEvent("OPEN_SHOP", {});
      break;
    case GameEventType::OpenPause:
      LogEvent("CLICK_PAUSE", {});
      break;
    default:
      break;
  }
}

void FlurryControl::OnGameEvent(GameEventType type, const Value& param) {
  switch (type) {
    case GameEventType::ClickProduct:
      // No sender raises it yet; its parameter form is not settled, so the event goes without one.
      LogEvent("CLICK_BUY", {});
      break;
    case GameEventType::ClickIngameButton:
      LogEvent("CLICK_BUTTONS", {{"name", param.ToString()}});
      break;
    case GameEventType::CLICK_AD:
      LogEvent("CLICK_AD", {{"name", param.ToString()}});
      break;
    case GameEventType::AD_END:
      LogEvent("AD_END", {{"name", param.ToString()}});
      break;
    default:
      break;
  }
}

// Plays needed for one START_STAGE: 1 in puzzles 1 to 5 of level LEVEL_ID_BEGIN, 5 everywhere
// else.
int FlurryControl::GetBasePlayCount() {
  return GlobalData::CurLevelID == Constants::LEVEL_ID_BEGIN && GlobalData::CurPuzzleID >= 1 &&
                 GlobalData::CurPuzzleID <= 5
             ? 1
             : 5;
}

void FlurryControl::HandleEvent_PlayGame() {
  ++playCount_;
  StringParams params{{"level", std::to_string(GlobalData::CurLevelID)},
                      {"stage", std::to_string(GlobalData::CurPuzzleID)}};
  LogEvent("PLAY_GAME", params);
  // The threshold is read anew at each play. From a count of 0 with threshold 5, five plays send
  // five PLAY_GAME events and one START_STAGE, on the fifth. The test is >= because a count of 3
  // built up elsewhere can meet a threshold of 1.
  if (playCount_ >= GetBasePlayCount()) {
    LogEvent("START_STAGE", params);
    playCount_ = 0;
  }
}

}  // namespace Korvi
