#include "app/Startup.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "game/manager/GameManager.h"
#include "online/game/GameOnlineHost.h"
#include "online/service/GameService.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Font.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/data/GameData.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

// The program's own start, as main() runs it headless.
class StartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    Startup::InstallEverything(true);
  }
  void TearDown() override {
    Startup::Shutdown();
    GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr, nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(StartupTest, TheProgramsWiringLeavesNoHookEmpty) {
  EXPECT_THAT(Startup::EmptyHooks(), IsEmpty()) << "install these in app/Startup.cpp";
  EXPECT_NE(dynamic_cast<GameOnlineHost*>(&GameService::host()), nullptr)
      << "the backend client must read the game's own state";
  EXPECT_EQ(CountLogs("[Hook]", engine::LogType::Error), 0);
}

TEST_F(StartupTest, AHookLeftEmptyIsNamedByTheCheck) {
  GameData::SetNoAdsHook(nullptr);
  EXPECT_THAT(Startup::EmptyHooks(), Contains("GameData::SetNoAdsHook"));
  GameService::Install(std::make_shared<DesktopOnlineHost>(), nullptr, nullptr, nullptr);
  EXPECT_THAT(Startup::EmptyHooks(), Contains("GameOnline::Install"));
}

// The program against the local backend, as the player runs it.
class StartupFlowTest : public flowtest::FlowTest {};

TEST_F(StartupFlowTest, TheProgramOpensTheLobbyOnTheTitleView) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  GameManager* manager = GameManager::instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetCurSceneType(), Korvi::SceneType::title);
  EXPECT_EQ(manager->GetTopPopupType(), Korvi::PopupType::none) << "the cover has lifted";
  EXPECT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::ui::Localization::language(), "en");

  auto frame = engine::RenderPipeline::CaptureScreen();
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < frame->height(); y += 8)
    for (int x = 0; x < frame->width(); x += 8) {
      engine::Color32 c = frame->GetPixel32(x, y);
      colours.emplace(c.r, c.g, c.b);
    }
  // Background, floor, the cat's outline and fills, and the title: many colours, not a blank frame.
  EXPECT_GT(colours.size(), 8u);
  EXPECT_EQ(frame->GetPixel32(360, 1200).r, 250) << "the title's warm background fills the top of the frame";
  EXPECT_EQ(CountLogs("", engine::LogType::Error) - CountLogs("[Hook]", engine::LogType::Error), 0);
}

// The lobby entry's frame is the heaviest of a cold start: the texts it shows are laid out
// ahead, one a frame, while the title waits for the sign-in.
TEST_F(StartupFlowTest, TheLobbyEntrysFrameFindsItsTextsLaidOutAhead) {
  SignedInBefore();
  // A player's network answers in tenths of a second; a loaded machine's loopback can answer
  // within fewer frames than there are texts.
  server->InjectFault(backend::Fault::Slow, 1, std::chrono::milliseconds(1500));
  Boot();
  std::uint64_t before = 0, after = 0;
  ASSERT_TRUE(Pump([&] {
    (InLobby() ? after : before) = engine::Font::renderCount();
    return InLobby();
  }));
  int shown = 0;
  for (auto* label : Title()->hideBeforeLogin[0]->GetComponentsInChildren<engine::ui::UILabel>())
    shown += !label->text().empty();
  EXPECT_GE(shown, 4);
  EXPECT_LE(after - before, 1u) << "only a text whose words changed after it was laid out (the balance) renders there";
}

TEST_F(StartupFlowTest, TheLobbysBackKeyIsInPlaceAndLeavesTheTitleAlone) {
  server->Stop();
  Boot();
  ASSERT_TRUE(Pump([] { return IsOpen(Korvi::PopupType::vask_Error); }));
  ASSERT_NE(GameManager::instance()->backButtonControl.get(), nullptr);
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  StepFrames(1);
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  StepFrames(1);
  // The title has not announced itself (no sign-in yet): the back key closes
  // closable popups only, and the error popup is not one.
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(GameManager::instance()->GetCurSceneType(), Korvi::SceneType::title);
  EXPECT_EQ(GameManager::instance()->GetTopPopupType(), Korvi::PopupType::vask_Error);
}

TEST_F(StartupTest, ClosingTheWindowQuits) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // the dummy driver under tests
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  StepFrames(1);
  EXPECT_TRUE(engine::Application::quitRequested());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
