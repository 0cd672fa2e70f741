/*
 * Drives BackendFlow with two small test popups, one that fetches its content and one that
 * performs an action, and checks where a failed call leads once the player closes the error popup.
 * The popups take their backend call as a function, so a test can script the answer or pass a real
 * GameService request to the local backend. Follow-ups travel as callbacks: the popup hands a
 * retry to BackendFlow, which shows PanelError and runs the retry, if the state calls for one,
 * after the close. The later tests work on PanelError and the exit confirmation directly. A test
 * calls Build before it opens popups, since Build registers the builders.
 */
#include "game/screens/common/BackendFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "online/auth/AuthService.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/Reply.h"
#include "shell/popup/PopupLayout.h"
#include "tests/game/screens/common/ScreenTestSupport.h"

namespace {

using Korvi::PopupType;
using Json = GameService::Json;
using Call = std::function<void(GameService::OnBody, GameService::OnError)>;

// A popup that fetches its content when set up, as the shops and lists do.
class FetchingPopup : public PopupBase {
 public:
  // Must be assigned before Set runs, because calling an empty std::function throws.
  Call call;
  int fetches = 0;
  int fills = 0;
  Json stored;

  void Set() { FlowStart_FetchData(); }
  // Counts attempts, not answers. The retry handed to FetchFailed comes back here, so one failure
  // followed by a retry leaves fetches at 2.
  void FlowStart_FetchData() {
    ++fetches;
    // The answer comes in a later frame, when this popup may already be gone. The callbacks
    // therefore hold a Ref and test it before touching a member, which a plain this could not
    // offer.
    engine::Ref<FetchingPopup> self(this);
    call(
        [self](const Json& body) {
          if (!self) return;
          self->stored = body;
          // The fill is counted inside the callback and not when the body arrives, so fills shows
          // that FillWhenOpen really ran its follow-up.
          BackendFlow::FillWhenOpen(*self, [self] {
            if (self) ++self->fills;
          });
        },
        [self](ResponseState state) {
          if (!self) return;
          BackendFlow::FetchFailed(self->popupType, state, [self] {
            if (self) self->FlowStart_FetchData();
          });
        });
  }
  static PopupBase* Build(engine::Transform* parent) {
    return PopupLayout::Create<FetchingPopup>(parent, "Fetching", 500, 400);
  }
};

// A popup whose button performs a game action, as the stage popups do.
class ActionPopup : public PopupBase {
 public:
  // Like the fetching popup's call, it has to be set before Proc is used.
  Call call;
  BackendFlow::Routing routing = BackendFlow::Routing::full;
  int calls = 0;
  int successes = 0;

  // Blocks input for the length of the call. A success lifts the block here, while a failure
  // leaves that to ActionFailed, so the two paths must not both close it. A repeat runs the whole
  // method again and so takes a new block.
  void Proc() {
    ++calls;
    GameManager::instance()->OpenBlock();
    engine::Ref<ActionPopup> self(this);
    call(
        [self](const Json&) {
          if (!self) return;
          GameManager::instance()->CloseBlock();
          ++self->successes;
        },
        [self](ResponseState state) {
          if (!self) return;
          auto repeat = [self] {
            if (self) self->Proc();
          };
          BackendFlow::ActionFailed(state, self->routing, repeat);
        });
  }
  static PopupBase* Build(engine::Transform* parent) {
    return PopupLayout::Create<ActionPopup>(parent, "Action", 500, 400);
  }
};

PopupBase* BuildError(engine::Transform* parent) { return PanelError::Create(parent); }
PopupBase* BuildConfirmExit(engine::Transform* parent) { return PanelConfirmExitGame::Create(parent); }
PopupBase* BuildJoinSeason(engine::Transform* parent) { return PanelJoinSeason::Create(parent); }

// Keys under which Build registers the two test popups. The cases look the popups up by these
// types, and no rank or profile screen is built here.
constexpr PopupType kFetching = PopupType::vask_Rank;
constexpr PopupType kAction = PopupType::vask_Profile;

// Adds the popup builders, a lookup for the open error popup and scripted backend calls to the
// common screen fixture.
class BackendFlowTest : public screentest::ScreenTest {
 public:
  // Frames of a twentieth of a second where only the outcome of a wait matters.
  static constexpr double kCoarse = 0.05;

