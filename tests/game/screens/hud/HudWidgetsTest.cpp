/*
 * Checks the small widgets of the lobby's top bar: countdowns, the life and no-ads displays, the
 * coin burst and the button that opens the coin shop. Widgets are put together by hand under the
 * title view, with their fields filled in as a layout would do. The life and no-ads widgets read
 * the shared server records, so a test writes a record with the current time as its update time
 * and then lets the widget redraw. Requests stay pending until the test answers them, which is how
 * the busy and in-flight states are held still.
 */
#include <gtest/gtest.h>

#include "game/screens/hud/WidgetCoinBurst.h"
#include "game/screens/hud/WidgetLife.h"
#include "game/screens/hud/WidgetNoAdsRemainTimer.h"
#include "game/screens/hud/WidgetOpenPanel.h"
#include "game/screens/hud/WidgetRemainTimer.h"
#include "game/screens/shop/ShopLayout.h"
#include "online/records/GameServerRecords.h"
#include "platform/engine/Time.h"
#include "tests/game/screens/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;
namespace Make = engine::ui::Make;

class HudWidgetsTest : public ShopTest {
 public:
  engine::Transform* Hud() { return title->uiRoot->transform(); }
  // The records' update times are given on this clock, so a remaining time written together with
  // Now() starts counting from that moment.
  float Now() { return engine::Time::realtimeSinceStartup(); }
};

// The remainder is updated + duration - now, rounded and held at 0. A duration of 0 means no
// countdown and gives 0 even where the sum would not, as in {5, 0, 0}, where it is 5.
TEST(WidgetRemainTimerTest, TheRemainderRoundsHalvesToEvenAndNeverGoesBelowZero) {
  struct Case {
    float updated;
    int duration;
    double now;
    int left;
  } const cases[] = {
      {0, 10, 7.5, 2},  // 2.5 -> 2
      {0, 10, 6.5, 4},  // 3.5 -> 4
      {0, 10, 11, 0},   // past its end
      {5, 0, 0, 0},     // not running
      {100, 126, 100, 126},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WidgetRemainTimer::Remaining(c.updated, c.duration, c.now), c.left) << c.duration << " at " << c.now;
}

TEST_F(HudWidgetsTest, ACountdownShowsItsClockAndEndsOnce) {
  WidgetRemainTimer* timer = ShopLayout::Timer(Hud(), 0);
  int ended = 0;
  timer->SetRemainTime(3, Now(), [&] { ++ended; });
  EXPECT_EQ(timer->lblRemainTime->text(), "00:03");
  // One second more than the countdown, so a second call of the end callback after zero would be
  // counted.
  StepSeconds(4);
  EXPECT_EQ(timer->lblRemainTime->text(), "00:00");
  EXPECT_EQ(ended, 1);
  timer->SetRemainTime(0, 0, nullptr);
  EXPECT_FALSE(timer->lblRemainTime->gameObject()->activeSelf()) << "a stopped timer hides its label";
}

TEST_F(HudWidgetsTest, TheLifeCountdownPingsAtZeroAndAgainUntilTheRecordChanges) {
  GameService::Init();
  auto* life = Make::Child(Hud(), "WidgetLife")->AddComponent<WidgetLife>();
  life->remainTimer = ShopLayout::Timer(life->transform(), 0);
  life->widMax = Make::Child(life, "widMax");
  // A reference into the shared records, so writing to it is what an answer from the server would
  // change.
  DItem& record = GameServerRecords::Shared().items.life;

  struct Case {
    int lives;
    bool full;
  } const cases[] = {{10, true}, {12, true}, {9, false}};
  // Ten lives count as full and twelve as over full; both show the max mark and hide the timer,
  // and nine is the first amount below that brings the timer back.
  for (const Case& c : cases) {
    record.amount = c.lives, record.remainTime = 600, record.updateTime = Now();
    StepFrames(2);
    EXPECT_EQ(life->widMax->activeSelf(), c.full) << c.lives;
    EXPECT_EQ(life->remainTimer->gameObject()->activeSelf(), !c.full) << c.lives;
  }

  // The widget counts one second more than the record says: 125 shows as 126 s, or 02:06. After
  // 125 s about one second is left and no ping has gone out; two more seconds carry it past zero.
  record.amount = 5, record.remainTime = 125, record.updateTime = Now();
  StepFrames(2);
  EXPECT_EQ(life->remainTimer->lblRemainTime->text(), "02:06");
  StepSeconds(125);
  EXPECT_EQ(Posts("/api/ping"), 0);
  StepSeconds(2);
  ASSERT_EQ(Posts("/api/ping"), 1) << "one ping at 0";
  StepSeconds(3);
  EXPECT_EQ(Posts("/api/ping"), 1) << "no second ping while the first is in flight";
  AnswerBody(Json::object());  // the answer brings no new record
  host->realtime += 11;        // past the service's own throttle
  StepSeconds(11);
  // The answered ping has left the count, so 1 here stands for a new request.
  EXPECT_EQ(Posts("/api/ping"), 1) << "asked again after 10 s";
  AnswerBody(Json::object());
  // The new record has time left, so the widget goes back to counting down and the retry that
  // would be due after these 11 s is not sent.
  record.amount = 6, record.remainTime = 1799, record.updateTime = Now();
  host->realtime += 11;
  StepSeconds(11);
  EXPECT_EQ(Posts("/api/ping"), 0) << "a new record ends the asking";
  EXPECT_EQ(life->remainTimer->lblRemainTime->text(), "29:49") << "1800 s from the new record, 11 s on";
}

