#pragma once
// UIWrapContent: a few rows stand for a long list. As the scroll view moves,
// a row that leaves the view on one side jumps to the other, and
// onInitializeItem(row, wrapIndex, realIndex) rebinds it. The real index of a
// row is its position divided by itemSize: along a vertical list rows go
// down, so real indexes are 0, -1, -2, ... With minIndex < maxIndex, rows stay
// within [minIndex, maxIndex] and the scroll view springs back at the ends.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

class UIScrollView;
class UIPanel;

class UIWrapContent : public Behaviour {
 public:
  int itemSize = 100;
  /// Deactivate rows outside the view.
  bool cullContent = true;
  int minIndex = 0, maxIndex = 0;
  std::function<void(GameObject*, int wrapIndex, int realIndex)> onInitializeItem;

  /// Lines the rows up from the first child (index 0) and rebinds them all.
  void SortBasedOnScrollMovement();
  /// Moves rows that left the view to the other side and rebinds them. A
  /// derived wrap content may add to the pass (it is what scrolling calls).
  virtual void WrapContent();
  bool horizontal() const;

  void Start() override;
  void Update() override { Check(); }
  void LateUpdate() override { Check(); }

 protected:
  /// True until the first layout pass (Start's) has run.
  bool firstTime_ = true;

 private:
  void Check();
  void UpdateItem(Transform* t, int index);
  Ref<UIScrollView> scroll_;
  Ref<UIPanel> panel_;
  Vector2 lastOffset_{INFINITY, INFINITY};
};

}  // namespace engine::ui
