/*
 * Checks how far a bar moves inwards for its own spans, a tall screen and a banner. A bar is built
 * inactive at y = 100 and placed when it is activated; whether a banner shows is answered by the
 * static hasBanner function. Screen size, that function and the game's global state outlast a
 * test, so the teardown resets them before the base one runs.
 */
#include <gtest/gtest.h>

#include "platform/engine/DesignSize.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "shell/data/GameData.h"
#include "shell/run/G.h"
#include "tests/ui/UITestBase.h"
#include "ui/UIToolkitStartup.h"
#include "ui/widgets/UISpan.h"

using namespace engine;
using Korvi::UISpan;

namespace {

class UISpanTest : public UITest {
 protected:
  void TearDown() override {
    Screen::SetSize(kDesignWidth, kDesignHeight);
    UISpan::hasBanner = [] { return true; };
    G::hooks().setBannerQuestion = nullptr;
    G::Shutdown();
    UITest::TearDown();
  }
  /// A bar resting at y = 100, built inactive and then shown, as a screen shows it.
  UISpan* Bar(UISpan::SpanType type, float extraSpan, float aosWide, bool bannerEdge) {
    // The 12 and the 3 let a test see that x and z end up at 0.
    GameObject* go = Child("bar", root, {12, 100, 3});
    go->SetActive(false);
    auto* span = go->AddComponent<UISpan>();
    span->type = type;
    span->extraSpan = extraSpan;
    span->aosWideExtraSpan = aosWide;
    span->isBannerLocation = bannerEdge;
    go->SetActive(true);
    return span;
  }
};

TEST_F(UISpanTest, BarsMoveInwardsByTheirSpanTheTallScreenAndTheBanner) {
  struct Case {
    const char* name;
    int width, height;
    UISpan::SpanType type;
    bool bannerEdge, banner;
    float y;
  };
  using T = UISpan::SpanType;
  // On a tall screen the wide span of 5 joins the 10, giving 15; a bottom bar gets a further 70,
  // which makes 85, and a banner adds 144. So the first case is 85 + 144 = 229, and the top bar
  // with a banner moves down by 15 + 144.
  for (const Case& c : {
           Case{"bottom, tall, banner", 1080, 2340, T::bottom, true, true, 100 + 229},
           Case{"bottom, not tall, no banner", 1080, 1920, T::bottom, true, false, 100 + 10},
           Case{"twice as high as wide is not tall", 1000, 2000, T::bottom, false, false, 100 + 10},
           Case{"top, tall: only its own wide span", 1080, 2340, T::top, false, false, 100 - 15},
           Case{"top, tall, banner", 1080, 2340, T::top, true, true, 100 - 15 - 144},
           Case{"a banner flag where no banner shows", 1080, 1920, T::bottom, false, true, 100 + 10},
       }) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    UISpan::hasBanner = [b = c.banner] { return b; };
    UISpan* bar = Bar(c.type, 10, 5, c.bannerEdge);
    EXPECT_EQ(bar->transform()->localPosition(), Vector3(0, c.y, 0));
    // A second placement starts from the recorded resting height, so the offset is not added
    // twice.
    bar->Apply(c.banner);
    EXPECT_EQ(bar->transform()->localPosition(), Vector3(0, c.y, 0)) << "the same flag, asked directly";
  }
}

TEST_F(UISpanTest, ShowingTheBarAgainLeavesItWhereItWas) {
  Screen::SetSize(1080, 2340);
  UISpan* bar = Bar(UISpan::SpanType::bottom, 10, 5, true);
  float y = bar->transform()->localPosition().y;
  // Counted from the current place, the offset would push the bar 229 further at each showing; it
  // is counted from originY instead.
  for (int i = 0; i < 3; ++i) {
    bar->gameObject()->SetActive(false);
    bar->gameObject()->SetActive(true);
  }
  EXPECT_EQ(bar->transform()->localPosition().y, y);
  EXPECT_EQ(bar->originY, 100);
  bar->Apply(false);
  EXPECT_EQ(bar->transform()->localPosition().y, 100 + 85);
  EXPECT_FALSE(bar->enabledBanner);
}

TEST_F(UISpanTest, TheStartUpAsksWhetherTheNoAdsItemWasBought) {
  Korvi::UIToolkitStartup::Install();
  G::InitEngineSetting();
  GameData::instance().ToggleNoAds(false);
  EXPECT_TRUE(UISpan::hasBanner());
  // The purchase is read when hasBanner is asked, so a change shows without installing again.
  GameData::instance().ToggleNoAds(true);
  EXPECT_FALSE(UISpan::hasBanner());
  UISpan* bar = Bar(UISpan::SpanType::bottom, 0, 0, true);
  EXPECT_EQ(bar->transform()->localPosition().y, 100) << "no banner once no-ads is bought";
  GameData::instance().ToggleNoAds(false);
}

}  // namespace
