// The review popup as the player meets it: a star tapped through the UI
// camera, its animation, then the store page or the close.

#include "game/screens/review/PanelReview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flows/SceneSplashLight.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/common/ScreenTestSupport.h"

namespace {

using Korvi::PopupType;

class PanelReviewTest : public screentest::ScreenTest {
 public:
  void SetUp() override {
    ScreenTest::SetUp();
    SceneSplashLight::InitAnalytic();
    // The analytics object is shared by the whole process. Resetting it after InitAnalytic leaves
    // only the events that the test itself causes.
    engine::AnalyticsSdk::Primary().Reset();
    BuildWith(
        {{PopupType::Review, [](engine::Transform* parent) -> PopupBase* { return PanelReview::Create(parent); }}});
  }
  // Waits a second so that the popup stands open and its stars can be tapped. The result may be
  // null, which the callers check where they need to.
  PanelReview* Open() {
    auto* review = manager->Open<PanelReview>(PopupType::Review);
    StepSeconds(1);
    return review;
  }
  /// The "button" values of the "REVIEW_ACTION" events, in order.
  static std::vector<std::string> Buttons() {
    std::vector<std::string> buttons;
    for (const auto& [name, params] : engine::AnalyticsSdk::Primary().Events())
      if (name == "REVIEW_ACTION")
        for (const auto& [key, value] : params)
          if (key == "button") buttons.push_back(value);
    return buttons;
  }
};

TEST_F(PanelReviewTest, AStarPlaysItsAnimationThenOpensTheStoreOrCloses) {
  // Four and five stars lead to the store page, fewer just close. One and two stars still count as
  // an answered review, while three leaves it unanswered.
  struct Case {
    int star;
    const char* second;  // the event after the star's
    bool storePage;
    bool reviewAnswered;
  } const cases[] = {
      {1, "close", false, true}, {2, "close", false, true}, {3, "close", false, false},
      {4, "yes", true, true},    {5, "yes", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    // The saved answer, the opened pages and the events all outlast a pass, so each is cleared for
    // the checks below to see this star alone.
    UserStorage::SetReview(false);
    opened.clear();
    engine::AnalyticsSdk::Primary().Reset();
    PanelReview* review = Open();
    ASSERT_NE(review, nullptr);
    Tap(review->btnStar[c.star - 1].get());
    EXPECT_TRUE(IsOpen(PopupType::Review)) << "the star's animation plays first";
    StepFrames(3);
    // Early in the animation only the stars above the tapped one are checked, as the others may
    // still be waiting their turn to light up. Those are checked once the animation has ended.
    for (int on = 0; on < 5; ++on) {
      engine::GameObject* mark = review->btnStar[on]->transform()->Find("On")->gameObject();
      if (on >= c.star) {
        EXPECT_FALSE(mark->activeSelf()) << "star " << on + 1 << " stays off";
      }
    }
    StepSeconds(1.5);
    for (int on = 0; on < c.star; ++on)
      EXPECT_TRUE(review->btnStar[on]->transform()->Find("On")->gameObject()->activeSelf()) << on + 1;
    EXPECT_FALSE(IsOpen(PopupType::Review));
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"star" + std::to_string(c.star), c.second}));
    EXPECT_EQ(!opened.empty(), c.storePage);
    EXPECT_EQ(UserStorage::Review(), c.reviewAnswered);
    StepSeconds(1);
  }
}

TEST_F(PanelReviewTest, TheCloseButtonReportsAndClosesAndASecondStarWhileDecidingIsIgnored) {
  PanelReview* review = Open();
  ASSERT_NE(review, nullptr);
  Tap(review->btnClose.get());
  StepSeconds(1);
  EXPECT_FALSE(IsOpen(PopupType::Review));
  EXPECT_EQ(Buttons(), std::vector<std::string>{"close"});
  EXPECT_FALSE(UserStorage::Review());

  engine::AnalyticsSdk::Primary().Reset();
  review = Open();
  Tap(review->btnStar[4].get());
  // No time is stepped between the two taps, so the first star is still being decided. The second
  // must leave no "star1" event and open no further page.
  Tap(review->btnStar[0].get());
  StepSeconds(2);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"star5", "yes"}));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
