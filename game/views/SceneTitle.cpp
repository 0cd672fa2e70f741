/*
 * Takes the player from launch to a usable lobby, then serves the lobby's buttons. Enter starts a
 * chain of callbacks: sign-in and token if needed, server status, login or guest popup, storage
 * sync, unsent finishes and purchases, the saving notice, attendance and season result, and last
 * FlowEnter_LaztEnter, which shows what was hidden. Each step passes the next one on as its
 * callback, so a step that opens no popup must call it itself or the chain stops. Errors in the
 * server steps lead to OpenError, which sends the player back through the title.
 */
#include "game/views/SceneTitle.h"

#include <algorithm>
#include <utility>

#include "foundation/text/CompositeFormat.h"
#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/Constants.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelNotice.h"
#include "game/screens/shop/PendingPurchases.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "game/screens/title/PanelOption.h"
#include "game/screens/title/PanelSeasonResult.h"
#include "online/auth/AuthService.h"
#include "online/deeplink/VASK.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "online/sync/UserStorageSync.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/sdk/DeepLink.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Localization.h"
#include "puzzle/tables/TableLevelPack.h"
#include "services/social/SocialControl.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"

using Korvi::EncryptedPlayerPrefs;
using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::SceneType;

namespace {

// Dereferences without a test, so callers need a living GameManager.
GameManager& Manager() { return *GameManager::instance(); }

// The player has heard in this run that the game cannot save.
bool toldCannotSave = false;
const bool registered = engine::StaticState::Register([] { toldCannotSave = false; });

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::ui::UIButton>& button, bool active) {
  if (button) button->gameObject()->SetActive(active);
}

}  // namespace

void SceneTitle::Awake() {
  for (auto& object : hideBeforeLogin) SetActive(object, false);
}

void SceneTitle::Init() {
  SceneBase::Init();
  if (btnOption) engine::ui::EventDelegate::Bind(btnOption->onClick, this, &SceneTitle::OnClick_Option);
  if (btnProfile) engine::ui::EventDelegate::Bind(btnProfile->onClick, this, &SceneTitle::OnClick_Profile);
  if (btnRecord) engine::ui::EventDelegate::Bind(btnRecord->onClick, this, &SceneTitle::OnClick_Record);
  if (btnAttendance) engine::ui::EventDelegate::Bind(btnAttendance->onClick, this, &SceneTitle::OnClick_Attendance);
  if (btnPlayerSelect)
    engine::ui::EventDelegate::Bind(btnPlayerSelect->onClick, this, &SceneTitle::OnClick_PlayerSelect);
  if (btnLevelSelect) engine::ui::EventDelegate::Bind(btnLevelSelect->onClick, this, &SceneTitle::OnClick_LevelSelect);
  if (btnStartPlay)
    engine::ui::EventDelegate::Bind(btnStartPlay->onClick, this, &SceneTitle::OnClick_StartPlayFromTitle);
  // A view with no profile view assigned gets one on its own object; the pivot is set in both
  // cases.
  if (!catProfileView) catProfileView = gameObject()->AddComponent<CatProfileView>();
  catProfileView->catPivot = profilePivot;
}

void SceneTitle::Enter() {
  SceneBase::Enter();
  // Marks this entry. FlowStart_LoginAsync remembers the number it began with and gives up once it
  // differs. If Enter makes it 5, Exit makes it 6 and the next Enter 7, so a sign-in holding 5
  // cannot carry on into the later visit.
  ++entry_;
  // FlowEnter_LaztEnter may have shown these on an earlier visit; they stay hidden until this
  // entry's chain reaches it.
  for (auto& object : hideBeforeLogin) SetActive(object, false);
  hiddenTexts_.clear();
  enteredThisFrame_ = true;
  auto gather = [this](const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    // The objects have just been hidden, so the search has to include inactive ones, which `true`
    // asks for.
    for (auto* label : object->GetComponentsInChildren<engine::ui::UILabel>(true)) hiddenTexts_.emplace_back(label);
  };
  for (const auto& object : hideBeforeLogin) gather(object);
  gather(noCatMark);
  CheckSocial();
  FlowStart();
}

