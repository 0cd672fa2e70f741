/*
 * Declares the layer between the empty analytics base and a concrete back end. It fixes the names
 * and parameters of the events, so a derived class has to provide only SendCustomEvent. All
 * parameters are text at this level; maps of Value objects reach it through the base class's
 * conversion. Init and SetUserId are not overridden here and remain the derived class's concern.
 */
#pragma once
// The event catalogue shared by the two live back ends: which event each
// operation sends and the parameters in their order. A back end supplies its
// send step.

#include "services/analytics/AnalyticsImpl.h"

namespace Korvi {

class EventCatalogueImpl : public AnalyticsImpl {
 public:
  // Makes the inherited ObjectParams defaults convert their map and call the StringParams
  // overrides below.
  AnalyticParameterType parameterType() const override { return AnalyticParameterType::StringString; }

  void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) override;
  void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) override;
  void RecordCustomException(const std::string& name, const std::string& reason,
                             const std::string& stackTrace) override;
  // Turns the trace into text and continues in the overload above.
  void RecordCustomException(const std::string& name, const std::string& reason, const Value& stackTrace) override;
  void TrackLogin(const std::string& uid, const std::string& platformType) override;
  void TrackView(const std::string& view, const std::string& extra) override;
  void TrackPromotionClickDownload(const std::string& appId) override;
  void TrackPromotionInstalled(const std::string& appId) override;
  void TrackSocial(const std::string& action, int amount) override;
  using AnalyticsImpl::TrackCustomEvent;
  using AnalyticsImpl::TrackPlayingEnd;
  using AnalyticsImpl::TrackWatchAds;
  using AnalyticsImpl::TrackWatchAdsComplete;
  // Overriding one overload hides the base's others of that name; the using declarations keep the
  // ObjectParams forms callable on this type.
  void TrackWatchAds(const std::string& view) override;
  void TrackWatchAds(const std::string& view, StringParams* params) override;
  void TrackWatchAdsComplete(const std::string& view) override;
  void TrackWatchAdsComplete(const std::string& view, StringParams* params) override;
  void TrackBuy(const std::string& item, int amount, const std::string& where) override;
  void TrackBuyComplete(const std::string& item, int amount, const std::string& where) override;
  void TrackUse(const std::string& item, int amount, const std::string& where) override;
  void TrackTutorial(int tutorialId) override;
  void TrackTutorialStart(int tutorialId) override;
  void TrackTutorialEnd(int tutorialId) override;
  void TrackPlaying(int gameId) override;
  void TrackPlayingStart(int gameId) override;
  void TrackPlayingEnd(int gameId, float score, bool clear) override;
  void TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params) override;
  void TrackCustomEvent(const std::string& eventName) override;
  void TrackCustomEvent(const std::string& eventName, StringParams* params) override;

 protected:
  // The single way out for the catalogue's events. `params` may refer to a temporary, so an
  // override that sends later must copy it.
  virtual void SendCustomEvent(const std::string& name, const StringParams& params) = 0;
  static StringParams ErrorParams(const std::string& code, const std::string& where, const std::string& desc);
  // An empty value leaves the map as it was: no empty entry is added, and a value already under
  // the key stays.
  static void SetOptional(StringParams& params, const std::string& key, const std::string& value) {
    if (!value.empty()) params.Set(key, value);
  }
};

}  // namespace Korvi
