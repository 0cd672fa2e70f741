// The clear's report against the local backend: a failure of the finish or of
// the exit call shown by the error popup and routed when it is closed (title,
// the failed call again, or the store page), a finish whose answer was lost
// credited once, and a stage reward shown before the clear popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Time.h"
#include "tests/game/play/BackendPlayFixture.h"
#include "ui/anim/AnimationEndListener.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;

// The two calls of a clear's report, in the order they are sent. The same strings select the fault
// to inject and the request counts to read.
constexpr const char* kFinish = "/api/game/finish";
constexpr const char* kExit = "/api/game/exit";

// Where closing the error popup leads: back to the title, to the same call sent again, or to the
// store page with the popup left open.
enum class Then { title, repeat, store };

// One failing call and what must follow from it. The code matters for a refusal; the rows with a
// broken connection leave it at 0.
struct ReportCase {
  const char* name;
  const char* path;  // the call that fails once
  backend::Fault fault;
  int code;  // the refusal's envelope code
  ResponseState state;
  Then then;
};

// Refusals 405 and 409 lead to the title, 500 and a broken connection repeat the call, and 423
// leads to the store. A dropped connection and a lost answer look the same to the client, but
// after a lost answer the backend has already handled the finish, so the repeat must not credit it
// again.
const ReportCase kReportCases[] = {
    {"finish_access_denied", kFinish, backend::Fault::Refused, 405, ResponseState::ACCESS_DENIED, Then::title},
    {"finish_request_error", kFinish, backend::Fault::Refused, 409, ResponseState::REQUEST_ERROR, Then::title},
    {"finish_network_error", kFinish, backend::Fault::DropConnection, 0, ResponseState::NETWORK_ERROR, Then::repeat},
    {"finish_answer_lost", kFinish, backend::Fault::AnswerLost, 0, ResponseState::NETWORK_ERROR, Then::repeat},
    {"finish_server_error", kFinish, backend::Fault::Refused, 500, ResponseState::SERVER_ERROR, Then::repeat},
    {"finish_update_client", kFinish, backend::Fault::Refused, 423, ResponseState::UPDATE_CLIENT, Then::store},
    {"exit_access_denied", kExit, backend::Fault::Refused, 405, ResponseState::ACCESS_DENIED, Then::title},
    {"exit_request_error", kExit, backend::Fault::Refused, 409, ResponseState::REQUEST_ERROR, Then::title},
    {"exit_network_error", kExit, backend::Fault::DropConnection, 0, ResponseState::NETWORK_ERROR, Then::repeat},
    {"exit_server_error", kExit, backend::Fault::Refused, 500, ResponseState::SERVER_ERROR, Then::repeat},
    {"exit_update_client", kExit, backend::Fault::Refused, 423, ResponseState::UPDATE_CLIENT, Then::store},
};

