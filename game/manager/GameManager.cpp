/*
 * Brings the lobby up in stages and then serves as the front door to popups, views, blocks, levels
 * and sign-in, mostly by forwarding to the component that does the work. Start waits a bounded
 * time for the vendor's services, and LazyStart then subscribes to events, initialises the
 * components and opens the title. LazyEnter prepares the tables that the level queries further
 * down read. Forwarding calls to the popup and scene components do nothing, or answer null, none
 * or false, while the component is absent. The current level and player are kept in GlobalData and
 * UserStorage, not here.
 */
#include "game/manager/GameManager.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "game/manager/AdsSeam.h"
#include "game/manager/BackButtonControl.h"
#include "game/manager/CatAssembly.h"
#include "game/manager/NextDayChecker.h"
#include "game/manager/PlayerInfos.h"
#include "game/screens/common/PanelNotice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeName.h"
#include "platform/sdk/VendorServices.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "services/analytics/FlurryControl.h"
#include "services/social/SocialControl.h"
#include "shell/core/TimeUtil.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"

using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::SceneType;

namespace {
// The constant exists for its initialiser, which registers the reset while this file's statics are
// set up.
const bool registered = engine::StaticState::Register(&GameManager::ResetRunState);

}  // namespace

const GameSettings& GameManager::settings() {
  // Loaded at the first call and kept until the program ends. The static pointer shares ownership,
  // so the reference handed out stays valid.
  static const std::shared_ptr<const GameSettings> loaded = GameSettings::Load();
  return *loaded;
}

void GameManager::Awake() {
  instance_ = this;
  if (gameBlockPool) gameBlockPool->Init(GlobalData::BlockTheme());
}

void GameManager::Start() {
  // The wait can last for seconds and nobody holds its task, so the callback is tied only weakly
  // to this object.
  auto lazyStart = engine::ui::WeakCall(this, &GameManager::LazyStart);
  StartWithEngineServices(lazyStart).Forget();
}

engine::Task<> GameManager::StartWithEngineServices(Action onInitialized) {
  // One absolute deadline covers both waits below: if the first takes 4 s of the 10, the second
  // has 6 left.
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kEngineServicesWaitSeconds;
  auto pastDeadline = [deadline] { return engine::Time::realtimeSinceStartupAsDouble() >= deadline; };
  engine::VendorServices& services = engine::VendorServices::Instance();
  auto initialised = [&services] { return services.state() == engine::ServicesInitializationState::Initialized; };
  try {
    // Initialisation is started only from the untouched state. If it is already under way, the
    // code goes straight to the wait further down.
    if (services.state() == engine::ServicesInitializationState::Uninitialized) {
      engine::Task<> init = services.InitializeAsync("production");
      engine::Task<> timeout = engine::Task<>::WaitUntil(pastDeadline);
      std::vector<engine::Task<>> either;
      either.push_back(std::move(init));
      either.push_back(std::move(timeout));
      engine::Task<int> first = engine::Task<>::WhenAny(std::move(either));
      // Which of the two tasks ended first does not matter here, because the state of the services
      // is read again below.
      co_await first;
    }
    auto readyOrLate = [initialised, pastDeadline] { return initialised() || pastDeadline(); };
    // Covers an initialisation begun elsewhere, and avoids suspending at all when the services are
    // up or the time is spent.
    if (!readyOrLate()) {
      engine::Task<> wait = engine::Task<>::WaitUntil(readyOrLate);
      co_await wait;
    }
    if (!initialised())
      engine::Log::Warning("[GameManager] the vendor services are not ready after 10 s; starting without them");
  } catch (...) {
    // The game runs without the vendor's services.
  }
  // Placed after the try block, so the start goes on after success, timeout or exception alike,
  // and an exception thrown by the callback itself is not swallowed above.
  if (onInitialized) onInitialized();
}