// Lays out at most one hidden text per frame, spreading that work over the wait for the lobby.
// Labels that are gone or already visible are dropped without using up the frame. With A, B and C
// listed and C visible, the first working frame drops C and lays out B, and the next one lays out
// A.
void SceneTitle::Update() {
  // Not in the entry's first frame, which draws the title for the first time. A text shown
  // already lays itself out as it draws; one whose words change before the lobby entry is
  // laid out again then, as it would be anyway.
  if (std::exchange(enteredThisFrame_, false)) return;
  while (!hiddenTexts_.empty()) {
    const engine::Ref<engine::ui::UILabel> label = hiddenTexts_.back();
    hiddenTexts_.pop_back();
    if (!label || label->gameObject()->activeInHierarchy()) continue;
    label->ProcessText();
    return;
  }
}

void SceneTitle::Exit() {
  ++entry_;
  SceneBase::Exit();
}

// ---- sign-in, token and status

void SceneTitle::CheckSocial() {
  Korvi::SocialControl* social = Korvi::SocialControl::instance();
  // Clears the handlers of an earlier entry before registering again, so that they do not pile up.
  // The new ones are empty because the result is taken from Check's callback.
  social->ClearLoginHandle();
  social->RegistLoginHandle([] {}, [](bool) {});
  social->Check(engine::ui::WeakCall(this, &SceneTitle::OnSocial_Completed), false);
}

void SceneTitle::OnSocial_Completed(bool /*success*/) {
  Manager().CloseBlock();
  // Set on failure too: it means that the check is over, not that it succeeded, and it releases
  // the wait in FlowStart_LoginAsync.
  isInitSocial = true;
}

void SceneTitle::FlowStart() {
  GameService::Init();
  // FlowStart_LazyInit stores 1 once the status has arrived, and OpenError stores 0 again. So a
  // launch after a completed one skips sign-in and token, while an entry after an error goes
  // through both.
  if (EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, 0) != 0) {
    FlowStart_FetchData();
    return;
  }
  FlowStart_LoginAsync().Forget();
}

engine::Task<> SceneTitle::FlowStart_LoginAsync() {
  engine::Ref<SceneTitle> self(this);
  const int entry = entry_;
  // Both tests are needed: the reference notices a destroyed view, the number one that still
  // exists but has been left. The reference is tested first because the number is read through it.
  auto gone = [self, entry] { return !self || self->entry_ != entry; };
  if (!Korvi::EngineUtil::CanUseInternet()) {
    OpenError(ResponseState::NETWORK_ERROR);
    co_return;
  }
  if (!isInitSocial) {
    // Leaving the view also ends the wait, which could otherwise go on with nobody to use its
    // result.
    auto socialDone = [self, gone] { return gone() || self->isInitSocial; };
    engine::Task<> wait = engine::Task<>::WaitUntil(socialDone);
    co_await wait;
    if (gone()) co_return;
  }
  bool failed = false;
  try {
    engine::Task<> init = AuthService::Init();
    co_await init;
    if (!AuthService::isInitialized()) {
      // Init may finish before the service is ready, so it gets a further waitTimeoutSeconds of
      // real time. Were that 10 and the clock at 40, the wait would end at 50 at the latest.
      const double deadline = engine::Time::realtimeSinceStartupAsDouble() + AuthService::waitTimeoutSeconds;
      auto readyOrLate = [deadline] {
        return AuthService::isInitialized() || engine::Time::realtimeSinceStartupAsDouble() >= deadline;
      };
      engine::Task<> ready = engine::Task<>::WaitUntil(readyOrLate);
      co_await ready;
      // The wait ends for either of two reasons, so readiness is tested again; the exception joins
      // the handling of failed sign-ins below.
      if (!AuthService::isInitialized()) throw AuthTimeoutError("the sign-in service is not ready");
    }
    engine::Task<> signIn = AuthService::SignIn();
    co_await signIn;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[SceneTitle] FlowStart_LoginAsync:: sign-in failed: ") + e.what());
    // Only noted here. The error popup must wait for the gone() test below, or it would open over
    // a view the player has since moved to.
    failed = true;
  } catch (...) {
    engine::Log::Warning("[SceneTitle] FlowStart_LoginAsync:: sign-in ended without an account");
    failed = true;
  }
  if (gone()) co_return;
  if (failed) {
    OpenError(ResponseState::NETWORK_ERROR);
    co_return;
  }
  FlowStart_Token();
}

