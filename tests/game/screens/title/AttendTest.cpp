// The attendance calendar against the local backend: the cells along the
// cycle, the cached answer and its countdown, collecting without a request,
// and answers it cannot show.

#include <string>
#include <vector>

#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/title/PanelAttend.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/title/TitleTestSupport.h"

namespace {

using Korvi::PopupType;
using State = AttendItemCol::AttendState;
// A day in seconds, the unit in which `backendNow` is moved on.
constexpr std::int64_t kDay = 86400;

// Two clocks are at work in these tests. `backendNow` is the backend's date and decides which day
// of the cycle is due; `clock` is moved to age the calendar answer that the client has cached.
class AttendTest : public titletest::TitleTest {
 public:
  void SetUp() override {
    TitleTest::SetUp();
    Build([this](engine::Transform* root) {
      attend = PanelAttend::Create(root);
      popups->Register(PopupType::vask_Attend, attend);
      rewardPopup = PanelRewardAttend::Create(root);
      popups->Register(PopupType::vask_RewardAttend, rewardPopup);
    });
    // Done after the popups are built, so that every test begins with a guest whose calls the
    // backend accepts.
    SignInGuestWithToken();
  }

  void Open() {
    // A failed ASSERT leaves only this helper, not the test that called it; the checks after the
    // call still run.
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Attend), nullptr);
    Until([&] { return !GameService::isBusy(); });
    Settle();
  }
  void Close() {
    Tap(attend->btnClose.get());
    Settle();
  }
  // Takes the day's reward without the popup, as on an earlier day.
  void AttendOnce() {
    bool done = false;
    // Without this a cached calendar could answer and the backend would not count the day.
    GameService::ClearCache(GameService::API_EP_ATTEND);
    // Both callbacks end the wait, so a failed call does not hold the loop; it shows later as a
    // wrong cell state.
    GameService::GetAttend([&](const GameService::Json&) { done = true; }, [&](ResponseState) { done = true; });
    Until([&] { return done; });
    // The answer just received is dropped too, so that the next opening asks the backend for the
    // state as it is then.
    GameService::ClearCache(GameService::API_EP_ATTEND);
  }
  // The countdown's text in seconds.
  int Countdown() const {
    int total = 0;
    // Takes the text apart at the colons and folds each part in with base 60: 16:00:00 gives 16,
    // then 960, then 57600. The last part has no colon after it, so `next` becomes the text's
    // length and `at` moves past it, which ends the loop. An empty part would make stoi throw.
    for (std::size_t at = 0, next; at <= attend->widRemainTimer->lblRemainTime->text().size(); at = next + 1) {
      next = attend->widRemainTimer->lblRemainTime->text().find(':', at);
      if (next == std::string::npos) next = attend->widRemainTimer->lblRemainTime->text().size();
      total = total * 60 + std::stoi(attend->widRemainTimer->lblRemainTime->text().substr(at, next - at));
    }
    return total;
  }
  std::vector<State> States() const {
    std::vector<State> out;
    for (const auto& cell : attend->items) out.push_back(cell->state);
    return out;
  }
  // Counted at the backend, so a calendar shown from the cache leaves the number unchanged.
  int AttendRequests() const { return server->RequestCount("/api/attend"); }

  PanelAttend* attend = nullptr;
  PanelRewardAttend* rewardPopup = nullptr;
};

