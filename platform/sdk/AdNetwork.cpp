/*
 * Plays scripted ads in place of a network and draws them as flat placeholders. AdNetwork::Create
 * makes sure the overlay object exists and tracks the new ad by weak reference, so callers own
 * their ads and a released one drops out by itself. Load and Show read the script for the ad's
 * format and report through Raise, which runs the handler in place or on a worker. The overlay's
 * Update drives the rest: it ticks countdowns, delayed rewards and timed closes, then redraws if
 * what is shown has changed. The ad's mutex covers its handlers and loaded state, while the
 * on-screen fields are used without it on the main thread.
 */
#include "platform/sdk/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Behaviour.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"

namespace engine {

namespace Make = ui::Make;

namespace {
// The full-screen panel sits one above this depth, so it covers a banner shown at the same time.
constexpr int kOverlayPanelDepth = 30000;
constexpr float kOverlayCameraDepth = 1000;
constexpr int kCloseSize = 80;

// The placeholder draws in flat colours from one white sprite, so that it
// needs no art of the game's.
std::shared_ptr<SpriteAtlas> WhiteAtlas() {
  static std::shared_ptr<SpriteAtlas> atlas = [] {
    auto a = std::make_shared<SpriteAtlas>();
    a->name = "AdNetworkWhite";
    a->texture = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) a->texture->SetPixel32(x, y, Color32(255, 255, 255, 255));
    a->AddSprite(Sprite{"white", nullptr, Rect(0, 0, 4, 4), {}, {2, 2}});
    return a;
  }();
  return atlas;
}

ui::UISprite* Fill(Make::Parent parent, const std::string& name, Vector2Int size, Color color, float x, float y) {
  ui::UISprite* s = Make::At(Make::Sprite(parent, name, WhiteAtlas(), "white", size), x, y);
  s->color = color;
  return s;
}

Task<> LoadAnswerAfter(int frames, std::function<void()> answer) {
  // A count of 0 or less becomes 1, so a late answer comes after Load has returned.
  co_await Task<>::DelayFrame(frames < 1 ? 1 : frames, PlayerLoopTiming::Update);
  answer();
}

// Each run of the game (each test) meets a fresh network.
const bool registered = StaticState::Register([] { AdNetwork::Instance().Reset(); });

// A full-screen ad is a window of its own over the game, as on a phone: the
// back key pressed while it is up reaches neither the game nor the popup under
// it, and a drag on it moves nothing of the game's. The ad ignores the key;
// only its close button ends it.
const bool inputTaken = [] {
  // Asked anew at each query. A banner does not count as cover, because showing() looks at
  // onScreen_, which only Open sets to true.
  Input::SetCover([] { return AdNetwork::Instance().showing() != nullptr; });
  return true;
}();

// Answers of loads scripted as Never are parked here unrun until Reset clears them.
std::vector<std::function<void()>>& HeldLoads() {
  static std::vector<std::function<void()>> held;
  return held;
}
}  // namespace

// The overlay's frame: ticks the ad on screen (countdown, closing by time) and
// keeps the drawn placeholder in step with what is shown.
class AdOverlay : public Behaviour {
 public:
  void Update() override {
    AdNetwork& net = AdNetwork::Instance();
    // A closed ad still needs ticks while a delayed reward counts down, hence the test of
    // rewardIn_ beside onScreen_.
    for (auto& w : net.ads_)
      if (std::shared_ptr<Ad> ad = w.lock(); ad && (ad->onScreen_ || ad->rewardIn_ >= 0))
        ad->Tick(Time::unscaledDeltaTime());
    // Drawn here, not where the state changes: a close comes from a click on
    // the drawn button, which must not be destroyed under its own handler.
    std::shared_ptr<Ad> full = net.showing();
    std::shared_ptr<Ad> banner = net.bannerShown();
    const int fullId = full ? full->id_ : 0;
    // The position is folded into the number so that moving a banner also redraws it: ad 3 gives 6
    // at the bottom and 7 at the top. Ids start at 1, which leaves 0 for no banner.
    const int bannerId = banner ? banner->id_ * 2 + (banner->position_ == AdPosition::Top) : 0;
    if (fullId != drawnFull || bannerId != drawnBanner) {
      drawnFull = fullId;
      drawnBanner = bannerId;
      Redraw(full, banner);
    }
    if (std::shared_ptr<Ad> ad = net.showing(); ad && countdown) {
      // Rounded up, so 4.2 seconds left reads as 5 and the granted text waits until the countdown
      // is really 0. The label is written only when the whole number changes.
      const int left = static_cast<int>(std::ceil(ad->countdown()));
      if (left != shownCountdown) {
        shownCountdown = left;
        countdown->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward granted");
      }
    }
  }
  void Redraw(const std::shared_ptr<Ad>& full, const std::shared_ptr<Ad>& banner);
  ui::UILabel* countdown = nullptr;  // of the drawn video, rebuilt with it
  // No countdown rounds to -1, so this value forces the first write to a new label.
  int shownCountdown = -1;
  int drawnFull = 0;  // ids of the ads drawn, 0 for none
  int drawnBanner = 0;
};

