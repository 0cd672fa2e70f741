#pragma once
// The game's one gateway to the ad network: one banner, one interstitial and
// one rewarded video, the player's consent, and the network's events turned
// into callbacks the screens can rely on. Where ads are placed, the loading
// popup and its time-out belong to the game manager's hooks.
//
// The network's handlers only queue a state (they may run on any thread); a
// check routine per format takes one state per frame end on the main thread
// and runs the hooks and the requester there.
//
// Each show call makes one request (AdShowRequest), answered once by what
// comes first:
//   - an interstitial: true when it opens;
//   - a video: true at its reward, false when it opened and closed without one;
//   - a newer request of the same format: false at once;
//   - refused (an interstitial with no-ads or offline): false before the call returns;
//   - the game manager's time-out, through the answerer it is handed.
// A request dropped with nobody to time it out (no try-showing hook) hears
// false then, so no requester waits forever.
//
// A failed load of an interstitial or video is tried again only while the
// device is online, after 1 s, doubling up to 60 s; a show loads at once.
// A no-ads purchase takes the banner down.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Callback.h"
#include "framework/core/Relay.h"
#include "framework/core/Singleton.h"
#include "framework/time/TaskManager.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdShowRequest.h"
#include "services/ads/AdStateQueue.h"
#include "shell/core/GameEventType.h"

class AdsManager : public Korvi::SingletonMB<AdsManager> {
 public:
  enum class AdState { None = 0, AdLoaded, AdFailedToLoad, AdOpening, AdFailedToShow, UserEarnedReward, AdClosed };

  static constexpr const char* PF_KEY_GDPR_CONSENT = "_GDPR_CONSENT";
  static constexpr float kFirstReloadSeconds = 1;
  static constexpr float kLastReloadSeconds = 60;

  using OnEnd = std::function<void(bool)>;

  void Awake() override;
  void OnDestroy() override;

  /// Keeps the options ("BANNER", "INTERSTITIAL", "VIDEO" are read), starts
  /// the network and is inited at once; `onInitialized` hears true once when
  /// the network reports completion. `autoFetch` is accepted and not used.
  void Init(std::map<std::string, std::string> options, bool checkGDPRConsent, bool autoFetch,
            Korvi::Callback<bool> onInitialized = {});
  bool isInited = false;
  bool available() const;
  Korvi::IRelayLink<bool>& onInitialized() { return onInitialized_.link(); }

  virtual void SetGDPRConsent(bool confirm);
  bool GetGDPRConsent() const;

  void SetCallback_TryShowingAD(std::function<void(OnEnd)> hook) { onTryShowingAD = std::move(hook); }
  void SetCallback_ShowingAD(std::function<void()> hook) { onShowAD = std::move(hook); }
  void SetCallback_HandleADEnd(std::function<void()> hook) { onHandleADEnd = std::move(hook); }

  bool NoAds() const;
  bool IsRewardVideoAvailable() const;

  void FetchAll();
  void FetchInterstitial();
  void FetchRewardVideo();

  void ShowBanner();
  void HideBanner();
  bool IsLoadedBanner() const;
  void DestroyBanner();

  void ShowInterstitial(OnEnd onEnd);
  bool IsLoadedInterstitial() const;
  void ShowRewardVideo(OnEnd onComplete);
  bool IsLoadedVideo() const;
  /// Drops the ad and its pending request (whoever holds the request's
  /// answerer answers it). Refused, false, while the ad's opening is queued
  /// or it is on screen: a time-out that meets an opening yields to it.
  bool DestroyInterstitial();
  bool DestroyVideo();

  /// Whether a show request of the format waits for its answer (tests, the placement).
  bool IsInterstitialRequested() const { return interstitial_.Waiting(); }
  bool IsVideoRequested() const { return video_.Waiting(); }

 private:
  // One full-screen format: its ad, queue, routine, pending request and reload.
  struct Slot {
    Slot(engine::AdFormat f, const char* key) : format(f), unitKey(key) {}
    engine::AdFormat format;
    const char* unitKey;
    std::shared_ptr<engine::Ad> ad;
    AdStateQueue<AdState> states;
    engine::Coroutine task;
    std::shared_ptr<AdShowRequest> request;
    std::atomic<bool> visible{false};
    bool opened = false;  // main thread: the routine has handled the opening
    int generation = 0;   // a routine of an older generation ends when it next wakes
    Korvi::Task reload;
    float reloadDelay = kFirstReloadSeconds;
    bool Waiting() const { return request && !request->answered(); }
  };

  void OnGameEvent(Korvi::GameEventType type);
  void Request(Slot& slot, OnEnd onEnd);
  void Create(Slot& slot);
  void ShowLoaded(Slot& slot);
  void DropAd(Slot& slot);
  void DropRequest(Slot& slot);
  void ScheduleReload(Slot& slot);
  void StartCheck(Slot& slot);
  engine::Routine DoCheckEvents(Slot& slot, int generation);
  /// One state of a format, on the main thread; true when the showing is over.
  bool OnState(Slot& slot, AdState state);
  void AnswerPending(Slot& slot, bool result);
  engine::Routine DoCheckBannerEvents(int generation);
  std::string Unit(const char* key) const;

  std::map<std::string, std::string> options;
  Korvi::Relay<bool> onInitialized_;
  std::function<void(OnEnd)> onTryShowingAD;
  std::function<void()> onShowAD;
  std::function<void()> onHandleADEnd;

  int bannerGeneration = 0;
  std::atomic<AdState> bannerState{AdState::None};
  std::atomic<bool> bannerReady{false};
  std::shared_ptr<engine::Ad> banner;

  Slot interstitial_{engine::AdFormat::Interstitial, "INTERSTITIAL"};
  Slot video_{engine::AdFormat::Rewarded, "VIDEO"};
};
