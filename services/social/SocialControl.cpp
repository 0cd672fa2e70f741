/*
 * Logs the player in to the games service and carries achievements, scores and profiles to and
 * from it. Login asks for the advertising id and then authenticates, with a timeout running;
 * OnAuthenticated handles the service's answer and OnTimeout its absence. Check and ShowScreen
 * lead into Login. Handlers that touch members hold an engine::Ref and test it first, since an
 * answer can arrive after this object is gone. Profiles and achievement progress are cached in two
 * maps, which later calls consult before asking the service.
 */
#include "services/social/SocialControl.h"

#include <algorithm>
#include <exception>
#include <source_location>

#include "foundation/text/CompositeFormat.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/Log.h"
#include "platform/sdk/GamesService.h"
#include "platform/widgets/EventDelegate.h"

namespace Korvi {

namespace {
engine::GamesService& Games() { return engine::GamesService::Instance(); }

// The message on its own first, so that log filters on errors see it, then
// the exception for the crash reports.
void LogFailure(const std::exception& e, std::source_location where = std::source_location::current()) {
  // The default argument is evaluated where LogFailure is called, so both entries point at the
  // failing method and not at this helper.
  engine::Log::Error(e.what(), where);
  engine::Log::Exception(std::string("[KORVI::SocialControl] exception: ") + e.what(), where);
}
}  // namespace

void SocialControl::Awake() {
  if (!isInitialized) isInitialized = true;  // the desktop games service needs no activation
  UpdateLoginState();
}

// isLoggedIn is a copy of the service's state and can lag behind it until this runs again.
void SocialControl::UpdateLoginState() { isLoggedIn = Games().isAuthenticated(); }

bool SocialControl::isFirstAccess() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_ACCESSED) != 1; }
bool SocialControl::isLogInSuccessed() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_LOGGED_IN) == 1; }
// The entry goes from 0 to 1 at the first answered login and to 2 at the second, so this is true
// between the two. OnAuthenticated counts failed answers as well.
bool SocialControl::isFirstLogin() const { return EncryptedPlayerPrefs::GetInt(SOCIAL_FIRST_LOGIN) == 1; }

// The id depends on the login state: the same player has the advertising id before a login and the
// service's player id after it.
std::string SocialControl::userId() const {
  return canUse() ? Games().playerId() : EngineUtil::GetAdvertisingIdentifier();
}

// A missing or empty service name falls back to a nickname made from userId().
std::string SocialControl::userName() const {
  if (canUse() && !Games().playerName().empty()) return Games().playerName();
  return ConvertUtil::CreateNick(userId());
}

// The handlers serve one login: its end clears them, so they have to be registered again before
// the next. A timeout clears onFinishLogin_ without calling it.
void SocialControl::RegistLoginHandle(std::function<void()> onStartLogin, ResultCallback onFinishLogin) {
  onStartLogin_ = std::move(onStartLogin);
  onFinishLogin_ = std::move(onFinishLogin);
}

void SocialControl::ClearLoginHandle() {
  onStartLogin_ = nullptr;
  onFinishLogin_ = nullptr;
}

// The very first check always tries a login. Later ones do so when the last stored state was
// logged in or the caller forces it; otherwise the callback gets the present state at once.
void SocialControl::Check(ResultCallback callback, bool forceRetry) {
  if (EncryptedPlayerPrefs::GetInt(SOCIAL_ACCESSED) != 1) {
    EncryptedPlayerPrefs::SetInt(SOCIAL_ACCESSED, 1);
    Login(std::move(callback));
  } else if (EncryptedPlayerPrefs::GetInt(SOCIAL_LOGGED_IN) == 1 || forceRetry) {
    Login(std::move(callback));
  } else {
    // No login follows, so the handlers are dropped here; left in place, they would fire at some
    // later, unrelated login.
    ClearLoginHandle();
    if (callback) callback(isLoggedIn);
  }
}