std::string SceneTitle::LaunchWallet() { return VASK::WalletOf(engine::DeepLink::launchUrl()); }

void SceneTitle::FlowStart_Token() {
  // A missing player id or name is sent as an empty string. Success leads on to
  // FlowStart_FetchData.
  GameService::GetToken(AuthService::playerId().value_or(""), AuthService::playerName().value_or(""), LaunchWallet(),
                        InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowStart_FetchData)),
                        InThisEntry(engine::ui::WeakCall(this, &SceneTitle::OpenError)));
}

void SceneTitle::FlowStart_FetchData() {
  GameService::GetStatus(AuthService::playerName().value_or(""),
                         InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowStart_LazyInit)),
                         InThisEntry(engine::ui::WeakCall(this, &SceneTitle::OpenError)));
}

void SceneTitle::FlowStart_LazyInit() {
  EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);
  VASK::onLinkActivated().AddListener({this, &SceneTitle::OnLinkActivated});
  VASK::instance()->Init();
  auto next = InThisEntry(engine::ui::WeakCall(this, &SceneTitle::RedirectOrCheckPanels));
  if (AuthService::signedIn() && !AuthService::isGuest()) {
    next();
    return;
  }
  // A player who is not signed in, or a guest whose PassLogin is not 1, gets the login popup. A
  // guest with PassLogin 1 gets the warning once, and goes straight on when PassGuestCheck is
  // already set.
  PopupType type = PopupType::vask_Login;
  if (AuthService::signedIn() && EncryptedPlayerPrefs::GetInt(StorageKeys::PassLogin, 0) == 1) {
    if (EncryptedPlayerPrefs::GetInt(StorageKeys::PassGuestCheck, 0) != 0) {
      next();
      return;
    }
    // Stored before the popup opens, so the warning counts as given even if the popup is refused.
    EncryptedPlayerPrefs::SetInt(StorageKeys::PassGuestCheck, 1);
    type = PopupType::vask_WarnGuest;
  }
  if (!Manager().OpenPopup(type, next)) next();  // a refused popup holds nothing up
}

void SceneTitle::RedirectOrCheckPanels() {
  // Picks up a link that arrived when redirecting was not yet possible. The redirect takes the
  // place of the lobby entry, so FlowEnter is not run on this path.
  if (isWatingRedirect && VASK::canRedirect()) {
    isWatingRedirect = false;
    Redirect().Forget();
    return;
  }
  FlowEnter();
}

void SceneTitle::OnLinkActivated() {
  isWatingRedirect = true;
  // The flag stays set here, which leaves the link for RedirectOrCheckPanels to follow later.
  if (!VASK::canRedirect()) return;
  isWatingRedirect = false;
  Redirect().Forget();
}

engine::Task<> SceneTitle::Redirect() {
  engine::Ref<SceneTitle> self(this);
  // Waits at least one frame even for a signed-in player, then until sign-in is done. Only the
  // view's destruction ends the wait early, so the view is tested after each frame.
  do {
    engine::Task<> frame = engine::Task<>::NextFrame();
    co_await frame;
    if (!self) co_return;
  } while (!AuthService::signedIn());
  VASK::Redirect().Forget();
}

void SceneTitle::OpenError(ResponseState state) {
  // An error popup open already restarts the flow when it closes: nothing to add to it.
  PanelError::Show(
      state,
      [] {
        // Makes the next entry sign in and fetch a token again instead of going straight to the
        // status. The callback captures nothing, so it does not depend on this view.
        EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 0);
        if (GameManager* manager = GameManager::instance()) manager->ChangeTo(SceneType::title);
      },
      [] {});
}

