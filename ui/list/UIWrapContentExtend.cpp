/*
 * Runs the toolkit's pass first and sets restrictWithinPanel afterwards, so the value set here is
 * the one left standing.
 */
#include "ui/list/UIWrapContentExtend.h"

#include "platform/widgets/UIScrollView.h"

namespace Korvi {

void UIWrapContentExtend::WrapContent() {
  UIWrapContent::WrapContent();
  if (!scrollView_) scrollView_ = GetComponentInParent<engine::ui::UIScrollView>();
  if (engine::ui::UIScrollView* sv = scrollView_.get()) sv->restrictWithinPanel = true;
}

}  // namespace Korvi