void GameManager::LazyStart() {
  // Subscribed before anything else is initialised, so events sent during the steps below already
  // reach the handlers.
  Korvi::Listen(this, &GameManager::OnGameEvent_NoParam);
  Korvi::Listen(this, &GameManager::OnGameEvent);
  UserStorage::SetLanguage(UserStorage::Language());
  UserStorage::SetBgm(UserStorage::Bgm());
  UserStorage::SetSFX(UserStorage::SFX());
  AdsSeam::InitAds(*this);
  Korvi::FlurryControl::instance()->Init();
  if (popupControl) popupControl->Init();
  if (sceneChanger) sceneChanger->Init();
  if (playerInfos) playerInfos->Init();
  if (coinControl) coinControl->Init();
  Korvi::SocialControl* social = Korvi::SocialControl::instance();
  social->ClearLoginHandle();
  // The result is dropped, so the lobby goes on to the title whatever the sign-in check answers.
  social->Check([](bool) {}, false);
  // Must exist before the first change of view, because OnGameEvent ignores ChangeScene while this
  // pointer is null and the title would be left without its back action.
  backButtonControl = gameObject()->AddComponent<BackButtonControl>();
  if (sceneChanger) sceneChanger->ChangeTo(SceneType::title);
}

void GameManager::LazyEnter() {
  NextDayChecker::StoreToday();
  NextDayChecker::instance()->Init();
  // The first entry turns one flag into the other. FirstAttendance is cleared in the same step, so
  // later entries leave Attendance alone here.
  if (UserStorage::FirstAttendance()) {
    UserStorage::SetFirstAttendance(false);
    UserStorage::SetAttendance(true);
  }
  TablePuzzle::instance()->Init("puzzles.db", false);
  TableLevelPack::instance()->Init();
  TableStage::instance()->Init();
  TableCat::instance()->Init();
  TableCatItem::instance()->Init();
  UserStorage::AddItem(Korvi::Constants::BASIC_CUSHION_ID_0);
  // Until the first stage is cleared, each entry removes the saved pictures. With no folder on
  // disk the call simply has nothing to do.
  if (!UserStorage::IsFirstStageCleared()) DeleteProfilePictures();
}

void GameManager::OnGameEvent(GameEventType type, const Korvi::Value& eventParam) {
  if (type != GameEventType::ChangeScene || !backButtonControl) return;
  // The value is read as an int only after the type is known to be ChangeScene, whose parameter is
  // the number of the view's SceneType.
  backButtonControl->Init(static_cast<SceneType>(eventParam.Get<int>()));
}

void GameManager::OnGameEvent_NoParam(GameEventType type) {
  if (type != GameEventType::NextDay) return;
  NextDayChecker::ApplyNextDay();
}

// The action is taken by value, so it lives in the coroutine's own frame through the delay and
// does not depend on the caller's copy.
engine::Routine GameManager::DoAfterDelay(float delay, Action act) {
  co_await engine::WaitForSeconds{delay};
  if (act) act();
}

void GameManager::ClearBlocks() {
  if (gameBlockPool) gameBlockPool->ClearBlocks();
}

engine::GameObject* GameManager::GetPlayerBlock() {
  // CreatePlayerBlock takes no arguments, so the cat and the cushion have to be in UserStorage
  // before it runs.
  SetCurPlayer();
  try {
    // A failed lookup costs only the change of cushion; the stored one stays and the block is
    // still built.
    UserStorage::SetCurCushion(TableLevelPack::instance()->GetCushionID(GlobalData::CurLevelID));
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[GameManager] GetPlayerBlock: keeping the cushion: ") + e.what());
  }
  if (!gameBlockPool) return nullptr;
  gameBlockPool->ClearPlayerBlock();
  gameBlockPool->CreatePlayerBlock();
  return gameBlockPool->GetPlayerBlock();
}

engine::GameObject* GameManager::GetBlock(int levelId, BlockOrientation::Orientation orientation,
                                          Korvi::BlockType blockType, int length) {
  if (!gameBlockPool) return nullptr;
  // Fixed obstacles are chosen by the level's own block type, so orientation and length play no
  // part for them.
  if (blockType == Korvi::BlockType::obstacleFixed)
    return gameBlockPool->GetObstacleFixedBlock(GetObstacleFixedType(levelId));
  return gameBlockPool->GetBlock(orientation, blockType, length);
}

std::string GameManager::GetObstacleFixedType(int levelId) {
  return TableLevelPack::instance()->GetFixedBlock(levelId);
}

void GameManager::ClearCoins() {
  if (coinControl) coinControl->Clear();
}

void GameManager::OnChangePlayer() {
  // The arrow is let go before the old block is cleared, so it is not left tied to a block that is
  // gone.
  if (gameController) gameController->DetachHintArrow();
  if (gameBlockPool) {
    gameBlockPool->ClearPlayerBlock();
    gameBlockPool->CreatePlayerBlock();
  }
  // Sent last, so a listener that asks the pool for the player's block gets the new one.
  Korvi::EventBus::Dispatch(GameEventType::ChangePlayer);
}