namespace {
Ref<GameObject>& OverlayRoot() {
  static Ref<GameObject> root;
  return root;
}

// Returns the living root or builds a new one, as after Reset. It is marked to outlive scene loads
// because ads advance only while its AdOverlay updates.
GameObject* Overlay() {
  if (GameObject* root = OverlayRoot().get()) return root;
  GameObject* root = ui::UIRoot::CreateWithCamera(AdNetwork::kOverlayLayer, kOverlayCameraDepth, "AdNetwork Overlay");
  Object::DontDestroyOnLoad(root);
  root->AddComponent<AdOverlay>();
  OverlayRoot() = root;
  return root;
}

// Removes only the direct children that carry a panel, which is how the banner and full-screen
// drawings are made, and leaves the root's other children alone. It walks backwards because
// destroying a child shifts the indexes after it.
void ClearOverlay(GameObject* root) {
  Transform* t = root->transform();
  for (int i = t->childCount() - 1; i >= 0; --i) {
    GameObject* child = t->GetChild(i)->gameObject();
    if (child->GetComponent<ui::UIPanel>()) Object::DestroyImmediate(child);
  }
  if (auto* o = root->GetComponent<AdOverlay>()) {
    // The label went with its panel, so a pointer kept here would dangle at the next Update.
    o->countdown = nullptr;
    o->shownCountdown = -1;
  }
}

void DrawBanner(GameObject* root, const std::shared_ptr<Ad>& ad) {
  GameObject* panel = Make::Child(root, "Banner");
  panel->AddComponent<ui::UIPanel>()->SetDepth(kOverlayPanelDepth);
  const Vector2 at = AdNetwork::BannerPosition(ad->position());
  ui::UISprite* strip =
      Fill(panel, "Strip", {kDesignWidth, AdNetwork::kBannerHeight}, Color(0.16f, 0.2f, 0.3f), at.x, at.y);
  strip->raycastTarget = true;
  // The click handler holds the ad weakly, so a drawn strip does not keep alive an ad its owner
  // has released.
  std::weak_ptr<Ad> weak = ad;
  ui::UIEventListener::Get(strip->gameObject())->onClick = [weak](GameObject*) {
    if (auto a = weak.lock()) a->Tap();
  };
  Make::Label(strip, "Label", "Test Ad", 32)->color = Color::white();
}

void DrawFullScreen(GameObject* root, const std::shared_ptr<Ad>& ad) {
  GameObject* panel = Make::Child(root, "FullScreen");
  panel->AddComponent<ui::UIPanel>()->SetDepth(kOverlayPanelDepth + 1);
  ui::UISprite* cover = Fill(panel, "Cover", {kDesignWidth, kDesignHeight}, Color(0.08f, 0.08f, 0.12f), 0, 0);
  cover->raycastTarget = true;  // swallows every touch under the ad
  const bool video = ad->format() == AdFormat::Rewarded;
  Fill(cover, "Card", {560, 420}, video ? Color(0.55f, 0.25f, 0.6f) : Color(0.2f, 0.45f, 0.7f), 0, 60);
  Make::At(Make::Label(cover, "Title", "Test Ad", 56), 0, 140)->color = Color::white();
  Make::At(Make::Label(cover, "Kind", video ? "Rewarded video" : "Interstitial", 36), 0, 40)->color = Color::white();
  const Vector2 at = AdNetwork::CloseButtonPosition();
  ui::UISprite* close = Fill(cover, "Close", {kCloseSize, kCloseSize}, Color(0.9f, 0.9f, 0.9f), at.x, at.y);
  close->raycastTarget = true;
  std::weak_ptr<Ad> weak = ad;
  ui::UIEventListener::Get(close->gameObject())->onClick = [weak](GameObject*) {
    if (auto a = weak.lock()) a->PressClose();
  };
  Make::Label(close, "X", "X", 44)->color = Color(0.1f, 0.1f, 0.1f);
  if (video) {
    auto* overlay = root->GetComponent<AdOverlay>();
    // Created empty: Update redraws before it writes the countdown, so the text is filled in
    // within the same frame.
    overlay->countdown = Make::At(Make::Label(cover, "Countdown", "", 36), 0, -240);
    overlay->countdown->color = Color::white();
    overlay->shownCountdown = -1;
  }
}
}  // namespace