TEST_F(HudWidgetsTest, TheNoAdsCountdownShowsOnlyItsLargestUnit) {
  auto* noAds = Make::Child(Hud(), "NoAds")->AddComponent<WidgetNoAdsRemainTimer>();
  noAds->widIcon = Make::Child(noAds, "widIcon");
  noAds->lblRemainTime = Make::Label(noAds, "lblRemainTime", "", 20);
  DNoAds& record = GameServerRecords::Shared().noads;
  struct Case {
    bool purchased;
    int remain;
    const char* text;
    bool icon;
  } const cases[] = {{true, 90000, "1D", true}, {true, 59, "59S", true}, {true, 0, "", false}, {false, 500, "", false}};
  // 90000 s is one day and one hour, and the hour is dropped. An icon needs both a purchase and
  // time left: a purchase at 0 s and 500 s without a purchase each show nothing.
  for (const Case& c : cases) {
    record.isPurchased = c.purchased, record.remainTime = c.remain, record.updateTime = Now();
    noAds->Touch();
    EXPECT_EQ(noAds->lblRemainTime->text(), c.text) << c.remain;
    EXPECT_EQ(noAds->widIcon->activeSelf(), c.icon) << c.remain;
  }
}

TEST_F(HudWidgetsTest, TheCoinBurstCountsByProgressAndPlaysAgainToItsEnd) {
  WidgetCoinBurst* burst = ShopLayout::CoinBurst(Hud(), 0);
  burst->Init(1000, 100);
  EXPECT_EQ(burst->lblCoin->text(), "1000");
  // The playing state is set by hand to check one fixed point of the count, 1000 + 100 * 0.25 =
  // 1025, and cleared again so that the rounds below begin idle.
  burst->isPlaying = true;
  burst->OnProgress(0.25f);
  EXPECT_EQ(burst->lblCoin->text(), "1025") << "the default formatter does not group";
  burst->isPlaying = false;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int finished = 0;
    burst->Init(1000, 100);
    burst->Play([&] { ++finished; });
    StepSeconds(3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(burst->isPlaying);
    EXPECT_EQ(burst->lblCoin->text(), "1100");
  }
}

TEST_F(HudWidgetsTest, TheShopButtonOpensItsShopKeptOpenAndRefusesWhileBusy) {
  auto* button = Make::Child(Hud(), "CoinShop")->AddComponent<WidgetOpenCoinShop>();
  button->btnOpen = Make::Button(button, "btnOpen", "Button_Orange", {80, 80}, nullptr);
  StepFrames(1);
  // Leaves a status request unanswered, which keeps the service busy: the first click must open
  // nothing, and the same click works once the request is drained.
  GameService::GetStatus(
      "Mia", [](const Json&) {}, [](ResponseState) {});
  engine::ui::EventDelegate::Execute(button->btnOpen->onClick);
  EXPECT_FALSE(Open(PopupType::vask_ShopCoin));
  DrainPosts();
  engine::ui::EventDelegate::Execute(button->btnOpen->onClick);
  ASSERT_TRUE(Open(PopupType::vask_ShopCoin));
  EXPECT_EQ(Posts("/api/shop/coin/list"), 1);
  auto* shop = dynamic_cast<PanelShopCoin*>(popups->GetOpeningPopup(PopupType::vask_ShopCoin));
  EXPECT_FALSE(shop->closeAfterPurchase);
  DrainPosts();
  StepSeconds(0.5);
  EXPECT_TRUE(button->isOpened);
  Close(PopupType::vask_ShopCoin);
  EXPECT_FALSE(button->isOpened);
}

}  // namespace
