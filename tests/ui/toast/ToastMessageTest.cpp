#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/ui/UITestBase.h"
#include "ui/toast/ToastMessage.h"
#include "ui/toast/ToastMessageLayer.h"
#include "ui/toast/ToastTemplates.h"

using namespace engine;
using namespace engine::ui;
using Korvi::ToastMessage;
using Korvi::ToastMessageAnim;
using Korvi::ToastMessageLayer;
using Korvi::ToastTemplates;

namespace {

class ToastMessageTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    ToastTemplates::Register();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    UITest::TearDown();
  }
  ToastMessageLayer* Layer(const UIPanel* cover = nullptr, const UIPanel* blocker = nullptr) {
    return ToastMessageLayer::Build(root, cover, blocker);
  }
  /// A template object of the scene, as a scene holds one: made by its template and kept hidden.
  static GameObject* TemplateObject(const char* path) {
    GameObject* go = Templates::Instantiate(path);
    go->SetActive(false);
    return go;
  }
  static float Y(const ToastMessage* t) { return t->transform()->localPosition().y; }
};

TEST_F(ToastMessageTest, TheLayerLiesTenAboveTheCoverAndTheBlocker) {
  struct Case {
    const char* name;
    int cover, blocker;  // 0: none
    int depth;
  };
  for (const Case& c :
       {Case{"neither", 0, 0, 1010}, Case{"a cover at 2000", 2000, 0, 2010}, Case{"a blocker at 1200", 0, 1200, 1210},
        Case{"both", 2000, 1500, 2010}, Case{"both below 1000", 300, 400, 410}}) {
    SCOPED_TRACE(c.name);
    UIPanel* cover = c.cover ? Panel("cover", c.cover) : nullptr;
    UIPanel* blocker = c.blocker ? Panel("blocker", c.blocker) : nullptr;
    ToastMessageLayer* layer = Layer(cover, blocker);
    EXPECT_EQ(layer->gameObject()->name(), "_PanelToastMessage");
    EXPECT_EQ(layer->GetComponent<UIPanel>()->depth(), c.depth);
    EXPECT_EQ(layer->gameObject()->layer(), kUILayer);
  }
}

TEST_F(ToastMessageTest, TheContainerIsAHundredSquareBoxAtTheTopCentre) {
  ToastMessageLayer* layer = Layer();
  StepFrames(1);
  GameObject* container = layer->toastMessageRoot->gameObject();
  EXPECT_EQ(container->name(), "_Container");
  auto* box = container->GetComponent<UIWidget>();
  EXPECT_EQ(box->width(), 100);
  EXPECT_EQ(box->height(), 100);
  EXPECT_NEAR(container->transform()->localPosition().x, 0, 0.5);
  EXPECT_NEAR(container->transform()->localPosition().y, engine::kDesignHeight / 2.0f - 50, 0.5);
}

TEST_F(ToastMessageTest, NewToastsPushOlderOnesDownByTheirHeightAndAnEndedOneLeavesTheOthersInPlace) {
  ToastMessageLayer* layer = Layer();
  GameObject* plain = TemplateObject(ToastTemplates::PLAIN);
  const float at = plain->transform()->localPosition().y;
  ToastMessage* first = layer->ShowToastMessage("one", plain);
  ToastMessage* second = layer->ShowToastMessage("two", plain);
  ToastMessage* third = layer->ShowToastMessage("three", plain);
  EXPECT_FLOAT_EQ(Y(first), at - 200);
  EXPECT_FLOAT_EQ(Y(second), at - 100);
  EXPECT_FLOAT_EQ(Y(third), at);
  EXPECT_EQ(first->transform()->parent(), layer->toastMessageRoot.get());
  EXPECT_EQ(third->lblMessage->text(), "three");

  Ref<GameObject> secondObject = second->gameObject();
  second->onEnded();
  StepFrames(1);
  EXPECT_FALSE(secondObject) << "an ended toast is destroyed";
  ASSERT_EQ(layer->toastMessages.size(), 2u);
  EXPECT_EQ(layer->toastMessages[0].get(), first);
  EXPECT_EQ(layer->toastMessages[1].get(), third);
  EXPECT_FLOAT_EQ(Y(first), at - 200);
  EXPECT_FLOAT_EQ(Y(third), at);
}

TEST_F(ToastMessageTest, AToastShownWithoutAMessageKeepsTheIdZero) {
  ToastMessageLayer* layer = Layer();
  GameObject* plain = TemplateObject(ToastTemplates::PLAIN);
  EXPECT_FALSE(layer->HasToastMessage());
  layer->ShowToastMessage(plain, 7);
  EXPECT_TRUE(layer->HasToastMessage());
  EXPECT_TRUE(layer->HasToastMessage(0));
  EXPECT_FALSE(layer->HasToastMessage(7));
  layer->ShowToastMessage("hi", plain, 7);
  EXPECT_TRUE(layer->HasToastMessage(7));
}

