/*
 * Fans analytics calls out to the back ends held in impls. AddImpl fills the list, and the
 * tracking, exception and user id methods walk it synchronously, repeating the same overload with
 * the same arguments on each entry. With an empty list they do nothing. An exception from one back
 * end ends the walk, so the ones after it miss that call.
 */
#pragma once
// A back end that hands every call to several others, first added first.

#include <memory>
#include <vector>

#include "services/analytics/AnalyticsImpl.h"

namespace Korvi {

class MultiAnalyticsImpl : public AnalyticsImpl {
 public:
  // Returns this so that calls can be chained. The pointer must not be null, because the
  // forwarding loops dereference it without a check. A back end added twice gets each call twice.
  // Do not add one from inside a forwarded call: push_back may reallocate the vector the loop is
  // walking.
  MultiAnalyticsImpl* AddImpl(std::shared_ptr<AnalyticsImpl> impl) {
    impls.push_back(std::move(impl));
    return this;
  }
  /// Neither initialises the members nor marks itself initialised.
  AnalyticsImpl* Init(const StringOptions& options) override { return this; }
  void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) override {
    for (auto& impl : impls) impl->TrackClientError(code, where, desc);
  }
  void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) override {
    for (auto& impl : impls) impl->TrackServerError(code, where, desc);
  }
  // The stack trace comes as text here and as a Value in the next overload. Each form is passed on
  // unchanged, so how a Value is turned into text is left to the back end.
  void RecordCustomException(const std::string& name, const std::string& reason,
                             const std::string& stackTrace) override {
    for (auto& impl : impls) impl->RecordCustomException(name, reason, stackTrace);
  }
  void RecordCustomException(const std::string& name, const std::string& reason, const Value& stackTrace) override {
    for (auto& impl : impls) impl->RecordCustomException(name, reason, stackTrace);
  }
  // The id is not kept here, so a back end added after this call does not learn it.
  void SetUserId(const std::string& uid, const std::string& name) override {
    for (auto& impl : impls) impl->SetUserId(uid, name);
  }
  void TrackLogin(const std::string& uid, const std::string& platformType) override {
    for (auto& impl : impls) impl->TrackLogin(uid, platformType);
  }
  void TrackView(const std::string& view, const std::string& extra) override {
    for (auto& impl : impls) impl->TrackView(view, extra);
  }
  void TrackPromotionClickDownload(const std::string& appId) override {
    for (auto& impl : impls) impl->TrackPromotionClickDownload(appId);
  }
  void TrackPromotionInstalled(const std::string& appId) override {
    for (auto& impl : impls) impl->TrackPromotionInstalled(appId);
  }
  void TrackSocial(const std::string& action, int amount) override {
    for (auto& impl : impls) impl->TrackSocial(action, amount);
  }
  void TrackWatchAds(const std::string& view) override {
    for (auto& impl : impls) impl->TrackWatchAds(view);
  }
  // All back ends get the same params pointer, one after the other. If one of them changes the
  // object, the later ones and the caller see the change. The pointer is not checked here, so a
  // null reaches the back ends as it is.
  void TrackWatchAds(const std::string& view, ObjectParams* params) override {
    for (auto& impl : impls) impl->TrackWatchAds(view, params);
  }
  void TrackWatchAds(const std::string& view, StringParams* params) override {
    for (auto& impl : impls) impl->TrackWatchAds(view, params);
  }
  void TrackWatchAdsComplete(const std::string& view) override {
    for (auto& impl : impls) impl->TrackWatchAdsComplete(view);
  }
  void TrackWatchAdsComplete(const std::string& view, ObjectParams* params) override {
    for (auto& impl : impls) impl->TrackWatchAdsComplete(view, params);
  }
  void TrackWatchAdsComplete(const std::string& view, StringParams* params) override {
    for (auto& impl : impls) impl->TrackWatchAdsComplete(view, params);
  }
  void TrackBuy(const std::string& item, int amount, const std::string& where) override {
    for (auto& impl : impls) impl->TrackBuy(item, amount, where);
  }
  void TrackBuyComplete(const std::string& item, int amount, const std::string& where) override {
    for (auto& impl : impls) impl->TrackBuyComplete(item, amount, where);
  }
  void TrackUse(const std::string& item, int amount, const std::string& where) override {
    for (auto& impl : impls) impl->TrackUse(item, amount, where);
  }
  void TrackTutorial(int tutorialId) override {
    for (auto& impl : impls) impl->TrackTutorial(tutorialId);
  }
  void TrackTutorialStart(int tutorialId) override {
    for (auto& impl : impls) impl->TrackTutorialStart(tutorialId);
  }
  void TrackTutorialEnd(int tutorialId) override {
    for (auto& impl : impls) impl->TrackTutorialEnd(tutorialId);
  }
  void TrackPlaying(int gameId) override {
    for (auto& impl : impls) impl->TrackPlaying(gameId);
  }
  void TrackPlayingStart(int gameId) override {
    for (auto& impl : impls) impl->TrackPlayingStart(gameId);
  }
  // Forwards to the overload without params instead of passing a null pointer, so a back end sees
  // the same form the caller used. The same holds for the other methods that come with and without
  // params.
  void TrackPlayingEnd(int gameId, float score, bool clear) override {
    for (auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear);
  }
  void TrackPlayingEnd(int gameId, float score, bool clear, ObjectParams* params) override {
    for (auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear, params);
  }
  void TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params) override {
    for (auto& impl : impls) impl->TrackPlayingEnd(gameId, score, clear, params);
  }
  // Enters each back end through its public TrackCustomEvent, so whatever a back end does before
  // it sends is done separately for each.
  void TrackCustomEvent(const std::string& eventName) override {
    for (auto& impl : impls) impl->TrackCustomEvent(eventName);
  }
  void TrackCustomEvent(const std::string& eventName, ObjectParams* params) override {
    for (auto& impl : impls) impl->TrackCustomEvent(eventName, params);
  }
  void TrackCustomEvent(const std::string& eventName, StringParams* params) override {
    for (auto& impl : impls) impl->TrackCustomEvent(eventName, params);
  }

  // The order here is the order of the calls. The shared pointers keep the back ends alive at
  // least as long as this list holds them. No lock guards the list, so it must not change while
  // another thread is forwarding a call.
  std::vector<std::shared_ptr<AnalyticsImpl>> impls;
};

}  // namespace Korvi
