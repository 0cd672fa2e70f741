/*
 * Keeps user accounts and the id of the current one in a JSON file, and answers account requests
 * with scripted outcomes. A request goes to Answer, which hands ReplyDispatcher a closure; when
 * that runs, it reports a cancel or failure, or does the request's work, and then calls done. The
 * work edits accounts_ and then calls SetCurrent, which saves the store and runs the state
 * handlers, so the map must be complete before that call. Load reads the store back, falling back
 * to the backup copy when the store is damaged.
 */
#include "platform/sdk/AccountService.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/sdk/GamesService.h"

namespace engine {

namespace {
std::string StorePath() { return Application::persistentDataPath() + "/account_service.json"; }
// The last copy written in full: what a damaged store is read from.
std::string BackupPath() { return StorePath() + ".last-good"; }

nlohmann::json ToJson(const AccountUser& u) {
  nlohmann::json providers = nlohmann::json::array();
  for (const auto& p : u.providerData)
    providers.push_back({{"provider", p.providerId}, {"uid", p.uid}, {"name", p.displayName}});
  return {{"uid", u.userId}, {"name", u.displayName}, {"anonymous", u.isAnonymous}, {"providers", providers}};
}

// Throws nlohmann::json::exception for a member of the wrong type.
AccountUser FromJson(const nlohmann::json& j) {
  AccountUser u;
  u.userId = j.value("uid", "");
  u.displayName = j.value("name", "");
  // An entry without this member is taken as anonymous.
  u.isAnonymous = j.value("anonymous", true);
  for (const auto& p : j.value("providers", nlohmann::json::array()))
    u.providerData.push_back({p.value("provider", ""), p.value("uid", ""), p.value("name", "")});
  return u;
}

// Writes a temporary file beside the target and renames it over the target, so a failed or
// interrupted write leaves the earlier file in place.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
    out << text;
    // Flushing first brings errors of buffered writes into the stream state tested next.
    out.flush();
    if (!out) {
      // Closed before removal because some platforms refuse to delete an open file.
      out.close();
      std::error_code ignored;
      std::filesystem::remove(tmp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);  // whole file or nothing
  return !ec;
}
}  // namespace

AccountService& AccountService::DefaultInstance() {
  // The instance is never deleted, so code that runs at exit can still use it.
  static AccountService* service = [] {
    auto* s = new AccountService();
    s->Load();
    return s;
  }();
  return *service;
}

// Returns to the state after a fresh start and reads the store again. nextHandler_ is kept, so an
// id handed out before cannot remove a handler added afterwards.
void AccountService::Reload() {
  accounts_.clear();
  current_.reset();
  handlers_.clear();
  anonymousScript = linkScript = credentialScript = deleteScript = ReplyScript();
  requests = 0;
  Load();
}

// The stored accounts of one file, or nothing when it is missing, damaged or
// of the wrong shape (then `why` says so).
std::optional<std::pair<std::map<std::string, AccountService::StoredAccount>, std::string>> AccountService::Read(
    const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = "missing";
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not JSON";
    return std::nullopt;
  }
  std::map<std::string, StoredAccount> accounts;
  try {
    // value() throws when a member has the wrong type, so a single bad entry rejects the whole
    // file and Load turns to the backup.
    for (const auto& a : j.value("accounts", nlohmann::json::array())) {
      StoredAccount s{FromJson(a), a.value("games", "")};
      // Entries without a uid are skipped; of two with the same uid, the later one wins.
      if (!s.user.userId.empty()) accounts[s.user.userId] = s;
    }
    return std::make_pair(std::move(accounts), j.value("current", ""));
  } catch (const nlohmann::json::exception&) {
    why = "an entry of the wrong type";
    return std::nullopt;
  }
}

void AccountService::Load() {
  std::string why, backupWhy;
  auto stored = Read(StorePath(), why);
  // A missing store counts as a first start: the backup is not tried and nothing is logged.
  if (!stored && why != "missing") {
    stored = Read(BackupPath(), backupWhy);
    if (stored) {
      Log::Warning("[AccountService] the stored accounts could not be read (" + why + "); the last good copy is used");
    } else {
      Log::Warning("[AccountService] the stored accounts could not be read (" + why +
                   ") and there is no good copy; starting signed out");
      return;
    }
  }
  if (!stored) return;
  accounts_ = std::move(stored->first);
  // A current id with no account behind it is dropped, which leaves the user signed out. This
  // keeps the rule that current_ names an entry of accounts_.
  if (accounts_.count(stored->second)) current_ = stored->second;
  // why is still empty when the store itself was read, so this runs only after a fallback.
  if (!why.empty() && why != "missing") Save();  // the damaged file gives way to the good copy
}

void AccountService::Save() const {
  nlohmann::json accounts = nlohmann::json::array();
  for (const auto& [id, s] : accounts_) {
    nlohmann::json a = ToJson(s.user);
    a["games"] = s.gamesPlayer;
    accounts.push_back(a);
  }
  // Signed out is stored as an empty current id, which matches no account on loading because Read
  // skips empty uids.
  const std::string text = nlohmann::json{{"accounts", accounts}, {"current", current_.value_or("")}}.dump();
  // The store first, then its copy: a kill between the two leaves one whole file of each.
  if (!WriteWhole(StorePath(), text) || !WriteWhole(BackupPath(), text))
    Log::Warning("[AccountService] the accounts could not be stored");
}

std::optional<AccountUser> AccountService::Find(const std::string& uid) const {
  auto it = accounts_.find(uid);
  if (it == accounts_.end()) return std::nullopt;
  // Returns a copy, so a caller's changes do not reach the stored account.
  return it->second.user;
}

std::optional<AccountUser> AccountService::currentUser() const { return current_ ? Find(*current_) : std::nullopt; }

