// The ad-loading-fail notice as the ad hooks open it, and the consent panel
// in a test scene: its variant by country and the answer of each button.

#include <string>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "game/ads/AdHooks.h"
#include "game/screens/title/PanelAdLoadingFail.h"
#include "game/screens/title/PanelAgreement.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;

// The fixture builds both panels under one scene root but registers only the ad notice as a popup,
// so the ad hook opens that one through the manager. The consent panel is not registered: its test
// activates it and calls Init by hand. Opened addresses go into a vector instead of a browser, and
// TearDown resets the global hooks before the base class tears down.
class NoticePanelsTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      adFail = PanelAdLoadingFail::Create(root);
      popups->Register(PopupType::adLoadingFail, adFail);
      agreement = PanelAgreement::Create(root);
    });
    // The lambda holds this, so TearDown has to remove it before the fixture is gone.
    Korvi::EngineUtil::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Korvi::EngineUtil::SetUrlOpener(nullptr);
    // The source set in a test refers to that test's locals, so it is cleared first. CheckLocale
    // then runs again without it, and the next test does not start under this one's locale.
    Korvi::EngineUtil::SetLocaleSource(nullptr);
    Korvi::EngineUtil::CheckLocale();
    TitleTest::TearDown();
  }

  PanelAdLoadingFail* adFail = nullptr;
  PanelAgreement* agreement = nullptr;
  std::vector<std::string> opened;
};

TEST_F(NoticePanelsTest, TheAdFailNoticeAnswersTheAdsCallerOnceWhenItCloses) {
  std::vector<bool> answers;
  AdHooks::OnLoadingTimeOut(*manager, [&](bool shown) { answers.push_back(shown); });
  Settle();
  ASSERT_TRUE(IsOpen(PopupType::adLoadingFail));
  EXPECT_TRUE(answers.empty()) << "the caller waits for the notice";
  Tap(adFail->btnClose.get());
  Settle();
  EXPECT_FALSE(IsOpen(PopupType::adLoadingFail));
  // Comparing the whole vector also checks the count: a second call on closing would give two
  // entries and fail.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(NoticePanelsTest, TheConsentCountriesAreAskedAndElsewhereBothButtonsAcknowledge) {
  struct Press {
    engine::ui::UIButton* button;
    bool answer;
  };
  struct Case {
    const char* locale;
    bool asks;
  } const cases[] = {{"de_DE.UTF-8", true}, {"ko_KR.UTF-8", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    Korvi::EngineUtil::SetLocaleSource([&] { return std::string(c.locale); });
    // The locale is checked again before Init, so the panel is set up under this case's country
    // and not the previous one's.
    Korvi::EngineUtil::CheckLocale();
    std::vector<bool> answers;
    agreement->gameObject()->SetActive(true);
    agreement->Init([&](bool yes) { answers.push_back(yes); });
    StepFrames(1);
    EXPECT_EQ(agreement->widGX->activeSelf(), c.asks);
    EXPECT_EQ(agreement->widXX->activeSelf(), !c.asks);
    EXPECT_FALSE(agreement->widGA->activeSelf());
    EXPECT_FALSE(agreement->widXA->activeSelf());
    // The asking variant is pressed no, yes, no, so a later press is seen to answer again after a
    // yes. In the other variant both buttons must answer true, even the one whose name ends in N.
    const std::vector<Press> presses =
        c.asks ? std::vector<Press>{{agreement->btnGX_N.get(), false},
                                    {agreement->btnGX_Y.get(), true},
                                    {agreement->btnGX_N.get(), false}}
               : std::vector<Press>{{agreement->btnXX_N.get(), true}, {agreement->btnXX_Y.get(), true}};
    std::vector<bool> expected;
    for (const Press& p : presses) {
      Tap(p.button);
      expected.push_back(p.answer);
    }
    EXPECT_EQ(answers, expected) << "every press answers, the panel stays";
    EXPECT_TRUE(agreement->gameObject()->activeSelf());
  }

  // Emptied so that the count of one below belongs to this tap alone.
  opened.clear();
  Tap(agreement->btnPrivacyPolicy.get());
  ASSERT_EQ(opened.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // address begins with the prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
}

}  // namespace
