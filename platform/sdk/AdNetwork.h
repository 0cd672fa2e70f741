#pragma once
// The advertising network with mediation, on a desktop: banners,
// interstitials and rewarded videos for ad units, played by a script per
// format so that tests can play every case a real network shows.
//
// A script sets, per format, how a load is answered (loaded or failed, at
// once, some frames later, never, or from a worker thread), whether a show
// opens or fails, when a video's reward comes (at the end of its 5-second
// countdown, never, or after its close) and how a full-screen ad closes (by
// its close button or by itself after some seconds of real time).
//
// Events of a real network arrive on any thread. With ReplyTiming::OtherThread
// the handler runs on the worker thread itself, not on the main thread, so a
// client must do no more there than record the event. A destroyed ad is
// silent: once Destroy has returned, none of its handlers runs again.
//
// Ads on screen are drawn above every popup, by a UI camera of their own: the
// banner as a strip across the bottom of the screen (a tap on it opens it),
// the others over the whole screen, swallowing every touch and every key (the
// back key too), with a close button in the top right corner.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/sdk/Reply.h"

namespace engine {

class GameObject;

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdReward { CountdownEnd, Never, AfterClose };
enum class AdClose { Button, Time };
enum class AdPosition { Bottom, Top };

struct AdScript {
  ReplyScript load;       // Succeed: loaded; Fail: failed to load; and when
  bool showOpens = true;  // false: the show fails
  AdReward reward = AdReward::CountdownEnd;
  AdClose close = AdClose::Button;
  float rewardAfterCloseSeconds = 0;            // for AdReward::AfterClose: real seconds after the close
  float closeAfterSeconds = 6;                  // for AdClose::Time: real seconds after the opening
  int rewardReports = 1;                        // how often the reward event is raised (SDKs have doubled it)
  ReplyTiming events = ReplyTiming::Immediate;  // how show, reward and close events arrive (Immediate or OtherThread)
};

/// A load request: text extras ("npa" = "1" asks for non-personalised ads).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

/// The handlers an ad reports to; any may be empty. A banner reports loaded,
/// failed-to-load and opening; an interstitial loaded, failed-to-load, opening
/// and closed (a show that fails reports only the close); a rewarded video all six.
struct AdEvents {
  std::function<void()> onLoaded{}, onFailedToLoad{}, onOpening{}, onFailedToShow{}, onEarnedReward{}, onClosed{};
};

class Ad : public std::enable_shared_from_this<Ad> {
 public:
  Ad(AdFormat format, std::string unit) : format_(format), unit_(std::move(unit)), id_(++lastId_) {}
  ~Ad();

  AdFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }

  /// Replaces the handlers (before Load, as the SDKs ask).
  void SetEvents(AdEvents events);
  /// Asks the network for an ad; a second load replaces the first, whose answer is dropped.
  /// An ad made without a unit id fails to load.
  void Load(const AdRequest& request);
  bool IsLoaded() const;
  /// A loaded full-screen ad opens (or fails, by the script); a banner shows
  /// its strip again after Hide (a loaded banner is shown until hidden). Showing an ad that is not loaded fails.
  void Show();
  /// Hides a banner's strip; it stays loaded.
  void Hide();
  /// Where a banner's strip goes: across the bottom (as made) or the top of the screen.
  void SetPosition(AdPosition position) { position_ = position; }
  AdPosition position() const { return position_; }
  /// Unhooks every handler, takes the ad off the screen and forgets it.
  void Destroy();
  bool destroyed() const;
  bool onScreen() const { return onScreen_; }

  // What a player does, for tests and the overlay.
  void Tap();         // on the banner strip: opens it
  void PressClose();  // the full-screen ad's close button
  /// Seconds left of a video's countdown (0 once it has ended or for other formats).
  float countdown() const { return countdown_; }