void AccountService::SetCurrent(std::optional<std::string> uid) {
  current_ = std::move(uid);
  // Saved before the handlers run, so they see a state that has already been through Save.
  Save();
  // The loop runs over a copy because a handler may add or remove handlers. One removed during the
  // round is still called in it.
  auto handlers = handlers_;
  for (auto& [id, h] : handlers) h();
}

std::string AccountService::NewUserId() {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id;
  // Draws again while the id is already taken, since a repeated one would overwrite that account.
  do {
    id.clear();
    // The bound 62 is the number of characters in digits and must change with it.
    for (int i = 0; i < 28; ++i) id += digits[Random::Range(0, 62)];
  } while (accounts_.count(id));
  return id;
}

// Common path of the scripted requests. work runs only when the reply is delivered with neither
// Cancel nor Fail, so those two outcomes leave the accounts untouched.
void AccountService::Answer(const ReplyScript& script, std::function<AccountResult()> work,
                            std::function<void(AccountResult)> done) {
  ++requests;
  // Copied now, so changing the script's outcome afterwards does not alter a reply already asked
  // for.
  ReplyOutcome outcome = script.outcome;
  ReplyDispatcher::Deliver(script, [outcome, work = std::move(work), done = std::move(done)] {
    AccountResult r;
    if (outcome == ReplyOutcome::Cancel) {
      r.canceled = true;
      r.error = "The operation was canceled.";
    } else if (outcome == ReplyOutcome::Fail) {
      r.error = "An internal error has occurred.";
    } else {
      r = work();
    }
    if (done) done(std::move(r));
  });
}

void AccountService::SignInAnonymously(std::function<void(AccountResult)> done) {
  Answer(
      anonymousScript,
      [this] {
        StoredAccount s;
        s.user.userId = NewUserId();
        s.user.isAnonymous = true;
        s.user.providerData.push_back({ProviderId, s.user.userId, ""});
        // Stored before SetCurrent, because Save writes this map and handlers that ask for
        // currentUser look the id up in it.
        accounts_[s.user.userId] = s;
        SetCurrent(s.user.userId);
        return AccountResult{s.user, "", false};
      },
      std::move(done));
}

void AccountService::LinkWithCredential(const AccountCredential& credential, std::function<void(AccountResult)> done) {
  Answer(
      linkScript,
      [this, credential] {
        // Tested first, so that the code is not redeemed when there is no account to link.
        if (!current_) return AccountResult{std::nullopt, "There is no user signed in.", false};
        auto player = GamesService::Instance().RedeemCode(credential.authCode);
        if (credential.provider != GamesProviderId || !player)
          return AccountResult{std::nullopt, "The supplied credential is invalid or has expired.", false};
        // A games player belongs to at most one account. SignInWithCredential relies on this when
        // it takes the first match.
        for (const auto& [id, s] : accounts_)
          if (s.gamesPlayer == *player)
            return AccountResult{std::nullopt,
                                 id == *current_ ? "This credential is already linked to the user."
                                                 : "This credential is already associated with a "
                                                   "different user account.",
                                 false};
        StoredAccount& s = accounts_[*current_];
        s.gamesPlayer = *player;
        // The uid stays the same: linking turns the anonymous account into a permanent one in
        // place.
        s.user.isAnonymous = false;
        s.user.providerData.push_back({GamesProviderId, *player, GamesService::Instance().playerName()});
        // The id does not change; the call is made to save the link and notify the handlers.
        SetCurrent(*current_);
        return AccountResult{s.user, "", false};
      },
      std::move(done));
}

void AccountService::SignInWithCredential(const AccountCredential& credential,
                                          std::function<void(AccountResult)> done) {
  Answer(
      credentialScript,
      [this, credential] {
        auto player = GamesService::Instance().RedeemCode(credential.authCode);
        if (credential.provider != GamesProviderId || !player)
          return AccountResult{std::nullopt, "The supplied credential is invalid or has expired.", false};
        // A player already known signs in to the existing account; only an unknown one gets a new
        // account below.
        for (const auto& [id, s] : accounts_)
          if (s.gamesPlayer == *player) {
            SetCurrent(id);
            return AccountResult{s.user, "", false};
          }
        StoredAccount s;
        s.user.userId = NewUserId();
        s.user.isAnonymous = false;
        s.user.displayName = GamesService::Instance().playerName();
        s.user.providerData.push_back({GamesProviderId, *player, s.user.displayName});
        s.gamesPlayer = *player;
        accounts_[s.user.userId] = s;
        SetCurrent(s.user.userId);
        return AccountResult{s.user, "", false};
      },
      std::move(done));
}

void AccountService::DeleteCurrentUser(std::function<void(AccountResult)> done) {
  Answer(
      deleteScript,
      [this] {
        if (!current_) return AccountResult{std::nullopt, "There is no user signed in.", false};
        // Copied before the erase so that the result can still describe the deleted account.
        AccountUser gone = accounts_[*current_].user;
        accounts_.erase(*current_);
        // Comes after the erase, so the file written by Save has neither the account nor its id as
        // current.
        SetCurrent(std::nullopt);
        return AccountResult{gone, "", false};
      },
      std::move(done));
}

void AccountService::SignOut() {
  // Acts at once, without Answer, so it is not counted in requests. The account stays stored, and
  // signing out twice neither saves nor notifies again.
  if (current_) SetCurrent(std::nullopt);
}

int AccountService::AddStateChanged(std::function<void()> handler) {
  handlers_[nextHandler_] = std::move(handler);
  // Ids only grow, so a removed handler's id is not given to a later one.
  return nextHandler_++;
}

void AccountService::RemoveStateChanged(int id) { handlers_.erase(id); }

}  // namespace engine
