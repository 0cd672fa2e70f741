#pragma once
// The title view. Every entry runs the title flow: once per run (and after
// every error restart) the games-service login check, the sign-in and the
// backend token; on every entry the player's status; then the login popup or
// the guest warning when due, and either the pending deep link's redirect or
// the lobby entry: the player's data, the attendance and season popups, the
// screen's layout and the progression chain. Any backend error shows the
// error popup, whose close restarts the flow with the full sign-in.
//
// Each step belongs to the entry that started it: once the title is entered
// again or left, the late answers of an earlier entry are dropped, so one
// entry never reaches the lobby twice.

#include <string>
#include <vector>

#include "game/screens/cats/CatProfileView.h"
#include "game/screens/hud/WidgetNoAdsRemainTimer.h"
#include "game/views/SceneBase.h"
#include "online/service/ResponseState.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "ui/anim/AnimationEndListener.h"

class CatProfileView;

class SceneTitle : public SceneBase {
 public:
  engine::Ref<engine::ui::UIButton> btnOption;                   // weak
  engine::Ref<engine::ui::UIButton> btnProfile;                  // weak
  engine::Ref<engine::ui::UIButton> btnRecord;                   // weak
  engine::Ref<WidgetNoAdsRemainTimer> widRemainTimer;            // weak
  engine::Ref<engine::ui::UIButton> btnAttendance;               // weak
  engine::Ref<engine::ui::UIButton> btnPlayerSelect;             // weak
  engine::Ref<engine::ui::UIButton> btnLevelSelect;              // weak
  engine::Ref<engine::ui::UIButton> btnStartPlay;                // weak
  engine::Ref<engine::Transform> profilePivot;                   // weak
  engine::Ref<CatProfileView> catProfileView;                    // weak; made on Init when the scene sets none
  engine::Ref<engine::GameObject> noCatMark;                     // weak
  engine::Ref<engine::GameObject> tutoStart;                     // weak
  engine::Ref<Korvi::AnimationEndListener> animNewCat;           // weak
  engine::Ref<engine::GameObject> widNewCat;                     // weak
  engine::Ref<engine::GameObject> widNewDeco;                    // weak
  std::vector<engine::Ref<engine::GameObject>> hideBeforeLogin;  // weak
  bool isInitSocial = false;
  bool isWatingRedirect = false;

  Korvi::SceneType GetSceneType() override { return Korvi::SceneType::title; }
  /// Hides hideBeforeLogin.
  void Awake() override;
  /// Binds the seven buttons.
  void Init() override;
  /// Hides hideBeforeLogin, then CheckSocial and FlowStart. The texts shown at the lobby
  /// entry are laid out ahead, one a frame from the next frame on.
  void Enter() override;
  /// Drops the steps still under way.
  void Exit() override;
  /// Lays out one of the lobby's hidden texts a frame while the title waits for the sign-in.
  void Update() override;
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) override;

  // Sign-in, token and status.
  void CheckSocial();
  void OnSocial_Completed(bool success);
  void FlowStart();
  engine::Task<> FlowStart_LoginAsync();
  void FlowStart_Token();
  void FlowStart_FetchData();
  void FlowStart_LazyInit();
  void RedirectOrCheckPanels();
  void OnLinkActivated();
  engine::Task<> Redirect();
  /// The error popup for `state`; its close restarts the flow. When the error
  /// popup is open already, that one's close restarts it.
  void OpenError(ResponseState state);
  /// The "wallet" of the launch link's query; empty without a link, a query or a wallet.
  static std::string LaunchWallet();

  // Lobby entry.
  void FlowEnter();
  /// Sends again what the backend may not have had: a finish, purchases.
  void FlowEnter_SendPending();
  void FlowEnter_CheckSaving();
  void FlowEnter_CheckAttend();
  void FlowEnter_CheckSeasonResult();
  void FlowEnter_LaztEnter();
  /// Stages cleared over every level (a started stage's record does not count).
  static int CountClearedStages();
  int GetCatIdForProfile();
  void SetCatProfileView(int id);
  void PlayCatAni(const std::string& aniName);
  void UpdateNewCatAndDecoGuide();

  // Buttons; each is ignored while a backend call is in flight.
  void OnClick_Profile();
  void OnClick_Record();
  void OnClick_Option();
  void OnClick_PlayerSelect();
  void OnClick_Attendance();
  void OnClick_LevelSelect();
  void OnClick_StartPlayFromTitle();
  void OnClick_Shop();
  void StartGame(int stage);
  void ProcGameStart(int stage);

  /// Raised by every entry and exit; a step of an earlier entry sees another value.
  int entry() const { return entry_; }

 private:
  /// `step`, to be run later, and only while the title is still in the entry that made it.
  template <class F>
  auto InThisEntry(F step) {
    return [self = engine::Ref<SceneTitle>(this), entry = entry_, step = std::move(step)](auto&&... args) {
      if (self && self->entry_ == entry) step(std::forward<decltype(args)>(args)...);
    };
  }
  /// The chain of progression popups, one after another.
  void RunProgressionChain();
  void ShowLobbyButtons(bool firstStageCleared);

  int entry_ = 0;
  // The lobby's texts not laid out yet. Laid out ahead, not all in the first frame that shows
  // them: a cold start renders each of them there for the first time.
  std::vector<engine::Ref<engine::ui::UILabel>> hiddenTexts_;
  bool enteredThisFrame_ = false;
};
