// The game view's back button in the program itself: the one button at the
// top-left corner, and a touch on it leads back to the stage list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/GameControllerBase.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIWidget.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::SceneType;

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

class GameViewBackButtonTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }
  // Where a button takes touches on the screen.
  static Box BoxOf(const engine::ui::UIButton* button) {
    const engine::Vector2 centre = ScreenOf(button);
    const auto* widget = button->GetComponent<engine::ui::UIWidget>();
    const float halfW = widget ? widget->width() / 2.0f : 0, halfH = widget ? widget->height() / 2.0f : 0;
    return {centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
  }
};

TEST_F(GameViewBackButtonTest, OneBackButtonHoldsTheTopLeftCornerAndATouchOnItLeadsToTheStageList) {
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  StepSeconds(1);
  GameControllerBase* controller = Manager()->gameController.get();
  ASSERT_NE(controller, nullptr);
  engine::ui::UIButton* back = controller->btnPrev.get();
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->gameObject()->activeInHierarchy());

  // Every shown button of the game view, the HUD's among them, that reaches into the screen's top-left
  // corner (its left and top quarters), where a player looks for the way back.
  const Box corner{0, engine::kDesignHeight * 3 / 4.0f, engine::kDesignWidth / 4.0f,
                   static_cast<float>(engine::kDesignHeight)};
  EXPECT_TRUE(BoxOf(back).Overlaps(corner)) << "the back button sits at the top left";
  std::vector<std::string> there;
  for (engine::ui::UIButton* button : engine::GameObject::FindObjectsOfType<engine::ui::UIButton>())
    if (button->gameObject()->activeInHierarchy() && BoxOf(button).Overlaps(corner))
      there.push_back(button->gameObject()->name());
  EXPECT_EQ(there, std::vector<std::string>{"btnPrev"});
  ASSERT_NE(controller->btnStagePrev.get(), nullptr);
  EXPECT_TRUE(controller->btnStagePrev->gameObject()->activeInHierarchy()) << "the previous-stage button stays";

  // The first stage greets the player with its tutorial popup; the view's own buttons are next.
  Manager()->ClosePopupWithoutTween(Korvi::PopupType::tutorialStageEnter);
  StepSeconds(0.5);
  ASSERT_FALSE(Manager()->IsPopupOpening());
  TapAt(ScreenOf(back));
  EXPECT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::SelectStage; }))
      << "the back button leads to the stage list";
}

}  // namespace