// Rebuilds both drawings even if only one changed; either pointer may be null.
void AdOverlay::Redraw(const std::shared_ptr<Ad>& full, const std::shared_ptr<Ad>& banner) {
  GameObject* root = gameObject();
  ClearOverlay(root);
  if (banner) DrawBanner(root, banner);
  if (full) DrawFullScreen(root, full);
}

// ---- Ad ----

Ad::~Ad() = default;

void Ad::SetEvents(AdEvents events) {
  std::lock_guard lock(mutex_);
  // Ignored after Destroy, so a destroyed ad cannot gain handlers again.
  if (!destroyed_) events_ = std::move(events);
}

bool Ad::destroyed() const {
  std::lock_guard lock(mutex_);
  return destroyed_;
}

bool Ad::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return loaded_ && !destroyed_;
}

// Takes a pointer to the AdEvents member and looks the handler up when the event runs, so handlers
// replaced in between are the ones called. An event for an ad already released is dropped. The ad
// must be owned by a shared_ptr, as Create arranges, or the weak pointer is empty and nothing is
// raised.
void Ad::Raise(Handler which, ReplyTiming timing) {
  auto run = [weak = weak_from_this(), which] {
    std::shared_ptr<Ad> self = weak.lock();
    if (!self) return;
    // Check and call share one lock, so a Destroy on another thread either comes first and
    // silences the event or waits for the handler. The mutex is recursive, which lets a handler
    // call methods such as IsLoaded on the same ad.
    std::lock_guard lock(self->mutex_);
    if (self->destroyed_) return;
    const std::function<void()>& handler = self->events_.*which;
    if (handler) handler();
  };
  if (timing == ReplyTiming::OtherThread)
    AdNetwork::Instance().RunOnWorker(std::move(run));
  else
    run();
}

void Ad::Load(const AdRequest& request) {
  AdNetwork& net = AdNetwork::Instance();
  const AdScript& script = net.script(format_);
  int serial;
  {
    std::lock_guard lock(mutex_);
    if (destroyed_) return;
    // Each load takes the next serial, and an answer counts only if its serial is still the
    // latest. With two quick loads, the answer numbered 1 finds 2 here and is dropped.
    serial = ++loadSerial_;
    loaded_ = false;
  }
  // Recorded before the outcome is decided, so refused loads appear in loads() too.
  net.loads_.push_back({format_, unit_, request});
  // A unit the build has no id for is refused, as the network refuses an unknown one.
  const bool succeed = script.load.outcome == ReplyOutcome::Succeed && !unit_.empty();
  // The answer sets the state before its handler runs, as a real network's
  // isLoaded is true inside its loaded event.
  auto answer = [weak = weak_from_this(), serial, succeed, timing = script.load.timing] {
    std::shared_ptr<Ad> self = weak.lock();
    if (!self) return;
    {
      std::lock_guard lock(self->mutex_);
      if (self->destroyed_ || serial != self->loadSerial_) return;  // a newer load replaced it
      self->loaded_ = succeed;
    }
    // A late answer has already waited its frames, so its event is raised at once.
    self->Raise(succeed ? &AdEvents::onLoaded : &AdEvents::onFailedToLoad,
                timing == ReplyTiming::OtherThread ? ReplyTiming::OtherThread : ReplyTiming::Immediate);
  };
  switch (script.load.timing) {
    case ReplyTiming::Immediate:
    case ReplyTiming::OtherThread:  // the worker is started by Raise
      // With OtherThread the loaded state is set here, on the caller's thread, and only the
      // handler moves to a worker. IsLoaded can therefore be true before onLoaded has run.
      answer();
      return;
    case ReplyTiming::Late:
      LoadAnswerAfter(script.load.lateFrames, std::move(answer)).Forget();
      return;
    case ReplyTiming::Never:
      HeldLoads().push_back(std::move(answer));
      return;
  }
}

