#pragma once
// UIPanelController: the base of every panel of the navigation framework. It
// prepares the panel's children when the panel is made, opens one end of
// frame after it starts by playing its children's tweeners forward, closes by
// playing them in reverse and then asks its navigation controller to remove
// it, puts a backdrop behind it, and hides itself (or chosen objects) while
// another panel is on top. A derived panel overrides the hooks; the base ones
// do nothing.
//
// Closing a panel that is not on top removes that panel from the stack (the
// navigation controller's other panels stay), never the top one.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UITweener.h"
#include "platform/widgets/UIWidget.h"
#include "ui/navigation/BackButtonController.h"
#include "ui/navigation/PanelTemplates.h"
#include "ui/widgets/UIGridEx.h"

namespace Korvi {

class UINavigationController;

class UIPanelController : public engine::Behaviour, public IBackButtonTarget {
 public:
  static constexpr int BACKDROP_DEPTH_2D = -1;
  static constexpr float BACKDROP_DEPTH_3D = 100;
  /// How far the backdrop reaches past each edge of the panel.
  static constexpr float BACKDROP_MARGIN = 10;

  // ---- set in the template ----
  engine::Ref<engine::ui::UIPanel> uiPanel;  // weak; the panel on this object when left empty
  UIPanelControllerConfig config;
  std::vector<engine::Ref<RenderQueueModifier>> renderQueueModifiers;  // weak
  std::vector<engine::Ref<engine::GameObject>> autoHideTargets;        // weak
  engine::ui::EventDelegateList onStart, onClose, onClosed;

  // ---- state ----
  std::string panelType;
  engine::Ref<UINavigationController> navigationController;  // weak
  int panelDepth = 0;
  std::vector<engine::Ref<engine::GameObject>> visiableChildren;
  std::vector<engine::Ref<engine::ui::UITweener>> uiTweeners;
  std::vector<engine::Ref<engine::Behaviour>> uiRects;  // widgets and panels faded out until opening
  std::map<const engine::Behaviour*, float> uiRectOriginAlphas;
  bool isOpenning = false, isOpened = false, isClosing = false, isClosed = false, isDestroyed = false;
  Task openningTask, closingTask;
  /// Set by a derived panel when its content is ready; the framework only reads it.
  bool started = false;
  engine::Ref<engine::ui::UIWidget> backdropWidget;  // weak
  engine::Ref<engine::ui::UIButton> backdropTouch;   // weak
  std::vector<engine::Ref<engine::GameObject>> disabledTargets;

  bool willDispose() const { return isClosing || isDestroyed; }

  /// Opens the panel one end of frame from now; nothing while it is already opening.
  void Open();
  /// Closes the panel (at once with closeImmediate or without tweeners); a second call only marks it destroyed.
  void Close(bool closeImmediate = false);

  /// Called by the navigation controller right after it pushed this panel. A
  /// given backdrop type overrides the configuration's.
  void OnPanelPushed(const std::string& type, UINavigationController* controller, int depth, float z,
                     std::optional<PanelBackdropType> backdropType);
  /// Shows this panel when `topPanelConfig` is its own configuration, else hides it as the top's configuration asks.
  void ApplyTopPanelConfig(const UIPanelControllerConfig& topPanelConfig);
  void Show();
  void Hide();

  /// The toolkit's child-adding operation over a template: an instance of the
  /// template at `templatePath` under `parent`, on the parent's layer (the
  /// whole copy), local transform reset. Null, with the engine's error line,
  /// for an unknown path.
  static engine::GameObject* AddChild(engine::GameObject* parent, const std::string& templatePath);
  /// Sets the panel's depth and moves every panel below it (inactive ones too) by the same amount.
  static void SetDepth(engine::ui::UIPanel* panel, int depth);
  /// The backdrop of the type from PanelBackdropTemplates, 10 units past each edge; None or no template: none.
  void SetBackdrop(PanelBackdropType type);
  /// Places an existing backdrop object below the panel's widgets (the flag has no effect).
  void SetBackdrop(engine::GameObject* backdrop, bool checkRenderQueueModifiers);
  /// The backdrop sprite takes the size of its box collider (truncated).
  static void FixBackdropSize(engine::GameObject* backdrop);
  /// With onClick, the backdrop's click list becomes the callback alone; otherwise
  /// the callback runs when a press on the backdrop starts (an empty callback
  /// removes it). Nothing without a backdrop button.
  void CatchFallThroughTouchEvent(std::function<void()> callback, bool onClick);

  const std::string& GetPanelType() const { return panelType; }
  const UIPanelControllerConfig& GetConfig() const { return config; }
  engine::ui::UIWidget* GetBackdrop() const { return backdropWidget.get(); }
  /// A task that runs `handle` after `frame` ends of frame.
  Task StartAfterDelay(std::function<void()> handle, int frame);

  // ---- hooks ----
  virtual void Prepare();
  virtual void OnAwake() {}
  virtual void OnBeforeOpenning() {}
  virtual void OnStart() {}
  virtual void OnBeforeClosing() {}
  virtual void OnClose() {}
  virtual void OnAfterClosing();
  virtual void OnBecameTopPanel() {}
  bool CanGoBack() override { return true; }
  void GoBack() override { Close(false); }
  virtual void BeforeShow(bool visible);
  virtual void OnShow(bool stateChanged) {}
  virtual void AfterShow(bool visible) {}
  virtual void BeforeHide(bool visible);
  virtual void OnHide(bool stateChanged) {}
  virtual void AfterHide(bool visible) {}
  virtual std::string GetPanelDescription() { return {}; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OpeningStep();
  void OpeningComplete();
  void ClosingComplete();
  void ShowBlocker(bool on);
  /// Forgets the children, tweeners, faded rects and the backdrop.
  void DropChildren();
  /// Runs `step` once, when the first of the tweeners next finishes.
  void WhenFirstFinishes(const std::vector<engine::ui::UITweener*>& tweeners, void (UIPanelController::*step)());
};

}  // namespace Korvi
