/*
 * Forwards each tracking call to one shared back end held in a static pointer. Init fills that
 * pointer and Reset empties it; a forwarder copies the pointer, tests the copy and calls the
 * method of the same name through it. Nothing is queued, so what is tracked before Init is lost
 * rather than sent later. The overload chosen by the caller is also the one the back end receives,
 * and any conversion between the map forms happens there.
 */
#pragma once
// The one front for analytics: every call goes to the installed back end.
// A call made before a back end is installed is ignored.

#include <memory>

#include "services/analytics/AnalyticsImpl.h"

namespace Korvi {

class AnalyticControl {
 public:
  /// Installs and starts a FlurryImpl unless an initialised back end is installed.
  static void Init(const StringOptions& options);
  /// Installs `impl` whatever is installed, and starts it.
  static void Init(std::shared_ptr<AnalyticsImpl> impl, const StringOptions& options);
  // Lends the back end without ownership: null while none is installed, and no longer to be used
  // once Init or Reset has replaced it. Fetch it anew instead of storing it.
  static AnalyticsImpl* impl() { return impl_.get(); }
  // Drops only the front's own reference. A forwarder that is running at that moment holds
  // another, so the back end is freed no earlier than that call's end.
  static void Reset() { impl_.reset(); }

  static void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) {
    // The local copy keeps the back end alive even if the call itself leads to Init or Reset;
    // calling straight through `impl_` could destroy the object in the middle of its own method.
    // The other forwarders copy for the same reason.
    if (auto current = impl_) current->TrackClientError(code, where, desc);
  }
  static void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) {
    if (auto current = impl_) current->TrackServerError(code, where, desc);
  }
  // The hook set by Init ends here, with the trace already given as text.
  static void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    if (auto current = impl_) current->RecordCustomException(name, reason, stackTrace);
  }
  static void RecordCustomException(const std::string& name, const std::string& reason, const Value& stackTrace) {
    if (auto current = impl_) current->RecordCustomException(name, reason, stackTrace);
  }
  static void SetUserId(const std::string& uid, const std::string& name) {
    if (auto current = impl_) current->SetUserId(uid, name);
  }
  static void TrackLogin(const std::string& uid, const std::string& platformType) {
    if (auto current = impl_) current->TrackLogin(uid, platformType);
  }
  static void TrackView(const std::string& view, const std::string& extra) {
    if (auto current = impl_) current->TrackView(view, extra);
  }
  static void TrackPromotionClickDownload(const std::string& appId) {
    if (auto current = impl_) current->TrackPromotionClickDownload(appId);
  }
  static void TrackPromotionInstalled(const std::string& appId) {
    if (auto current = impl_) current->TrackPromotionInstalled(appId);
  }
  static void TrackSocial(const std::string& action, int amount) {
    if (auto current = impl_) current->TrackSocial(action, amount);
  }
  static void TrackWatchAds(const std::string& view) {
    if (auto current = impl_) current->TrackWatchAds(view);
  }
  // `params` may be null, but a bare nullptr fits both map overloads equally and does not compile;
  // cast it to the form that is meant.
  static void TrackWatchAds(const std::string& view, ObjectParams* params) {
    if (auto current = impl_) current->TrackWatchAds(view, params);
  }
  // An EventCatalogueImpl back end writes its own keys into the map passed here, so the caller
  // finds "cid" in it afterwards. Pass a copy if the map is to be reused unchanged.
  static void TrackWatchAds(const std::string& view, StringParams* params) {
    if (auto current = impl_) current->TrackWatchAds(view, params);
  }
  static void TrackWatchAdsComplete(const std::string& view) {
    if (auto current = impl_) current->TrackWatchAdsComplete(view);
  }
  static void TrackWatchAdsComplete(const std::string& view, ObjectParams* params) {
    if (auto current = impl_) current->TrackWatchAdsComplete(view, params);
  }
  static void TrackWatchAdsComplete(const std::string& view, StringParams* params) {
    if (auto current = impl_) current->TrackWatchAdsComplete(view, params);
  }
  static void TrackBuy(const std::string& item, int amount, const std::string& where) {
    if (auto current = impl_) current->TrackBuy(item, amount, where);
  }
  static void TrackBuyComplete(const std::string& item, int amount, const std::string& where) {
    if (auto current = impl_) current->TrackBuyComplete(item, amount, where);
  }
  static void TrackUse(const std::string& item, int amount, const std::string& where) {
    if (auto current = impl_) current->TrackUse(item, amount, where);
  }
  static void TrackTutorial(int tutorialId) {
    if (auto current = impl_) current->TrackTutorial(tutorialId);
  }
  static void TrackTutorialStart(int tutorialId) {
    if (auto current = impl_) current->TrackTutorialStart(tutorialId);
  }
  static void TrackTutorialEnd(int tutorialId) {
    if (auto current = impl_) current->TrackTutorialEnd(tutorialId);
  }
  static void TrackPlaying(int gameId) {
    if (auto current = impl_) current->TrackPlaying(gameId);
  }
  static void TrackPlayingStart(int gameId) {
    if (auto current = impl_) current->TrackPlayingStart(gameId);
  }
  static void TrackPlayingEnd(int gameId, float score, bool clear) {
    if (auto current = impl_) current->TrackPlayingEnd(gameId, score, clear);
  }
  static void TrackPlayingEnd(int gameId, float score, bool clear, ObjectParams* params) {
    if (auto current = impl_) current->TrackPlayingEnd(gameId, score, clear, params);
  }
  // As with the watch events, a given map can come back changed: EventCatalogueImpl sets "cid",
  // "success" and "score" in it, replacing values already under those keys.
  static void TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params) {
    if (auto current = impl_) current->TrackPlayingEnd(gameId, score, clear, params);
  }
  static void TrackCustomEvent(const std::string& eventName) {
    if (auto current = impl_) current->TrackCustomEvent(eventName);
  }
  static void TrackCustomEvent(const std::string& eventName, ObjectParams* params) {
    if (auto current = impl_) current->TrackCustomEvent(eventName, params);
  }
  static void TrackCustomEvent(const std::string& eventName, StringParams* params) {
    if (auto current = impl_) current->TrackCustomEvent(eventName, params);
  }

 private:
  // Being inline, this is one pointer for the whole program although it is defined in a header. It
  // starts out null.
  static inline std::shared_ptr<AnalyticsImpl> impl_;
};

}  // namespace Korvi