void Ad::Show() {
  if (destroyed()) return;
  if (format_ == AdFormat::Banner) {
    // Only lifts the hidden flag; bannerShown still requires the banner to be loaded.
    bannerHidden_ = false;
    return;
  }
  const AdScript& script = AdNetwork::Instance().script(format_);
  // Also refuses while another full-screen ad is up. A refused ad keeps its loaded state, so a
  // later Show can still open it.
  if (!IsLoaded() || !script.showOpens || AdNetwork::Instance().showing()) {
    Raise(format_ == AdFormat::Rewarded ? &AdEvents::onFailedToShow : &AdEvents::onClosed, script.events);
    return;
  }
  Open();
}

void Ad::Open() {
  const AdScript& script = AdNetwork::Instance().script(format_);
  {
    std::lock_guard lock(mutex_);
    loaded_ = false;  // an ad is shown once
    opened_ = true;
  }
  // All state is set before onOpening is raised, since the handler may run at once and query the
  // ad.
  onScreen_ = true;
  rewarded_ = false;
  openSeconds_ = 0;
  countdown_ = format_ == AdFormat::Rewarded ? AdNetwork::kVideoCountdownSeconds : 0;
  Raise(&AdEvents::onOpening, script.events);
}

void Ad::RaiseReward(const AdScript& script) {
  // At least one report is raised: a count of 0 gives one, a count of 2 gives two.
  for (int i = 0; i < std::max(1, script.rewardReports); ++i) Raise(&AdEvents::onEarnedReward, script.events);
}

void Ad::Tick(float realDelta) {
  if (destroyed()) return;
  const AdScript& script = AdNetwork::Instance().script(format_);
  // Comes before the onScreen_ test because this reward is owed after the ad has left the screen.
  if (rewardIn_ >= 0) {
    rewardIn_ -= realDelta;
    if (rewardIn_ <= 0) {
      // Back to the idle value before the handlers run, so the reward is not raised again on the
      // next tick.
      rewardIn_ = -1;
      RaiseReward(script);
    }
  }
  if (!onScreen_) return;
  openSeconds_ += realDelta;
  if (format_ == AdFormat::Rewarded && countdown_ > 0) {
    // Clamped so that the countdown lands on exactly 0, which the next test compares with: 0.01
    // left and a 0.02 frame give 0, not -0.01. The guard above then keeps this block from running
    // again.
    countdown_ = std::max(0.0f, countdown_ - realDelta);
    if (countdown_ == 0 && script.reward == AdReward::CountdownEnd && !rewarded_) {
      rewarded_ = true;
      RaiseReward(script);
    }
  }
  // Checked last, so when the countdown ends and the closing time is reached in one tick, the
  // reward is raised before the close.
  if (script.close == AdClose::Time && openSeconds_ >= script.closeAfterSeconds) Close();
}

void Ad::PressClose() {
  // A second click is ignored. A video closed before its countdown ends stops ticking it, so a
  // CountdownEnd reward is not raised.
  if (onScreen_) Close();
}

void Ad::Close() {
  const AdScript& script = AdNetwork::Instance().script(format_);
  // Cleared before onClosed is raised, so a handler run in place can already show another ad.
  onScreen_ = false;
  Raise(&AdEvents::onClosed, script.events);
  if (format_ == AdFormat::Rewarded && script.reward == AdReward::AfterClose && !rewarded_) {
    rewarded_ = true;
    // A positive delay is left for Tick to count down; otherwise the reward is raised right after
    // onClosed.
    if (script.rewardAfterCloseSeconds > 0)
      rewardIn_ = script.rewardAfterCloseSeconds;
    else
      RaiseReward(script);
  }
}

void Ad::Tap() {
  if (format_ != AdFormat::Banner || bannerHidden_ || !IsLoaded()) return;
  Raise(&AdEvents::onOpening, AdNetwork::Instance().script(format_).events);
}

void Ad::Hide() { bannerHidden_ = true; }

void Ad::Destroy() {
  {
    std::lock_guard lock(mutex_);  // waits for a handler running on a worker
    destroyed_ = true;
    loaded_ = false;
    rewardIn_ = -1;
    events_ = {};
  }
  // The drawing goes at the overlay's next Update, when showing() no longer finds this ad.
  onScreen_ = false;
}

