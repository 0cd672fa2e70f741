#pragma once
// UIWrapContentExtend: the toolkit's wrap content, but the scroll view always
// keeps its content within the panel, whatever the wrap pass decided (the
// list restricts at its ends itself), and the first-layout flag is readable.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIWrapContent.h"

namespace engine::ui {
class UIScrollView;
}

namespace Korvi {

class UIWrapContentExtend : public engine::ui::UIWrapContent {
 public:
  /// True until the first layout pass has run.
  bool firstTime() const { return firstTime_; }
  void WrapContent() override;

 private:
  engine::Ref<engine::ui::UIScrollView> scrollView_;  // weak
};

}  // namespace Korvi