  // Not part of SetUp: each test calls it, after StartBackend where the local backend is used.
  void Build() {
    BuildWith({{PopupType::vask_Error, &BuildError},
               {kFetching, &FetchingPopup::Build},
               {kAction, &ActionPopup::Build},
               {PopupType::vask_ConfirmExitGame, &BuildConfirmExit},
               {PopupType::vask_JoinSeason, &BuildJoinSeason}});
  }
  // Gives null when the error popup is not open or is of another class, so tests assert on the
  // result before using it.
  PanelError* Error() { return dynamic_cast<PanelError*>(manager->GetOpeningPopup(PopupType::vask_Error)); }
  /// Away from the title, so that a switch back to it shows.
  void LeaveTitle() {
    // Two seconds in steps of 0.05 are 40 frames, enough for the scene change to finish. The
    // ASSERT below leaves just this helper, so a failure here does not stop the calling test.
    manager->ChangeTo(Korvi::SceneType::SelectLevel);
    StepSeconds(2, kCoarse);
    ASSERT_TRUE(Shown(level));
  }
  /// A call that fails with `state` the first time and succeeds afterwards,
  /// answering in a later frame as the backend does.
  Call FailingOnce(ResponseState state) {
    // Shared, because std::function copies its target: with a counter held by value, every copy of
    // the Call would fail once on its own. The value goes 1, 0, -1 and so on, and since the test
    // is made before the decrement, the first call alone fails.
    auto failures = std::make_shared<int>(1);
    return [this, state, failures](GameService::OnBody ok, GameService::OnError err) {
      const bool fail = (*failures)-- > 0;
      // The delay runs on the manager and not on the popup that made the call, so the answer
      // arrives even if that popup has closed meanwhile.
      manager->StartCoroutine(manager->DoAfterDelay(0.05f, [fail, state, ok, err] {
        fail ? err(state) : ok(Json{{"list", 1}});
      }));
    };
  }
};

// How a case reports its failure: fetch goes through FetchFailed, while full and start go through
// ActionFailed with the routing of the same name.
enum class Flow { fetch, full, start };

// Runs each state through each flow. Take NETWORK_ERROR: in fetch and full, closing the error
// repeats the call, which now succeeds, so calls is 2 and the popup stays open. In start the same
// error is merely shown and calls stays 1. ACCESS_DENIED leads to the title in all three flows,
// but it closes the caller in fetch alone.
TEST_F(BackendFlowTest, EachFailureIsShownThenRoutedByItsFlowWhenTheErrorPopupCloses) {
  struct Case {
    ResponseState state;
    Flow flow;
    bool callerOpen;  // the fetching or acting popup, after the player closed the error popup
    bool title;
    int calls;  // 2: fetched or repeated again
    bool errorStays;
  } const cases[] = {
      {ResponseState::ACCESS_DENIED, Flow::fetch, false, true, 1, false},
      {ResponseState::NETWORK_ERROR, Flow::fetch, true, false, 2, false},
      {ResponseState::REQUEST_ERROR, Flow::fetch, false, false, 1, false},
      {ResponseState::UPDATE_CLIENT, Flow::fetch, true, false, 1, true},
      {ResponseState::SERVER_ERROR, Flow::fetch, true, false, 2, false},
      {ResponseState::ACCESS_DENIED, Flow::full, true, true, 1, false},
      {ResponseState::NETWORK_ERROR, Flow::full, true, false, 2, false},
      {ResponseState::REQUEST_ERROR, Flow::full, true, true, 1, false},
      {ResponseState::UPDATE_CLIENT, Flow::full, true, false, 1, true},
      {ResponseState::SERVER_ERROR, Flow::full, true, false, 2, false},
      {ResponseState::ACCESS_DENIED, Flow::start, true, true, 1, false},
      {ResponseState::NETWORK_ERROR, Flow::start, true, false, 1, false},
      {ResponseState::REQUEST_ERROR, Flow::start, true, false, 1, false},
      {ResponseState::UPDATE_CLIENT, Flow::start, true, false, 1, true},
      {ResponseState::SERVER_ERROR, Flow::start, true, false, 1, false},
  };
  // One set of popups serves all the cases, so each pass has to leave the title at its start and
  // close whatever it opened at its end.
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.state)) + " in flow " + std::to_string(static_cast<int>(c.flow)));
    LeaveTitle();
    // Collects the addresses the game asked to open. Cleared here so that the size checked below
    // belongs to this case.
    opened.clear();
    const PopupType type = c.flow == Flow::fetch ? kFetching : kAction;
    auto* caller = manager->OpenPopup(type);
    ASSERT_NE(caller, nullptr);
    std::function<int()> calls;
    std::function<bool()> done;
    if (auto* fetching = dynamic_cast<FetchingPopup*>(caller)) {
      // Zeroed per case, so the counts hold even if the manager hands back a popup used earlier.
      fetching->fills = fetching->fetches = 0;
      fetching->call = FailingOnce(c.state);
      // Starts straight after OpenPopup, as a real fetching popup does, whereas the action below
      // first waits half a second for its popup to be up.
      fetching->Set();
      calls = [fetching] { return fetching->fetches; };
      done = [fetching] { return fetching->fills > 0; };
    } else {
      auto* acting = dynamic_cast<ActionPopup*>(caller);
      acting->calls = acting->successes = 0;
      acting->routing = c.flow == Flow::full ? BackendFlow::Routing::full : BackendFlow::Routing::start;
      acting->call = FailingOnce(c.state);
      StepSeconds(0.5, kCoarse);
      acting->Proc();
      calls = [acting] { return acting->calls; };
      done = [acting] { return acting->successes > 0; };
    }
    // Ten coarse frames cover the 0.05 second answer and the opening of the error popup.
    StepSeconds(0.5, kCoarse);
    PanelError* error = Error();
    ASSERT_NE(error, nullptr) << "the failure is shown first";
    EXPECT_EQ(error->state, c.state);
    EXPECT_EQ(calls(), 1) << "nothing is routed before the player closes the error popup";

    Tap(error->btnClose.get());
    // Long enough for the close, a repeated call with its own delay and a switch to the title, so
    // the checks below see the final state.
    StepSeconds(2.5, kCoarse);
    EXPECT_EQ(IsOpen(PopupType::vask_Error), c.errorStays);
    EXPECT_EQ(opened.size(), c.errorStays ? 1u : 0u) << "only an outdated client is sent to the store";
    EXPECT_EQ(IsOpen(type), c.callerOpen);
    EXPECT_EQ(Shown(title), c.title);
    EXPECT_EQ(calls(), c.calls);
    // The scripted call fails just once, so a second call means a success, and that success must
    // have reached the popup.
    EXPECT_EQ(done(), c.calls == 2) << "a repeated call that succeeds reaches the popup still open";
    if (!c.errorStays) {
      EXPECT_FALSE(manager->IsBlocked()) << "input is never left blocked";
    }

    // UPDATE_CLIENT leaves the error popup up whatever the player presses. Left open, it would
    // keep the next case from showing its own error.
    manager->ClosePopupWithoutTween(PopupType::vask_Error);
    manager->ClosePopupWithoutTween(type);
    StepSeconds(1, kCoarse);
  }
}

