// The hint popup from the hint button, spending at the local backend on loopback.

#include "game/play/PanelHint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/EventBus.h"
#include "game/play/HintButton.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

using Korvi::PopupType;
using State = HintButton::State;

namespace {

// Fixture that joins the real popup, hint button and game service to a backend running in the test
// process. The hint balance lives in two places: the backend's player state, read by BackendHints,
// and GameData, which the popup's choice of mode follows. Tests set them apart on purpose, so
// check which one an expectation reads.
class PanelHintTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    // The game's server records, so that answers reach GameData; a host with a signed-in player.
    std::shared_ptr<ServerRecords> records(&GameServerRecords::Shared(), [](ServerRecords*) {});
    // The records pointer wraps the shared instance with an empty deleter, so dropping the backend
    // in TearDown doesn't delete an object the fixture doesn't own.
    backend = std::make_unique<online_test::LocalBackend>(dataDir, std::make_shared<online_test::FakeHost>(), records);
    server = backend->server.get();

    BuildLobby();
    engine::GameObject* root = game->uiRoot->transform()->parent()->gameObject();
    panel = PanelHint::Create(root->transform());
    popups->Register(PopupType::hint, panel);
    shop = AddPopup<gametest::NotedAs<VPanelNotEnough>>(root, PopupType::vask_ShopHint);
    // Registered after the popup manager's start-up, so initialised here as it would have.
    panel->Init(PopupType::hint);
    error = PanelError::Create(root->transform());
    popups->Register(PopupType::vask_Error, error);
    error->Init(PopupType::vask_Error);
    shop->Init(PopupType::vask_ShopHint);
    button = HintButton::Create(game->uiRoot->transform());
    // The first callback is the one that marks a start of the hint mode; counting it lets tests
    // tell a successful spend from a popup that merely closed.
    button->Init([this] { ++hintModeStarts; }, [] {});
    button->Set();

    // Both callbacks set the flag, so a refusal ends the wait at once with its own failure message
    // instead of running into the frame limit.
    bool done = false;
    GameService::GetToken(
        GameService::host().PlayerId(), "Mia", "", [&](const std::string&) { done = true; },
        [&](ResponseState s) {
          ADD_FAILURE() << "token refused: " << static_cast<int>(s) << " for " << GameService::host().PlayerId();
          done = true;
        });
    Until([&] { return done; });
    // A new player holds 3 hints at the backend.
    GameData::instance().SetHint(BackendHints(), true);
  }
  // The backend goes first, which leaves `server` dangling, so nothing below may use it.
  // Installing a desktop host and empty records then replaces the service's links to this test's
  // objects before the lobby is torn down.
  void TearDown() override {
    backend.reset();
    GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr, nullptr);
    LobbyTest::TearDown();
  }

  // Pumps HTTP answers and frames until the condition holds. The real one-millisecond sleep gives
  // the loopback backend time to answer, as stepping frames alone takes almost no real time. The
  // condition is tested once more after the loop, so one met on the last frame still counts. A
  // failed ASSERT here returns from this helper alone; the calling test goes on.
  void Until(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::net::HttpClient::Main().Poll();
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }
  // Asks the server object directly rather than through GameService, so reading the count neither
  // makes the service busy nor depends on GameData.
  int BackendHints() {
    return server->PlayerState(GameService::host().PlayerId()).value_or(online_test::Json())["hint"].get<int>();
  }
  // Clicks the widget that belongs to the button's current state, so the same call opens the
  // popup, pauses or resumes depending on when it is made. The half second lets the popup's
  // opening play out.
  void TapHint() {
    button->states[static_cast<int>(button->state())]->OnClick();
    StepSeconds(0.5);
  }
  bool Open(PopupType type) { return popups->GetOpeningPopup(type) != nullptr; }
  bool Blocked() { return popups->block->activeSelf(); }
  bool ModeShown(const engine::Ref<engine::GameObject>& mode) { return mode->activeSelf(); }

  std::unique_ptr<online_test::LocalBackend> backend;
  // Valid from SetUp until `backend` is reset.
  backend::BackendServer* server = nullptr;  // weak: the local backend's
  PanelHint* panel = nullptr;
  gametest::NotedAs<VPanelNotEnough>* shop = nullptr;
  PanelError* error = nullptr;
  HintButton* button = nullptr;
  int hintModeStarts = 0;
};

