// A database stage started at the local backend, played out by drags along
// the solver's moves and reported: the local record, the totals, the cat's
// friendship, the backend's stars and the clear popup.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "game/screens/stage/PanelClear.h"
#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "puzzle/board/Puzzle.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;

class ClearOnBackendTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    folder = online_test::FreshFolder("ClearOnBackendTest");
    server = online_test::StartBackend((folder / "backend").string());
    GameServiceSettings settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = std::chrono::milliseconds(3000);
    GameService::Configure(settings);
    engine::net::Reachability::SetOverride(true);
    bool done = false, ok = false;
    GameService::GetToken(
        kPlayer, "Mia", "",
        [&](const std::string&) {
          done = true;
          ok = true;
        },
        [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(ok) << "signed in at the local backend";
  }
  void TearDown() override {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 500);
    server->Stop();
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    PlayTest::TearDown();
  }

  // Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static constexpr const char* kPlayer = "player-1";
  std::filesystem::path folder;
  std::unique_ptr<backend::BackendServer> server;
};

TEST_F(ClearOnBackendTest, AStagePlayedOutIsRecordedRatedAndReportedThenTheClearPopupOpens) {
  bool started = false;
  GameService::GameStart(
      1, 4, false, [&](const GameService::Json&) { started = true; }, [&](ResponseState) {});
  Pump([&] { return started; });
  ASSERT_TRUE(started);
  ASSERT_EQ(server->PlayerState(kPlayer).value()["gameOpen"], 1);

  EnterStage(1, 4);
  const int cat = UserStorage::CurPlayer();
  const int friendship = UserStorage::GetFriendShip(cat);
  const int starsBefore = server->PlayerState(kPlayer).value()["stars"];
  const auto solution = Puzzle::FindSolutionBFS(Board(std::vector<Block>(board().Blocks())));
  ASSERT_TRUE(solution);
  const std::vector<Board> boards = solution->ToArray();
  for (size_t k = 1; k < boards.size(); ++k) {
    const int index = boards[k].HighlightIndex();
    Drag(index, Delta(boards[k - 1].Blocks()[index], boards[k].Blocks()[index]));
  }
  Pump([&] { return manager->GetOpeningPopup(PopupType::clear) != nullptr; });

  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  auto* clear = dynamic_cast<PanelClear*>(manager->GetOpeningPopup(PopupType::clear));
  ASSERT_NE(clear, nullptr) << "the clear popup follows the report";
  EXPECT_EQ(clear->starNum, 3);
  TableStage* stages = TableStage::instance();
  EXPECT_TRUE(stages->IsCleared(1, 4));
  EXPECT_EQ(stages->GetStarNum(1, 4), 3);
  EXPECT_TRUE(stages->IsPerfect(1, 4));
  EXPECT_EQ(stages->GetBestMoves(1, 4), solution->MoveCount);
  EXPECT_FALSE(stages->IsLocked(1, 5)) << "the next stage unlocks";
  EXPECT_EQ(controller->addedStarNum, 3);
  EXPECT_EQ(UserStorage::GetFriendShip(cat), friendship + 3);
  const auto state = server->PlayerState(kPlayer).value();
  EXPECT_EQ(state["stars"], starsBefore + 3) << "the backend credited the added stars";
  EXPECT_EQ(state["gameOpen"], 0) << "finished";
  Pump([&] { return !manager->IsBlocked(); }, 200);
  EXPECT_FALSE(manager->IsBlocked()) << "the input block ends when the popup has opened";
}

}  // namespace
