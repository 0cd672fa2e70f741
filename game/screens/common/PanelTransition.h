#pragma once
// The cover that hides a change of view. Its tweeners (on `tweenRoot` and
// below) play when it opens: when the one that starts first ends, the screen
// is fully covered and `onDeepDark` runs; when the one that starts last ends,
// the cover closes itself. When one tweener is both (a single one, or all
// starting together), its end runs onDeepDark and then the close.
//
// It keeps no opening tweeners of the popup base and the type none, so it
// reports its opening at once.

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UITweener.h"
#include "shell/popup/PopupBase.h"

class PanelTransition : public PopupBase {
 public:
  engine::Ref<engine::GameObject> tweenRoot;               // weak
  std::vector<engine::Ref<engine::ui::UITweener>> tweens;  // weak
  Action onDeepDark;

  void Init(Korvi::PopupType type) override;
  void Open(Action onFinishOpening, Action onClose) override;
  void Close(bool tween) override;
  void Set(Action deepDark) { onDeepDark = std::move(deepDark); }
  void OnFinish_StartTween();
  void OnFinish_EndTween();

  /// The cover of the lobby: a black screen fading in, then out.
  static PanelTransition* Create(engine::Transform* parent);
};