TEST_F(PanelHintTest, SpendingAHintAtTheBackendStartsTheHintModeAndPauseAndResumeCostNothing) {
  ASSERT_EQ(BackendHints(), 3);
  manager->ChangeTo(Korvi::SceneType::Game);
  StepSeconds(1);
  TapHint();
  ASSERT_TRUE(Open(PopupType::hint));
  EXPECT_TRUE(ModeShown(panel->modeNormal));
  EXPECT_FALSE(ModeShown(panel->modeNoHint));
  EXPECT_FALSE(ModeShown(panel->modeOnlyAD));
  EXPECT_FALSE(Open(PopupType::vask_ShopHint));
  EXPECT_EQ(hintModeStarts, 0) << "opening the popup spends nothing";

  panel->btnUse->OnClick();
  EXPECT_TRUE(GameService::isBusy());
  panel->btnUse->OnClick();  // a second tap while the call is in flight does nothing
  panel->btnClose->OnClick();
  EXPECT_TRUE(Open(PopupType::hint)) << "the popup waits for the backend";
  // The close tap above was ignored because the call was in flight; from here the answer itself
  // closes the popup.
  Until([] { return !GameService::isBusy(); });
  StepSeconds(0.5);

  EXPECT_EQ(BackendHints(), 2) << "exactly one hint spent";
  EXPECT_EQ(GameData::instance().GetHint(), 2) << "the answer updates the balance";
  EXPECT_FALSE(Open(PopupType::hint));
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(hintModeStarts, 1);
  EXPECT_EQ(button->state(), State::Using);

  TapHint();  // pause
  TapHint();  // resume
  // A wrongly sent spend would have to finish before the balance is read, hence the wait even
  // though no call is expected.
  Until([] { return !GameService::isBusy(); });
  EXPECT_EQ(button->state(), State::Using);
  EXPECT_EQ(hintModeStarts, 2);
  EXPECT_EQ(BackendHints(), 2);
  EXPECT_FALSE(Open(PopupType::hint));
}

TEST_F(PanelHintTest, AWatchedVideoEarnsAHintThatIsSpentAtOnce) {
  AdsManager::instance()->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
  // The reward is scripted for the end of the countdown, which is why the test lets six seconds
  // pass before pressing close.
  engine::AdNetwork::Instance().script(engine::AdFormat::Rewarded).reward = engine::AdReward::CountdownEnd;
  manager->ChangeTo(Korvi::SceneType::Game);
  StepSeconds(1);
  TapHint();
  ASSERT_TRUE(Open(PopupType::hint));
  ASSERT_TRUE(panel->btnAdNormal->gameObject()->activeInHierarchy());
  EXPECT_EQ(panel->btnAdNormal->product.pid, PanelHint::kHintPid);
  EXPECT_EQ(panel->btnAdNormal->product.cost.type, MoneyType::ad);

  panel->btnAdNormal->btnBuy->OnClick();
  Until([] { return engine::AdNetwork::Instance().showing() != nullptr; });
  StepSeconds(6);
  engine::AdNetwork::Instance().showing()->PressClose();
  // Waiting for idle alone could succeed before the first call has begun, so the start of the hint
  // mode is awaited first.
  Until([this] { return hintModeStarts > 0; });
  Until([] { return !GameService::isBusy(); });
  StepSeconds(1);

  EXPECT_EQ(hintModeStarts, 1);
  EXPECT_EQ(button->state(), State::Using);
  EXPECT_FALSE(Open(PopupType::hint));
  // 3 held, plus 1 earned, minus 1 spent leaves 3.
  EXPECT_EQ(BackendHints(), 3) << "the hint the video earned is the one spent";
  engine::AdNetwork::Instance().JoinWorkers();
}

