/*
 * Turns each analytics operation into one named event with an ordered list of text parameters. The
 * methods build the list, leave out optional texts that are empty, and end in SendCustomEvent,
 * which the derived back end supplies. Most events carry their subject under "cid", and "success"
 * holds "1" or "0" where an outcome is reported. Exceptions take a longer path: they are reshaped
 * into a client error and sent through TrackClientError.
 */
#include "services/analytics/EventCatalogueImpl.h"

#include "foundation/text/CompositeFormat.h"
#include "framework/device/EngineUtil.h"

namespace Korvi {

StringParams EventCatalogueImpl::ErrorParams(const std::string& code, const std::string& where,
                                             const std::string& desc) {
  // "where" is sent even when empty; only "description" is optional.
  StringParams p{{"cid", code}, {"where", where}};
  SetOptional(p, "description", desc);
  return p;
}

void EventCatalogueImpl::TrackClientError(const std::string& code, const std::string& where, const std::string& desc) {
  SendCustomEvent(EVENT_ERROR_CLIENT, ErrorParams(code, where, desc));
}
void EventCatalogueImpl::TrackServerError(const std::string& code, const std::string& where, const std::string& desc) {
  SendCustomEvent(EVENT_ERROR_SEREVR, ErrorParams(code, where, desc));
}
void EventCatalogueImpl::RecordCustomException(const std::string& name, const std::string& reason,
                                               const std::string& stackTrace) {
  // The call is virtual, so a back end that overrides TrackClientError sees exceptions too. An
  // "IOException" with reason "disk full" is sent as ERROR_CLIENT with cid=CUSTOM_EXCEPTION and
  // where="IOException: disk full".
  TrackClientError(EVENT_CUSTOM_EXCEPTION, name + ": " + reason, EngineUtil::ParseStackTraceToString(stackTrace));
}
void EventCatalogueImpl::RecordCustomException(const std::string& name, const std::string& reason,
                                               const Value& stackTrace) {
  RecordCustomException(name, reason, stackTrace.ToString());
}
void EventCatalogueImpl::TrackLogin(const std::string& uid, const std::string& platformType) {
  // Login is keyed by "user_id" and has no "cid".
  StringParams p{{"user_id", uid}};
  SetOptional(p, "platform", platformType);
  SendCustomEvent(EVENT_LOGIN, p);
}
void EventCatalogueImpl::TrackView(const std::string& view, const std::string& extra) {
  StringParams p{{"cid", view}};
  SetOptional(p, "extra", extra);
  SendCustomEvent(EVENT_PAGE_VIEW, p);
}
void EventCatalogueImpl::TrackPromotionClickDownload(const std::string& appId) {
  SendCustomEvent(EVENT_PROMOTION_CLICK, {{"cid", appId}});
}
void EventCatalogueImpl::TrackPromotionInstalled(const std::string& appId) {
  SendCustomEvent(EVENT_PROMOTION_INSTALLED, {{"cid", appId}});
}
void EventCatalogueImpl::TrackSocial(const std::string& action, int amount) {
  SendCustomEvent(EVENT_SOCIAL, {{"cid", action}, {"amount", std::to_string(amount)}});
}
void EventCatalogueImpl::TrackWatchAds(const std::string& view) { SendCustomEvent(EVENT_WATCH, {{"cid", view}}); }
void EventCatalogueImpl::TrackWatchAds(const std::string& view, StringParams* params) {
  StringParams fresh;
  // With a map given, `p` is the caller's own object and is edited in place; `fresh` only stands
  // in for null.
  StringParams& p = params ? *params : fresh;
  // The view wins over a "cid" the caller had set, which keeps its position. Otherwise "cid" goes
  // last: slot=2 with view "shop" sends slot=2, cid=shop.
  p.Set("cid", view);
  SendCustomEvent(EVENT_WATCH, p);
}
void EventCatalogueImpl::TrackWatchAdsComplete(const std::string& view) {
  SendCustomEvent(EVENT_WATCH_COMPLETE, {{"cid", view}});
}
void EventCatalogueImpl::TrackWatchAdsComplete(const std::string& view, StringParams* params) {
  StringParams fresh;
  StringParams& p = params ? *params : fresh;
  p.Set("cid", view);
  SendCustomEvent(EVENT_WATCH_COMPLETE, p);
}
void EventCatalogueImpl::TrackBuy(const std::string& item, int amount, const std::string& where) {
  StringParams p{{"cid", item}};
  SetOptional(p, "where", where);
  // Set after the optional "where" so that the amount stays last. TrackBuy("gem", 5, "") sends
  // cid=gem, amount=5.
  p.Set("amount", std::to_string(amount));
  SendCustomEvent(EVENT_BUY, p);
}
void EventCatalogueImpl::TrackBuyComplete(const std::string& item, int amount, const std::string& where) {
  // "success" separates a finished purchase from TrackBuy, which sends no such key.
  StringParams p{{"cid", item}, {"success", "1"}};
  SetOptional(p, "where", where);
  p.Set("amount", std::to_string(amount));
  SendCustomEvent(EVENT_BUY_COMPLETE, p);
}
void EventCatalogueImpl::TrackUse(const std::string& item, int amount, const std::string& where) {
  StringParams p{{"cid", item}, {"success", "1"}};
  SetOptional(p, "where", where);
  p.Set("amount", std::to_string(amount));
  SendCustomEvent(EVENT_USE, p);
}
void EventCatalogueImpl::TrackTutorial(int id) {
  // One-step tutorials and start/end pairs share an event but not an id: tutorial 3 is "TUTO_3"
  // here and "TUTO_SE_3" in the pair below.
  SendCustomEvent(EVENT_TUTORIAL_COMPLETE, {{"cid", "TUTO_" + std::to_string(id)}, {"success", "1"}});
}
void EventCatalogueImpl::TrackTutorialStart(int id) {
  SendCustomEvent(EVENT_TUTORIAL_COMPLETE, {{"cid", "TUTO_SE_" + std::to_string(id)}, {"success", "0"}});
}
void EventCatalogueImpl::TrackTutorialEnd(int id) {
  SendCustomEvent(EVENT_TUTORIAL_COMPLETE, {{"cid", "TUTO_SE_" + std::to_string(id)}, {"success", "1"}});
}
void EventCatalogueImpl::TrackPlaying(int id) {
  SendCustomEvent(EVENT_GAME_PLAYING, {{"cid", "PLAYING_" + std::to_string(id)}, {"success", "1"}});
}
void EventCatalogueImpl::TrackPlayingStart(int id) {
  // Has the same "cid" as TrackPlaying; the missing "success" is what marks a start.
  SendCustomEvent(EVENT_GAME_PLAYING, {{"cid", "PLAYING_" + std::to_string(id)}});
}
void EventCatalogueImpl::TrackPlayingEnd(int gameId, float score, bool clear) {
  // The cast is needed because a bare nullptr would match both map overloads.
  TrackPlayingEnd(gameId, score, clear, static_cast<StringParams*>(nullptr));
}
void EventCatalogueImpl::TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params) {
  StringParams fresh;
  StringParams& p = params ? *params : fresh;
  p.Set("cid", "PLAYING_" + std::to_string(gameId));
  // These keys are set after the caller's, so the method's arguments override any "success" or
  // "score" already in the map.
  p.Set("success", clear ? "1" : "0");
  const Value boxed[] = {Value(score)};
  // The invariant culture keeps a point as the decimal sign whatever the device's language: 12.5
  // is sent as "12.50".
  p.Set("score", FormatComposite("{0:0.00}", boxed, Culture::Invariant()));
  SendCustomEvent(EVENT_GAME_CLEAR, p);
}
void EventCatalogueImpl::TrackCustomEvent(const std::string& eventName) { SendCustomEvent(eventName, {}); }
void EventCatalogueImpl::TrackCustomEvent(const std::string& eventName, StringParams* params) {
  // The conditional yields a copy, so here the caller's map is left unchanged, and no "cid" is
  // added.
  SendCustomEvent(eventName, params ? *params : StringParams());
}

}  // namespace Korvi
