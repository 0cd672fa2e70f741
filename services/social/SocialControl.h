#pragma once
// Keeps the player logged in to the phone's games service: a login check at
// start-up and on every entry to the title, plus the options popup's login and
// logout. The login state survives restarts in three preference entries.
//
// A login that the games service does not answer within 13 seconds (game
// time) answers its caller with false once; an answer that comes later only
// updates the stored state.
//
// Achievements, leaderboards, scores and profiles have no caller in the game
// yet; they are kept whole so that a scene or a later feature can use them.
// Their failures never reach the player: exceptions of the games service are
// logged and swallowed.

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/time/TaskManager.h"
#include "platform/sdk/GamesService.h"

namespace Korvi {

class SocialControl : public SingletonMB<SocialControl> {
 public:
  static constexpr const char* SOCIAL_ACCESSED = "_SOCIAL_ACCESSED";
  static constexpr const char* SOCIAL_LOGGED_IN = "_SOCIAL_LOGGED_IN";
  static constexpr const char* SOCIAL_FIRST_LOGIN = "_SOCIAL_FIRST_LOGIN";
  static constexpr float LOGIN_TIMEOUT_SECONDS = 13.0f;

  struct AchievementInfo {
    float progress = 0;  // percent
    bool completed = false;
  };

  struct UserRank {
    std::string uid;
    std::string name;
    std::shared_ptr<const engine::Texture2D> image;
    int rank = 0;
    int score = 0;
    bool isFriend = false;
  };

  struct UserRanks {
    std::vector<UserRank> ranks;
    UserRank me;
    unsigned int total = 0;
  };

  using ResultCallback = std::function<void(bool)>;
  using ProfileCallback = std::function<void(std::optional<engine::UserProfile>)>;
  using UserRanksCallback = std::function<void(std::optional<UserRanks>)>;
  using ScoresCallback = std::function<void(std::optional<std::vector<engine::Score>>)>;
  using RankListCallback = std::function<void(std::optional<std::vector<UserRank>>)>;

  void Awake() override;

  void Check(ResultCallback callback, bool forceRetry);
  void Login(ResultCallback callback);
  void Logout(ResultCallback callback);
  void RegistLoginHandle(std::function<void()> onStartLogin, ResultCallback onFinishLogin);
  void ClearLoginHandle();
  void UpdateLoginState();

  void LoadAchievements();
  void SetAchievement(const std::string& id, float current, ResultCallback callback);
  void ShowAchievements(ResultCallback callback);
  void ShowLeaderboard(ResultCallback callback);
  void SetScore(const std::string& id, long long score, ResultCallback callback);
  void LoadScores(const std::string& id, int rankFrom, int rankLength, UserRanksCallback callback);
  void LoadScores(std::shared_ptr<engine::Leaderboard> leaderboard, UserRanksCallback callback);
  void LoadScores(const std::string& id, ScoresCallback callback);
  void LoadScores(const std::string& id, RankListCallback callback);
  void LoadProfile(const std::string& uid, ProfileCallback callback);

  bool canUse() const { return isInitialized && isLoggedIn; }
  bool isFirstAccess() const;
  bool isLogInSuccessed() const;
  bool isFirstLogin() const;
  std::string type() const { return canUse() ? "7" : "99"; }
  std::string userId() const;
  std::string userName() const;

  std::string sceneName;
  bool isInitialized = false;
  bool isLoggedIn = false;
  std::map<std::string, engine::UserProfile> userProfiles;
  std::map<std::string, AchievementInfo> syncedAchievements;

 private:
  void OnAuthenticated(bool success);
  void OnTimeout();
  UserRank ToUserRank(const engine::Score& score) const;
  void ShowScreen(void (engine::GamesService::*show)(), ResultCallback callback);

  std::function<void()> onStartLogin_;
  ResultCallback onFinishLogin_;
  ResultCallback onLoginCallback_;
  Task checkTimeout_;
  int loginSerial_ = 0;
};

}  // namespace Korvi