void SocialControl::Login(ResultCallback callback) {
  // Already logged in: the callback is answered before Login returns, and neither registered
  // handler is called.
  if (isLoggedIn) {
    ClearLoginHandle();
    if (callback) callback(true);
    return;
  }
  // A new attempt replaces the old timer, so the earlier timeout cannot cut this one short.
  if (checkTimeout_) checkTimeout_.Stop();
  checkTimeout_ = TaskUtil::DelayCall(LOGIN_TIMEOUT_SECONDS, engine::ui::WeakCall(this, &SocialControl::OnTimeout));
  if (onStartLogin_) onStartLogin_();
  // Marks this attempt. If it gets serial 1 and times out, OnTimeout raises the counter to 2, and
  // an advertising id that arrives afterwards still carries 1 and is ignored.
  int serial = ++loginSerial_;
  engine::Ref<SocialControl> self(this);
  EngineUtil::RequestAdvertisingIdentifier([self, serial, callback = std::move(callback)](const std::string&) {
    SocialControl* me = self.get();
    // A login that timed out or was replaced before the id came asks nothing more.
    if (!me || serial != me->loginSerial_ || !me->checkTimeout_) return;
    me->onLoginCallback_ = callback;
    Games().Authenticate([self](engine::SignInStatus status) {
      if (SocialControl* me = self.get()) me->OnAuthenticated(status == engine::SignInStatus::Success);
    });
  });
}

void SocialControl::OnTimeout() {
  engine::Log::Info(Format("[KORVI::SocialControl] ++ {0}:: <TIMEOUT> isLoggedIn={1}", "Login", isLoggedIn));
  // An empty Task tests false, which is how the advertising id handler sees that no attempt is
  // waiting.
  checkTimeout_ = Task();
  ++loginSerial_;
  ClearLoginHandle();
  // The callback is taken out before it runs because it may start another login, and clearing the
  // member afterwards would wipe the new callback. The explicit nullptr is needed since a
  // moved-from std::function has no specified content.
  ResultCallback pending = std::move(onLoginCallback_);
  onLoginCallback_ = nullptr;
  if (pending) pending(false);
}

void SocialControl::OnAuthenticated(bool success) {
  if (checkTimeout_) checkTimeout_.Stop();
  checkTimeout_ = Task();
  // Must come before the state is stored, because the next line saves isLoggedIn.
  UpdateLoginState();
  EncryptedPlayerPrefs::SetInt(SOCIAL_LOGGED_IN, isLoggedIn ? 1 : 0);
  // Counts answered logins and stops at 2, the value that ends isFirstLogin.
  int first = EncryptedPlayerPrefs::GetInt(SOCIAL_FIRST_LOGIN, 0);
  if (first <= 1) EncryptedPlayerPrefs::SetInt(SOCIAL_FIRST_LOGIN, first + 1);
  // A success status alone is not enough; the service must also report the player as
  // authenticated.
  bool result = success && isLoggedIn;
  if (onFinishLogin_) onFinishLogin_(result);
  ClearLoginHandle();
  ResultCallback taken = std::move(onLoginCallback_);
  onLoginCallback_ = nullptr;
  if (taken) taken(result);
}

// Clears just the stored flag. The service session and isLoggedIn stay as they are, and the
// callback gets isLoggedIn. The effect is that a later Check without forceRetry no longer calls
// Login.
void SocialControl::Logout(ResultCallback callback) {
  EncryptedPlayerPrefs::SetInt(SOCIAL_LOGGED_IN, 0);
  if (callback) callback(isLoggedIn);
}