void GameManager::SetCurPlayer() {
  std::vector<int> cats;
  try {
    // Only invalid_argument is read as an empty list. Any other exception leaves this method, and
    // GetPlayerBlock too, which calls it outside its try block.
    cats = TableLevelPack::instance()->GetCatIDs(GlobalData::CurLevelID);
  } catch (const std::invalid_argument&) {
    // An empty cats field reads as no list at all; it is the same pack without cats.
  }
  if (cats.empty()) {
    engine::Log::Warning("[GameManager] SetCurPlayer: level " + std::to_string(GlobalData::CurLevelID) +
                         " lists no cats; keeping cat " + std::to_string(UserStorage::CurPlayer()));
    return;
  }
  // The upper bound is exclusive, so three cats give 0, 1 or 2; the empty list has already been
  // turned away above. The very first stage takes the first cat listed, without a draw.
  const int index = IsFirstStageInFirstLevel() ? 0 : engine::Random::Range(0, static_cast<int>(cats.size()));
  UserStorage::SetCurPlayer(cats[index]);
}

bool GameManager::IsFirstStageInFirstLevel() { return GlobalData::CurLevelID == 1 && GlobalData::CurPuzzleID == 1; }

bool GameManager::IsSocialLoggedIn() const { return Korvi::SocialControl::instance()->canUse(); }

void GameManager::LoginSocial(std::function<void(bool)> onResult, bool forceRetry) {
  // The wrapper lets callers pass an empty function, which would throw bad_function_call if it
  // were called directly.
  auto forward = [onResult = std::move(onResult)](bool success) {
    if (onResult) onResult(success);
  };
  Korvi::SocialControl::instance()->Check(forward, forceRetry);
}

void GameManager::LogoutSocial(std::function<void(bool)> onEnd) {
  Korvi::SocialControl::instance()->Logout(std::move(onEnd));
}

bool GameManager::Cheat() { return settings().Cheat(); }
int GameManager::PuzzleCountHome() { return settings().PuzzleCountHome(); }
int GameManager::PuzzleCountTravel() { return settings().PuzzleCountTravel(); }
int GameManager::CatMaxLevel() { return settings().CatMaxLevel(); }

PopupBase* GameManager::OpenPopup(PopupType type) { return OpenPopup(type, nullptr, nullptr); }
PopupBase* GameManager::OpenPopup(PopupType type, Action onClose) {
  return OpenPopup(type, nullptr, std::move(onClose));
}
PopupBase* GameManager::OpenPopup(PopupType type, Action onOpened, Action onClose) {
  // Without a popup control both callbacks are dropped unrun, so a caller that waits for onClose
  // has to look at the null result.
  return popupControl ? popupControl->Open(type, std::move(onOpened), std::move(onClose)) : nullptr;
}

PopupBase* GameManager::RegisteredPopup(PopupType type) const {
  if (!popupControl) return nullptr;
  // Looked up with find, so asking for an unregistered type adds no entry, and nothing is opened.
  auto it = popupControl->panels.find(type);
  return it == popupControl->panels.end() ? nullptr : it->second.get();
}

void GameManager::LogPopupClassMismatch(PopupType type, const PopupBase& registered, const std::type_info& expected) {
  // typeid on the reference names the object's actual class, not PopupBase, so the message shows
  // what was really registered.
  engine::Log::Error("[GameManager] OpenPopup:: " + std::string(Korvi::ToString(type)) + " is a " +
                     engine::TypeName(typeid(registered)) + ", not a " + engine::TypeName(expected) +
                     "; it stays closed");
}

