/*
 * Joins the program's layers by handing functions of the upper ones to setters and hook fields of
 * the lower ones, so that lower code can call upwards without including it. InstallEverything runs
 * the small install functions in turn, then registers the templates and finishes with the engine
 * settings. LoadFirstScene builds on that and sets the chain of scenes going, and EmptyHooks
 * reports what was left unset. HandOffLink stands apart: it comes before all of this and may end
 * the launch.
 */
#include "app/Startup.h"

#include <optional>

#include "app/LobbyScene.h"
#include "app/SplashScenes.h"
#include "foundation/data/CSVUtil.h"
#include "foundation/runtime/ServiceHooks.h"
#include "framework/device/EngineUtil.h"
#include "framework/device/VibrationPlayUI.h"
#include "framework/storage/Constants.h"
#include "framework/storage/EnumUtil.h"
#include "framework/time/TimeUtil.h"
#include "game/art/BlockTemplates.h"
#include "game/art/CatTemplates.h"
#include "game/art/CoinTemplates.h"
#include "game/art/ThemeBgTemplates.h"
#include "game/flows/SceneSplashLight.h"
#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"
#include "game/screens/cats/CatScreenTemplates.h"
#include "game/screens/lists/ListLayout.h"
#include "game/screens/title/PanelWarnAccountExist.h"
#include "online/auth/AuthService.h"
#include "online/game/GameOnline.h"
#include "online/game/GameOnlineHost.h"
#include "online/service/GameService.h"
#include "platform/anim/AnimResources.h"
#include "platform/audio/AudioResources.h"
#include "platform/engine/Hook.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/DesktopServices.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DeepLink.h"
#include "platform/widgets/Make.h"
#include "puzzle/board/Board.h"
#include "puzzle/tables/CSVLoader.h"
#include "puzzle/tables/TableLevelPack.h"
#include "services/ads/AdControl.h"
#include "services/analytics/AnalyticControl.h"
#include "services/analytics/FirebaseImpl.h"
#include "shell/data/GameData.h"
#include "shell/run/G.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "ui/UIToolkitStartup.h"
#include "ui/navigation/NavigationTemplates.h"
#include "ui/toast/ToastTemplates.h"

