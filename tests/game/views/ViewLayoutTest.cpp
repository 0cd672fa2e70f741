// The HUD row of coins and lives lies over the top of every view: no button of
// a view may sit under it, where a touch meant for one reaches the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/hud/Hud.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIWidget.h"
#include "shell/core/SceneType.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::SceneType;

class ViewLayoutTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }
};

bool Under(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// A label with no text shows nothing, whatever its box.
bool IsBlank(const engine::ui::UIWidget* w) {
  const auto* label = dynamic_cast<const engine::ui::UILabel*>(w);
  return label && label->text().empty();
}

TEST_F(ViewLayoutTest, NoButtonOfAViewLiesUnderTheHud) {
  for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage, SceneType::Game}) {
    SCOPED_TRACE(std::string(Korvi::ToString(view)));
    Manager()->ChangeTo(view);
    StepSeconds(1);
    ::Hud* hud = nullptr;
    for (::Hud* h : engine::Object::FindObjectsOfType<::Hud>())
      if (h->gameObject()->activeInHierarchy()) hud = h;
    ASSERT_NE(hud, nullptr);
    std::vector<layoutcheck::Box> row;
    for (engine::ui::UIWidget* w : hud->GetComponentsInChildren<engine::ui::UIWidget>())
      if (w->gameObject()->activeInHierarchy() && !IsBlank(w)) row.push_back(layoutcheck::ScreenBox(w));
    int buttons = 0;
    for (engine::ui::UIButton* b : engine::Object::FindObjectsOfType<engine::ui::UIButton>()) {
      if (!b->gameObject()->activeInHierarchy() || Under(b->transform(), hud->transform())) continue;
      if (!b->GetComponent<engine::ui::UIWidget>()) continue;
      ++buttons;
      const layoutcheck::Box box = layoutcheck::ScreenBox(b);
      for (const layoutcheck::Box& part : row)
        EXPECT_FALSE(layoutcheck::Overlap(box, part)) << b->gameObject()->name() << " lies under the HUD";
    }
    EXPECT_GT(buttons, 0);
  }
}

}  // namespace