// The flag has no effect: both ways of closing end in the same call.
void GameManager::ClosePopup(PopupType type, bool /*withTween*/) { ClosePopupWithoutTween(type); }
void GameManager::ClosePopupWithoutTween(PopupType type) {
  if (popupControl) popupControl->Close(type, true);
}
PopupBase* GameManager::GetOpeningPopup(PopupType type) const {
  return popupControl ? popupControl->GetOpeningPopup(type) : nullptr;
}
PopupType GameManager::GetTopPopupType() const {
  return popupControl ? popupControl->GetTopPopupType() : PopupType::none;
}
bool GameManager::IsPopupOpening() const { return popupControl && popupControl->IsPopupOpening(); }
bool GameManager::IsBlocked() const { return popupControl && popupControl->IsBlocked(); }
void GameManager::OpenBlock() {
  if (popupControl) popupControl->OpenBlock();
}
void GameManager::CloseBlock() {
  if (popupControl) popupControl->CloseBlock();
}
void GameManager::OpenLoading() {
  if (popupControl) popupControl->OpenLoading();
}
void GameManager::CloseLoading() {
  if (popupControl) popupControl->CloseLoading();
}
void GameManager::OpenAdLoading() {
  if (popupControl) popupControl->OpenAdLoading();
}
void GameManager::CloseAdLoading() {
  if (popupControl) popupControl->CloseAdLoading();
}

void GameManager::OpenNotice(const std::string& message) { PanelNotice::Show(message); }

void GameManager::ChangeTo(SceneType type) {
  if (sceneChanger) sceneChanger->ChangeTo(type);
}
void GameManager::ChangeToPrev() {
  if (sceneChanger) sceneChanger->ChangeToPrev();
}
void GameManager::ChangeToSelectStage(int levelId) {
  if (sceneChanger) sceneChanger->ChangeToSelectStage(levelId);
}
void GameManager::ChangeToGame(int puzzleId) {
  if (sceneChanger) sceneChanger->ChangeToGame(puzzleId);
}
SceneType GameManager::GetCurSceneType() const {
  return sceneChanger ? sceneChanger->GetCurSceneType() : SceneType::none;
}

bool GameManager::IsLevelLocked(int levelId) {
  const int pack = TableLevelPack::instance()->GetLevelPack(levelId);
  // A level's lock is looked up by its id together with the first puzzle of its pack. UnlockLevel
  // builds the same pair, and the two must stay in step.
  return TableStage::instance()->IsLocked(levelId, TablePuzzle::instance()->GetStartPuzzleID(pack));
}

void GameManager::UnlockLevel(int levelId) {
  const int pack = TableLevelPack::instance()->GetLevelPack(levelId);
  TableStage::instance()->Unlock(levelId, TablePuzzle::instance()->GetStartPuzzleID(pack));
  // Announced after the table has changed, so a listener that calls IsLevelLocked already finds
  // the level open.
  Korvi::EventBus::Dispatch(GameEventType::OnUnlockLevel, Korvi::Value(levelId));
}

int GameManager::GetTotalStarNum(int levelId) {
  // Three stars for each puzzle of the pack: 20 puzzles give 60.
  return 3 * TablePuzzle::instance()->GetPuzzelCount(TableLevelPack::instance()->GetLevelPack(levelId));
}

bool GameManager::IsLevelMode(int modeType) {
  return TableLevelPack::instance()->GetLevelType(modeType) == Korvi::Constants::LEVEL_TYPE_NORMAL;
}

int GameManager::GetUnlockedLevelCount(const std::string& levelType) {
  TableLevelPack* levels = TableLevelPack::instance();
  const bool normal = levelType == Korvi::Constants::LEVEL_TYPE_NORMAL;
  // Any type other than the normal one is counted among the travel levels.
  const std::vector<int> ids = normal ? levels->GetNomalLevelIDs() : levels->GetTravelLevelIDs();
  // A negative setting is raised to 0 before the cast; as a size_t it would become a huge number
  // and let the whole list through.
  const std::size_t shown = static_cast<std::size_t>(std::max(0, normal ? PuzzleCountHome() : PuzzleCountTravel()));
  // Only the first levels up to the setting are counted, and never past the end of the list: with
  // 8 ids, a setting of 5 looks at five and a setting of 12 at all eight.
  const auto end = ids.begin() + static_cast<std::ptrdiff_t>(std::min(shown, ids.size()));
  return static_cast<int>(std::count_if(ids.begin(), end, [](int id) { return !IsLevelLocked(id); }));
}

std::vector<int> GameManager::GetUnlockedLevelIds() {
  // The settings' limits are not applied here, so this list can hold more levels than
  // GetUnlockedLevelCount reports.
  std::vector<int> unlocked;
  for (int id : TableLevelPack::instance()->GetAllLevelIdsExceptDaily())
    if (!IsLevelLocked(id)) unlocked.push_back(id);
  return unlocked;
}
