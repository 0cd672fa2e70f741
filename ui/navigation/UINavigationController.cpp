/*
 * Keeps the stack of open panels, shows the loading cover and the blocker, and decides what the
 * back key does. A push builds a panel from its template, applies its config to the panels below,
 * stacks it and tells it that it is on top; a pop destroys the panel and lets the next one take
 * over. The last entry of panels is the top, but entries are weak references and may have lost
 * their panel, so each use checks them. The histories and the automatic push are static and
 * outlive a single controller.
 */
#include "ui/navigation/UINavigationController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/runtime/Errors.h"
#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"

namespace Korvi {

namespace {
// The bool exists only so that the registration runs during static initialisation.
const bool registered = engine::StaticState::Register(&UINavigationController::ResetShared);

constexpr const char* kNoRootPanel = "No root panel found.";
// All waits of the awaited PushPanel resume at this same point of the frame.
constexpr engine::PlayerLoopTiming kPushTiming = engine::PlayerLoopTiming::PostLateUpdate;
}  // namespace

void UINavigationController::ResetShared() {
  instance.reset();
  prevSceneInfo.reset();
  currSceneInfo.reset();
  hasAutoPushPanel = false;
  autoPushPanel = PanelTemplates::UNKNOWN;
  navigationHistory.Clear();
  sceneHistory.Clear();
  panelHistory.Clear();
}

// The order matters: the initial panel needs the depths, to which it adds a step, and a pushed one
// also needs uiRoot as its parent. With useManualAwake the initial panel waits for ManualAwake,
// while the toast layer is built here in either case.
void UINavigationController::Awake() {
  instance = this;
  staticDepth = STATIC_PANEL_DEPTH_2D;
  dynamicDepth = DYNAMIC_PANEL_DEPTH_2D;
  uiRoot = GetComponent<engine::ui::UIRoot>();
  if (!useManualAwake) SetInitialPanel();
  BuildToastLayer();
}

void UINavigationController::ManualAwake() { SetInitialPanel(); }

void UINavigationController::SetInitialPanel() {
  if (isDynamicRoot)
    PushPanel(rootPanelType);
  else
    SetSceneRoot();
  isInitialized_ = true;
}

// Adopts a panel that already stands in the scene instead of building one. It gets the type STATIC
// and a depth counted from staticDepth, so dynamicDepth is untouched.
void UINavigationController::SetSceneRoot() {
  UIPanelController* root = GetComponentInChildren<UIPanelController>();
  if (!root) throw GeneralError(kNoRootPanel);
  rootPanel = root;
  topPanelType_ = PanelTemplates::STATIC;
  staticDepth += STEP_PANEL_DEPTH_2D;
  // Added before the 3D depth is worked out from the stack size, so the first panel gets one step,
  // not zero.
  panels.emplace_back(root);
  Record("PNL:+$" + root->gameObject()->name(), "+$" + root->gameObject()->name());
  root->OnPanelPushed(PanelTemplates::STATIC, this, staticDepth, STEP_PANEL_DEPTH_3D * panels.size(), std::nullopt);
  root->OnBecameTopPanel();
  if (!hasAutoPushPanel) return;
  // The cover hides the bare root until its onStart event, when the requested panel is pushed.
  ToggleLoadingPanel(true);
  engine::Ref<UINavigationController> self(this);
  engine::ui::EventDelegate::Add(
      root->onStart,
      [self] {
        // The controller may be gone by then. Otherwise the stored type is taken out and the flag
        // cleared before the push, so a later controller does not push the same panel again.
        UINavigationController* me = self.get();
        if (!me) return;
        std::string type = std::exchange(autoPushPanel, PanelTemplates::UNKNOWN);
        hasAutoPushPanel = false;
        me->PushPanel(type);
        me->ToggleLoadingPanel(false);
      },
      true);
}

// Both histories get an entry for the same event. Pushing "Shop" adds "PNL:+Shop" to the
// navigation history and "+Shop" to the panel history.
void UINavigationController::Record(const std::string& navigation, const std::string& panel) {
  navigationHistory.Add(navigation);
  panelHistory.Add(panel);
}

UIPanelController* UINavigationController::topPanel() const {
  // Goes down from the newest entry and skips those whose panel was destroyed.
  for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    if (UIPanelController* p = it->get()) return p;
  return nullptr;
}

// The scene's own STATIC root does not count as opened. A root pushed through isDynamicRoot does
// count, since it carries its own type.
bool UINavigationController::hasOpenedPanel() const {
  return std::any_of(panels.begin(), panels.end(), [](const engine::Ref<UIPanelController>& p) {
    return p && p->panelType != PanelTemplates::STATIC;
  });
}

UIPanelController* UINavigationController::PushPanel(const std::string& type,
                                                     std::optional<PanelBackdropType> backdropType) {
  // An unknown type throws before anything is built or changed.
  const PanelTemplate* found = PanelTemplates::instance()[type];
  if (!found) throw KeyNotFoundError("No panel template for the type \"" + type + "\".");
  engine::GameObject* parent = uiRoot ? uiRoot->gameObject() : gameObject();
  engine::GameObject* made = UIPanelController::AddChild(parent, found->templatePanel);
  UIPanelController* panel = made ? made->GetComponent<UIPanelController>() : nullptr;
  if (!panel) {
    // The useless object is removed before the throw, and the stack, depths and histories have not
    // been touched yet.
    if (made) engine::Object::DestroyImmediate(made);
    throw KeyNotFoundError("The template of the panel type \"" + type + "\" has no panel controller.");
  }
  topPanelType_ = type;
  if (!rootPanel) rootPanel = panel;
  // Runs before the new panel is stacked, so it reaches only the panels below; the new panel gets
  // its own config in the next statement.
  ApplyTopPanelConfigToPanels(panel->config);
  panel->ApplyTopPanelConfig(panel->config);
  dynamicDepth += STEP_PANEL_DEPTH_2D;
  // Stacked before the depth is computed: the second panel gets two 3D steps. It is also on the
  // stack already when OnPanelPushed and OnBecameTopPanel run.
  panels.emplace_back(panel);
  Record("PNL:+" + type, "+" + type);
  panel->OnPanelPushed(type, this, dynamicDepth, STEP_PANEL_DEPTH_3D * panels.size(), backdropType);
  panel->OnBecameTopPanel();
  return panel;
}

UIPanelController* UINavigationController::PushPanel(const std::string& type,
                                                     const std::function<void(UIPanelController*)>& onPushed,
                                                     std::optional<PanelBackdropType> backdropType) {
  UIPanelController* panel = PushPanel(type, backdropType);
  // Called after OnBecameTopPanel, so the callback sees a panel that is already the top.
  if (onPushed) onPushed(panel);
  return panel;
}

namespace {

// Fails the push when what it waits on is gone, so that the caller hears of it
// instead of waiting for ever.
template <class T>
T* Require(const engine::Ref<T>& ref, const char* what) {
  if (T* p = ref.get()) return p;
  throw std::runtime_error(std::string("The push under the loading cover lost its ") + what + ".");
}

}  // namespace

// Pushes a panel behind the loading cover: open the cover, run onLoadingOpened, push, wait for the
// panel, close the cover, hide it, then run onLoadingClosed. The strings and functions are taken
// by value because they must live across the waits.
engine::Task<UIPanelController*> UINavigationController::PushPanel(std::string type,
                                                                   std::function<void()> onLoadingOpened,
                                                                   std::function<void()> onLoadingClosed,
                                                                   std::optional<PanelBackdropType> backdropType) {
  if (!onLoadingOpened) throw ArgumentNullError("onLoadingOpened");
  if (!onLoadingClosed) throw ArgumentNullError("onLoadingClosed");
  if (!loadingPanel) throw GeneralError("The navigation controller has no loading cover.");
  // The controller, cover or panel may be destroyed during a wait, so only weak references are
  // kept and each use after a wait goes through Require.
  engine::Ref<UINavigationController> self(this);
  engine::Ref<LoadingControllerBase> cover = loadingPanel;
  OpenLoadingPanel(LoadingState::Opening);

  // Makes the wait condition for one state. For Opened it is false while the cover is Opening and
  // turns true when the animation's end moves the state on.
  auto coverIs = [self, cover](LoadingState state) {
    return [self, cover, state] {
      Require(self, "navigation controller");
      return Require(cover, "loading cover")->state == state;
    };
  };
  std::function<bool()> opened = coverIs(LoadingState::Opened);
  engine::Task<> waitOpened = engine::Task<>::WaitUntil(opened, kPushTiming);
  co_await waitOpened;
  engine::Task<> frame1 = engine::Task<>::NextFrame(kPushTiming);
  co_await frame1;

  // Runs with the cover fully open and the new panel not yet built.
  onLoadingOpened();
  engine::Ref<UIPanelController> panel = Require(self, "navigation controller")->PushPanel(type, backdropType);
  std::function<bool()> ready = [self, panel] {
    Require(self, "navigation controller");
    UIPanelController* p = Require(panel, "panel");
    // Both flags are needed, so a panel with manuallyStart set keeps the cover up until it is
    // opened.
    return p->isOpened && p->started;
  };
  engine::Task<> waitReady = engine::Task<>::WaitUntil(ready, kPushTiming);
  co_await waitReady;
  engine::Task<> frame2 = engine::Task<>::NextFrame(kPushTiming);
  co_await frame2;

  // Closing only plays the animation; the cover's object stays active until ToggleLoadingPanel
  // below.
  Require(self, "navigation controller")->OpenLoadingPanel(LoadingState::Closing);
  std::function<bool()> closed = coverIs(LoadingState::Closed);
  engine::Task<> waitClosed = engine::Task<>::WaitUntil(closed, kPushTiming);
  co_await waitClosed;
  engine::Task<> frame3 = engine::Task<>::NextFrame(kPushTiming);
  co_await frame3;

  // The state is Closed by now, so this just deactivates the cover and records it.
  Require(self, "navigation controller")->ToggleLoadingPanel(false);
  onLoadingClosed();
  // Checked once more after the callback: a panel that no longer exists gives an exception, not a
  // null result.
  co_return Require(panel, "panel");
}

// Records and destroys only. The caller takes the panel off the stack and looks after the depth.
void UINavigationController::RemovePanelObject(UIPanelController* panel, const char* sign) {
  Record(std::string("PNL:") + sign + panel->panelType, sign + panel->panelType);
  engine::Object::Destroy(panel->gameObject());
}

// Run after panels were taken off the top. The new top's config replaces the removed one's for the
// whole stack, so panels hidden by hidePreviousPanels can show again. With no panel left,
// topPanelType_ keeps its last value.
void UINavigationController::ApplyNewTop() {
  UIPanelController* top = topPanel();
  if (!top) return;
  topPanelType_ = top->panelType;
  ApplyTopPanelConfigToPanels(top->config);
  top->OnBecameTopPanel();
}

UIPanelController* UINavigationController::PopPanel() {
  if (!rootPanel) throw GeneralError(kNoRootPanel);
  if (panels.empty()) return nullptr;
  // Takes the last entry itself, not topPanel(). If its panel is already destroyed, the entry
  // still goes, the depth still drops a step and the result is null.
  UIPanelController* top = panels.back().get();
  panels.pop_back();
  if (top) RemovePanelObject(top);
  dynamicDepth -= STEP_PANEL_DEPTH_2D;
  ApplyNewTop();
  // The returned panel has already been passed to Destroy, so callers must not hold on to it.
  return top;
}

UIPanelController* UINavigationController::PopPanel(UIPanelController* panel) {
  if (!rootPanel) throw GeneralError(kNoRootPanel);
  if (!panel) return nullptr;
  // The top panel takes the normal path, which also lowers the depth and notifies the new top.
  if (!panels.empty() && panels.back().get() == panel) return PopPanel();
  auto it = std::find_if(panels.begin(), panels.end(), [panel](const auto& p) { return p.get() == panel; });
  if (it == panels.end()) return nullptr;
  // Removal from the middle leaves dynamicDepth alone. With panels at 1, 2 and 3 steps, removing
  // the second keeps the top at 3, and the next push must get 4; lowering the depth would give it
  // 3 as well.
  panels.erase(it);
  RemovePanelObject(panel);
  return panel;
}

std::vector<UIPanelController*> UINavigationController::PopToPanel(const std::string& type) {
  std::vector<UIPanelController*> removed;
  // Checked first, because the loop below would otherwise empty the stack for a type that is not
  // on it.
  if (!GetPanel(type)) {
    engine::Log::Warning(
        Format("[UINavigationController] PopToPanel:: no panel of the type {0} is on the stack", type));
    return removed;
  }
  // Stops at the match nearest the top, which stays. Entries without a panel are dropped on the
  // way and lower the depth too, but are not in the result.
  while (!panels.empty() && (!panels.back() || panels.back()->panelType != type)) {
    UIPanelController* top = panels.back().get();
    panels.pop_back();
    if (top) {
      RemovePanelObject(top);
      removed.push_back(top);
    }
    dynamicDepth -= STEP_PANEL_DEPTH_2D;
  }
  ApplyNewTop();
  return removed;
}

std::vector<UIPanelController*> UINavigationController::PopToRootPanel() {
  std::vector<UIPanelController*> removed;
  // The first entry stays, whatever its type. The result lists the removed panels from the top
  // down.
  while (panels.size() > 1) {
    UIPanelController* top = panels.back().get();
    panels.pop_back();
    if (!top) continue;
    RemovePanelObject(top);
    removed.push_back(top);
  }
  dynamicDepth = DYNAMIC_PANEL_DEPTH_2D;
  ApplyNewTop();
  return removed;
}

UIPanelController* UINavigationController::GetPanel(const std::string& type, bool reverse) const {
  auto matches = [&type](const engine::Ref<UIPanelController>& p) { return p && p->panelType == type; };
  // Despite the name, reverse searches from the bottom up, and the default path from the top down.
  // With Shop, Info, Shop on the stack, reverse finds the first Shop and the other path the last.
  if (reverse) {
    auto it = std::find_if(panels.begin(), panels.end(), matches);
    return it == panels.end() ? nullptr : it->get();
  }
  auto it = std::find_if(panels.rbegin(), panels.rend(), matches);
  return it == panels.rend() ? nullptr : it->get();
}

bool UINavigationController::IsTopPanel(const UIPanelController* panel) const {
  // While the cover is in any state but Closed, no panel counts as the top.
  if (LoadingControllerBase* cover = loadingPanel.get(); cover && cover->state != LoadingState::Closed) return false;
  return panel && panel == topPanel();
}

void UINavigationController::GoBack() {
  // An open blocker swallows the back key before anything else is considered.
  if (isOpenedBlocker_) return;
  LoadingControllerBase* cover = loadingPanel.get();
  const bool coverClosed = !cover || cover->state == LoadingState::Closed;
  // With no opened panel the key acts on the scene: nothing without scene info, quit when the
  // scene cannot go back, else change to backScene. A scene that uses the loading cover must wait
  // until the cover is closed.
  if (!hasOpenedPanel()) {
    if (!currSceneInfo) return;
    if (!currSceneInfo->canGoBack) return engine::Application::Quit();
    if (!currSceneInfo->useLoading || coverClosed) ChangeScene(currSceneInfo->backScene, false);
    return;
  }
  UIPanelController* top = topPanel();
  // The cover must be closed and the panel itself must agree; otherwise the key does nothing.
  if (coverClosed && top && top->CanGoBack()) PopPanel();
}

void UINavigationController::ToggleBlockerPanel(bool isOn) {
  engine::ui::UIPanel* blocker = blockerPanel.get();
  // The flag stays unchanged without a blocker, so GoBack cannot be locked by a panel that is not
  // there.
  if (!blocker) return;
  isOpenedBlocker_ = isOn;
  blocker->gameObject()->SetActive(isOn);
  const std::string sign = isOn ? "+" : "-";
  Record("PNL:" + sign + "CommonBlocker", sign + "CommonBlocker");
}

engine::GameObject* UINavigationController::GetBlockerPanel() const {
  engine::ui::UIPanel* blocker = blockerPanel.get();
  return blocker ? blocker->gameObject() : nullptr;
}

// Shows the cover with its opening animation or hides it at once. When hiding cuts off a running
// LoadingController animation, the null callback replaces the one still waiting, which then never
// runs.
void UINavigationController::ToggleLoadingPanel(bool isOn) {
  LoadingControllerBase* cover = loadingPanel.get();
  if (!cover) return;
  // A hidden cover cannot play out its animation, so it would stay Opening or
  // Closing for ever and keep the back key and IsTopPanel blocked: hidden is Closed.
  if (!isOn && cover->state != LoadingState::Closed) cover->Init(LoadingState::Closed, nullptr);
  // Activated before Init, so the opening tween starts on an active object.
  cover->gameObject()->SetActive(isOn);
  if (isOn) cover->Init(LoadingState::Opening, nullptr);
  const std::string sign = isOn ? "+" : "-";
  Record("PNL:" + sign + "CommonLoading", sign + "CommonLoading");
}

// Starts the given state, Closing included, and runs the callback when it is reached. It never
// hides the cover, so after Closing the caller still has to call ToggleLoadingPanel(false).
void UINavigationController::OpenLoadingPanel(LoadingState state, std::function<void()> callback) {
  LoadingControllerBase* cover = loadingPanel.get();
  if (!cover) {
    // Without a cover there is nothing to wait for, and the caller's next step must still run.
    if (callback) callback();
    return;
  }
  if (!cover->gameObject()->activeInHierarchy()) cover->gameObject()->SetActive(true);
  cover->Init(state, std::move(callback));
  Record("PNL:+CommonLoading", "+CommonLoading");
}

void UINavigationController::ApplyTopPanelConfigToPanels(const UIPanelControllerConfig& config) {
  // A copy: showing or hiding a panel may run code that changes the stack.
  std::vector<engine::Ref<UIPanelController>> stack = panels;
  // A panel destroyed by an earlier turn of the loop leaves an empty reference in the copy, which
  // is skipped.
  for (const auto& p : stack)
    if (UIPanelController* panel = p.get()) panel->ApplyTopPanelConfig(config);
}

}  // namespace Korvi
