/*
 * Runs a banner and two full-screen slots over the ad network. A slot's Create makes the ad, hooks
 * handlers that only queue states, starts the load and starts DoCheckEvents, which takes those
 * states on the main thread at the end of a frame. When a showing or load ends, Deliver answers
 * the pending request and fetches the next ad. The banner has no queue: its handlers set two
 * atomic flags that ShowBanner and HideBanner read.
 */
#include "services/ads/AdServiceNetwork.h"

#include <map>
#include <utility>

#include "framework/device/EngineUtil.h"
#include "framework/time/TimeUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "services/ads/AdConsent.h"

using engine::AdFormat;
using engine::AdNetwork;

namespace Korvi {

namespace {
bool Online() { return EngineUtil::CanUseInternet(); }
float RealNow() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

AdServiceNetwork::~AdServiceNetwork() {
  // The network's handlers point into this object: unhook them before it goes.
  Destroy(interstitial_);
  Destroy(video_);
  StopLazyShowBanner();
  DestroyBanner();
}

void AdServiceNetwork::SetGDPRConsent(bool confirm) { AdConsent::Set(confirm); }

void AdServiceNetwork::Init(const AdOptions& opts, bool noAds, bool checkGDPRConsent, bool autoFetch,
                            AdResultCallback onInit) {
  options = opts;
  isPurchasedNoAds = noAds;
  if (onInit) _onInitialized.AddListener(Callback<bool>::Anonymous(std::move(onInit)));
  // Settled before anything is loaded, because each ad request is built from the stored consent
  // and the fetch below may start at once. With checkGDPRConsent the stored answer stays as it is.
  if (EngineUtil::IsGDPRCountry() && !checkGDPRConsent) SetGDPRConsent(true);
  AdNetwork::Instance().SetAppPauseOnAd(true);
  // The report may come on the network's thread; the listeners hear it on the main thread.
  std::weak_ptr<bool> alive = alive_;
  AdNetwork::Instance().Initialize([this, alive](const std::map<std::string, bool>& adapters) {
    engine::PlayerLoop::Post([this, alive, adapters] {
      if (alive.expired()) return;
      for (const auto& [name, ready] : adapters)
        engine::Log::Info("[AdServiceNetwork] adapter " + name + (ready ? ": initialised" : ": not ready"));
      _onInitialized.Dispatch(true);
      _onInitialized.RemoveAll();
    });
  });
  // Set without waiting for the network's report, and ahead of FetchAll, whose loads Ready would
  // otherwise turn away.
  _isInited = true;
  if (autoFetch) FetchAll();
}

std::string AdServiceNetwork::Unit(const char* key) const {
  auto found = options.find(key);
  return found == options.end() ? std::string() : found->second;
}

bool AdServiceNetwork::Ready() const { return _isInited && Online(); }

// ---- banner ----

void AdServiceNetwork::SetFirstBannerDelay(int duration) { bannerAvailableTime = TimeUtil::GetTimeStamp() + duration; }

bool AdServiceNetwork::BannerTimeHasCome() const {
  return bannerAvailableTime <= 0 || TimeUtil::GetTimeStamp() >= bannerAvailableTime;
}

void AdServiceNetwork::ShowBanner(bool forceReload) {
  if (!_isInited || isPurchasedNoAds) return;
  if (forceReload) DestroyBanner();
  if (BannerTimeHasCome()) {
    StopLazyShowBanner();
    // A hidden banner that has loaded is shown again without a new load; one that is still loading
    // or has failed is replaced.
    if (banner && bannerReady) {
      banner->Show();
      bannerVisible = true;
    } else {
      CreateBanner();
    }
  } else if (!taskLazyShowBanner) {
    taskLazyShowBanner = Task(LazyShowBanner());
  }
}

engine::Routine AdServiceNetwork::LazyShowBanner() {
  for (;;) {
    co_await engine::NextFrame{};
    if (BannerTimeHasCome()) {
      // Emptied first, so that the StopLazyShowBanner inside ShowBanner finds no task and does not
      // stop the very routine that is running here.
      taskLazyShowBanner = Task();
      ShowBanner(true);
      co_return;
    }
  }
}

void AdServiceNetwork::StopLazyShowBanner() {
  if (taskLazyShowBanner) taskLazyShowBanner.Stop();
  taskLazyShowBanner = Task();
}

void AdServiceNetwork::CreateBanner() {
  DestroyBanner();
  banner = AdNetwork::Instance().Create(AdFormat::Banner, Unit("BANNER"));
  ++_reqCountBanner;
  banner->SetPosition(adBannerPositionType == AdBannerPositionType::Top ? engine::AdPosition::Top
                                                                        : engine::AdPosition::Bottom);
  // The handlers only set flags: they may run on any thread.
  banner->SetEvents({
      .onLoaded = [this] { bannerReady = true, bannerVisible = true; },
      .onFailedToLoad = [this] { bannerReady = false, bannerVisible = false; },
      .onOpening = [] {},
  });
  banner->Load(AdConsent::CreateAdRequest());
}

void AdServiceNetwork::DestroyBanner() {
  if (banner) banner->Destroy();  // after this no handler of it runs, on any thread
  banner.reset();
  // The flags are cleared after the destroy, when no handler can set them again.
  bannerReady = false;
  bannerVisible = false;
}

void AdServiceNetwork::HideBanner(bool forceDestroy) {
  if (!_isInited) return;
  StopLazyShowBanner();
  if (bannerReady && bannerVisible) {
    bannerVisible = false;
    banner->Hide();
  }
  if (forceDestroy) DestroyBanner();
}

void AdServiceNetwork::SetNoAdsPurchased(bool purchased) {
  isPurchasedNoAds = purchased;
  if (purchased) HideBanner(true);
}

// ---- interstitial and video ----

void AdServiceNetwork::ShowInterstitial(AdResultCallback onComplete, int timeout) {
  Show(interstitial_, std::move(onComplete), timeout);
}
void AdServiceNetwork::CancelInterstitial() { Cancel(interstitial_); }
void AdServiceNetwork::FetchInterstitial() { Fetch(interstitial_); }
void AdServiceNetwork::ShowRewardVideo(AdResultCallback onComplete, int timeout) {
  Show(video_, std::move(onComplete), timeout);
}
void AdServiceNetwork::CancelRewardVideo() { Cancel(video_); }
void AdServiceNetwork::FetchRewardVideo() { Fetch(video_); }

void AdServiceNetwork::Show(Slot& slot, AdResultCallback onComplete, int timeout) {
  slot.loadTimeout = timeout;
  slot.requestTimeout = false;
  if (!Ready()) {
    if (onComplete) onComplete(false);
    return;
  }
  // A replaced requester hears false at once rather than never.
  std::shared_ptr<AdShowRequest> replaced = std::exchange(slot.request, AdShowRequest::Make(std::move(onComplete)));
  if (replaced) replaced->Answer(false);
  if (slot.ad && slot.ad->IsLoaded()) {
    slot.ad->Show();
    return;
  }
  slot.checkTimeout = true;
  // The time-out counts from here: with a time-out of 10 and a start at 100.0, the check routine
  // gives up on its first empty pass at 110.0 or later.
  slot.loadStartedTime = RealNow();
  Create(slot);
}

void AdServiceNetwork::Fetch(Slot& slot) {
  if (!Ready()) return;
  // Taken out now and answered last: a requester that asks again from its answer then puts its new
  // request into a slot this method has finished with.
  std::shared_ptr<AdShowRequest> dropped = std::move(slot.request);
  slot.request.reset();
  // An ad still loading does not count as loaded, so Create destroys it and starts over.
  if (!(slot.ad && slot.ad->IsLoaded())) Create(slot);
  // Dropped, not forgotten: its requester would otherwise wait for ever.
  if (dropped) dropped->Answer(false);
}

void AdServiceNetwork::Cancel(Slot& slot) {
  // Emptying the slot first forces the fetch to load a new ad instead of keeping a loaded one.
  Destroy(slot);
  Fetch(slot);
  // Offline the fetch does nothing; the request still hears its answer.
  AnswerPending(slot, false);
}

void AdServiceNetwork::Create(Slot& slot) {
  Destroy(slot);
  slot.ad = AdNetwork::Instance().Create(slot.format, Unit(slot.unitKey));
  ++(slot.format == AdFormat::Interstitial ? _reqCountInterstitial : _reqCountRewardVideo);
  // The handlers only record: they may run on any thread.
  AdStateQueue<AdState>* states = &slot.states;
  // The handlers keep raw pointers into the slot, so Destroy must run before the slot goes away.
  std::atomic<bool>* completed = &slot.completed;
  auto push = [states](AdState s) { return [states, s] { states->Push(s); }; };
  if (slot.format == AdFormat::Interstitial) {
    // An interstitial counts as completed once it opens; a close without an opening is therefore
    // queued as AdFailedToShow. The flag is set before the state is pushed.
    slot.ad->SetEvents({
        .onLoaded = push(AdState::AdLoaded),
        .onFailedToLoad = push(AdState::AdFailedToLoad),
        .onOpening = [states, completed] { *completed = true, states->Push(AdState::AdOpening); },
        .onClosed = [states, completed] { states->Push(*completed ? AdState::AdClosed : AdState::AdFailedToShow); },
    });
  } else {
    // A video is completed by its reward, not by opening. The reward may come after the close,
    // hence AdWaitReward rather than a failure.
    slot.ad->SetEvents({
        .onLoaded = push(AdState::AdLoaded),
        .onFailedToLoad = push(AdState::AdFailedToLoad),
        .onOpening = push(AdState::AdOpening),
        .onFailedToShow = push(AdState::AdFailedToShow),
        .onEarnedReward = [completed] { *completed = true; },
        .onClosed = [states, completed] { states->Push(*completed ? AdState::AdClosed : AdState::AdWaitReward); },
    });
  }
  slot.ad->Load(AdConsent::CreateAdRequest());
  slot.task = Task(DoCheckEvents(slot, slot.generation));
}

void AdServiceNetwork::StopCheck(Slot& slot) {
  // Marks running check routines as outdated. A routine carrying generation 5 ends on its next
  // wake once this has made it 6, before it can take states meant for its successor.
  ++slot.generation;
  if (slot.task) slot.task.Stop();
  slot.task = Task();
  if (slot.rewardTask) slot.rewardTask.Stop();
  slot.rewardTask = Task();
  slot.states.Clear();
  slot.completed = false;
}

void AdServiceNetwork::Destroy(Slot& slot) {
  StopCheck(slot);
  if (slot.ad) slot.ad->Destroy();  // after this no handler of it runs, on any thread
  slot.ad.reset();
  // Events raised before the destroy returned are not this ad's any more.
  slot.states.Clear();
  slot.completed = false;
}

engine::Routine AdServiceNetwork::DoCheckEvents(Slot& slot, int generation) {
  for (;;) {
    co_await engine::WaitForEndOfFrame{};
    if (generation != slot.generation) co_return;
    if (std::optional<AdState> state = slot.states.Take()) {
      // Any event ends the time-out, so it limits the wait for the load and not the time the
      // player spends in the ad.
      slot.checkTimeout = false;
      switch (*state) {
        case AdState::AdLoaded:
          // Without a request this was a prefetch: the ad stays loaded, and the loop goes on to
          // take the events of a later show.
          if (slot.request) slot.ad->Show();
          break;
        case AdState::AdFailedToLoad:
        case AdState::AdFailedToShow:
          Deliver(slot, false);
          co_return;
        case AdState::AdOpening:
          _onOpenedAd.Dispatch(RealNow() - slot.loadStartedTime);
          _onOpenedAd.RemoveAll();
          break;
        case AdState::AdClosed:
          Deliver(slot, true);
          co_return;
        case AdState::AdWaitReward:
          if (slot.rewardTask) slot.rewardTask.Stop();
          slot.rewardTask = Task(WaitForReward(slot));
          break;
        default:
          break;
      }
    } else if (slot.checkTimeout && RealNow() - slot.loadStartedTime >= static_cast<float>(slot.loadTimeout)) {
      // Reached only when no state was queued, so an event that arrives in time for this pass wins
      // over the time-out. The flag is set before the answer so that the requester can read it
      // there.
      slot.requestTimeout = true;
      slot.checkTimeout = false;
      Deliver(slot, false);
      co_return;
    }
  }
}

// Looks for a late reward every 0.1 s, up to five times. A reward 0.25 s after the close is found
// by the third check and queued as AdClosed, which delivers true; with none by the fifth,
// AdFailedToShow delivers false. Queuing the result leaves the delivery to DoCheckEvents.
engine::Routine AdServiceNetwork::WaitForReward(Slot& slot) {
  for (int check = 1; check <= kRewardWaitChecks; ++check) {
    co_await engine::WaitForSecondsRealtime{kRewardWaitStep};
    if (slot.completed || check == kRewardWaitChecks) {
      slot.states.Push(slot.completed ? AdState::AdClosed : AdState::AdFailedToShow);
      co_return;
    }
  }
}

// The request leaves the slot before its callback runs, so the callback can place a new one that
// is not wiped afterwards.
bool AdServiceNetwork::AnswerPending(Slot& slot, bool result) {
  std::shared_ptr<AdShowRequest> taken = std::move(slot.request);
  slot.request.reset();
  if (!taken) return false;
  taken->Answer(result);
  return true;
}

// With no pending request nothing is fetched, which keeps a failing prefetch from reloading
// without end. If the callback has already asked again, the fetch is skipped too, since Fetch
// would drop that new request with false.
void AdServiceNetwork::Deliver(Slot& slot, bool result) {
  // The check routine that called this has ended its work: a fresh load starts its own.
  ++slot.generation;
  // A requester that asked again from its answer has started the next load itself.
  if (AnswerPending(slot, result) && !slot.request) Fetch(slot);
}

}  // namespace Korvi