TEST_F(PanelHintTest, WithoutHintsTheShopOpensOverTheNoHintModeAndABuyTurnsItNormal) {
  // Only the local balance drops to 0; the backend still holds 3, so this shows that the popup
  // picks its mode from GameData.
  GameData::instance().SetHint(0, true);
  manager->ChangeTo(Korvi::SceneType::Game);
  StepSeconds(1);
  TapHint();
  ASSERT_TRUE(Open(PopupType::hint));
  EXPECT_TRUE(Open(PopupType::vask_ShopHint)) << "the shop at once";
  EXPECT_EQ(popups->GetTopPopupType(), PopupType::vask_ShopHint);
  EXPECT_TRUE(ModeShown(panel->modeNoHint));
  EXPECT_FALSE(ModeShown(panel->modeNormal));

  // Hints bought in the shop: the records' update dispatches ChangeHintCount.
  GameData::instance().SetHint(5, true);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeHintCount);
  EXPECT_TRUE(ModeShown(panel->modeNormal));
  EXPECT_FALSE(ModeShown(panel->modeNoHint));
  EXPECT_TRUE(Open(PopupType::hint)) << "the popup stayed open below the shop";
  EXPECT_EQ(hintModeStarts, 0);
}

// The cases share one fixture and run in order, so state carries over: the first leaves the
// backend at 0 hints, and the one that drops the token comes last because it ends at the title.
TEST_F(PanelHintTest, AFailedSpendClosesThePopupLiftsTheBlockAndOnlyAccessDeniedLeavesForTheTitle) {
  struct Case {
    const char* name;
    std::function<void(PanelHintTest&)> fault;
    ResponseState state;
    bool toTitle;
  } const cases[] = {
      {"the backend has no hint left (request error)",
       [](PanelHintTest& t) {
         // Spends the backend's hints one by one, 3 to 0, waiting for each answer before sending
         // the next. The generic lambda fits both the success and the failure callback.
         while (t.BackendHints() > 0) {
           bool answered = false;
           auto done = [&answered](auto&&...) { answered = true; };
           GameService::UseItem(PanelHint::kHintPid, done, done);
           t.Until([&] { return answered; });
         }
         // The answers have lowered the local balance too. Putting it back to 3 opens the popup in
         // its normal mode, so that the use button sends a spend the backend must refuse.
         GameData::instance().SetHint(3, true);
       },
       ResponseState::REQUEST_ERROR, false},
      {"a dropped connection (network error)",
       [](PanelHintTest& t) { t.server->InjectFault(backend::Fault::DropConnection); }, ResponseState::NETWORK_ERROR,
       false},
      {"no token (access denied)", [](PanelHintTest&) { GameService::ResetRunState(); }, ResponseState::ACCESS_DENIED,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ChangeTo(Korvi::SceneType::Game);
    StepSeconds(1);
    c.fault(*this);
    // Read after the fault, since the first case changes the backend's count while setting up.
    const int before = BackendHints();
    hintModeStarts = 0;
    button->Set();
    TapHint();
    ASSERT_TRUE(Open(PopupType::hint));
    panel->btnUse->OnClick();
    Until([] { return !GameService::isBusy(); });
    StepSeconds(1);
    ASSERT_TRUE(Open(PopupType::vask_Error));
    EXPECT_EQ(error->state, c.state);
    error->btnClose->OnClick();
    StepSeconds(1);
    EXPECT_FALSE(Open(PopupType::hint)) << "the error popup's close takes the hint popup with it";
    EXPECT_FALSE(Blocked()) << "the input block is lifted";
    EXPECT_EQ(hintModeStarts, 0);
    EXPECT_EQ(button->state(), State::Normal);
    EXPECT_EQ(BackendHints(), before);
    EXPECT_EQ(Shown(title), c.toTitle);
    EXPECT_EQ(Shown(game), !c.toTitle);
  }
}

}  // namespace