class ClearReportTest : public playtest::BackendPlayTest, public ::testing::WithParamInterface<ReportCase> {
 protected:
  void SetUp() override {
    BackendPlayTest::SetUp();
    // The hook captures this test object, so TearDown has to remove it before the object goes
    // away. It records each address for the checks on the store page.
    engine::UrlOpener::InstallHook([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::UrlOpener::InstallHook(nullptr);
    BackendPlayTest::TearDown();
  }

  std::vector<std::string> opened;
};

TEST_P(ClearReportTest, AFailedCallIsShownAndRoutedAndOnlyTheFailedCallGoesAgain) {
  const ReportCase& c = GetParam();
  ASSERT_TRUE(StartAtBackend(1, 4));
  EnterStage(1, 4);
  const int stars = Stored()["stars"];
  // Set after the game has been opened and for a single request, so that a repeated call gets
  // through.
  server->InjectFaultAt(c.path, c.fault, 1, c.code);
  // Clears the stage by event, without playing the moves; the report that follows is the same kind
  // of finish and exit.
  Korvi::EventBus::Dispatch(GameEventType::ReqCheatClear);
  Pump([&] { return manager->GetOpeningPopup(PopupType::vask_Error) != nullptr; });
  auto* error = dynamic_cast<PanelError*>(manager->GetOpeningPopup(PopupType::vask_Error));
  ASSERT_NE(error, nullptr) << "the failure is shown";
  EXPECT_EQ(error->state, c.state);
  EXPECT_EQ(manager->GetOpeningPopup(PopupType::clear), nullptr);
  const bool finishFailed = std::string(c.path) == kFinish;
  // A failed finish must hold the exit back, giving 0 requests. When the exit is the call that
  // fails, it has been sent once by now.
  EXPECT_EQ(server->RequestCount(kExit), finishFailed ? 0 : 1) << "the exit waits for the finish";
  // Kept before the popup is closed, because a repeat would replace the last fields the server
  // remembers.
  const std::string sentFinish = server->LastFields(kFinish);
  StepSeconds(0.5);
  error->OnClick_Close();

  const int failedCalls = c.then == Then::repeat ? 2 : 1;
  switch (c.then) {
    case Then::title:
      Pump([&] { return manager->GetCurSceneType() == Korvi::SceneType::title; }, 300);
      EXPECT_EQ(manager->GetCurSceneType(), Korvi::SceneType::title);
      Pump([&] { return !manager->IsBlocked(); }, 300);
      EXPECT_FALSE(manager->IsBlocked()) << "input is not left blocked at the title";
      break;
    case Then::repeat:
      Pump([&] { return manager->GetOpeningPopup(PopupType::clear) != nullptr; });
      EXPECT_NE(dynamic_cast<PanelClear*>(manager->GetOpeningPopup(PopupType::clear)), nullptr);
      // When the exit failed, this holds because no second finish was sent; the request counts
      // below confirm it.
      EXPECT_EQ(server->LastFields(kFinish), sentFinish) << "the finish goes again unchanged";
      // Three stars and not six, even when the lost answer belonged to a finish that the backend
      // had already credited.
      EXPECT_EQ(Stored()["stars"], stars + 3) << "the backend credits the clear once";
      EXPECT_EQ(Stored()["gameOpen"], 0);
      Pump([&] { return !manager->IsBlocked(); }, 200);
      EXPECT_FALSE(manager->IsBlocked()) << "the input block ends once the clear popup has opened";
      break;
    case Then::store:
      StepSeconds(0.5);
      ASSERT_EQ(opened.size(), 1u) << "the store page opens";
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test that leaves the app's id open.
      EXPECT_EQ(opened[0].rfind("https://play.google.com/store/apps/details?id=", 0), 0u) << opened[0];
      EXPECT_NE(manager->GetOpeningPopup(PopupType::vask_Error), nullptr) << "the error popup stays";
      EXPECT_EQ(manager->GetCurSceneType(), Korvi::SceneType::Game);
      break;
  }
  EXPECT_EQ(server->RequestCount(c.path), failedCalls);
  // After a repeated finish the exit follows once. On the way to the title or the store the finish
  // never succeeded, so no exit may be sent.
  if (finishFailed)
    EXPECT_EQ(server->RequestCount(kExit), c.then == Then::repeat ? 1 : 0);
  else
    EXPECT_EQ(server->RequestCount(kFinish), 1) << "the finish is not sent twice";
  if (c.then != Then::store) EXPECT_TRUE(opened.empty());
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachCallAndState, ClearReportTest, ::testing::ValuesIn(kReportCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// The reward popup and the clear popup in the order they open.
class StageRewardTest : public playtest::BackendPlayTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    BackendPlayTest::SetUp();
    subscriptions.push_back(Korvi::EventBus::Subscribe(this, &StageRewardTest::OnGameEvent));
  }
  void TearDown() override {
    // Ends the listening before the lobby is torn down, so events sent during the teardown do not
    // reach this handler.
    Korvi::EventBus::Unsubscribe(this, &StageRewardTest::OnGameEvent);
    BackendPlayTest::TearDown();
  }
  // Notes the two popups in the order their opening is announced. The banner's clip is taken
  // inside the event because frames polled later could already show another clip.
  void OnGameEvent(GameEventType type, const Korvi::Value& param) {
    if (type != GameEventType::OpenPanel) return;
    for (PopupType t : {PopupType::hintStageReward, PopupType::clear})
      if (param == Korvi::Value(t)) openings.push_back(t);
    if (param == Korvi::Value(PopupType::hintStageReward) && controller && controller->animClear)
      clipAtReward = controller->animClear->lastPlayedClip;
  }

  // The found coins ("sc") that the finish reported.
  int FoundCoinsSent() const {
    // The added ampersand lets the field match when it comes first and keeps a longer name ending
    // in the same letters from matching. For "sc=3&x=1" the search hits at 0 and stoi reads 3,
    // stopping at the next ampersand. A missing field gives -1.
    const std::string fields = "&" + server->LastFields(kFinish);
    const auto at = fields.find("&sc=");
    return at == std::string::npos ? -1 : std::stoi(fields.substr(at + 4));
  }

  std::vector<PopupType> openings;
  std::string clipAtReward;  // the banner's clip as the reward popup opened
};

TEST_F(StageRewardTest, TheTenthStagesRewardOpensAFrameAfterTheReportAndBeforeTheClearPopup) {
  ASSERT_TRUE(StartAtBackend(1, 10));
  EnterStage(1, 10);
  const int coins = Stored()["coin"];

  ASSERT_GT(PlayOut(), 0);
  ASSERT_EQ(events.Count(GameEventType::ClearLevel), 1);

  // The exit's answer plays the banner out; the reward popup follows a frame step later (at the
  // end of the frame the answer lands in, or the next one when it lands after that frame's end).
  Korvi::AnimationEndListener* banner = controller->animClear.get();
  ASSERT_NE(banner, nullptr);
  Pump([&] { return banner->lastPlayedClip == "LAni_stageclear_out"; });
  ASSERT_EQ(banner->lastPlayedClip, "LAni_stageclear_out");
  const long answeredAt = engine::Time::frameCount();
  // The condition is tested before a frame is stepped, so a popup already open costs no frame and
  // the count below stays at the answer's frame.
  Pump([&] { return manager->GetOpeningPopup(PopupType::hintStageReward) != nullptr; }, 10);
  EXPECT_LE(engine::Time::frameCount(), answeredAt + 1);
  EXPECT_EQ(clipAtReward, "LAni_stageclear_out") << "the reward opens after the banner has started out";

  auto* reward = dynamic_cast<PanelHintStageReward*>(manager->GetOpeningPopup(PopupType::hintStageReward));
  ASSERT_NE(reward, nullptr) << "the finish answered a stage reward";
  EXPECT_EQ(reward->rewardType, Korvi::PuzzleRewardType::Coin);
  EXPECT_EQ(reward->rewardNum, 50);
  EXPECT_EQ(reward->lblRewardCount->text(), "+50");
  EXPECT_TRUE(reward->rewardCoin->activeSelf());
  EXPECT_EQ(manager->GetOpeningPopup(PopupType::clear), nullptr) << "the clear popup waits for the reward";
  // The finish may also report coins found on the way, so they are added: from 100 coins with 2
  // found, the balance must be 152.
  EXPECT_EQ(Stored()["coin"], coins + 50 + FoundCoinsSent()) << "the backend granted the reward with the finish";

  Pump([&] { return manager->GetOpeningPopup(PopupType::clear) != nullptr; }, 600);
  EXPECT_EQ(manager->GetOpeningPopup(PopupType::hintStageReward), nullptr) << "it closed itself";
  ASSERT_NE(manager->GetOpeningPopup(PopupType::clear), nullptr);
  // The exact list also shows that neither popup was opened twice.
  EXPECT_EQ(openings, (std::vector<PopupType>{PopupType::hintStageReward, PopupType::clear}));
}

}  // namespace