TEST_F(AttendTest, CellsFollowTheCycleAndTodaysRewardWaitsForItsClaim) {
  // The date moves on after each reward, so the loop ends on the fourth day with that day's reward
  // not yet taken.
  for (int day = 0; day < 3; ++day, backendNow += kDay) AttendOnce();
  // Day 4 gives a hint, so the coins must be the same after the calendar has been opened.
  const int coinsBefore = Player(*AuthService::playerId())["coin"];

  Open();
  EXPECT_EQ(States(), (std::vector<State>{State::Claimed, State::Claimed, State::Claimed, State::Opened, State::Locked,
                                          State::Locked, State::Locked}));
  EXPECT_TRUE(attend->widClaim->activeSelf());
  EXPECT_FALSE(attend->widRemain->activeSelf());
  EXPECT_EQ(attend->items[0]->lblDay[0]->text(), "Day 1");
  EXPECT_EQ(attend->items[1]->lblAmount[0]->text(), "X1");
  EXPECT_EQ(attend->items[1]->sprReward[0]->spriteName(), "SkillHint");
  EXPECT_EQ(attend->items[2]->sprReward[0]->spriteName(), "SkillCoin");
  // The backend granted day 4 with this answer, and the balance shown is the one it carried.
  EXPECT_EQ(Player(*AuthService::playerId())["coin"].get<int>(), coinsBefore);
  EXPECT_EQ(attend->lblCoinStat->text(), std::to_string(GameData::instance().GetCoin()));
  layoutcheck::SaveFrame("attend_claim");
  // Comparing texts cannot show whether they are readable, so dark pixels are counted inside each
  // label's box on the screen.
  for (const engine::ui::UILabel* balance : {attend->lblCoinStat.get(), attend->lblRubyStat.get()})
    EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(balance)), 20) << "dark ink on the light frame";
  for (const int day : {0, 4})  // a claimed day and a locked one
    EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(attend->items[day]->lblDay[0].get())), 20)
        << "day " << day + 1 << ": dark ink on the light cell";

  // Noted before the claim: the reward was already granted with the calendar's answer, and the
  // claim must add no request.
  const int requests = AttendRequests();
  // Set to true beforehand so that the check after the tap proves the claim cleared it.
  UserStorage::SetAttendance(true);
  Tap(attend->btnClaim.get());
  EXPECT_TRUE(IsOpen(PopupType::vask_RewardAttend));
  ASSERT_TRUE(rewardPopup->widReward);
  EXPECT_EQ(rewardPopup->widReward->type, ProductItemType::hint) << "day 4 gives one hint";
  EXPECT_EQ(rewardPopup->widReward->amount, 1);
  EXPECT_FALSE(UserStorage::Attendance());
  // Stands in for the player closing the reward. The calendar is still open at this point and
  // closes by itself afterwards.
  manager->ClosePopupWithoutTween(PopupType::vask_RewardAttend);
  Settle();
  EXPECT_TRUE(UserStorage::AttendanceReward());
  // No ad loads here: the loading time-out answers the interstitial.
  Until([&] { return !IsOpen(PopupType::vask_Attend); }, 600);
  EXPECT_EQ(AttendRequests(), requests) << "collecting sends nothing";

  // Reopened the same day: today's cell is done and the countdown runs.
  Open();
  EXPECT_EQ(States()[3], State::Claimed);
  EXPECT_FALSE(attend->widClaim->activeSelf());
  EXPECT_TRUE(attend->widRemain->activeSelf());
  // The countdown runs to midnight, so 16 hours left means 08:00 on the backend's clock. Adding
  // whole days does not change that, and the tolerance covers the time the test itself takes.
  EXPECT_NEAR(Countdown(), 16 * 3600, 10);
  layoutcheck::SaveFrame("attend_countdown");
  const layoutcheck::Box claim = layoutcheck::ScreenBox(attend->btnClaim.get());
  for (const char* name : {"lblRemain", "widRemainTimer"}) {
    const engine::Transform* label = attend->widRemain->transform()->Find(name);
    // The labels are looked up by name, so a renamed node stops the test here instead of being
    // dereferenced as null.
    ASSERT_NE(label, nullptr) << name;
    const layoutcheck::Box box = layoutcheck::ScreenBox(label->gameObject()->GetComponent<engine::ui::UILabel>());
    EXPECT_FALSE(layoutcheck::Overlap(box, claim)) << name;
    EXPECT_GT(layoutcheck::DarkPixels(box), 20) << name << ": dark ink on the light frame";
  }
}

TEST_F(AttendTest, TheCachedCalendarCountsDownAndIsAskedAgainInItsLastSeconds) {
  AttendOnce();  // today's reward taken: the next answer is a countdown to midnight
  Open();
  const int first = Countdown();
  EXPECT_NEAR(first, 16 * 3600, 5);
  Close();
  // The base for both openings below: the first must leave the count alone, the second must raise
  // it by exactly one.
  const int requests = AttendRequests();

  clock.Advance(3600);
  Open();
  EXPECT_EQ(AttendRequests(), requests) << "answered from the cache";
  EXPECT_NEAR(Countdown(), first - 3600, 5) << "the cached countdown goes on from where it was";
  Close();

  // With `first` at 57600 this advances 53992 seconds. Together with the 3600 before, it leaves 8
  // of the countdown, less whatever time the steps in between have used.
  clock.Advance(first - 3600 - 8);
  Open();
  EXPECT_EQ(AttendRequests(), requests + 1) << "under 5 seconds left the backend is asked again";
}

