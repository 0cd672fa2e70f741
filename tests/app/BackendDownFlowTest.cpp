// A second launch while the backend is down or does not answer: the title
// shows the error popup with its retry, frames keep coming while the client
// waits, nothing the first launch stored is lost, and once the backend is
// back the retry by touch reaches the lobby and play goes on into a stage.

#include <gtest/gtest.h>

#include "game/screens/common/PanelError.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "platform/render/Display.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

struct DownCase {
  const char* name;
  bool answersLate;  // the backend takes the request and answers only after the client's time-out; else it is stopped
};

class BackendDownFlowTest : public flowtest::FlowTest, public ::testing::WithParamInterface<DownCase> {
 public:
  PanelError* Error() { return dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error)); }
  /// What the first launch left stored, read as the program reads it.
  struct Stored {
    bool cleared = false;
    int stars = -1;
    bool bgm = true;
    bool operator==(const Stored&) const = default;
  };
  static Stored Read() {
    TableStage* stages = TableStage::instance();
    return {stages->IsCleared(1, 1), stages->GetStarNum(1, 1), UserStorage::Bgm()};
  }
};

TEST_P(BackendDownFlowTest, TheTitleShowsTheRetryLosesNothingAndPlayGoesOnOnceTheBackendIsBack) {
  const DownCase& c = GetParam();
  // The first launch: the lobby, a cleared stage and the music switched off, synchronised.
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
  UserStorage::SetBgm(false);
  const Stored before = Read();
  ASSERT_EQ(before, (Stored{true, 3, false}));

  if (c.answersLate)
    server->InjectFault(backend::Fault::Slow, 1, std::chrono::milliseconds(4500));  // past the 3 s time-out
  else
    server->Stop();
  Relaunch();
  Startup::LoadFirstScene();

  // Frames keep coming while the client waits: the title's requests never hold a frame.
  long framesWhileWaiting = 0;
  ASSERT_TRUE(Pump(
      [&] {
        if (engine::net::HttpClient::Main().InFlight() > 0) ++framesWhileWaiting;
        return IsOpen(PopupType::vask_Error);
      },
      20000));
  // A request that held the frame would leave one or two; a loaded sanitizer
  // build still draws dozens in the three seconds.
  if (c.answersLate) EXPECT_GT(framesWhileWaiting, 10) << "frames went on during the wait";
  EXPECT_FALSE(InLobby());
  StepSeconds(1);  // fully open
  PanelError* error = Error();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->state, ResponseState::NETWORK_ERROR);
  EXPECT_TRUE(error->widNetworkError->activeSelf());
  SaveFrame(std::string("backend-down-") + c.name);

  if (!c.answersLate) StartServer();
  Tap(error->btnClose.get());
  ASSERT_TRUE(Pump(&InLobby, 6000)) << "the retry by touch reaches the lobby; on top: " << Korvi::ToString(Top());
  StepSeconds(1);
  EXPECT_FALSE(IsOpen(PopupType::vask_Error));
  EXPECT_EQ(Read(), before) << "the backend's data meets the stored progress without replacing it";

  // Play goes on: the play button offers the next stage and its start enters the game view.
  const int lives = BackendBalance("life");
  Tap(Title()->btnStartPlay.get());
  StepSeconds(1);
  auto* ready = dynamic_cast<VPanelStageReady*>(Manager()->GetOpeningPopup(PopupType::vask_StageReadyNormal));
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->stage, 2);
  Tap(ready->btnStart.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  StepSeconds(1);
  EXPECT_EQ(GlobalData::CurPuzzleID, 2);
  EXPECT_EQ(BackendBalance("life"), lives - 1) << "the backend started the game";
  SaveFrame(std::string("backend-back-stage-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(WhenDown, BackendDownFlowTest,
                         ::testing::Values(DownCase{"Stopped", false}, DownCase{"AnswersAfterTheTimeOut", true}),
                         [](const ::testing::TestParamInfo<DownCase>& info) { return std::string(info.param.name); });

}  // namespace
