#pragma once
// The lobby of the game's tests with the real stage popups registered (clear,
// hint reward, move reward, both stage-ready kinds), stand-in shops that note
// how they were asked, and, on request, the local backend on loopback with the
// game's own online host, so that balances flow into the game data.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/storage/EnumUtil.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/PanelMoveReward.h"
#include "game/screens/stage/PanelStageReadyNormal.h"
#include "game/screens/stage/PanelStageReadyTravel.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/game/GameOnline.h"
#include "online/service/ApiTransport.h"
#include "online/service/GameService.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/widgets/UIRoot.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/data/GameData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace stagetest {

/// A shop that only notes what its opener asked of it.
class FakeShop : public VPanelNotEnough {
 public:
  int fetches = 0;
  void FlowStart_FetchData() override { ++fetches; }
};

class StageLobbyTest : public gametest::LobbyTest {
 public:
  void TearDown() override {
    if (server) {
      Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; });
      GameService::ResetRunState();
      GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr,
                           nullptr);
      server->Stop();
      engine::net::Reachability::SetOverride(std::nullopt);
    }
    Korvi::EnumUtil::SetLevelTable({});
    gametest::LobbyTest::TearDown();
  }

  /// The lobby with the stage popups, started, tables loaded, on level 1 stage 1.
  void BuildStageLobby() {
    BuildLobby(false);
    engine::Transform* root = popups->block->transform()->parent();
    errorPopup = Register(Korvi::PopupType::vask_Error, PanelError::Create(root));
    clearPopup = Register(Korvi::PopupType::clear, PanelClear::Create(root));
    reward = Register(Korvi::PopupType::hintStageReward, PanelHintStageReward::Create(root));
    moveReward = Register(Korvi::PopupType::moveReward, PanelMoveReward::Create(root));
    readyNormal = Register(Korvi::PopupType::vask_StageReadyNormal, PanelStageReadyNormal::Create(root));
    readyTravel = Register(Korvi::PopupType::vask_StageReadyTravel, PanelStageReadyTravel::Create(root));
    shopLife = AddPopup<FakeShop>(root->gameObject(), Korvi::PopupType::vask_ShopLife);
    shopTket = AddPopup<FakeShop>(root->gameObject(), Korvi::PopupType::vask_ShopTket);
    Korvi::EnumUtil::LevelTable levels;
    levels.getLevelType = [](int levelId) { return TableLevelPack::instance()->GetLevelType(levelId); };
    levels.getAllLevelIdsExceptDaily = [] { return TableLevelPack::instance()->GetAllLevelIdsExceptDaily(); };
    levels.getLevelCount = [] { return TableLevelPack::instance()->GetLevelCount(); };
    Korvi::EnumUtil::SetLevelTable(levels);
    StepFrames(2);
    StepSeconds(1);
    LoadTables();
    GlobalData::CurPuzzleID = 1;
  }

  /// The local backend with the game's host; signs a player in and loads the balances.
  void StartBackend(std::chrono::milliseconds requestTimeout = std::chrono::milliseconds(3000)) {
    server = online_test::StartBackend(dataDir + "/backend");
    engine::net::Reachability::SetOverride(true);
    GameOnline::Install("1.2.3");
    GameService::Install(nullptr, nullptr, std::make_shared<CurlApiTransport>(engine::net::HttpClient::Main()),
                         nullptr);
    settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = requestTimeout;
    GameService::Configure(settings);
    GameService::ResetRunState();
    bool done = false;
    GameService::GetToken(
        playerId, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    done = false;
    GameService::GetStatus(
        "Mia", [&](const GameService::Json&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(GameService::token().has_value());
  }
  /// A stored field of the player on the backend.
  int Stored(const char* field) { return server->PlayerState(playerId).value_or(online_test::Json())[field]; }

  /// Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::net::HttpClient::Main().Poll();
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Until no backend call is in flight, then a little longer for the answers' follow-ups.
  void Settle() {
    Pump([] { return !GameService::isBusy(); });
    StepSeconds(0.5);
  }

  /// A tap through the UI camera on the centre of `target`.
  void Tap(const engine::Component* target) { Tap(target->gameObject()); }
  void Tap(const engine::GameObject* target) {
    const engine::Vector2 at = ScreenPoint(target->transform());
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    StepFrames(1);
  }
  /// The design-screen point (origin bottom left) of a transform under the UI root.
  static engine::Vector2 ScreenPoint(const engine::Transform* t) {
    engine::Vector3 p = t->localPosition();
    for (const engine::Transform* parent = t->parent(); parent && !parent->GetComponent<engine::ui::UIRoot>();
         parent = parent->parent()) {
      const engine::Vector3 s = parent->localScale();
      p = engine::Vector3(p.x * s.x, p.y * s.y, p.z) + parent->localPosition();
    }
    return {360 + p.x, 640 + p.y};
  }
  bool IsOpen(Korvi::PopupType type) const { return manager->GetOpeningPopup(type) != nullptr; }

  template <class T>
  T* Register(Korvi::PopupType type, T* popup) {
    popups->Register(type, popup);
    return popup;
  }

  /// Closes the error popup as the player does, once it stands open.
  void CloseError() {
    StepSeconds(0.5);
    ASSERT_TRUE(IsOpen(Korvi::PopupType::vask_Error));
    Tap(errorPopup->btnClose.get());
    StepSeconds(0.5);
  }

  PanelError* errorPopup = nullptr;
  PanelClear* clearPopup = nullptr;
  PanelHintStageReward* reward = nullptr;
  PanelMoveReward* moveReward = nullptr;
  PanelStageReadyNormal* readyNormal = nullptr;
  PanelStageReadyTravel* readyTravel = nullptr;
  FakeShop* shopLife = nullptr;
  FakeShop* shopTket = nullptr;
  std::unique_ptr<backend::BackendServer> server;
  GameServiceSettings settings;
  std::string playerId = "stage-player";
};

}  // namespace stagetest
