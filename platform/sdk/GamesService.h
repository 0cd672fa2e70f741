#pragma once
// The phone's games service on a desktop: one local player who can be
// authenticated and who can hand out one-time server authorisation codes.
// Codes are redeemed by the account service to learn which games-service
// player they stand for. Never log a code: it is a credential.
//
// It also keeps achievements, leaderboards with scores and user profiles that
// tests define up front; its achievement and leaderboard screens only count
// that they were shown. Everything but showing needs the local player to be
// authenticated and otherwise answers as a failure, as the phone's does.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Reply.h"

namespace engine {

class Texture2D;

enum class SignInStatus { Success, Canceled, InternalError };
enum class TimeScope { Today, Week, AllTime };
enum class UserScope { Global, FriendsOnly };

struct UserProfile {
  std::string id;
  std::string userName;
  std::shared_ptr<const Texture2D> image;  // none until the service has a picture
  bool isFriend = false;
};

struct AchievementProgress {
  std::string id;
  double percentCompleted = 0;
  bool completed = false;
};

struct Score {
  std::string leaderboardId;
  std::string userId;
  long long value = 0;
  int rank = 0;  // 1 for the best
};

/// A window of one leaderboard's ranks, filled by GamesService::LoadScores.
struct Leaderboard {
  std::string id;
  int rangeFrom = 1;  // first rank, from 1
  int rangeCount = 10;
  TimeScope timeScope = TimeScope::AllTime;
  UserScope userScope = UserScope::Global;

  std::vector<Score> scores;
  std::optional<Score> localUserScore;
  unsigned int maxRange = 0;  // how many ranks the leaderboard holds
};

class GamesService {
 public:
  static GamesService& Instance();
  /// Forgets the authentication, the issued codes and the scripts.
  void Reset();

  void Authenticate(std::function<void(SignInStatus)> done);
  /// A fresh code for the local player; an empty text when the script fails.
  /// Without forceRefresh a still unredeemed code is handed out again.
  void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> done);

  bool isAuthenticated() const { return authenticated_; }
  const std::string& playerId() const { return playerId_; }
  const std::string& playerName() const { return playerName_; }
  void SetPlayer(std::string id, std::string name) {
    playerId_ = std::move(id);
    playerName_ = std::move(name);
  }

  /// The player a code was issued to, once; none for unknown or used codes.
  std::optional<std::string> RedeemCode(const std::string& code);

  /// All of the local player's achievements; an empty list on failure.
  void LoadAchievements(std::function<void(std::vector<AchievementProgress>)> done);
  /// Unknown ids fail; progress never goes down and 100 completes.
  void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done);
  /// Keeps the local player's best score; unknown leaderboards fail.
  void ReportScore(long long value, const std::string& leaderboardId, std::function<void(bool)> done);
  /// The first page of a leaderboard, best first; an empty list on failure.
  void LoadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> done);
  /// Fills the board's window, its local-user score and its size; done(false) on failure.
  void LoadScores(std::shared_ptr<Leaderboard> board, std::function<void(bool)> done);
  /// The known profiles among the ids, in the order asked; an empty list on failure.
  void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<UserProfile>)> done);
  void ShowAchievementsUI() { ++achievementsShown; }
  void ShowLeaderboardUI() { ++leaderboardShown; }

  // Test set-up.
  void DefineAchievement(const std::string& id) { achievements_.try_emplace(id, AchievementProgress{id}); }
  void DefineLeaderboard(const std::string& id) { boards_.try_emplace(id); }
  /// Any user's best score, as if reported from their own phone.
  void PostScore(const std::string& leaderboardId, const std::string& userId, long long value);
  void AddUser(UserProfile profile) { users_[profile.id] = std::move(profile); }
  static constexpr int kScorePage = 25;

  ReplyScript authenticateScript;
  ReplyScript accessScript;
  ReplyScript achievementsScript;  // loading and reporting progress
  ReplyScript scoresScript;        // reporting and loading scores
  ReplyScript usersScript;
  /// When not empty, achievement and score calls throw this text at once, as
  /// the phone's client does when its platform is not set up.
  std::string throwOnCall;
  int authenticateCalls = 0;
  int accessCalls = 0;
  bool lastForceRefresh = false;
  int achievementLoads = 0;
  int progressReports = 0;
  int scoreReports = 0;
  int scoreLoads = 0;
  int userLoads = 0;
  int achievementsShown = 0;
  int leaderboardShown = 0;

 private:
  bool authenticated_ = false;
  std::string playerId_ = "g-1001";
  std::string playerName_ = "Local Player";
  std::string pendingCode_;
  std::map<std::string, std::string> codes_;
  int issued_ = 0;
  std::map<std::string, AchievementProgress> achievements_;
  // Per leaderboard: user id -> best score, with its posting order to break ties.
  std::map<std::string, std::map<std::string, std::pair<long long, int>>> boards_;
  int posted_ = 0;
  std::map<std::string, UserProfile> users_;

  void ThrowIfScripted() const;
  std::vector<Score> Ranked(const std::string& leaderboardId) const;
};

}  // namespace engine
