/*
 * Runs a panel from its creation to its removal from the navigation stack. Awake records the
 * active children and their tweeners; the push sets depth, z and backdrop and raises the blocker;
 * Open waits for the end of a frame, plays the tweeners forward and lowers the blocker. Close
 * plays them in reverse, then pops the panel and raises the close events. In between,
 * ApplyTopPanelConfig shows or hides the panel depending on which one is on top. Delayed steps
 * hold weak references, so they do nothing once the panel is destroyed.
 */
#include "ui/navigation/UIPanelController.h"

#include <utility>

#include "foundation/text/CompositeFormat.h"
#include "platform/anim/Collider2D.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UISprite.h"
#include "ui/navigation/UINavigationController.h"
#include "ui/widgets/WidgetKitUtil.h"

namespace Korvi {

namespace ui = engine::ui;
using engine::GameObject;

namespace {

// A rect that is neither a widget nor a panel reports 1, and SetAlphaOf leaves it untouched, so
// saving and restoring stays consistent for every kind.
float AlphaOf(const engine::Behaviour* rect) {
  if (auto* w = dynamic_cast<const ui::UIWidget*>(rect)) return w->alpha();
  if (auto* p = dynamic_cast<const ui::UIPanel*>(rect)) return p->alpha;
  return 1;
}

void SetAlphaOf(engine::Behaviour* rect, float alpha) {
  if (auto* w = dynamic_cast<ui::UIWidget*>(rect)) w->SetAlpha(alpha);
  if (auto* p = dynamic_cast<ui::UIPanel*>(rect)) p->alpha = alpha;
}

void SetLayerOfTree(GameObject* go, int layer) {
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform()->children()) SetLayerOfTree(child->gameObject(), layer);
}

void SetActiveIfChanged(GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

// The handle is taken by value so that it lives in the coroutine across the waits. With 0 frames
// nothing is awaited before it is called.
engine::Routine AfterEndsOfFrame(std::function<void()> handle, int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame{};
  if (handle) handle();
}

// The order is kept, so the front of the result is the first tweener still alive, the one
// WhenFirstFinishes listens to.
std::vector<ui::UITweener*> Live(const std::vector<engine::Ref<ui::UITweener>>& tweeners) {
  std::vector<ui::UITweener*> out;
  for (const auto& t : tweeners)
    if (ui::UITweener* tween = t.get()) out.push_back(tween);
  return out;
}

}  // namespace

GameObject* UIPanelController::AddChild(GameObject* parent, const std::string& templatePath) {
  GameObject* made = engine::Templates::Instantiate(templatePath, parent->transform());
  if (!made) return nullptr;
  // The whole tree takes the parent's layer, since setting it on the root alone would leave the
  // descendants on the template's layers.
  SetLayerOfTree(made, parent->layer());
  engine::Transform* t = made->transform();
  t->SetLocalPosition({});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
  return made;
}

void UIPanelController::Awake() {
  if (!uiPanel) uiPanel = GetComponent<ui::UIPanel>();
  // Runs before OnAwake so that the hook finds the child and tweener lists filled.
  Prepare();
  OnAwake();
}

void UIPanelController::Prepare() {
  visiableChildren.clear();
  uiTweeners.clear();
  for (engine::Transform* child : transform()->children()) {
    GameObject* go = child->gameObject();
    // Children that are already off are not recorded, so OpeningStep will not switch them on.
    if (!go->activeSelf()) continue;
    visiableChildren.emplace_back(go);
  }
  if (config.deactivateOnStart)
    for (const auto& child : visiableChildren) child->SetActive(false);
  for (const auto& child : visiableChildren)
    if (auto* tween = child->GetComponent<ui::UITweener>()) uiTweeners.emplace_back(tween);
  // Each alpha is saved before it is zeroed: a rect at 0.8 is stored as 0.8, drawn at 0, and set
  // back to 0.8 by OpeningStep.
  if (config.deactivateOnStart) {
    uiRects.clear();
    uiRectOriginAlphas.clear();
    if (auto rects = WidgetKitUtil::GetUIRects(gameObject())) {
      for (engine::Behaviour* rect : *rects) {
        uiRects.emplace_back(rect);
        uiRectOriginAlphas[rect] = AlphaOf(rect);
        SetAlphaOf(rect, 0);
      }
    }
  }
}

void UIPanelController::Start() {
  if (!config.manuallyStart) Open();
}

Task UIPanelController::StartAfterDelay(std::function<void()> handle, int frame) {
  return Task(AfterEndsOfFrame(std::move(handle), frame));
}

void UIPanelController::Open() {
  // The flag is set before the wait, so a second call during that frame does not schedule another
  // opening.
  if (isOpenning) return;
  isOpenning = true;
  engine::Ref<UIPanelController> self(this);
  openningTask = StartAfterDelay(
      [self] {
        if (UIPanelController* me = self.get()) me->OpeningStep();
      },
      1);
}

void UIPanelController::OpeningStep() {
  if (config.deactivateOnStart) {
    for (const auto& rect : uiRects)
      if (engine::Behaviour* r = rect.get()) SetAlphaOf(r, uiRectOriginAlphas[r]);
    for (const auto& child : visiableChildren) SetActiveIfChanged(child.get(), true);
  }
  OnBeforeOpenning();
  std::vector<ui::UITweener*> tweeners = Live(uiTweeners);
  // With no live tweener there is no finish event to wait for, so the opening completes at once
  // and the blocker does not stay up.
  if (tweeners.empty()) return OpeningComplete();
  // Added before playing: a tweener without duration finishes inside Play.
  WhenFirstFinishes(tweeners, &UIPanelController::OpeningComplete);
  for (ui::UITweener* tween : tweeners) {
    tween->ResetToBeginning();
    tween->SetTweenFactor(0);
    tween->PlayForward();
  }
}

void UIPanelController::OpeningComplete() {
  if (!config.disableBlockerPanel) ShowBlocker(false);
  OnStart();
  ui::EventDelegate::Execute(onStart);
  // Set last, so whoever polls isOpened sees true only after OnStart and the onStart handlers have
  // run.
  isOpened = true;
}

void UIPanelController::Close(bool closeImmediate) {
  // Marks the panel as going away from the moment closing is requested, while its object still
  // exists and may be animating.
  isDestroyed = true;
  if (isClosing) return;
  isClosing = true;
  OnBeforeClosing();
  std::vector<ui::UITweener*> tweeners = Live(uiTweeners);
  if (closeImmediate || tweeners.empty()) return ClosingComplete();
  WhenFirstFinishes(tweeners, &UIPanelController::ClosingComplete);
  for (ui::UITweener* tween : tweeners) tween->PlayReverse();
}

void UIPanelController::WhenFirstFinishes(const std::vector<ui::UITweener*>& tweeners,
                                          void (UIPanelController::*step)()) {
  engine::Ref<UIPanelController> self(this);
  ui::EventDelegate::Add(
      tweeners.front()->onFinished,
      [self, step] {
        if (UIPanelController* me = self.get()) (me->*step)();
      },
      true);
}

// A panel without a navigation controller skips the pop but still runs its close hooks and events.
void UIPanelController::ClosingComplete() {
  OnClose();
  DropChildren();
  // This panel, wherever it is on the stack: the top one may be another panel.
  if (UINavigationController* nav = navigationController.get()) nav->PopPanel(this);
  ui::EventDelegate::Execute(onClose);
  ui::EventDelegate::Execute(onClosed);
  OnAfterClosing();
  isClosed = true;
}

void UIPanelController::OnAfterClosing() {
  onStart.clear();
  onClose.clear();
  onClosed.clear();
}

void UIPanelController::ShowBlocker(bool on) {
  if (UINavigationController* nav = navigationController.get()) nav->ToggleBlockerPanel(on);
}

void UIPanelController::OnPanelPushed(const std::string& type, UINavigationController* controller, int depth, float z,
                                      std::optional<PanelBackdropType> backdropType) {
  panelType = type;
  navigationController = controller;
  panelDepth = depth;
  if (ui::UIPanel* panel = uiPanel.get()) {
    if (config.fixChildPanelDepth)
      SetDepth(panel, depth);
    else
      panel->SetDepth(depth);
  }
  engine::Vector3 pos = transform()->localPosition();
  pos.z = z;
  transform()->SetLocalPosition(pos);
  // The type given with the push wins over the config. An explicit None therefore suppresses a
  // configured backdrop, while an absent value falls back to it.
  SetBackdrop(backdropType.value_or(config.backdropType));
  // OpeningComplete lowers the blocker under the same flag; the two conditions must stay alike or
  // the blocker would remain up.
  if (!config.disableBlockerPanel) ShowBlocker(true);
}

void UIPanelController::SetDepth(ui::UIPanel* panel, int depth) {
  if (!panel) return;
  // Taken before the panel's own depth changes, so nested panels keep their distance: a panel at
  // 10 with a child at 12, moved to 160, gives a delta of 150 and puts the child at 162.
  const int delta = depth - panel->depth();
  panel->SetDepth(depth);
  for (ui::UIPanel* below : panel->GetComponentsInChildren<ui::UIPanel>(true))
    if (below != panel) below->SetDepth(below->depth() + delta);
}

void UIPanelController::SetBackdrop(PanelBackdropType type) {
  if (type == PanelBackdropType::None) return;
  const std::string* path = PanelBackdropTemplates::instance()[type];
  if (!path) return;
  GameObject* backdrop = AddChild(gameObject(), *path);
  if (!backdrop) return;
  auto* widget = backdrop->GetComponent<ui::UIWidget>();
  if (widget) {
    // The negative left and bottom and positive right and top offsets push each edge
    // BACKDROP_MARGIN beyond the panel.
    widget->SetAnchor(gameObject(), -BACKDROP_MARGIN, -BACKDROP_MARGIN, BACKDROP_MARGIN, BACKDROP_MARGIN);
    widget->UpdateAnchors();
  }
  SetBackdrop(backdrop, true);
  if (config.fixBackdropSize) FixBackdropSize(backdrop);
  backdropWidget = widget;
  backdropTouch = backdrop->GetComponent<ui::UIButton>();
  for (size_t i = 0; i < renderQueueModifiers.size(); ++i) {
    if (RenderQueueModifier* m = renderQueueModifiers[i].get())
      m->SetTarget(widget);
    else
      engine::Log::Warning(Format("renderQueueModifiers[{0}] is NULL", static_cast<int>(i)));
  }
}

void UIPanelController::SetBackdrop(GameObject* backdrop, bool /*checkRenderQueueModifiers*/) {
  if (!backdrop) return;
  if (auto* sprite = backdrop->GetComponent<ui::UISprite>()) sprite->SetDepth(BACKDROP_DEPTH_2D);
  engine::Vector3 pos = backdrop->transform()->localPosition();
  pos.z = BACKDROP_DEPTH_3D;
  backdrop->transform()->SetLocalPosition(pos);
}

void UIPanelController::FixBackdropSize(GameObject* backdrop) {
  if (!backdrop) return;
  auto* sprite = backdrop->GetComponent<ui::UISprite>();
  auto* box = backdrop->GetComponent<engine::BoxCollider2D>();
  if (!sprite || !box) return;
  // The collider gives the size, so the anchors that would stretch the sprite
  // back to the panel every frame are dropped.
  sprite->ClearAnchors();
  // Fractions are cut off, so a box 640.9 wide gives a sprite 640 wide.
  sprite->SetDimensions(static_cast<int>(box->size.x), static_cast<int>(box->size.y));
}

void UIPanelController::ApplyTopPanelConfig(const UIPanelControllerConfig& topPanelConfig) {
  const bool visible = gameObject()->activeSelf();
  // The top panel is recognised by the address of its config, not by its values. The caller must
  // pass the top panel's own config object; with a copy, even the top panel would take the hide
  // branch.
  if (&topPanelConfig == &config) {
    BeforeShow(visible);
    Show();
    AfterShow(gameObject()->activeSelf());
  } else {
    BeforeHide(visible);
    if (topPanelConfig.hidePreviousPanels) Hide();
    AfterHide(gameObject()->activeSelf());
  }
}

void UIPanelController::Show() {
  // The argument of OnShow tells whether this call changed the state: false when the panel was
  // already active.
  if (gameObject()->activeSelf()) return OnShow(false);
  gameObject()->SetActive(true);
  OnShow(true);
}

void UIPanelController::Hide() {
  // Returns before OnHide, so a panel that always shows gets no hide notice, though BeforeHide has
  // already switched off its autoHideTargets.
  if (config.alwaysShow) return;
  if (!gameObject()->activeSelf()) return OnHide(false);
  gameObject()->SetActive(false);
  OnHide(true);
}

void UIPanelController::BeforeHide(bool /*visible*/) {
  // A filled list means the targets are already hidden. Further panels pushed on top leave it
  // alone, so it still names what BeforeShow must restore.
  if (!disabledTargets.empty() || autoHideTargets.empty()) return;
  for (const auto& target : autoHideTargets) {
    GameObject* go = target.get();
    // Targets that were off beforehand are not recorded and so stay off when the panel returns to
    // the top.
    if (!go || !go->activeSelf()) continue;
    disabledTargets.emplace_back(go);
    go->SetActive(false);
  }
}

void UIPanelController::BeforeShow(bool /*visible*/) {
  for (const auto& target : disabledTargets) SetActiveIfChanged(target.get(), true);
  disabledTargets.clear();
}

void UIPanelController::CatchFallThroughTouchEvent(std::function<void()> callback, bool onClick) {
  ui::UIButton* button = backdropTouch.get();
  if (!button) return;
  if (onClick) {
    // Set replaces the handlers already on the button instead of adding to them.
    ui::EventDelegate::Set(button->onClick, std::move(callback));
    return;
  }
  ui::UIEventListener* listener = ui::UIEventListener::Get(button->gameObject());
  if (!callback) {
    listener->onPress = nullptr;
    return;
  }
  listener->onPress = [callback = std::move(callback)](GameObject*, bool pressed) {
    // onPress reports both press and release; only the press is forwarded, so the callback runs
    // once per touch.
    if (pressed) callback();
  };
}

void UIPanelController::OnDestroy() {
  isDestroyed = true;
  // Stopped first, so that a pending opening step does not run on a panel being torn down.
  if (openningTask) openningTask.Stop();
  if (closingTask) closingTask.Stop();
  navigationController.reset();
  renderQueueModifiers.clear();
  autoHideTargets.clear();
  disabledTargets.clear();
  onStart.clear();
  onClose.clear();
  onClosed.clear();
  DropChildren();
}

// Lets go of the references only; the objects themselves stay in the hierarchy. Both closing and
// destruction come through here, so it must cope with lists that are already empty.
void UIPanelController::DropChildren() {
  visiableChildren.clear();
  uiTweeners.clear();
  uiRects.clear();
  uiRectOriginAlphas.clear();
  backdropWidget.reset();
  backdropTouch.reset();
}

}  // namespace Korvi
