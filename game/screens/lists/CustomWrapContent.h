#pragma once
// CustomWrapContent: the toolkit's wrap content with a hook that runs after
// each of its wrap passes, once the rows are in their new places, and its
// first-layout flag readable (the pooled view waits for that layout).

#include <functional>

#include "platform/widgets/UIWrapContent.h"

class CustomWrapContent : public engine::ui::UIWrapContent {
 public:
  std::function<void()> onWrapContent = [] {};

  /// True until the first layout pass has run.
  bool firstTime() const { return firstTime_; }
  void WrapContent() override {
    UIWrapContent::WrapContent();
    if (onWrapContent) onWrapContent();
  }
};
