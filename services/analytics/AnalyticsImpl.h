/*
 * Defines what a back end can be asked to do, along with the ordered map that carries an event's
 * parameters. A concrete back end overrides the operations it supports, reports through
 * parameterType() which map form it takes, and sets `isInitialized` once it is ready. Operations
 * left alone do nothing, apart from the map overloads, whose defaults may convert the map and call
 * the sibling overload. Event names are shared constants so that the back ends send identical
 * text.
 */
#pragma once
// The analytics back-end base: the catalogue of operations (each empty by
// default), the event names sent to the outside services, and the conversion
// between the two parameter-map forms. The names and keys are an external
// interface: the dashboards are built on them.

#include <string>
#include <utility>
#include <vector>

#include "foundation/data/Value.h"

namespace Korvi {

// Names the map form a back end implements: text values, or Value objects. With Any, neither map
// default converts or forwards anything.
enum class AnalyticParameterType { Any = 0, StringString = 1, StringObject = 2 };
enum class AnalyticServiceType { Fabric = 0, Facebook = 1, Google = 2, Engine = 3, Flurry = 4 };

/// Parameters in insertion order; setting a present key replaces its value in place.
template <class V>
class AnalyticParams {
 public:
  AnalyticParams() = default;
  // Goes through Set, so a repeated key leaves one entry: {"a","1"}, {"b","2"}, {"a","3"} gives
  // a=3, b=2.
  AnalyticParams(std::initializer_list<std::pair<std::string, V>> entries) {
    for (const auto& [k, v] : entries) Set(k, v);
  }
  // A linear search keeps insertion order without a second index, at a cost that grows with the
  // number of entries.
  void Set(const std::string& key, V value) {
    for (auto& e : entries_)
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    entries_.emplace_back(key, std::move(value));
  }
  // The reference shows later changes, but a Set that adds a key can move the entries, so do not
  // call Set while iterating over it.
  const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  // Order counts: a=1, b=2 differs from b=2, a=1.
  bool operator==(const AnalyticParams&) const = default;

 private:
  std::vector<std::pair<std::string, V>> entries_;
};

using StringParams = AnalyticParams<std::string>;
using ObjectParams = AnalyticParams<Value>;
using StringOptions = std::vector<std::pair<std::string, std::string>>;

class AnalyticsImpl {
 public:
  static constexpr const char* EVENT_ERROR_CLIENT = "ERROR_CLIENT";
  // The text is sent exactly as it stands; changing it would start a separate event on the
  // dashboards.
  static constexpr const char* EVENT_ERROR_SEREVR = "ERROR_SEREVR";
  // EventCatalogueImpl uses this as the "cid" value of an ERROR_CLIENT event, not as an event
  // name.
  static constexpr const char* EVENT_CUSTOM_EXCEPTION = "CUSTOM_EXCEPTION";
  static constexpr const char* EVENT_LOGIN = "LOGIN";
  static constexpr const char* EVENT_PAGE_VIEW = "PAGE_VIEW";
  static constexpr const char* EVENT_PROMOTION_CLICK = "PROMOTION_CLICK";
  static constexpr const char* EVENT_PROMOTION_INSTALLED = "PROMOTION_INSTALLED";
  static constexpr const char* EVENT_SOCIAL = "SOCIAL";
  static constexpr const char* EVENT_WATCH = "WATCH";
  static constexpr const char* EVENT_WATCH_COMPLETE = "WATCH_COMPLETE";
  static constexpr const char* EVENT_BUY = "BUY";
  static constexpr const char* EVENT_BUY_COMPLETE = "BUY_COMPLETE";
  static constexpr const char* EVENT_USE = "USE";
  // Sent for a tutorial's start as well as its end; "success" tells them apart.
  static constexpr const char* EVENT_TUTORIAL_COMPLETE = "TUTORIAL_COMPLETE";
  static constexpr const char* EVENT_GAME_PLAYING = "GAME_PLAYING";
  // Sent at the end of a play whether or not it was cleared, with the outcome in "success".
  static constexpr const char* EVENT_GAME_CLEAR = "GAME_CLEAR";

  virtual ~AnalyticsImpl() = default;

  // Set by the back end itself, possibly long after Init has returned. AnalyticControl reads it to
  // decide whether the installed back end stays.
  bool isInitialized = false;

  // Must agree with the map overloads a back end overrides: the wrong answer makes the defaults
  // drop the other form silently.
  virtual AnalyticParameterType parameterType() const { return AnalyticParameterType::Any; }
  // The default leaves `isInitialized` false, so AnalyticControl::Init(options) would replace such
  // a back end.
  virtual AnalyticsImpl* Init(const StringOptions& options) { return this; }
  virtual void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) {}
  virtual void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) {}
  virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                     const std::string& stackTrace) {}
  virtual void RecordCustomException(const std::string& name, const std::string& reason, const Value& stackTrace) {}
  virtual void SetUserId(const std::string& uid, const std::string& name) {}
  virtual void TrackLogin(const std::string& uid, const std::string& platformType) {}
  virtual void TrackView(const std::string& view, const std::string& extra) {}
  virtual void TrackPromotionClickDownload(const std::string& appId) {}
  virtual void TrackPromotionInstalled(const std::string& appId) {}
  virtual void TrackSocial(const std::string& action, int amount) {}
  // Independent of the map overloads: a back end that wants events from both must override this
  // one too.
  virtual void TrackWatchAds(const std::string& view) {}
  // The two map overloads are defaults for each other, so a back end overrides one and inherits
  // the other.
  virtual void TrackWatchAds(const std::string& view, ObjectParams* params);
  virtual void TrackWatchAds(const std::string& view, StringParams* params);
  virtual void TrackWatchAdsComplete(const std::string& view) {}
  virtual void TrackWatchAdsComplete(const std::string& view, ObjectParams* params);
  virtual void TrackWatchAdsComplete(const std::string& view, StringParams* params);
  virtual void TrackBuy(const std::string& item, int amount, const std::string& where) {}
  virtual void TrackBuyComplete(const std::string& item, int amount, const std::string& where) {}
  virtual void TrackUse(const std::string& item, int amount, const std::string& where) {}
  virtual void TrackTutorial(int tutorialId) {}
  virtual void TrackTutorialStart(int tutorialId) {}
  virtual void TrackTutorialEnd(int tutorialId) {}
  virtual void TrackPlaying(int gameId) {}
  virtual void TrackPlayingStart(int gameId) {}
  virtual void TrackPlayingEnd(int gameId, float score, bool clear) {}
  virtual void TrackPlayingEnd(int gameId, float score, bool clear, ObjectParams* params);
  virtual void TrackPlayingEnd(int gameId, float score, bool clear, StringParams* params);
  virtual void TrackCustomEvent(const std::string& eventName) {}
  virtual void TrackCustomEvent(const std::string& eventName, ObjectParams* params);
  virtual void TrackCustomEvent(const std::string& eventName, StringParams* params);

 protected:
  /// The object map with every value as its "{0}" text (an absent value as empty text).
  static StringParams ToStrings(const ObjectParams& params);
  // The reverse conversion, in the same key order, with each text wrapped in a Value.
  static ObjectParams ToObjects(const StringParams& params);
};

/// Back ends the game does not install; they keep every default.
class GoogleImpl : public AnalyticsImpl {};
class EngineAnalyticsImpl : public AnalyticsImpl {};
class FabricImpl : public AnalyticsImpl {};
class FacebookImpl : public AnalyticsImpl {};

}  // namespace Korvi