TEST_F(AttendTest, AFailedCallShowsTheErrorAndLosesNothing) {
  AttendOnce();
  // Moves on to the second day, so there is a new reward that the failed call could lose.
  backendNow += kDay;
  const auto before = Player(*AuthService::playerId());
  server->InjectFault(backend::Fault::Http500, 1);
  // Not the Open helper: the wait here is for the error popup.
  ASSERT_NE(manager->OpenPopup(PopupType::vask_Attend), nullptr);
  Until([&] { return IsOpen(PopupType::vask_Error); });
  Settle();
  // The whole player record is compared, so no balance or attendance field may have changed.
  EXPECT_EQ(Player(*AuthService::playerId()), before);
  EXPECT_FALSE(attend->widClaim->activeSelf()) << "without an answer neither the claim nor the countdown shows";
  EXPECT_FALSE(attend->widRemain->activeSelf());

  CloseError();  // a network error fetches again
  Until([&] { return !GameService::isBusy(); });
  Settle();
  EXPECT_TRUE(IsOpen(PopupType::vask_Attend));
  // The fault was good for one request, so the repeated one succeeds: the second cell waits for
  // its claim, and the backend has counted two days.
  EXPECT_EQ(States()[1], State::Opened);
  EXPECT_EQ(Player(*AuthService::playerId())["attendIdx"], 2);
}

// Answers the calendar cannot show are request errors, and close it.
class AttendAnswerTest : public AttendTest {
 public:
  void SetUp() override {
    // The sign-in in the base SetUp needs the real backend, so the transport is replaced only
    // after it. From then on the tests write the answers themselves.
    AttendTest::SetUp();
    GameService::Install(nullptr, nullptr, transport, nullptr);
  }
  // Shared with GameService, so the test can look at the waiting posts and answer them.
  std::shared_ptr<online_test::FakeTransport> transport = std::make_shared<online_test::FakeTransport>();
};

TEST_F(AttendAnswerTest, MalformedAnswersAreRequestErrors) {
  // One day holding a single reward, and a `curr` that says a reward is waiting at index 0. The
  // cases are put together from these two pieces.
  const std::string day = R"([{"rt":10100,"ra":50,"ri":0}])";
  const std::string curr = R"({"idx":0,"reward":1,"remainTime":100})";
  // The first case is the control: it shows that the pieces are accepted when complete, so the
  // others fail for what they change. Eight days stand against seven cells, and 1e10 and -3e9 both
  // lie outside the 32-bit int range, which ends at 2147483647 and -2147483648.
  struct Case {
    const char* name;
    std::string body;
    bool shown;
  } const cases[] = {
      {"a well-formed answer", R"({"list":[)" + day + R"(],"rewards":)" + day + R"(,"curr":)" + curr + "}", true},
      {"no curr", R"({"list":[)" + day + R"(],"rewards":)" + day + "}", false},
      {"no list", R"({"rewards":)" + day + R"(,"curr":)" + curr + "}", false},
      {"a day without rewards", R"({"list":[[]],"rewards":)" + day + R"(,"curr":)" + curr + "}", false},
      {"more days than cells",
       R"({"list":[)" + day + "," + day + "," + day + "," + day + "," + day + "," + day + "," + day + "," + day +
           R"(],"rewards":)" + day + R"(,"curr":)" + curr + "}",
       false},
      {"a waiting reward without its rewards", R"({"list":[)" + day + R"(],"rewards":[],"curr":)" + curr + "}", false},
      {"an index that is no number",
       R"({"list":[)" + day + R"(],"rewards":)" + day + R"(,"curr":{"idx":"x","reward":1}})", false},
      {"an index past the int range",
       R"({"list":[)" + day + R"(],"rewards":)" + day + R"(,"curr":{"idx":1e10,"reward":1,"remainTime":100}})", false},
      {"a remaining time past the int range",
       R"({"list":[)" + day + R"(],"rewards":)" + day + R"(,"curr":{"idx":0,"reward":1,"remainTime":-3e9}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(manager->OpenPopup(PopupType::vask_Attend), nullptr);
    // Exactly one post each round: an answered one has left the list, and the calendar sends one
    // request per opening.
    ASSERT_EQ(transport->posts.size(), 1u);
    transport->Answer(200, online_test::Envelope(c.body));
    Settle();
    EXPECT_EQ(IsOpen(PopupType::vask_Error), !c.shown);
    if (!c.shown) {
      EXPECT_EQ(error->state, ResponseState::REQUEST_ERROR);
      CloseError();
      EXPECT_FALSE(IsOpen(PopupType::vask_Attend));
      EXPECT_TRUE(transport->posts.empty()) << "a request error does not fetch again";
    } else {
      EXPECT_EQ(attend->items[0]->state, State::Opened);
      manager->ClosePopupWithoutTween(PopupType::vask_Attend);
      Settle();
    }
    // The well-formed answer may be cached; left there, it would serve the next opening and no
    // post would be waiting.
    GameService::ClearCache(GameService::API_EP_ATTEND);
  }
}

}  // namespace