namespace Startup {

namespace {

void InstallPlatformServices(bool headless) {
  engine::DesktopServices::Install(headless);
  engine::RegisterAnimationResources();
  engine::RegisterAudioResources();
  engine::DeepLink::Listen();
}

void InstallFoundationHooks() {
  CSVUtil::SetTableLoader(&CSVLoader::LoadCSV);
  Korvi::AnalyticsHooks::SetExceptionRecorder(
      [](const std::string& name, const std::string& reason, const std::string& stackTrace) {
        Korvi::AnalyticControl::RecordCustomException(name, reason, stackTrace);
      });
}

void InstallFrameworkHooks() {
  // These lambdas capture nothing and ask for the table's instance when called, so filling in the
  // hooks does not itself touch the level table.
  Korvi::EnumUtil::LevelTable levels;
  levels.getLevelType = [](int levelId) { return TableLevelPack::instance()->GetLevelType(levelId); };
  levels.getAllLevelIdsExceptDaily = [] { return TableLevelPack::instance()->GetAllLevelIdsExceptDaily(); };
  levels.getLevelCount = [] { return TableLevelPack::instance()->GetLevelCount(); };
  Korvi::EnumUtil::SetLevelTable(levels);
  Korvi::VibrationPlayUI::IsControllerScheme = [] { return false; };  // a desktop mouse
}

void InstallPuzzleHooks() {
  // The game controller owns the board being played.
  Board::SetCurrentBoardSource(&GameControllerBase::CurrentBoard);
  // A level is locked while the first stage of its pack is.
  TableLevelPack::SetTravelHooks(&GameManager::IsLevelLocked, [] { return GameData::instance().GetCoin(); });
}

void InstallShellHooks() {
  // A reference, so that the assignments below reach the shared hooks; made on a copy, they would
  // be lost when this function returns.
  G::Hooks& g = G::hooks();
  g.initAnalytics = &SceneSplashLight::InitAnalytic;
  // Crash lines go to the secondary analytics kit, while custom exceptions go through
  // AnalyticControl, as those from InstallFoundationHooks do.
  g.crashLog = [](const std::string& line) { engine::AnalyticsSdk::Secondary().CrashLog(line); };
  g.recordCustomException = [](const std::string& type, const std::string& condition, const std::string& trace) {
    Korvi::AnalyticControl::RecordCustomException(type, condition, trace);
  };
  // The banner question is the UI toolkit's (UIToolkitStartup::Install, below).
  GameData::SetNoAdsHook([](bool purchased) { Korvi::AdControl::instance()->SetNoAdsPurchased(purchased); });
}

void InstallOnlineHooks() {
  GameOnline::Install(Korvi::EngineUtil::GetApplicationVersion());
  GameService::Configure(GameServiceSettings::Load());
  // Passes the function, not its result: the check may still be running now, and its answer can
  // change later.
  AuthService::SetDependencyCheck(&Korvi::FirebaseImpl::isFinishedCheckAndFixDependenciesAsync);
  AuthService::SetAccountExistPrompt(&PanelWarnAccountExist::Prompt);
}

}  // namespace

bool HandOffLink(int argc, char** argv) { return engine::DeepLink::HandOffFromCommandLine(argc, argv); }

void InstallEverything(bool headless) {
  // The art the templates below and the first scenes draw from: decoded on threads of
  // their own meanwhile (its first Load waits for what is left of the decode).
  for (const char* atlas : {"Atlas/Game", engine::ui::Make::kUIAtlas}) engine::SpriteAtlas::Prefetch(atlas);
  InstallPlatformServices(headless);
  InstallFoundationHooks();
  InstallFrameworkHooks();
  InstallPuzzleHooks();
  InstallShellHooks();
  InstallOnlineHooks();
  Korvi::UIToolkitStartup::Install();
  Korvi::ToastTemplates::Register();
  Korvi::NavigationTemplates::Register();
  CatTemplates::Register();
  CatScreenTemplates::Register();
  BlockTemplates::Register();
  CoinTemplates::Register();
  ThemeBgTemplates::Register();
  ListLayout::RegisterTemplates();
  // Comes last because it runs the hooks that InstallShellHooks sets. Run before them, it would
  // miss them, and the splash's second call would not make up for it, since that call does
  // nothing.
  G::InitEngineSetting();
}

void LoadFirstScene() {
  // The splash prepares language, fonts and the engine settings, then loads the lobby.
  SplashScenes::Register();
  LobbyScene::Register();
  // The light scene moves on to the splash by name, and the splash to the lobby, so the whole
  // chain is registered before the first load.
  engine::SceneManager::LoadScene(SplashScenes::kLightSceneName);
}

// main calls this before Engine::Shutdown. The listener stops first, so it is no longer running
// while G shuts down.
void Shutdown() {
  engine::DeepLink::StopListening();
  G::Shutdown();
}

std::vector<std::string> EmptyHooks() {
  std::vector<std::string> empty = engine::Hooks::Empty();
  // Seams that cannot be engine::Hooks, checked by hand.
  if (!Board::HasCurrentBoardSource()) empty.emplace_back("Board::SetCurrentBoardSource");
  // A pointer cast gives null for a host of another class, where a reference cast would throw;
  // such a host is then listed as a missing GameOnline::Install.
  if (!dynamic_cast<GameOnlineHost*>(&GameService::host())) empty.emplace_back("GameOnline::Install");
  // The names checked by hand were added at the end, so the list is sorted only after them.
  std::sort(empty.begin(), empty.end());
  return empty;
}

}  // namespace Startup
