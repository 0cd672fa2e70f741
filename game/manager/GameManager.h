#pragma once
// GameManager: the lobby scene's central behaviour and the facade the rest of
// the game reaches through `instance()`: popups, switching views, the level
// queries, the games-service login and the settings' counts. It starts the
// lobby once: it waits for the engine vendor's services, then sets up the
// lobby's services in a fixed order and shows the title (LazyStart); the title
// flow calls LazyEnter each time the player's data is loaded.
//
// The cat and item assembly and the sound calls are CatAssembly's; the
// manager's members of the same names forward to it, so callers keep reaching
// them through the manager.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/data/Value.h"
#include "game/manager/CatAssembly.h"
#include "game/manager/SceneChanger.h"
#include "game/play/BlockThemeInfos.h"
#include "game/play/GameBlockPool.h"
#include "game/play/GameControllerBase.h"
#include "game/play/IngameCoinControl.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "puzzle/tables/PuzzleRewardType.h"
#include "shell/core/GameClearResult.h"
#include "shell/core/GameEventType.h"
#include "shell/core/PopupType.h"
#include "shell/core/SceneType.h"
#include "shell/core/TimeUtil.h"
#include "shell/popup/PopupControl.h"
#include "shell/run/GameSettings.h"

class AdsPlayControl;
class BackButtonControl;
class PlayerGetChecker;
class PlayerInfos;
class ReviewControl;

class GameManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  /// How long the start-up waits for the vendor's services, in real seconds,
  /// before it goes on without them.
  static constexpr double kEngineServicesWaitSeconds = 10.0;

  /// The live game manager; null before the lobby's manager is made (and
  /// after it is destroyed, which the lobby never is in a run).
  static GameManager* instance() { return instance_.get(); }

  // Set by the lobby's builder before the object is activated.
  engine::Ref<GameControllerBase> gameController;  // weak
  engine::Ref<IngameCoinControl> coinControl;      // weak
  engine::Ref<GameBlockPool> gameBlockPool;        // weak
  engine::Ref<PopupControl> popupControl;          // weak
  engine::Ref<SceneChanger> sceneChanger;          // weak
  engine::Ref<PlayerInfos> playerInfos;            // weak
  engine::Ref<PlayerGetChecker> playerGetChecker;  // weak
  engine::Ref<ReviewControl> reviewControl;        // weak
  /// Added at the end of the start-up.
  engine::Ref<BackButtonControl> backButtonControl;  // weak
  /// The interstitial gate; added by InitAds unless no-ads was set then.
  engine::Ref<AdsPlayControl> adsPlayControl;  // weak
  /// The loading time-out of the ad being shown, if any.
  std::shared_ptr<Timer> timer;

  /// Sets the instance, then readies the block pool for the current theme.
  void Awake() override;
  /// StartWithEngineServices, then LazyStart.
  void Start() override;

  /// (Static: the splash waits for them the same way.) Initialises the vendor's services ("production") unless they are
  /// initialising or initialised already, waits until they report
  /// initialised, then runs `onInitialized`. Their errors are swallowed, and
  /// the wait ends after kEngineServicesWaitSeconds of real time with a
  /// warning, so that the start-up always goes on.
  static engine::Task<> StartWithEngineServices(Action onInitialized);
  /// The lobby start-up proper, in its fixed order; ends by switching to the title.
  void LazyStart();
  /// Each time the title has loaded the player's data: run date, next-day
  /// check, first attendance, data tables, the basic cushion and the profile
  /// pictures before a first clear.
  void LazyEnter();

  // Progression after a cleared stage. Every step ends by running its `onEnd`
  // exactly once: at once when its condition fails or its popup cannot open,
  // else when its popup has answered or closed.
  /// Marks the first stage cleared, has the controller open the clear popup,
  /// then runs the chain over it (AfterClearPopupOpened; at once without a controller).
  void HandleClearStage(Korvi::GameClearResult gameResult, Korvi::PopupType popupType);
  /// The chain once the clear popup stands: season result, attendance, cat
  /// level-up, new cat, item by cat count, review, level unlock; the clear
  /// popup closes when the player moves to the unlocked level.
  void AfterClearPopupOpened(Korvi::PopupType popupType);
  void HandleSeasonResult(Action onEnd);
  /// Only after the second stage of the first level, with a reward waiting.
  void HandleAttendance(Action onEnd);
  void HandleCatLevelUp(Action onEnd);
  /// `onEnd` hears the cats rewarded (0 or 1).
  void OpenPanel_NewPlayer(std::function<void(int)> onEnd);
  void HandleRewardByCatCount(int newCatCount, Action onEnd);
  /// Offers one item (the lowest RewardOrder) of `conditionType` not owned and within `curValue`.
  void HandleItemRewardByCondition(int curValue, const std::string& conditionType, Action onEnd,
                                   std::function<void(int)> canHandle);
  void HandleReview(int rewardCount, Action onEnd);
  /// The first locked "paw" level the stars reach; `onEnd` hears whether the player moves to it.
  void HandleLevelUnlock(std::function<void(bool)> onEnd);

  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& eventParam);
  void OnGameEvent_NoParam(Korvi::GameEventType type);

  // Ads.
  void InitAds();
  void ShowBanner();
  void HideBanner();
  /// `onEnd` runs once: at once when the gate is closed, else when the ad
  /// opens, is refused or times out.
  void HandleInterstitial(Action onEnd);
  static int GetRewardNumRandomly(Korvi::PuzzleRewardType rewardType);
  static int GetRewardHintNum();

  // Small services.
  engine::Routine DoAfterDelay(float delay, Action act);
  void ClearBlocks();
  void ClearCoins();
  // The block objects of a puzzle: the block pool's.
  /// The cat of this stage on the level's cushion, rebuilt and activated; null without a pool.
  engine::GameObject* GetPlayerBlock();
  /// A fixed obstacle of the level's type for `obstacleFixed`, else an ordinary block.
  engine::GameObject* GetBlock(int levelId, BlockOrientation::Orientation orientation, Korvi::BlockType blockType,
                               int length);
  static std::string GetObstacleFixedType(int levelId);
  engine::GameObject* GetHintBlock_2() const { return gameBlockPool ? gameBlockPool->GetHintBlock_2() : nullptr; }
  engine::GameObject* GetHintBlock_3() const { return gameBlockPool ? gameBlockPool->GetHintBlock_3() : nullptr; }
  static std::optional<std::string> GetBlockTemplate(const std::string& theme,
                                                     BlockOrientation::Orientation orientation,
                                                     Korvi::BlockType blockType, int length) {
    return BlockThemeInfos::GetBlockTemplate(theme, orientation, blockType, length);
  }
  void OnChangePlayer();
  /// Picks the cat of the next stage from the current level pack's cats: the
  /// first on the first stage of the first level, else one at random. A pack
  /// without cats keeps the current cat (logged).
  void SetCurPlayer();
  static bool IsFirstStageInFirstLevel();
  bool IsSocialLoggedIn() const;
  void LoginSocial(std::function<void(bool)> onResult, bool forceRetry);
  void LogoutSocial(std::function<void(bool)> onEnd);
  static bool Cheat();
  static int PuzzleCountHome();
  static int PuzzleCountTravel();
  static int CatMaxLevel();

  // Popups: forwarded to the popup manager. OpenPopup answers the opened
  // popup, or null when the type is open already or not registered.
  PopupBase* OpenPopup(Korvi::PopupType type);
  PopupBase* OpenPopup(Korvi::PopupType type, Action onClose);
  PopupBase* OpenPopup(Korvi::PopupType type, Action onOpened, Action onClose);
  /// OpenPopup for a caller that needs the popup as its class `P` (the
  /// popups that take arguments open through their own `Show`, which calls
  /// this). Null where OpenPopup refuses, and also when the popup registered
  /// for `type` is not a `P`: that is logged and opens nothing, so a wrong
  /// pair of type and class never shows a popup without its set-up.
  template <class P>
  P* Open(Korvi::PopupType type, Action onOpened, Action onClose) {
    if (PopupBase* registered = RegisteredPopup(type); registered && !dynamic_cast<P*>(registered)) {
      LogPopupClassMismatch(type, *registered, typeid(P));
      return nullptr;
    }
    return static_cast<P*>(OpenPopup(type, std::move(onOpened), std::move(onClose)));
  }
  /// True when the popup registered for `type` is a `P`.
  template <class P>
  bool IsRegisteredAs(Korvi::PopupType type) const {
    return dynamic_cast<const P*>(RegisteredPopup(type)) != nullptr;
  }
  template <class P>
  P* Open(Korvi::PopupType type, Action onClose) {
    return Open<P>(type, nullptr, std::move(onClose));
  }
  template <class P>
  P* Open(Korvi::PopupType type) {
    return Open<P>(type, nullptr, nullptr);
  }
  /// Both close with the closing tween, whatever the name says.
  void ClosePopup(Korvi::PopupType type, bool withTween);
  void ClosePopupWithoutTween(Korvi::PopupType type);
  PopupBase* GetOpeningPopup(Korvi::PopupType type) const;
  Korvi::PopupType GetTopPopupType() const;
  bool IsPopupOpening() const;
  bool IsBlocked() const;
  void OpenBlock();
  void CloseBlock();
  void OpenLoading();
  void CloseLoading();
  void OpenAdLoading();
  void CloseAdLoading();
  /// Opens the notice popup with `message`.
  void OpenNotice(const std::string& message);

  // Views: forwarded to the scene changer.
  void ChangeTo(Korvi::SceneType type);
  void ChangeToPrev();
  void ChangeToSelectStage(int levelId);
  void ChangeToGame(int puzzleId);
  Korvi::SceneType GetCurSceneType() const;

  // Level queries: a level's lock is its first stage's.
  static bool IsLevelLocked(int levelId);
  static bool IsLevelUnlocked(int levelId) { return !IsLevelLocked(levelId); }
  /// Unlocks the level's first stage and dispatches OnUnlockLevel with the id.
  static void UnlockLevel(int levelId);
  /// The most stars the level can give: three per puzzle of its pack.
  static int GetTotalStarNum(int levelId);
  /// The level's type is "normal".
  static bool IsLevelMode(int modeType);
  /// Unlocked levels among the first PuzzleCountHome normal levels ("normal"),
  /// else among the first PuzzleCountTravel travel levels; a shorter list
  /// counts what it has.
  static int GetUnlockedLevelCount(const std::string& levelType);
  /// Every unlocked level but the daily ones, in table order.
  static std::vector<int> GetUnlockedLevelIds();

  // Cats, their items and profile pictures, and sound: CatAssembly's.
  std::optional<std::string> GetPlayerTemplate(int id) { return CatAssembly::GetPlayerTemplate(id); }
  engine::GameObject* CreatePlayer(int id, engine::Transform* pivot) { return CatAssembly::CreatePlayer(id, pivot); }
  engine::GameObject* CreatePlayerForUI(int id, engine::Transform* pivot) {
    return CatAssembly::CreatePlayerForUI(id, pivot);
  }
  engine::GameObject* CreateCushion(int id, engine::Transform* pivotRoot) {
    return CatAssembly::CreateCushion(id, pivotRoot);
  }
  engine::GameObject* CreateCushionForUI(int id, engine::Transform* pivotRoot) {
    return CatAssembly::CreateCushionForUI(id, pivotRoot);
  }
  void RemoveCatItem(engine::Transform* root, const std::string& itemType) {
    CatAssembly::RemoveCatItem(root, itemType);
  }
  engine::GameObject* CreateCatItem(int id, const std::string& rootPath, engine::Transform* pivotRoot) {
    return CatAssembly::CreateCatItem(id, rootPath, pivotRoot);
  }
  engine::GameObject* CreateCatItemForUI(int id, const std::string& rootPath, engine::Transform* pivotRoot) {
    return CatAssembly::CreateCatItemForUI(id, rootPath, pivotRoot);
  }
  engine::GameObject* CreateItem(int id, engine::Transform* pivotRoot) {
    return CatAssembly::CreateItem(id, pivotRoot);
  }
  engine::GameObject* CreateItemForUI(int id, engine::Transform* pivotRoot) {
    return CatAssembly::CreateItemForUI(id, pivotRoot);
  }
  ProfileSticker* CreateStickerForUI(int id, int depth, engine::Transform* pivotRoot) {
    return CatAssembly::CreateStickerForUI(id, depth, pivotRoot);
  }
  ProfileSticker* CreateStickerForUI(int id, int depth, engine::Transform* pivotRoot, engine::Vector3 localPos) {
    return CatAssembly::CreateStickerForUI(id, depth, pivotRoot, localPos);
  }
  static std::string GetCatProfilePicDir() { return CatAssembly::GetCatProfilePicDir(); }
  static std::string GetCatProfilePicFilePath(int catId) { return CatAssembly::GetCatProfilePicFilePath(catId); }
  static void DeleteProfilePictures() { CatAssembly::DeleteProfilePictures(); }
  static std::string GetString_CatLevel(int catId) { return CatAssembly::GetString_CatLevel(catId); }
  void MuteAllSound() { CatAssembly::MuteAllSound(); }
  void ResumeSound() { CatAssembly::ResumeSound(); }
  void PlayBGM(const std::string& bgm) { CatAssembly::PlayBGM(bgm); }
  void PauseBgm(float fadeOutDuration) { CatAssembly::PauseBgm(fadeOutDuration); }
  void UnpauseBgm(float fadeInDuration) { CatAssembly::UnpauseBgm(fadeInDuration); }
  void PlaySound(const std::string& soundID) { CatAssembly::PlaySound(soundID); }
  void StopSound(const std::string& soundID) { CatAssembly::StopSound(soundID); }

  /// Forgets the instance (a new run).
  static void ResetRunState() { instance_ = nullptr; }

 private:
  PopupBase* RegisteredPopup(Korvi::PopupType type) const;
  static void LogPopupClassMismatch(Korvi::PopupType type, const PopupBase& registered, const std::type_info& expected);
  static const GameSettings& settings();

  static inline engine::Ref<GameManager> instance_;
};