// ---- lobby entry

void SceneTitle::FlowEnter() {
  UserStorageSync::Init(InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowEnter_SendPending)),
                        InThisEntry(engine::ui::WeakCall(this, &SceneTitle::OpenError)));
}

void SceneTitle::FlowEnter_SendPending() {
  // After the sync's choice of copy and the tables' load, so that what a
  // purchase gives is not lost to an adopted server copy; before any stage,
  // whose start would close the backend's game that a finish sent again belongs to.
  Manager().LazyEnter();
  auto enter = InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowEnter_CheckSaving));
  // The unsent finish goes first, and purchases are reconciled only after it succeeds; the saving
  // check follows when that is done. A failed send leads to OpenError and leaves the purchases for
  // a later entry.
  GameService::SendPendingFinish(InThisEntry([enter] { PendingPurchases::Reconcile(enter); }),
                                 InThisEntry(engine::ui::WeakCall(this, &SceneTitle::OpenError)));
}

void SceneTitle::FlowEnter_CheckSaving() {
  // Once a run: a store that cannot be written would lose what the player does
  // without a word, so they hear why and where before they play on.
  auto next = InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowEnter_CheckAttend));
  if (toldCannotSave || engine::PlayerPrefs::CanSave()) return next();
  const std::string where = engine::Application::persistentDataPath();
  // The flag below is set only when the notice did open, so a refused notice is tried again at the
  // next entry.
  if (!PanelNotice::Show(Korvi::Format(engine::ui::Localization::Get("@error.cannot_save"), where), next))
    return next();
  toldCannotSave = true;
  engine::Log::Warning("[SceneTitle] the player is told that nothing can be saved in " + where);
}

void SceneTitle::FlowEnter_CheckAttend() {
  auto next = InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowEnter_CheckSeasonResult));
  // OpenPopup stands last because it acts: it is reached only with a reward waiting and a puzzle
  // id of at least 2. If it opens, the popup holds `next`; if it is refused, the code falls
  // through and calls `next` itself.
  if (GameService::hasAttendReward && GlobalData::CurPuzzleID >= 2 && Manager().OpenPopup(PopupType::vask_Attend, next))
    return;
  next();
}

void SceneTitle::FlowEnter_CheckSeasonResult() {
  auto next = InThisEntry(engine::ui::WeakCall(this, &SceneTitle::FlowEnter_LaztEnter));
  if (!GameService::hasSeasonResult) return next();
  if (!PanelSeasonResult::Show(1, next)) next();
}

int SceneTitle::CountClearedStages() {
  int total = 0;
  // Sums over all levels: three levels with 3, 0 and 5 cleared stages give 8.
  for (const auto& level : TableLevelPack::instance()->GetAllDatas())
    total += TableStage::instance()->GetClearedStageNum(level.ID);
  return total;
}

void SceneTitle::FlowEnter_LaztEnter() {
  bool cleared = UserStorage::IsFirstStageCleared();
  engine::Log::Info(std::string("[SceneTitle] FlowEnter_LaztEnter:: UserStorage.IsFirstStageCleared=") +
                    (cleared ? "True" : "False"));
  // The stored flag can be unset although stages are cleared, so the stage records decide: a total
  // of 0 leaves the tutorial start showing, 1 or more sets the flag and opens the full lobby.
  if (!cleared) {
    const int total = CountClearedStages();
    engine::Log::Info("[SceneTitle] ++ FlowEnter_LaztEnter:: clearedStageTotal=" + std::to_string(total));
    if (total >= 1) {
      UserStorage::SetIsFirstStageCleared(true);
      cleared = true;
    }
  }
  ShowLobbyButtons(cleared);
  SetCatProfileView(GetCatIdForProfile());
  // Shown only after the buttons and the cat are set, so they do not appear in the state of an
  // earlier visit.
  for (auto& object : hideBeforeLogin) SetActive(object, true);
  RunProgressionChain();
  // Level 1's music plays only when no track has been chosen yet; a current one is left alone.
  if (!GlobalData::CurBgmName) Manager().PlayBGM(TableLevelPack::instance()->GetData(1).Bgm);
  Korvi::EventBus::Dispatch(GameEventType::ChangeScene, Korvi::Value(SceneType::title));
  CatImageView::DecodeThumbnailsAhead();  // the lists of cats open without decoding any
  UpdateNewCatAndDecoGuide();
  UserStorage::UpdateTotalMyStarNum();
}

