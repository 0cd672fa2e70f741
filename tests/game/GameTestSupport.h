#pragma once
// A small lobby for the game's tests: the manager's object with the game
// manager, the popup manager (block, transition and loading covers) and the
// scene changer; four journaling views; a fake stage controller, block pool
// and coin control; and a few plain popups. Everything that happens is written
// to one journal, in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/manager/BackButtonControl.h"
#include "game/manager/GameManager.h"
#include "game/manager/SceneChanger.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelLoading.h"
#include "game/screens/common/PanelTransition.h"
#include "game/screens/stage/PanelClearBase.h"
#include "game/views/SceneGame.h"
#include "game/views/SceneSelectLevel.h"
#include "game/views/SceneSelectStage.h"
#include "game/views/SceneTitle.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sdk/VendorServices.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/popup/PopupLayout.h"
#include "shell/run/GlobalData.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

inline std::vector<std::string>* journal = nullptr;
inline void Note(std::string line) {
  if (journal) journal->push_back(std::move(line));
}

template <class View>
class Journaled : public View {
 public:
  std::string Name() { return std::string(Korvi::ToString(this->GetSceneType())); }
  void Init() override {
    View::Init();
    Note("Init " + Name());
  }
  void Enter() override {
    View::Enter();
    Note("Enter " + Name());
  }
  void Exit() override {
    View::Exit();
    Note("Exit " + Name());
  }
  void Show() override {
    View::Show();
    Note("Show " + Name());
  }
  void Hide() override {
    View::Hide();
    Note("Hide " + Name());
  }
};

// The title without its sign-in flow, which needs a backend: these lobbies
// look at the views, the covers and the back key.
class PassiveTitle : public SceneTitle {
 public:
  void Enter() override { SceneBase::Enter(); }
};

class FakeController : public GameControllerBase {
 public:
  void Init() override { Note("controller Init"); }
  void Enter() override { Note("controller Enter"); }
  void Exit() override { Note("controller Exit"); }
  void OpenPausePanel() override { Note("pause"); }
  /// No report: the clear popup's opening act ends at once.
  void OpenClearPopup(Action onEnd) override {
    Note("clear reported");
    if (onEnd) onEnd();
  }
};

class FakePool : public GameBlockPool {
 public:
  void Init(const std::string&) override { Note("pool Init"); }
  void ClearBlocks() override { Note("blocks cleared"); }
};

class FakeCoins : public IngameCoinControl {
 public:
  void Init() override { Note("coins Init"); }
  void Clear() override { Note("coins cleared"); }
};

/// A bare panel that stands in for a popup of class `P`, so that `P`'s own
/// opener accepts it: it runs `P`'s set-up on missing widgets, which every
/// popup tolerates, and notes its Init.
template <class P>
class NotedAs : public P {
 public:
  bool closable = true;
  bool CanClose() override { return closable; }
  void Init(Korvi::PopupType type) override {
    P::Init(type);
    Note("popup Init " + std::string(Korvi::ToString(type)));
  }
};
using NotedPopup = NotedAs<PopupBase>;

class FakeClear : public PanelClearBase {
 public:
  void ClickByAndroidBackButton() override { Note("clear answers the back key"); }
};

class LobbyTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    journal = &lines;
  }
  void TearDown() override {
    journal = nullptr;
    EngineTest::TearDown();
  }

  /// Builds the lobby; `start` runs frames until the title is shown.
  void BuildLobby(bool start = true) {
    engine::GameObject* root = engine::ui::UIRoot::CreateWithCamera(5);
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<GameManager>();
    popups = managerObject->AddComponent<PopupControl>();
    changer = managerObject->AddComponent<SceneChanger>();
    pool = managerObject->AddComponent<FakePool>();
    coins = managerObject->AddComponent<FakeCoins>();
    manager->popupControl = popups;
    manager->sceneChanger = changer;
    manager->gameBlockPool = pool;
    manager->coinControl = coins;
    popups->block = PopupLayout::CreateBlock(root->transform());
    popups->ReloadPopupTypes();
    transition = PanelTransition::Create(root->transform());
    popups->Register(Korvi::PopupType::transition, transition);
    popups->Register(Korvi::PopupType::loading, PanelLoading::Create(root->transform()));
    closable = AddPopup<NotedPopup>(root, Korvi::PopupType::exitGame);
    stubborn = AddPopup<NotedAs<PanelError>>(root, Korvi::PopupType::vask_Error);
    stubborn->closable = false;
    clear = AddPopup<FakeClear>(root, Korvi::PopupType::clear);

    title = AddView<Journaled<PassiveTitle>>(root);
    level = AddView<Journaled<SceneSelectLevel>>(root);
    stage = AddView<Journaled<SceneSelectStage>>(root);
    game = AddView<Journaled<SceneGame>>(root);
    engine::GameObject* controllerObject = engine::GameObject::Create("Controller", game->transform());
    controller = controllerObject->AddComponent<FakeController>();
    manager->gameController = controller;
    managerObject->SetActive(true);
    if (start) {
      StepFrames(2);
      StepSeconds(1);
    }
  }

  template <class T>
  T* AddPopup(engine::GameObject* root, Korvi::PopupType type) {
    T* popup = PopupLayout::Create<T>(root->transform(), std::string(Korvi::ToString(type)), 400, 300, false);
    popups->Register(type, popup);
    return popup;
  }

  template <class T>
  T* AddView(engine::GameObject* root) {
    engine::GameObject* go = engine::GameObject::Create("View");
    T* view = go->AddComponent<T>();
    view->uiRoot = engine::GameObject::Create("UI", root->transform());
    changer->scenes.emplace_back(view);
    return view;
  }

  /// The data tables and player data, as the title's lobby entry loads them; level 1 current.
  void LoadTables() {
    manager->LazyEnter();
    GlobalData::CurLevelID = 1;
  }

  void PressBack() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    StepFrames(1);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    StepFrames(1);
  }

  bool Shown(SceneBase* view) { return view->gameObject()->activeSelf() && view->uiRoot->activeSelf(); }
  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  std::vector<std::string> lines;
  GameManager* manager = nullptr;
  PopupControl* popups = nullptr;
  SceneChanger* changer = nullptr;
  FakePool* pool = nullptr;
  FakeCoins* coins = nullptr;
  FakeController* controller = nullptr;
  PanelTransition* transition = nullptr;
  NotedPopup* closable = nullptr;
  NotedAs<PanelError>* stubborn = nullptr;
  FakeClear* clear = nullptr;
  SceneBase* title = nullptr;
  SceneBase* level = nullptr;
  SceneBase* stage = nullptr;
  SceneGame* game = nullptr;
};

}  // namespace gametest
