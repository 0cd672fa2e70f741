#include "shell/popup/PopupLayout.h"

#include <gtest/gtest.h>

#include "platform/widgets/UIWidget.h"
#include "shell/popup/PopupControl.h"
#include "tests/support/EngineFixture.h"

namespace {

class PopupLayoutTest : public EngineTest {};

TEST_F(PopupLayoutTest, ABuiltPopupOpensAndClosesWithItsFrameAnimation) {
  auto* root = engine::GameObject::Create("Popups");
  auto* control = root->AddComponent<PopupControl>();
  control->block = PopupLayout::CreateBlock(root->transform());
  auto* animated = PopupLayout::Create<PopupBase>(root->transform(), "Option");
  auto* instant = PopupLayout::Create<PopupBase>(root->transform(), "Loading", 200, 200, false);
  control->Register(Korvi::PopupType::option, animated);
  control->Register(Korvi::PopupType::loading, instant);
  control->Init();

  ASSERT_NE(PopupLayout::Frame(animated->gameObject()), nullptr);
  EXPECT_EQ(animated->openingTweeners.size(), 2u);
  EXPECT_TRUE(instant->openingTweeners.empty());
  EXPECT_FALSE(control->block->activeSelf());
  EXPECT_TRUE(control->block->GetComponent<engine::ui::UIWidget>()->raycastTarget);

  control->Open(Korvi::PopupType::option);
  EXPECT_TRUE(control->IsBlocked());
  StepSeconds(PopupLayout::kOpenSeconds + 0.05);
  EXPECT_TRUE(animated->isOpened);
  EXPECT_FALSE(control->IsBlocked());
  EXPECT_FLOAT_EQ(PopupLayout::Frame(animated->gameObject())->localScale().x, 1);

  control->OpenLoading();
  EXPECT_TRUE(instant->isOpened) << "the loading overlay stands open at once";
  control->CloseLoading();
  EXPECT_FALSE(instant->gameObject()->activeSelf());

  control->Close(Korvi::PopupType::option, true);
  StepSeconds(PopupLayout::kOpenSeconds + 0.05);
  EXPECT_FALSE(animated->gameObject()->activeSelf());
  EXPECT_FALSE(control->IsBlocked());
}

}  // namespace
