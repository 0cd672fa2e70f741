#pragma once
// UICenterOnChild: on the content object of a scroll view (usually a grid),
// springs the child nearest to the view's centre into the centre when a drag
// or fling ends. onCenter names the child chosen; onFinished runs when the
// spring has come to rest.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

class UIScrollView;

class UICenterOnChild : public Behaviour {
 public:
  float springStrength = 8;
  /// Pixels a drag must travel to move to the next child even when the current one is nearer.
  float nextPageThreshold = 0;
  std::function<void(GameObject*)> onCenter;
  std::function<void()> onFinished;

  GameObject* centeredObject() const { return centered_.get(); }
  /// Centres on the child nearest to the view's centre.
  void Recenter();
  /// Springs `target` (a child) into the view's centre.
  void CenterOn(Transform* target);

  void Start() override;
  void OnEnable() override;

 private:
  UIScrollView* FindScrollView();
  Ref<UIScrollView> scrollView_;
  Ref<GameObject> centered_;
};

}  // namespace engine::ui