// The same routing with real requests. The injected fault hits the first request and the retry
// gets through, so the server counts 2 requests and the popup fills once. With the run state reset
// the token is refused, nothing is repeated and the count stays at 1.
TEST_F(BackendFlowTest, AFetchFromTheLocalBackendFailsIsShownAndIsRoutedOnClose) {
  struct Case {
    const char* name;
    std::function<void(BackendFlowTest&)> provoke;
    ResponseState state;
    bool stillOpen, filled, title;
    int requests;
  } const cases[] = {
      {"a dropped connection",
       [](BackendFlowTest& t) { t.backend->server->InjectFault(backend::Fault::DropConnection); },
       ResponseState::NETWORK_ERROR, true, true, false, 2},
      {"an unknown token", [](BackendFlowTest&) { GameService::ResetRunState(); }, ResponseState::ACCESS_DENIED, false,
       false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBackend();
    Build();
    LeaveTitle();
    // Comes after StartBackend, since the first case reaches into backend->server, and right
    // before the fetch, so that the fault meets this request and no other.
    c.provoke(*this);
    auto* fetching = manager->Open<FetchingPopup>(kFetching);
    fetching->call = [](GameService::OnBody ok, GameService::OnError err) { GameService::GetCoins(ok, err); };
    fetching->Set();
    Settle();
    StepSeconds(0.5);
    ASSERT_NE(Error(), nullptr);
    EXPECT_EQ(Error()->state, c.state);
    Tap(Error()->btnClose.get());
    Settle();
    StepSeconds(2);
    EXPECT_EQ(IsOpen(kFetching), c.stillOpen);
    EXPECT_EQ(fetching->fills, c.filled ? 1 : 0);
    if (c.filled) {
      EXPECT_TRUE(fetching->stored.contains("list"));
    }
    EXPECT_EQ(Shown(title), c.title);
    EXPECT_EQ(Requests("shop/coin/list"), c.requests);
    // Gives each row a fresh fixture and server, so request counts start over. The SetUp after the
    // last row is matched by the TearDown that gtest runs itself.
    TearDown();
    SetUp();
  }
}

// With an error popup already open, a second one cannot be shown. Both entry points must then drop
// their follow-up, log a warning and, for an action, still lift the block.
TEST_F(BackendFlowTest, AFailureThatCannotBeShownLeavesNothingBlockedAndRunsNothing) {
  Build();
  auto* shown = manager->Open<PanelError>(PopupType::vask_Error);
  shown->Set(ResponseState::SERVER_ERROR, nullptr);
  StepSeconds(0.5);
  int repeats = 0, refetches = 0;
  // Stands for the block an action takes before its call, as in ActionPopup::Proc.
  manager->OpenBlock();
  BackendFlow::ActionFailed(ResponseState::NETWORK_ERROR, BackendFlow::Routing::full, [&] { ++repeats; });
  EXPECT_FALSE(manager->IsBlocked()) << "the action's block is lifted even though nothing could be shown";
  BackendFlow::FetchFailed(kFetching, ResponseState::NETWORK_ERROR, [&] { ++refetches; });
  Tap(shown->btnClose.get());
  StepSeconds(1);
  EXPECT_EQ(repeats + refetches, 0) << "the earlier error's close does not run the later follow-ups";
  // One warning from ActionFailed and one from FetchFailed.
  EXPECT_EQ(CountLogs("[BackendFlow] the error popup could not open", engine::LogType::Warning), 2);
}

TEST_F(BackendFlowTest, ErrorPopupShowsOnlyThePanelOfItsStateAndTheBackKeyNeverClosesIt) {
  Build();
  const ResponseState states[] = {ResponseState::ACCESS_DENIED, ResponseState::NETWORK_ERROR,
                                  ResponseState::REQUEST_ERROR, ResponseState::UPDATE_CLIENT,
                                  ResponseState::SERVER_ERROR};
  auto* error = manager->Open<PanelError>(PopupType::vask_Error);
  ASSERT_NE(error, nullptr);
  StepSeconds(0.5);
  std::vector<engine::Color32> marks;
  for (ResponseState s : states) {
    SCOPED_TRACE(static_cast<int>(s));
    error->Set(s, nullptr);
    // The pixel read below needs a frame drawn with the newly chosen panel.
    StepFrames(1);
    for (ResponseState other : states) EXPECT_EQ(error->PanelOf(other)->activeSelf(), other == s);
    auto* mark = error->PanelOf(s)->transform()->Find("Mark");
    ASSERT_NE(mark, nullptr);
    marks.push_back(PixelOf(mark));
    // Compares the newest colour with all the earlier ones, so after five states every pair has
    // been checked, ten comparisons in total.
    for (std::size_t k = 0; k + 1 < marks.size(); ++k)
      EXPECT_NE(marks[k], marks.back()) << "each state's panel looks its own on screen";
  }
  error->Set(ResponseState::OK, nullptr);
  for (ResponseState other : states) EXPECT_FALSE(error->PanelOf(other)->activeSelf()) << "OK shows no message";

  PressBack();
  StepSeconds(0.5);
  EXPECT_TRUE(IsOpen(PopupType::vask_Error));
}

// The follow-up given to Set runs before the callback given to Open, and a second press during the
// close adds neither again.
TEST_F(BackendFlowTest, ClosingRunsTheFollowUpOnceAndBeforeTheCallersOnClose) {
  Build();
  std::vector<std::string> order;
  auto* error = manager->Open<PanelError>(PopupType::vask_Error, [&] { order.push_back("close"); });
  ASSERT_NE(error, nullptr);
  error->Set(ResponseState::NETWORK_ERROR, [&] { order.push_back("next"); });
  StepSeconds(0.5);
  Tap(error->btnClose.get());
  // Calls the handler directly, so the second press arrives whether or not the closing popup still
  // takes touches.
  error->OnClick_Close();  // a second press while it closes
  StepSeconds(1);
  EXPECT_EQ(order, (std::vector<std::string>{"next", "close"}));
}

// For UPDATE_CLIENT the close button opens an address and leaves the popup up. Two taps therefore
// give two entries, and neither the follow-up nor the close callback runs.
TEST_F(BackendFlowTest, AnOutdatedClientOnlyEverReachesTheStore) {
  Build();
  int follow = 0, closed = 0;
  auto* error = manager->Open<PanelError>(PopupType::vask_Error, [&] { ++closed; });
  error->Set(ResponseState::UPDATE_CLIENT, [&] { ++follow; });
  StepSeconds(0.5);
  Tap(error->btnClose.get());
  Tap(error->btnClose.get());
  PressBack();
  StepSeconds(1);
  ASSERT_EQ(opened.size(), 2u);
  // rfind with position 0 matches at the start alone, so this is a prefix test. Either kind of
  // store address is accepted.
  EXPECT_EQ(opened[0].rfind("market://details?id=", 0) == 0 || opened[0].rfind("https://", 0) == 0, true) << opened[0];
  EXPECT_TRUE(IsOpen(PopupType::vask_Error));
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(closed, 0);
}

// The copied text grows with what is known: the version at first, then the user ID after sign-in,
// then a log ID once one is set.
TEST_F(BackendFlowTest, CopiedDetailsNameTheUserOnlyWhenSignedIn) {
  Build();
  auto* error = manager->Open<PanelError>(PopupType::vask_Error);
  StepSeconds(0.5);
  auto copied = [&] {
    Tap(error->btnCopy.get());
    return engine::Clipboard::Get();
  };
  const std::string version = "- Client Version : v" + Korvi::EngineUtil::GetApplicationVersion();
  EXPECT_EQ(copied(), "Wobbleroo-ZT User Info\n" + version);

  // Runs a task to its end by joining the workers and stepping a frame, up to 240 times. The bound
  // turns a task that hangs into a failed check instead of an endless loop.
  auto run = [&](engine::Task<> task) {
    for (int i = 0; i < 240 && !task.IsCompleted(); ++i) {
      engine::ReplyDispatcher::JoinWorkers();
      StepFrames(1);
    }
    ASSERT_TRUE(task.IsCompleted());
  };
  run(AuthService::Init());
  run(AuthService::SignIn());
  // The expectations below dereference this optional, so the test has to stop here if it is empty.
  ASSERT_TRUE(AuthService::playerId().has_value());
  EXPECT_EQ(copied(), "Wobbleroo-ZT User Info\n" + version + "\n- User ID : " + *AuthService::playerId());

  GameService::lastErrorLogId = 77;
  EXPECT_EQ(copied(),
            "Wobbleroo-ZT User Info\n" + version + "\n- User ID : " + *AuthService::playerId() + "\n- LogId : 77");
  // The field is static and would otherwise carry 77 into later tests.
  GameService::lastErrorLogId = 0;
  EXPECT_TRUE(IsOpen(PopupType::vask_Error)) << "copying leaves the popup open";
  // Leaves no worker running while the fixture is torn down.
  engine::ReplyDispatcher::JoinWorkers();
}

// A confirmed exit answers true only after the server has accepted it. The first request is
// dropped, so the answer has to wait for the repeat that follows the closed error popup.
TEST_F(BackendFlowTest, ExitConfirmationLeavesTheGameOnTheBackendAndAnswersOnce) {
  StartBackend();
  Build();
  bool started = false;
  GameService::GameStart(
      1, 2, false, [&](const Json&) { started = true; }, [&](ResponseState) {});
  Pump([&] { return started; });
  // The game must be open on the server first, or the closed state checked at the end would prove
  // nothing.
  ASSERT_TRUE((Player()["gameOpen"].get<int>() != 0));

  std::vector<bool> answers;
  auto* confirm = manager->Open<PanelConfirmExitGame>(PopupType::vask_ConfirmExitGame);
  ASSERT_NE(confirm, nullptr);
  confirm->Set(std::nullopt, [&](bool yes) { answers.push_back(yes); });
  StepSeconds(0.5);
  // Injected after the game start, so the dropped request is the exit and not the start.
  backend->server->InjectFault(backend::Fault::DropConnection);
  Tap(confirm->btnYes.get());
  Settle();
  StepSeconds(0.5);
  ASSERT_NE(Error(), nullptr);
  EXPECT_TRUE(answers.empty());
  Tap(Error()->btnClose.get());
  Settle();
  StepSeconds(1);
  EXPECT_EQ(Requests("game/exit"), 2) << "the exit is repeated";
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE((Player()["gameOpen"].get<int>() != 0));
  EXPECT_FALSE(IsOpen(PopupType::vask_ConfirmExitGame));
  EXPECT_FALSE(manager->IsBlocked());

  // Declined: no call, false once; the season notice just closes.
  answers.clear();
  confirm = manager->Open<PanelConfirmExitGame>(PopupType::vask_ConfirmExitGame);
  confirm->Set(std::nullopt, [&](bool yes) { answers.push_back(yes); });
  StepSeconds(0.5);
  Tap(confirm->btnClose.get());
  StepSeconds(0.5);
  EXPECT_EQ(answers, std::vector<bool>{false});
  // Still the two requests of the confirmed exit, so declining sent none.
  EXPECT_EQ(Requests("game/exit"), 2);
  auto* season = manager->Open<PanelJoinSeason>(PopupType::vask_JoinSeason);
  ASSERT_NE(season, nullptr);
  StepSeconds(0.5);
  Tap(season->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::vask_JoinSeason));
}

}  // namespace