 private:
  friend class AdNetwork;
  friend class AdOverlay;
  using Handler = std::function<void()> AdEvents::*;
  void Raise(Handler which, ReplyTiming timing);
  void RaiseReward(const AdScript& script);
  void Open();
  void Close();
  void Tick(float realDelta);  // the overlay's frame, while on screen or waiting to reward

  AdFormat format_;
  std::string unit_;
  int id_;  // main thread only, as creation is
  static inline int lastId_ = 0;
  mutable std::recursive_mutex mutex_;  // held while a handler runs, so Destroy waits for it
  AdEvents events_;
  bool destroyed_ = false;
  bool loaded_ = false;
  bool opened_ = false;
  bool rewarded_ = false;
  float rewardIn_ = -1;  // seconds until a reward that comes after the close, or < 0
  AdPosition position_ = AdPosition::Bottom;
  bool onScreen_ = false;
  bool bannerHidden_ = false;
  int loadSerial_ = 0;
  float countdown_ = 0;
  float openSeconds_ = 0;
};

/// One mediation partner's consent call, as the network received it.
struct PartnerConsent {
  int partner = 0;    // 1..5, in the order the calls are made
  std::string value;  // "1"/"0" for the first, "true"/"false" for 2-4, the status number for the fifth
  int messageVersion = 0;
};

class AdNetwork {
 public:
  static constexpr float kVideoCountdownSeconds = 5;
  static constexpr int kBannerHeight = 100;  // design pixels, across the whole width
  static constexpr int kOverlayLayer = 31;

  static AdNetwork& Instance();
  ~AdNetwork();
  /// Forgets every ad, script, record and the initialisation; joins the workers.
  void Reset();

  /// Starts the network; `done` hears the completion report (each adapter's
  /// name and whether it is ready) by the init script.
  void Initialize(std::function<void(const std::map<std::string, bool>&)> done);
  bool initialized() const { return initialized_; }
  ReplyScript initScript;

  /// The iOS option that pauses the app while an ad covers it (recorded).
  void SetAppPauseOnAd(bool pause) { appPauseOnAd_ = pause; }
  bool appPauseOnAd() const { return appPauseOnAd_; }

  void SetPartnerConsent(int partner, std::string value, int messageVersion = 0);
  /// The current consent-message version of a partner's SDK (the fifth asks for it).
  int PartnerMessageVersion(int partner) const { return partner == 5 ? 2 : 0; }
  const std::vector<PartnerConsent>& partnerConsents() const { return consents_; }

  AdScript& script(AdFormat format) { return scripts_[static_cast<int>(format)]; }

  std::shared_ptr<Ad> Create(AdFormat format, std::string unit);

  struct LoadRecord {
    AdFormat format;
    std::string unit;
    AdRequest request;
  };
  const std::vector<LoadRecord>& loads() const { return loads_; }

  /// The full-screen ad on screen, or null.
  std::shared_ptr<Ad> showing() const;
  /// The ad whose banner strip is on screen, or null.
  std::shared_ptr<Ad> bannerShown() const;

  /// Where the close button of a full-screen ad and the middle of the banner
  /// strip are, in design pixels from the screen's centre.
  static Vector2 CloseButtonPosition();
  static Vector2 BannerPosition(AdPosition position = AdPosition::Bottom);

  /// Waits for every worker thread started so far.
  void JoinWorkers();

 private:
  friend class Ad;
  friend class AdOverlay;
  static constexpr std::size_t kWorkersBeforeJoin = 16;
  AdNetwork() = default;
  void RunOnWorker(std::function<void()> work);
  void Track(const std::shared_ptr<Ad>& ad);

  bool initialized_ = false;
  bool appPauseOnAd_ = false;
  std::vector<PartnerConsent> consents_;
  AdScript scripts_[3];
  std::vector<LoadRecord> loads_;
  std::vector<std::weak_ptr<Ad>> ads_;
  std::mutex workersMutex_;
  std::vector<std::thread> workers_;
};

}  // namespace engine
