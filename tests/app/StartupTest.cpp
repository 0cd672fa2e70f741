#include "app/Startup.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "app/SplashScene.h"
#include "online/game/GameOnlineHost.h"
#include "online/service/GameService.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/data/GameData.h"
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

TEST_F(StartupTest, TheSplashIsDrawnByTheWidgetToolkit) {
  SplashView::RegisterScene();
  engine::SceneManager::LoadScene(SplashView::kSceneName);
  StepFrames(3);
  auto frame = engine::RenderPipeline::CaptureScreen();
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < frame->height(); y += 8)
    for (int x = 0; x < frame->width(); x += 8) {
      engine::Color32 c = frame->GetPixel32(x, y);
      colours.emplace(c.r, c.g, c.b);
    }
  // Background, floor, the cat's outline and fills, and the title: many colours, not a blank frame.
  EXPECT_GT(colours.size(), 8u);
  EXPECT_EQ(frame->GetPixel32(360, 1200).r, 250) << "the warm background fills the top of the frame";
}

TEST_F(StartupTest, EscapeReachesTheSplashAsTheBackKey) {
  SplashView::RegisterScene();
  engine::SceneManager::LoadScene(SplashView::kSceneName);
  StepFrames(2);
  EXPECT_FALSE(engine::Application::quitRequested());
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  StepFrames(1);
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  StepFrames(1);
  EXPECT_TRUE(engine::Application::quitRequested());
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
