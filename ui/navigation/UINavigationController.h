#pragma once
// UINavigationController: one per scene, on the toolkit's UI root. It keeps a
// stack of panels (the last pushed on top), makes panels by type from
// PanelTemplates, gives each its draw depth and z, tells the lower panels to
// hide or stay, shows an input blocker while a panel opens, can push a panel
// under the loading cover, answers the back key, changes scenes through the
// fade and the cover, and records short navigation histories.
//
// Depths: the scene root gets 50 + 5; pushed panels 150 + 5 per panel on the
// stack; z is -600 per panel on the stack. The scene infos, the panel to push
// in the next scene and the histories are shared by every controller of the
// run and survive scene loads.
//
// The scene sets the fields before the controller wakes: build it on an
// inactive object, or set useManualAwake and call ManualAwake().
//
// Departures from the original, on purpose: PopToPanel for a type that is not
// on the stack removes nothing (a warning is logged); IsTopPanel is false
// while the loading cover is anything but Closed; a failed push leaves
// topPanelType as it was; a cover that is hidden counts as Closed (it cannot
// play out its animation while hidden); the push under the cover fails when
// what it waits on is destroyed.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/collections/CircularBuffer.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIRoot.h"
#include "ui/navigation/BackButtonController.h"
#include "ui/navigation/LoadingController.h"
#include "ui/navigation/PanelTemplates.h"
#include "ui/navigation/SceneInfos.h"
#include "ui/navigation/TranstionController.h"
#include "ui/navigation/UIPanelController.h"

namespace Korvi {

class ToastMessage;
class ToastMessageLayer;

class UINavigationController : public engine::Behaviour {
 public:
  static constexpr int STATIC_PANEL_DEPTH_2D = 50;
  static constexpr int DYNAMIC_PANEL_DEPTH_2D = 150;
  static constexpr int STEP_PANEL_DEPTH_2D = 5;
  static constexpr float STEP_PANEL_DEPTH_3D = -600;
  static constexpr int NAVIGATION_HISTORY_SIZE = 40;
  static constexpr int SCENE_HISTORY_SIZE = 10;
  static constexpr int PANEL_HISTORY_SIZE = 20;

  // ---- shared by the whole run ----
  static inline engine::Ref<UINavigationController> instance;  // the controller made last; weak
  static inline std::optional<SceneInfo> prevSceneInfo, currSceneInfo;
  static inline bool hasAutoPushPanel = false;
  static inline std::string autoPushPanel = PanelTemplates::UNKNOWN;
  static inline CircularBuffer<std::string> navigationHistory{NAVIGATION_HISTORY_SIZE};
  static inline CircularBuffer<std::string> sceneHistory{SCENE_HISTORY_SIZE};
  static inline CircularBuffer<std::string> panelHistory{PANEL_HISTORY_SIZE};
  /// Forgets the shared state (a new run).
  static void ResetShared();

  // ---- set in the scene ----
  Event<> onBeforeChangeScene;  // raised once before the next scene loads, then emptied
  bool useManualAwake = false;
  bool isDynamicRoot = false;
  std::string rootPanelType;
  engine::Ref<TranstionControllerBase> transtionPanel;  // weak; optional
  engine::Ref<LoadingControllerBase> loadingPanel;      // weak; optional
  engine::Ref<engine::ui::UIPanel> blockerPanel;        // weak; optional

  // ---- state ----
  engine::Ref<engine::ui::UIRoot> uiRoot;  // weak
  int staticDepth = STATIC_PANEL_DEPTH_2D;
  int dynamicDepth = DYNAMIC_PANEL_DEPTH_2D;
  engine::Ref<UIPanelController> rootPanel;            // weak
  std::vector<engine::Ref<UIPanelController>> panels;  // weak; the last is on top
  engine::Ref<ToastMessageLayer> toastLayer;           // weak; made at the first activation

  UIPanelController* topPanel() const;
  const std::string& topPanelType() const { return topPanelType_; }
  bool isStaticPanelTop() const { return topPanelType_ == PanelTemplates::STATIC; }
  /// Some panel on the stack was pushed by type (not a scene root).
  bool hasOpenedPanel() const;
  const std::optional<SceneInfo>& prevScene() const { return prevSceneInfo; }
  const std::optional<SceneInfo>& scene() const { return currSceneInfo; }
  bool hasLoadingPanel() const { return loadingPanel.get() != nullptr; }
  bool hasBlockerPanel() const { return blockerPanel.get() != nullptr; }
  bool isOpenedBlocker() const { return isOpenedBlocker_; }
  bool isInitialized() const { return isInitialized_; }

  void ManualAwake();
  /// Pushes the root panel: the template root with isDynamicRoot, else the
  /// first panel controller on this object or its active children (the error
  /// "No root panel found." when there is none).
  void SetInitialPanel();