void SceneTitle::ShowLobbyButtons(bool firstStageCleared) {
  // The list holds addresses, so the members themselves are used and not copies. The tutorial
  // start is shown exactly when these buttons are not.
  for (auto* button : {&btnRecord, &btnAttendance, &btnPlayerSelect, &btnLevelSelect, &btnProfile})
    SetActive(*button, firstStageCleared);
  SetActive(tutoStart, !firstStageCleared);
}

void SceneTitle::RunProgressionChain() {
  // The chain is built from its end, since each step needs its follower as a callback. It runs as
  // cat level-up, new-player panel, reward by cat count, review, then level unlock. The lambdas
  // copy `unlock` because they may run after this function has returned.
  auto unlock = InThisEntry([] { Manager().HandleLevelUnlock([](bool) {}); });
  auto newPlayer = InThisEntry(engine::ui::WeakCall(this, [unlock](SceneTitle* self) {
    Manager().OpenPanel_NewPlayer(
        self->InThisEntry(engine::ui::WeakCall(self, [unlock](SceneTitle* s, int rewardCount) {
          Manager().HandleRewardByCatCount(
              rewardCount, s->InThisEntry([unlock, rewardCount] { Manager().HandleReview(rewardCount, unlock); }));
        })));
  }));
  Manager().HandleCatLevelUp(newPlayer);
}

int SceneTitle::GetCatIdForProfile() {
  const int shown = UserStorage::GetCatIdShowedProfile();
  // -1 means that no cat was chosen for the profile. The first owned cat is then used, or cat 1
  // for a player with none, which SetCatProfileView draws in black.
  if (shown != -1) return shown;
  const std::vector<int> mine = UserStorage::GetMyCatIds();
  return mine.empty() ? 1 : mine.front();
}

void SceneTitle::SetCatProfileView(int id) {
  const bool owned = UserStorage::HasCat(id);
  SetActive(noCatMark, !owned);
  if (!catProfileView) return;
  catProfileView->CreateCat(id);
  if (!owned) {
    catProfileView->SetColorBlack();
    // Item 1 is a body, not a cushion: a cat not owned sits on the basic cushion.
    catProfileView->CreateCushion(Korvi::Constants::BASIC_CUSHION_ID_0);
    PlayCatAni("LAniCatClick_Idle");
    // Returns before the stored cushion and items are read, as those are shown for owned cats
    // only.
    return;
  }
  PlayCatAni(engine::Random::Range(0, 2) == 0 ? "LAniCatIdle_downIdle" : "LAniCatClick_Idle");
  catProfileView->CreateCushion(UserStorage::GetCatCushion(id));
  for (int item : UserStorage::GetCatItems(id)) catProfileView->CreateItem(item);
}

void SceneTitle::PlayCatAni(const std::string& aniName) {
  if (!catProfileView) return;
  catProfileView->SetWrapMode(aniName, engine::WrapMode::Loop);
  catProfileView->PlayAni(aniName);
}

// Called on lobby entry and after every closed panel, so it must handle both directions: each mark
// is switched off as well as on.
void SceneTitle::UpdateNewCatAndDecoGuide() {
  if (UserStorage::HasNewCat()) {
    if (animNewCat) animNewCat->Play(nullptr);
    SetActive(widNewCat, true);
  } else {
    if (animNewCat) animNewCat->Stop(false);
    SetActive(widNewCat, false);
  }
  SetActive(widNewDeco, UserStorage::DecoGuideVisible());
}

void SceneTitle::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type != GameEventType::ClosePanel) return;
  // The profile button opens vask_Profile; its close refreshes the cat as the profile's would.
  if (param == Korvi::Value(PopupType::profile) || param == Korvi::Value(PopupType::vask_Profile))
    SetCatProfileView(GetCatIdForProfile());
  UpdateNewCatAndDecoGuide();
  if (widRemainTimer) widRemainTimer->Touch();
}