void SocialControl::LoadAchievements() {
  engine::Ref<SocialControl> self(this);
  try {
    Games().LoadAchievements([self](std::vector<engine::AchievementProgress> list) {
      SocialControl* me = self.get();
      if (!me) return;
      // The old entries stay until the answer arrives and are then replaced as a whole, so an
      // empty list empties the cache.
      me->syncedAchievements.clear();
      for (const auto& a : list) me->syncedAchievements[a.id] = {static_cast<float>(a.percentCompleted), a.completed};
    });
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

void SocialControl::SetAchievement(const std::string& id, float current, ResultCallback callback) {
  if (!canUse() || id.empty()) {
    if (callback) callback(false);
    return;
  }
  // Progress that would not rise is answered with true without a request. With 60 cached, 50 and
  // 60 stop here and 75 is reported; a completed achievement always stops here.
  auto known = syncedAchievements.find(id);
  if (known != syncedAchievements.end() && (known->second.completed || known->second.progress >= current)) {
    if (callback) callback(true);
    return;
  }
  engine::Ref<SocialControl> self(this);
  try {
    Games().ReportProgress(id, current, [self, id, current, callback](bool success) {
      SocialControl* me = self.get();
      // The cache changes only after the service confirms, so a failed report can be sent again.
      // Exactly 100 percent marks the achievement completed.
      if (me && success) me->syncedAchievements[id] = {current, current == 100.0f};
      if (callback) callback(success);
    });
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

// Opens the screen at once when logged in, otherwise after a successful login. The callback then
// gets the login result; it says nothing about whether the screen really appeared. The member
// pointer lets both screens share this path.
void SocialControl::ShowScreen(void (engine::GamesService::*show)(), ResultCallback callback) {
  if (canUse()) {
    (Games().*show)();
    if (callback) callback(true);
    return;
  }
  Login([show, callback = std::move(callback)](bool result) {
    if (result) (Games().*show)();
    if (callback) callback(result);
  });
}

void SocialControl::ShowAchievements(ResultCallback callback) {
  ShowScreen(&engine::GamesService::ShowAchievementsUI, std::move(callback));
}

void SocialControl::ShowLeaderboard(ResultCallback callback) {
  ShowScreen(&engine::GamesService::ShowLeaderboardUI, std::move(callback));
}

void SocialControl::SetScore(const std::string& id, long long score, ResultCallback callback) {
  if (!canUse() || id.empty()) {
    if (callback) callback(false);
    return;
  }
  try {
    // The handler uses no member, so it needs no Ref and can answer even after this object is
    // gone.
    Games().ReportScore(score, id, [callback](bool success) {
      if (callback) callback(success);
    });
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

// Reads the profile cache and requests nothing. For an unknown user the name is the user id, the
// image stays null and isFriend stays false.
SocialControl::UserRank SocialControl::ToUserRank(const engine::Score& score) const {
  UserRank r;
  r.uid = score.userId;
  r.rank = score.rank;
  r.score = static_cast<int>(score.value);
  auto cached = userProfiles.find(score.userId);
  if (cached != userProfiles.end()) {
    r.name = cached->second.userName;
    r.image = cached->second.image;
    r.isFriend = cached->second.isFriend;
  } else {
    r.name = score.userId;
  }
  return r;
}

// Builds an all-time, global board for the given range and leaves the loading to the leaderboard
// overload, which does not check canUse itself.
void SocialControl::LoadScores(const std::string& id, int rankFrom, int rankLength, UserRanksCallback callback) {
  if (!canUse() || id.empty()) {
    if (callback) callback(std::nullopt);
    return;
  }
  auto board = std::make_shared<engine::Leaderboard>();
  board->id = id;
  board->rangeFrom = rankFrom;
  board->rangeCount = rankLength;
  board->timeScope = engine::TimeScope::AllTime;
  board->userScope = engine::UserScope::Global;
  LoadScores(std::move(board), std::move(callback));
}

void SocialControl::LoadScores(std::shared_ptr<engine::Leaderboard> leaderboard, UserRanksCallback callback) {
  if (!leaderboard) {
    if (callback) callback(std::nullopt);
    return;
  }
  engine::Ref<SocialControl> self(this);
  try {
    // A failed load still answers, with the ranks the board holds (none).
    Games().LoadScores(leaderboard, [self, leaderboard, callback](bool) {
      SocialControl* me = self.get();
      if (!me) return;
      UserRanks ranks;
      for (const engine::Score& s : leaderboard->scores) ranks.ranks.push_back(me->ToUserRank(s));
      ranks.me.uid = me->userId();
      // Rank -1 with score 0 stands for a player without a score on this board; the values are
      // replaced when the board holds one.
      ranks.me.rank = -1;
      ranks.me.score = 0;
      if (const auto& mine = leaderboard->localUserScore) {
        ranks.me.uid = mine->userId;
        ranks.me.rank = mine->rank;
        ranks.me.score = static_cast<int>(mine->value);
      }
      ranks.total = leaderboard->maxRange;
      if (callback) callback(std::move(ranks));
    });
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

// Works in two steps: the scores first, then the profiles missing from the cache. The callback
// waits for both, so that names can be looked up when it runs.
void SocialControl::LoadScores(const std::string& id, ScoresCallback callback) {
  if (!canUse() || id.empty()) {
    if (callback) callback(std::nullopt);
    return;
  }
  engine::Ref<SocialControl> self(this);
  try {
    Games().LoadScores(id, [self, callback](std::vector<engine::Score> scores) {
      SocialControl* me = self.get();
      if (!me) return;
      // Collects each unknown user once. Scores by users A, B, B and C with A cached ask for B and
      // C.
      std::vector<std::string> missing;
      for (const auto& s : scores)
        if (!me->userProfiles.count(s.userId) && std::find(missing.begin(), missing.end(), s.userId) == missing.end())
          missing.push_back(s.userId);
      if (missing.empty()) {
        if (callback) callback(std::move(scores));
        return;
      }
      Games().LoadUsers(missing, [self, scores = std::move(scores), callback](std::vector<engine::UserProfile> users) {
        // The key u.id is still intact when it is read: std::move is only a cast, and the content
        // moves in the assignment that follows.
        if (SocialControl* me = self.get())
          for (auto& u : users) me->userProfiles[u.id] = std::move(u);
        if (callback) callback(scores);
      });
    });
  } catch (const std::exception& e) {
    LogFailure(e);
  }
}

void SocialControl::LoadScores(const std::string& id, RankListCallback callback) {
  engine::Ref<SocialControl> self(this);
  // Goes through the overload that loads missing profiles first, so ToUserRank finds the names the
  // service could supply.
  LoadScores(id, ScoresCallback([self, callback](std::optional<std::vector<engine::Score>> scores) {
               SocialControl* me = self.get();
               // An empty answer is how the games service reports a failed load.
               if (!me || !scores || scores->empty()) {
                 if (callback) callback(std::nullopt);
                 return;
               }
               std::vector<UserRank> ranks;
               for (const auto& s : *scores) ranks.push_back(me->ToUserRank(s));
               if (callback) callback(std::move(ranks));
             }));
}

void SocialControl::LoadProfile(const std::string& uid, ProfileCallback callback) {
  // A cached profile is answered even when logged out, and it is not refreshed.
  auto cached = userProfiles.find(uid);
  if (cached != userProfiles.end()) {
    if (callback) callback(cached->second);
    return;
  }
  if (!canUse()) {
    if (callback) callback(std::nullopt);
    return;
  }
  engine::Ref<SocialControl> self(this);
  Games().LoadUsers({uid}, [self, callback](std::vector<engine::UserProfile> users) {
    std::optional<engine::UserProfile> first;
    if (!users.empty()) first = users.front();
    SocialControl* me = self.get();
    // Stored under the id the service returned, not under the uid asked for. The callback runs
    // even if this object is gone, and gets an empty value when no user came back.
    if (me && first) me->userProfiles[first->id] = *first;
    if (callback) callback(first);
  });
}

}  // namespace Korvi
