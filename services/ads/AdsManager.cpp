/*
 * Turns the ad network's events, which may arrive on any thread, into hooks and answers on the
 * main thread. A show call puts its request into the format's slot; a loaded ad is shown at once,
 * otherwise Create loads one and the request waits for it. Handlers write only to the slot's queue
 * and flag, DoCheckEvents takes the states out at frame ends, and OnState acts on them. When a
 * showing is over the routine loads the next ad, or after a failed load leaves that to a timed
 * reload. Generation counters end routines left over from an earlier start.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>

#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/device/EngineUtil.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdConsent.h"
#include "shell/data/GameData.h"

using engine::AdFormat;
using engine::AdNetwork;

namespace {
bool Online() { return Korvi::EngineUtil::CanUseInternet(); }
}  // namespace

void AdsManager::Awake() { Korvi::Listen(this, &AdsManager::OnGameEvent); }

void AdsManager::OnDestroy() {
  // The network's handlers point into this object: unhook them before it goes.
  DropAd(interstitial_);
  DropAd(video_);
  DestroyBanner();
}

void AdsManager::OnGameEvent(Korvi::GameEventType type) {
  // Only the banner has to be taken down here: ShowInterstitial asks NoAds itself at every call,
  // and rewarded videos stay on offer.
  if (type == Korvi::GameEventType::ChangeNoAds && NoAds()) DestroyBanner();
}

void AdsManager::Init(std::map<std::string, std::string> opts, bool checkGDPRConsent, bool,
                      Korvi::Callback<bool> onInit) {
  options = std::move(opts);
  // Added before Initialize, so the listener is in place however soon the network reports.
  if (onInit) onInitialized_.AddListener(std::move(onInit));
  if (Korvi::EngineUtil::IsGDPRCountry() && !checkGDPRConsent) SetGDPRConsent(true);
  AdNetwork::Instance().SetAppPauseOnAd(true);
  // The report may come on the network's thread; the listeners hear it on the main thread.
  AdNetwork::Instance().Initialize([](const std::map<std::string, bool>&) {
    // Captures nothing and looks the manager up when it runs, because the manager may be gone by
    // the time the main thread gets to it.
    engine::PlayerLoop::Post([] {
      if (!IsExistInstance()) return;
      AdsManager* me = instance();
      me->onInitialized_.Dispatch(true);
      me->onInitialized_.RemoveAll();
    });
  });
  isInited = true;
}

// Init sets isInited before it returns, so this can be true while the network has not yet reported
// completion.
bool AdsManager::available() const { return isInited && Online(); }

void AdsManager::SetGDPRConsent(bool confirm) { AdConsent::Set(confirm); }
bool AdsManager::GetGDPRConsent() const { return AdConsent::Get(); }

bool AdsManager::NoAds() const { return GameData::instance().IsPurchasedNoAds(); }
// Tells only that the device is online; IsLoadedVideo tells whether a video is ready to show.
bool AdsManager::IsRewardVideoAvailable() const { return Online(); }

std::string AdsManager::Unit(const char* key) const {
  auto found = options.find(key);
  return found == options.end() ? std::string() : found->second;
}

// ---- banner ----

void AdsManager::ShowBanner() {
  if (NoAds()) return;
  if (banner && bannerReady) {
    banner->Show();
    return;
  }
  // Reached also while a banner is still loading: that one is dropped and a new load begins.
  DestroyBanner();
  banner = AdNetwork::Instance().Create(AdFormat::Banner, Unit("BANNER"));
  banner->SetEvents({
      .onLoaded = [this] { bannerReady = true, bannerState = AdState::AdLoaded; },
      .onFailedToLoad = [this] { bannerReady = false, bannerState = AdState::AdFailedToLoad; },
      .onOpening = [this] { bannerState = AdState::AdOpening; },
  });
  bannerState = AdState::None;
  // DestroyBanner above advanced the generation, so a routine of an earlier banner ends and only
  // this one reports the new load.
  StartCoroutine(DoCheckBannerEvents(bannerGeneration));
  banner->Load(AdConsent::CreateAdRequest());
}

// Waits through None and ends at the first other state it sees, so it reports one load result. A
// failed banner is destroyed here, on the main thread, and the next ShowBanner creates a fresh
// one.
engine::Routine AdsManager::DoCheckBannerEvents(int generation) {
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    if (generation != bannerGeneration) co_return;
    switch (bannerState.load()) {
      case AdState::None:
        continue;
      case AdState::AdFailedToLoad:
        DestroyBanner();
        co_return;
      case AdState::AdLoaded:
        Korvi::EventBus::Dispatch(Korvi::GameEventType::BannerLoaded);
        co_return;
      default:
        co_return;
    }
  }
}

void AdsManager::HideBanner() {
  // The ad and bannerReady stay, so the next ShowBanner can show the same banner without a load.
  if (banner) banner->Hide();
}

bool AdsManager::IsLoadedBanner() const { return banner && bannerReady; }

void AdsManager::DestroyBanner() {
  // Ends the check routine of this banner at its next wake, before it can act on a state of the
  // next one.
  ++bannerGeneration;
  bannerState = AdState::None;
  bannerReady = false;
  if (banner) banner->Destroy();
  banner.reset();
}

// ---- interstitial and video ----

void AdsManager::FetchAll() {
  FetchInterstitial();
  FetchRewardVideo();
}

void AdsManager::FetchInterstitial() {
  // An ad on screen is not replaced under the player.
  if (available() && !interstitial_.visible && !(interstitial_.ad && interstitial_.ad->IsLoaded()))
    Create(interstitial_);
}

void AdsManager::FetchRewardVideo() {
  // A load still in progress does not count as loaded, so a fetch during it drops that ad and
  // starts over. A waiting request stays in the slot and is served by the new load.
  if (available() && !video_.visible && !(video_.ad && video_.ad->IsLoaded())) Create(video_);
}

void AdsManager::ShowInterstitial(OnEnd onEnd) {
  // A refusal never reaches Request, so the try-showing hook does not run and an earlier pending
  // request keeps its place.
  if (NoAds() || !Online()) {
    if (onEnd) onEnd(false);
    return;
  }
  Request(interstitial_, std::move(onEnd));
}

void AdsManager::ShowRewardVideo(OnEnd onComplete) { Request(video_, std::move(onComplete)); }

bool AdsManager::IsLoadedInterstitial() const { return interstitial_.ad && interstitial_.ad->IsLoaded(); }
bool AdsManager::IsLoadedVideo() const { return video_.ad && video_.ad->IsLoaded(); }

void AdsManager::Request(Slot& slot, OnEnd onEnd) {
  std::shared_ptr<AdShowRequest> request = AdShowRequest::Make(std::move(onEnd));
  // The replaced requester hears false at once, so that what it waits for still happens.
  if (std::shared_ptr<AdShowRequest> replaced = std::move(slot.request)) replaced->Answer(false);
  // Stored before the hook runs, so a show call made inside the hook finds this request, answers
  // it false and takes the slot.
  slot.request = request;
  if (onTryShowingAD) onTryShowingAD(request->Answerer());
  if (slot.request != request) return;  // the hook answered or replaced it
  if (slot.ad && slot.ad->IsLoaded()) {
    // A reload still waiting would call Create and destroy the ad that is about to be on screen.
    slot.reload.Stop();
    // Empties the queue as well: an AdLoaded not yet taken would find the new request waiting and
    // call Show a second time.
    StartCheck(slot);
    slot.ad->Show();
  } else {
    Create(slot);  // a show loads at once, whatever the back-off waits for
  }
}

// Replaces the slot's ad but leaves its request alone, which is how a waiting interstitial request
// is carried over to the next load.
void AdsManager::Create(Slot& slot) {
  DropAd(slot);
  slot.ad = AdNetwork::Instance().Create(slot.format, Unit(slot.unitKey));
  // The handlers get just the two members that other threads may touch, the locked queue and the
  // atomic flag; the rest of the slot belongs to the main thread.
  AdStateQueue<AdState>* states = &slot.states;
  std::atomic<bool>* visible = &slot.visible;
  auto push = [states](AdState s) { return [states, s] { states->Push(s); }; };
  if (slot.format == AdFormat::Interstitial) {
    // No separate failed-to-show event is hooked up for this format, so a closing without an
    // opening before it is queued as AdFailedToShow. The opening raises the flag in the handler
    // itself, so DestroyInterstitial already refuses before the routine has taken the state.
    slot.ad->SetEvents({
        .onLoaded = push(AdState::AdLoaded),
        .onFailedToLoad = push(AdState::AdFailedToLoad),
        .onOpening = [states, visible] { *visible = true, states->Push(AdState::AdOpening); },
        .onClosed = [states, visible] { states->Push(*visible ? AdState::AdClosed : AdState::AdFailedToShow); },
    });
  } else {
    slot.ad->SetEvents({
        .onLoaded = push(AdState::AdLoaded),
        .onFailedToLoad = push(AdState::AdFailedToLoad),
        .onOpening = [states, visible] { *visible = true, states->Push(AdState::AdOpening); },
        .onFailedToShow = push(AdState::AdFailedToShow),
        .onEarnedReward = push(AdState::UserEarnedReward),
        .onClosed = push(AdState::AdClosed),
    });
  }
  // Must come before Load, because it clears the queue: a result reported during Load would
  // otherwise be wiped out.
  StartCheck(slot);
  slot.ad->Load(AdConsent::CreateAdRequest());
}

// Advancing the generation leaves one live routine per slot. From generation 4, Create goes to 5
// in DropAd and to 6 here; the routine started with 4 ends when it next wakes.
void AdsManager::StartCheck(Slot& slot) {
  ++slot.generation;
  slot.states.Clear();
  slot.visible = false;
  slot.opened = false;
  StartCoroutine(DoCheckEvents(slot, slot.generation));
}

engine::Routine AdsManager::DoCheckEvents(Slot& slot, int generation) {
  while (true) {
    co_await engine::WaitForEndOfFrame{};
    // Checked before Take, so an outdated routine cannot remove a state that belongs to its
    // successor.
    if (generation != slot.generation) co_return;
    std::optional<AdState> state = slot.states.Take();
    if (!state) continue;
    const bool over = OnState(slot, *state);
    if (generation != slot.generation) co_return;  // a hook replaced or dropped the ad
    if (!over) continue;
    if (*state == AdState::AdFailedToLoad) {
      ScheduleReload(slot);
    } else {
      // A closed or unshown ad is followed by a new load at once, with the back-off set back to 1
      // s; only a failed load waits.
      slot.reloadDelay = kFirstReloadSeconds;
      Create(slot);
    }
    // Create has started a routine of its own. After ScheduleReload none runs until the reload or
    // a show creates the next ad.
    co_return;
  }
}

bool AdsManager::OnState(Slot& slot, AdState state) {
  switch (state) {
    case AdState::AdLoaded:
      slot.reloadDelay = kFirstReloadSeconds;
      // An ad fetched in advance, or one whose request was answered by the time-out meanwhile,
      // stays loaded for a later show.
      if (slot.Waiting()) slot.ad->Show();
      return false;
    case AdState::AdOpening:
      slot.opened = true;
      if (onShowAD) onShowAD();
      // An interstitial's requester goes on while the ad is on screen.
      if (slot.format == AdFormat::Interstitial) AnswerPending(slot, true);
      return false;
    case AdState::UserEarnedReward:
      // Takes the request out of the slot, so the AdClosed that follows finds none to answer.
      // Opening, reward, closing gives true; opening, closing gives false.
      AnswerPending(slot, true);
      return false;
    case AdState::AdFailedToLoad:
    case AdState::AdFailedToShow:
    case AdState::AdClosed:
      // Runs after a failed load too, even when nobody had asked for the ad.
      if (onHandleADEnd) onHandleADEnd();
      // An interstitial's request survives the reload: the next load serves it. A video
      // closed before its reward hears false; one that never opened is left to the time-out.
      if (slot.format == AdFormat::Rewarded) {
        if (slot.opened)
          AnswerPending(slot, false);
        else
          DropRequest(slot);
      }
      return true;
    default:
      return false;
  }
}

void AdsManager::AnswerPending(Slot& slot, bool result) {
  // The slot is emptied before the answer, so a requester that makes a new show call from its
  // callback does not have its new request disturbed.
  if (std::shared_ptr<AdShowRequest> taken = std::move(slot.request)) taken->Answer(result);
}

void AdsManager::ScheduleReload(Slot& slot) {
  // The waits run 1, 2, 4, 8, 16, 32 and then 60 s, since min(64, 60) is 60. A successful load
  // starts them over.
  const float delay = slot.reloadDelay;
  slot.reloadDelay = std::min(slot.reloadDelay * 2, kLastReloadSeconds);
  slot.reload.Stop();
  slot.reload = Korvi::TaskUtil::DelayCall(delay,
                                           engine::ui::WeakCall(this,
                                                                [&slot](AdsManager* self) {
                                                                  // Lets go of the running task first, as Create and
                                                                  // ScheduleReload both stop whatever slot.reload
                                                                  // holds.
                                                                  slot.reload = Korvi::Task();
                                                                  // Offline a load can only fail again: wait on, longer
                                                                  // each time.
                                                                  if (Online())
                                                                    self->Create(slot);
                                                                  else
                                                                    self->ScheduleReload(slot);
                                                                }),
                                           true);
}

void AdsManager::DropAd(Slot& slot) {
  ++slot.generation;
  slot.reload.Stop();
  slot.reload = Korvi::Task();
  // Destroyed before the queue is cleared, so no late event of this ad can land in the emptied
  // queue and be taken for one of the next ad.
  if (slot.ad) slot.ad->Destroy();  // after this no handler of it runs, on any thread
  slot.ad.reset();
  slot.states.Clear();
  slot.visible = false;
  slot.opened = false;
}

void AdsManager::DropRequest(Slot& slot) {
  // With a try-showing hook the request leaves the slot unanswered; the answerer handed to the
  // hook shares ownership and keeps it alive.
  std::shared_ptr<AdShowRequest> dropped = std::move(slot.request);
  slot.request.reset();
  // With no try-showing hook nobody times it out: answer now, or it would wait forever.
  if (dropped && !onTryShowingAD) dropped->Answer(false);
}

bool AdsManager::DestroyInterstitial() {
  // The flag stays up until the routine has handled the closing and Create resets it, so the
  // refusal outlasts the ad's time on screen a little.
  if (interstitial_.visible || interstitial_.states.Contains(AdState::AdOpening)) return false;
  DropAd(interstitial_);
  DropRequest(interstitial_);
  return true;
}

bool AdsManager::DestroyVideo() {
  if (video_.visible || video_.states.Contains(AdState::AdOpening)) return false;
  // DropAd also stops the reload, so the slot stays empty until the next fetch or show.
  DropAd(video_);
  DropRequest(video_);
  return true;
}