TEST_F(ToastMessageTest, KeyedMessagesAreResolvedAndPlainOnesShownAsTheyAre) {
  ToastMessageLayer* layer = Layer();
  EXPECT_EQ(layer->ShowToastMessage("@daily.day.num|5", ToastTemplates::PLAIN)->lblMessage->text(), "Day 5");
  EXPECT_EQ(layer->ShowToastMessage("daily|5", ToastTemplates::PLAIN)->lblMessage->text(), "daily|5");
}

TEST_F(ToastMessageTest, ClearingStopsTheToastsAndForgetsThemButLeavesThemShown) {
  ToastMessageLayer* layer = Layer();
  ToastMessage* plain = layer->ShowToastMessage("one", ToastTemplates::PLAIN);
  ToastMessage* animated = layer->ShowToastMessage("two", ToastTemplates::ANIMATED);
  Ref<GameObject> plainObject = plain->gameObject(), animatedObject = animated->gameObject();
  layer->ClearToastMessages();
  EXPECT_FALSE(layer->HasToastMessage());
  EXPECT_FALSE(plain->onEnded) << "stopping drops the end handler";
  StepSeconds(3);
  EXPECT_TRUE(plainObject);
  EXPECT_TRUE(animatedObject) << "a stopped animated toast never ends";
  EXPECT_TRUE(plainObject->activeInHierarchy());
}

TEST_F(ToastMessageTest, AnAnimatedToastIsRemovedWhenItsClipHasPlayedOnScaledTime) {
  ToastMessageLayer* layer = Layer();
  auto* toast = dynamic_cast<ToastMessageAnim*>(layer->ShowToastMessage("bye", ToastTemplates::ANIMATED, 3));
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(toast->anim);
  EXPECT_FLOAT_EQ(toast->anim->duration(), 2.0f);
  EXPECT_FLOAT_EQ(Y(toast), toast->pos.y) << "shown at its own position";
  Ref<GameObject> go = toast->gameObject();
  Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_TRUE(go) << "paused game time holds the toast";
  Time::SetTimeScale(1);
  StepSeconds(1.9);
  EXPECT_TRUE(layer->HasToastMessage(3));
  StepSeconds(0.2);
  EXPECT_FALSE(go);
  EXPECT_FALSE(layer->HasToastMessage());
}

TEST_F(ToastMessageTest, MissingTemplatesShowNothing) {
  ToastMessageLayer* layer = Layer();
  EXPECT_EQ(layer->ShowToastMessage("x", "UI/NoSuchToast"), nullptr);
  EXPECT_TRUE(LogContains("not loaded, res=UI/NoSuchToast"));
  Templates::Register("UI/NotAToast", [](GameObject&) {});
  EXPECT_EQ(layer->ShowToastMessage("UI/NotAToast"), nullptr);
  EXPECT_TRUE(LogContains("the template has no ToastMessage"));
  EXPECT_EQ(layer->ShowToastMessage(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(layer->toastMessages.empty());
}

TEST_F(ToastMessageTest, CapturedFrameShowsToastsOverTheLoadingCover) {
  RenderPipeline::SetEnabled(true);
  UIPanel* cover = Panel("cover", 2000);
  Sprite(cover->gameObject(), "white", engine::kDesignWidth, engine::kDesignHeight, 0, Color(0.2f, 0.4f, 0.9f, 1));
  ToastMessageLayer* layer = Layer(cover);
  layer->ShowToastMessage("First toast", ToastTemplates::PLAIN);
  layer->ShowToastMessage("Second toast", ToastTemplates::PLAIN);
  StepFrames(2);
  ASSERT_TRUE(CaptureFrame("toast.png"));
  const Color32 coverColour(51, 102, 230, 255);
  const float top = engine::kDesignHeight / 2.0f;
  EXPECT_TRUE(Near(PixelAt(0, -200), coverColour));
  // Both strips are drawn over the cover: the newest 110 below the top, the older 100 further down.
  for (float y : {top - 110 - 30, top - 210 - 30}) {
    Color32 p = PixelAt(-250, y);
    EXPECT_FALSE(Near(p, coverColour)) << y;
    EXPECT_LT(p.b, 100) << y;
  }
  // The message is drawn in white on the strip.
  int ink = 0;
  for (int x = -200; x <= 200; ++x)
    if (PixelAt(static_cast<float>(x), top - 110).r > 200) ++ink;
  EXPECT_GT(ink, 10);
}

}  // namespace
