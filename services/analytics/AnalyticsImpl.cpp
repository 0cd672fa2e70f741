/*
 * Lets a back end implement just one of the two parameter-map forms. Each default here handles the
 * form the back end lacks: it converts the map and calls the other overload, which virtual
 * dispatch takes to the back end's override. parameterType() decides whether that hop is made, and
 * the two directions demand different answers, so a call is converted at most once and two
 * defaults cannot call each other for ever.
 */
#include "services/analytics/AnalyticsImpl.h"

#include "foundation/text/CompositeFormat.h"

namespace Korvi {

StringParams AnalyticsImpl::ToStrings(const ObjectParams& params) {
  StringParams out;
  // A null value keeps its key: a "level" of 3 and a null "tag" become "3" and "".
  for (const auto& [k, v] : params.entries()) out.Set(k, v.IsNull() ? std::string() : Format("{0}", v));
  return out;
}

ObjectParams AnalyticsImpl::ToObjects(const StringParams& params) {
  ObjectParams out;
  for (const auto& [k, v] : params.entries()) out.Set(k, Value(v));
  return out;
}

void AnalyticsImpl::TrackWatchAds(const std::string& view, ObjectParams* params) {
  // Only a back end that takes text maps gets the converted call; for the others this default does
  // nothing.
  if (parameterType() != AnalyticParameterType::StringString) return;
  // Null is passed on as null, so the override can tell "no map" from an empty one. The cast
  // selects the overload.
  if (!params) return TrackWatchAds(view, static_cast<StringParams*>(nullptr));
  // The converted map lives until this call returns, so an override must not keep its address.
  // Keys it adds land in this copy and not in the caller's map.
  StringParams s = ToStrings(*params);
  TrackWatchAds(view, &s);
}
void AnalyticsImpl::TrackWatchAds(const std::string& view, StringParams* params) {
  // The mirror test: if a text-map back end has not overridden this overload, the call ends here
  // instead of bouncing back.
  if (parameterType() != AnalyticParameterType::StringObject) return;
  if (!params) return TrackWatchAds(view, static_cast<ObjectParams*>(nullptr));
  ObjectParams o = ToObjects(*params);
  TrackWatchAds(view, &o);
}
void AnalyticsImpl::TrackWatchAdsComplete(const std::string& view, ObjectParams* params) {
  if (parameterType() != AnalyticParameterType::StringString) return;
  if (!params) return TrackWatchAdsComplete(view, static_cast<StringParams*>(nullptr));
  StringParams s = ToStrings(*params);
  TrackWatchAdsComplete(view, &s);
}
void AnalyticsImpl::TrackWatchAdsComplete(const std::string& view, StringParams* params) {
  if (parameterType() != AnalyticParameterType::StringObject) return;
  if (!params) return TrackWatchAdsComplete(view, static_cast<ObjectParams*>(nullptr));
  ObjectParams o = ToObjects(*params);
  TrackWatchAdsComplete(view, &o);
}
void AnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear, ObjectParams* params) {
  if (parameterType() != AnalyticParameterType::StringString) return;
  if (!params) return TrackPlayingEnd(gameId, score, clear, static_cast<StringParams*>(nullptr));
  StringParams s = ToStrings(*params);
  TrackPlayingEnd(gameId, score, clear, &s);
}
void AnalyticsImpl::TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params) {
  if (parameterType() != AnalyticParameterType::StringObject) return;
  if (!params) return TrackPlayingEnd(gameId, score, clear, static_cast<ObjectParams*>(nullptr));
  // Boxing keeps each value as text; a "5" does not turn into a number on the way.
  ObjectParams o = ToObjects(*params);
  TrackPlayingEnd(gameId, score, clear, &o);
}
void AnalyticsImpl::TrackCustomEvent(const std::string& eventName, ObjectParams* params) {
  if (parameterType() != AnalyticParameterType::StringString) return;
  if (!params) return TrackCustomEvent(eventName, static_cast<StringParams*>(nullptr));
  StringParams s = ToStrings(*params);
  TrackCustomEvent(eventName, &s);
}
void AnalyticsImpl::TrackCustomEvent(const std::string& eventName, StringParams* params) {
  if (parameterType() != AnalyticParameterType::StringObject) return;
  if (!params) return TrackCustomEvent(eventName, static_cast<ObjectParams*>(nullptr));
  ObjectParams o = ToObjects(*params);
  TrackCustomEvent(eventName, &o);
}

}  // namespace Korvi