// ---- buttons

void SceneTitle::OnClick_Profile() {
  // A press while the service is busy is dropped, not kept for later; the other buttons here do
  // the same.
  if (!GameService::isBusy()) Manager().OpenPopup(PopupType::vask_Profile);
}

void SceneTitle::OnClick_Record() {
  if (GameService::isBusy()) return;
  // Without a season there is no ranking to show, so the button offers joining one instead.
  Manager().OpenPopup(GameServerRecords::Shared().season.isExist() ? PopupType::vask_Rank : PopupType::vask_JoinSeason);
}

void SceneTitle::OnClick_Option() {
  if (GameService::isBusy()) return;
  PanelOption::Show(true);
}

void SceneTitle::OnClick_PlayerSelect() {
  if (!GameService::isBusy()) Manager().OpenPopup(PopupType::inventory);
}

void SceneTitle::OnClick_Attendance() {
  if (!GameService::isBusy()) Manager().OpenPopup(PopupType::vask_Attend);
}

void SceneTitle::OnClick_LevelSelect() {
  if (!GameService::isBusy()) Manager().ChangeTo(SceneType::SelectLevel);
}

void SceneTitle::OnClick_Shop() {
  if (GameService::isBusy()) return;
  VPanelNotEnough::Show(PopupType::vask_ShopHint, false);
}

void SceneTitle::OnClick_StartPlayFromTitle() {
  if (GameService::isBusy()) return;
  TableStage* stages = TableStage::instance();
  const int current = UserStorage::CurLevelID();
  // -1 means that the level has no stage left to clear. The current level is tried first, so play
  // goes on where the player is.
  const int stage = stages->GetNonClearedPuzzleID(current);
  if (stage != -1) {
    GlobalData::CurLevelID = current;
    StartGame(stage);
    return;
  }
  std::vector<int> levels = GameManager::GetUnlockedLevelIds();
  // The current level is already ruled out, and the rest are tried from the back of the list. With
  // current level 3 and unlocked 1, 2, 3, 5 the order is 5, 2, 1; if 5 gives -1, level 2 is next.
  levels.erase(std::remove(levels.begin(), levels.end(), current), levels.end());
  std::reverse(levels.begin(), levels.end());
  for (int level : levels) {
    const int open = stages->GetNonClearedPuzzleID(level);
    if (open == -1) continue;
    // Must be set before StartGame, which reads the level from here and not from a parameter.
    GlobalData::CurLevelID = level;
    StartGame(open);
    return;
  }
  Manager().OpenPopup(PopupType::noticeAllLevelClear);
}

void SceneTitle::StartGame(int stage) {
  if (GameService::isBusy()) return;
  // The very first stage starts without the ready panel. The block is opened before the request
  // goes out and closed again in its success callback.
  if (GlobalData::CurLevelID == 1 && stage == 1) {
    Manager().OpenBlock();
    ProcGameStart(stage);
    return;
  }
  VPanelStageReady::Show(GlobalData::CurLevelID, stage, VPanelStageReady::Mode::Start, [stage](bool purchased) {
    // The stage is entered only if the panel reports true; otherwise the player stays on the
    // title.
    if (purchased) Manager().ChangeToGame(stage);
  });
}

void SceneTitle::ProcGameStart(int stage) {
  const int level = GlobalData::CurLevelID;
  // Captures the stage number alone, so the reply can be handled even if this view is gone by
  // then.
  auto onSuccess = [stage](const GameService::Json&) {
    Manager().CloseBlock();
    Manager().ChangeToGame(stage);
  };
  auto onError = [](ResponseState state) { BackendFlow::ActionFailed(state, BackendFlow::Routing::start, nullptr); };
  // The third argument is true only for stage 1 of level 1; level 1 stage 2 and level 2 stage 1
  // both give false.
  GameService::GameStart(level, stage, level == 1 && stage == 1, onSuccess, onError);
}