  /// Makes the panel of `type` under the UI root and pushes it; fails with
  /// KeyNotFoundError for a type without a template.
  UIPanelController* PushPanel(const std::string& type, std::optional<PanelBackdropType> backdropType = std::nullopt);
  UIPanelController* PushPanel(const std::string& type, const std::function<void(UIPanelController*)>& onPushed,
                               std::optional<PanelBackdropType> backdropType = std::nullopt);
  /// Pushes under the loading cover: opens the cover, pushes once it is open,
  /// waits for the panel to be opened and started, closes the cover, then
  /// completes with the panel. Resumes at the end of the frame's late update.
  /// Fails without a cover, without either callback, for an unknown type, and
  /// when the panel, the cover or this controller is destroyed while it waits.
  engine::Task<UIPanelController*> PushPanel(std::string type, std::function<void()> onLoadingOpened,
                                             std::function<void()> onLoadingClosed,
                                             std::optional<PanelBackdropType> backdropType = std::nullopt);

  /// Removes the top panel and destroys its object; null when the stack is empty.
  UIPanelController* PopPanel();
  /// Removes `panel` from anywhere in the stack; null when it is not there.
  UIPanelController* PopPanel(UIPanelController* panel);
  /// Removes panels until one of `type` is on top (top first); nothing when no panel has the type.
  std::vector<UIPanelController*> PopToPanel(const std::string& type);
  /// Removes every panel above the bottom one (top first).
  std::vector<UIPanelController*> PopToRootPanel();
  /// The topmost panel of the type; with reverse the lowest one.
  UIPanelController* GetPanel(const std::string& type, bool reverse = false) const;
  bool IsTopPanel(const UIPanelController* panel) const;
  /// The back rule: nothing while the blocker shows; with only scene roots,
  /// quit or go to the back scene; else pop the top panel when it can go back.
  void GoBack();

  void ToggleBlockerPanel(bool isOn);
  engine::GameObject* GetBlockerPanel() const;
  void ToggleLoadingPanel(bool isOn);
  void OpenLoadingPanel(LoadingState state, std::function<void()> callback = nullptr);
  LoadingControllerBase* GetLoadingPanel() const { return loadingPanel.get(); }
  void ApplyTopPanelConfigToPanels(const UIPanelControllerConfig& config);

  const CircularBuffer<std::string>& GetNavigationHistory() const { return navigationHistory; }
  int GetNavigationHistoryCount() const { return navigationHistory.Count(); }
  std::string GetNavigationHistoryLog() const { return navigationHistory.ToString(); }
  const CircularBuffer<std::string>& GetSceneHistory() const { return sceneHistory; }
  int GetSceneHistoryCount() const { return sceneHistory.Count(); }
  std::string GetSceneHistoryLog() const { return sceneHistory.ToString(); }
  const CircularBuffer<std::string>& GetPanelHistory() const { return panelHistory; }
  int GetPanelHistoryCount() const { return panelHistory.Count(); }
  std::string GetPanelHistoryLog() const { return panelHistory.ToString(); }

  // ---- scene changes ----
  void ChangeScene(const std::string& type, bool async);
  /// Clears the games-service login handlers and the toasts, stores the panel
  /// to push in the next scene, then (for a listed type) fades out, shows the
  /// cover when the scene uses it, raises onBeforeChangeScene and loads.
  void ChangeScene(const std::string& type, const std::string& panelType, bool async);
  void ReloadScene(bool async);
  void ChangeSceneToTitle(bool async);
  /// Called by the new scene when it starts: shows the cover at once when the scene uses it, and fades in.
  void OnChangeScene();
  /// Called by the new scene when its content is ready: closes the cover, then callback().
  void OnInitializedScene(std::function<void()> callback);

  // ---- toasts: forwarded to the toast layer (null or false without one) ----
  void BuildToastLayer();
  ToastMessage* ShowToastMessage(const std::string& message, const std::string& templatePath, int id = 0);
  ToastMessage* ShowToastMessage(const std::string& templatePath, int id = 0);
  bool HasToastMessage() const;
  bool HasToastMessage(int id) const;
  void ClearToastMessages();

  void Awake() override;

 private:
  void SetSceneRoot();
  void Record(const std::string& navigation, const std::string& panel);
  void RemovePanelObject(UIPanelController* panel, const char* sign = "-");
  void ApplyNewTop();
  void ChangeSceneAfterExit(const SceneInfo& next, bool async);
  void LoadCurrentScene(bool async);

  std::string topPanelType_;
  bool isOpenedBlocker_ = false;
  bool isInitialized_ = false;
};

}  // namespace Korvi