// ---- AdNetwork ----

AdNetwork& AdNetwork::Instance() {
  static AdNetwork network;
  return network;
}

void AdNetwork::Reset() {
  // Workers finish first, so none of their handlers runs while the state below is cleared.
  JoinWorkers();
  HeldLoads().clear();
  // Callers may still hold these ads, so they are destroyed, not just forgotten.
  for (auto& weak : ads_)
    if (auto ad = weak.lock()) ad->Destroy();
  ads_.clear();
  initialized_ = false;
  appPauseOnAd_ = false;
  initScript = {};
  consents_.clear();
  for (AdScript& s : scripts_) s = {};
  loads_.clear();
  if (GameObject* root = OverlayRoot().get()) Object::DestroyImmediate(root);
  OverlayRoot() = Ref<GameObject>();
}

void AdNetwork::Initialize(std::function<void(const std::map<std::string, bool>&)> done) {
  // Set whatever the script's outcome, so initialized() tells that the start was requested, not
  // that it succeeded.
  initialized_ = true;
  const bool ready = initScript.outcome == ReplyOutcome::Succeed;
  auto report = [done = std::move(done), ready] {
    if (done) done({{"AdNetwork", ready}, {"MediationPartners", ready}});
  };
  if (initScript.timing == ReplyTiming::OtherThread)
    RunOnWorker(std::move(report));
  else
    ReplyDispatcher::Deliver(initScript, std::move(report));
}

void AdNetwork::SetPartnerConsent(int partner, std::string value, int messageVersion) {
  consents_.push_back({partner, std::move(value), messageVersion});
}

std::shared_ptr<Ad> AdNetwork::Create(AdFormat format, std::string unit) {
  auto ad = std::make_shared<Ad>(format, std::move(unit));
  // Without the overlay nothing would tick or draw the ad.
  Overlay();
  Track(ad);
  return ad;
}

void AdNetwork::Track(const std::shared_ptr<Ad>& ad) {
  // Entries of released ads are pruned here, each time an ad is created.
  std::erase_if(ads_, [](const std::weak_ptr<Ad>& w) { return w.expired(); });
  for (auto& w : ads_)
    if (w.lock() == ad) return;
  ads_.push_back(ad);
}

std::shared_ptr<Ad> AdNetwork::showing() const {
  for (auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->onScreen_) return ad;
  return nullptr;
}

// The first match in creation order wins: with two loaded banners the older is drawn, and the
// newer appears once the older is hidden or destroyed.
std::shared_ptr<Ad> AdNetwork::bannerShown() const {
  for (auto& w : ads_)
    if (auto ad = w.lock(); ad && ad->format_ == AdFormat::Banner && !ad->bannerHidden_ && ad->IsLoaded()) return ad;
  return nullptr;
}

Vector2 AdNetwork::CloseButtonPosition() {
  // The centre lies 80 in from the top and right edges, which leaves a gap of 40 beside a button
  // 80 wide.
  return {kDesignWidth / 2.0f - kCloseSize, kDesignHeight / 2.0f - kCloseSize};
}

Vector2 AdNetwork::BannerPosition(AdPosition position) {
  // Half the strip's height in from the edge, so the strip lies flush with it.
  const float y = kDesignHeight / 2.0f - kBannerHeight / 2.0f;
  return {0, position == AdPosition::Top ? y : -y};
}

void AdNetwork::RunOnWorker(std::function<void()> work) {
  std::vector<std::thread> finished;
  {
    std::lock_guard lock(workersMutex_);
    // A worker only runs one handler; joining the earlier ones now and then
    // keeps a long run from piling up threads.
    if (workers_.size() >= kWorkersBeforeJoin) finished.swap(workers_);
    workers_.emplace_back(std::move(work));
  }
  for (auto& t : finished)
    if (t.joinable()) t.join();
}

// Destroying a std::thread that is still joinable would end the program.
AdNetwork::~AdNetwork() { JoinWorkers(); }

void AdNetwork::JoinWorkers() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(workersMutex_);
    // Swapped out so that the lock is not held while waiting; a worker added after this point is
    // not waited for.
    running.swap(workers_);
  }
  for (auto& t : running)
    if (t.joinable()) t.join();
}

}  // namespace engine
