// The scene-change side of the navigation controller: the fade out, the
// loading cover, the load, and the two calls with which the new scene ends
// the sequence.

#include <utility>

#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "services/social/SocialControl.h"
#include "ui/navigation/UINavigationController.h"

namespace Korvi {

// Passing UNKNOWN clears hasAutoPushPanel, so a panel left pending by an earlier change is
// dropped.
void UINavigationController::ChangeScene(const std::string& type, bool async) {
  ChangeScene(type, PanelTemplates::UNKNOWN, async);
}

void UINavigationController::ChangeScene(const std::string& type, const std::string& panelType, bool async) {
  SocialControl::instance()->ClearLoginHandle();
  ClearToastMessages();
  autoPushPanel = panelType;
  hasAutoPushPanel = panelType != PanelTemplates::UNKNOWN;
  const SceneInfo* found = SceneInfos::instance()[type];
  // A type that is not listed stops here, with the toasts already cleared and the pending panel
  // already stored.
  if (!found) return;
  // Held by value because the fade's callback can run long after this call has returned.
  SceneInfo next = *found;
  TranstionControllerBase* transition = transtionPanel.get();
  if (!transition) return ChangeSceneAfterExit(next, async);
  engine::Ref<UINavigationController> self(this);
  transition->Exit([self, next, async] {
    if (UINavigationController* me = self.get()) me->ChangeSceneAfterExit(next, async);
  });
}

// The shared scene infos move on before the cover opens, because LoadCurrentScene reads its target
// from currSceneInfo. Without a cover, or when the scene does not use one, the load runs within
// this call.
void UINavigationController::ChangeSceneAfterExit(const SceneInfo& next, bool async) {
  prevSceneInfo = currSceneInfo;
  currSceneInfo = next;
  navigationHistory.Add("SCN:" + next.name);
  sceneHistory.Add(next.name);
  engine::Ref<UINavigationController> self(this);
  auto load = [self, async] {
    if (UINavigationController* me = self.get()) me->LoadCurrentScene(async);
  };
  if (next.useLoading && loadingPanel)
    OpenLoadingPanel(LoadingState::Opening, load);
  else
    load();
}

void UINavigationController::LoadCurrentScene(bool async) {
  // The handlers are moved out before they are raised, so one that subscribes again lands in the
  // emptied event and is not run in this round.
  Event<> handlers = std::exchange(onBeforeChangeScene, {});
  handlers.Raise();
  if (async)
    engine::SceneManager::LoadSceneAsync(currSceneInfo->sceneName).Forget();
  else
    engine::SceneManager::LoadScene(currSceneInfo->sceneName);
  engine::Resources::UnloadUnusedAssets();
  // The full garbage collection asked for here has nothing to do: objects are
  // freed when they are destroyed.
}

void UINavigationController::ReloadScene(bool async) {
  if (currSceneInfo) ChangeScene(currSceneInfo->name, async);
}

void UINavigationController::ChangeSceneToTitle(bool async) {
  if (const SceneInfo* title = SceneInfos::instance().titleSceneInfo()) ChangeScene(title->name, async);
}

void UINavigationController::OnChangeScene() {
  if (TranstionControllerBase* transition = transtionPanel.get()) transition->ToggleVisible(false);
  if (!currSceneInfo) return;
  // The cover starts as Opened, with no opening animation, so the new scene is covered from the
  // start.
  if (currSceneInfo->useLoading && loadingPanel) OpenLoadingPanel(LoadingState::Opened);
  TranstionControllerBase* transition = transtionPanel.get();
  if (!transition) return;
  engine::Ref<TranstionControllerBase> fade(transition);
  transition->Enter([fade] {
    if (TranstionControllerBase* t = fade.get()) t->ToggleVisible(false);
  });
}

void UINavigationController::OnInitializedScene(std::function<void()> callback) {
  LoadingControllerBase* cover = loadingPanel.get();
  // A cover already hidden (the pending panel's push hides it) has no closing to play.
  if (currSceneInfo && currSceneInfo->useLoading && cover && cover->gameObject()->activeInHierarchy()) {
    engine::Ref<UINavigationController> self(this);
    // The cover is hidden before the callback runs. The callback stands outside the check on the
    // controller, so it still runs when the controller was destroyed during the closing animation.
    cover->Init(LoadingState::Closing, [self, callback = std::move(callback)] {
      if (UINavigationController* me = self.get()) me->ToggleLoadingPanel(false);
      if (callback) callback();
    });
    return;
  }
  // With no closing to play, the cover is switched off and the callback runs before this method
  // returns.
  if (currSceneInfo && cover) ToggleLoadingPanel(false);
  if (callback) callback();
}

}  // namespace Korvi
