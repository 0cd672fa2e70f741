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

nlohmann::json ToJson(const AccountUser& u) {
  nlohmann::json providers = nlohmann::json::array();
  for (const auto& p : u.providerData)
    providers.push_back({{"provider", p.providerId}, {"uid", p.uid}, {"name", p.displayName}});
  return {{"uid", u.userId}, {"name", u.displayName}, {"anonymous", u.isAnonymous}, {"providers", providers}};
}

AccountUser FromJson(const nlohmann::json& j) {
  AccountUser u;
  u.userId = j.value("uid", "");
  u.displayName = j.value("name", "");
  u.isAnonymous = j.value("anonymous", true);
  for (const auto& p : j.value("providers", nlohmann::json::array()))
    u.providerData.push_back({p.value("provider", ""), p.value("uid", ""), p.value("name", "")});
  return u;
}
}  // namespace

AccountService& AccountService::DefaultInstance() {
  static AccountService* service = [] {
    auto* s = new AccountService();
    s->Load();
    return s;
  }();
  return *service;
}

void AccountService::Reload() {
  accounts_.clear();
  current_.reset();
  handlers_.clear();
  anonymousScript = linkScript = credentialScript = deleteScript = ReplyScript();
  requests = 0;
  Load();
}

void AccountService::Load() {
  std::ifstream in(StorePath());
  if (!in) return;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("[AccountService] the stored accounts could not be read; starting signed out");
    return;
  }
  for (const auto& a : j.value("accounts", nlohmann::json::array())) {
    Stored s{FromJson(a), a.value("games", "")};
    if (!s.user.userId.empty()) accounts_[s.user.userId] = s;
  }
  std::string cur = j.value("current", "");
  if (accounts_.count(cur)) current_ = cur;
}

void AccountService::Save() const {
  nlohmann::json accounts = nlohmann::json::array();
  for (const auto& [id, s] : accounts_) {
    nlohmann::json a = ToJson(s.user);
    a["games"] = s.gamesPlayer;
    accounts.push_back(a);
  }
  nlohmann::json j = {{"accounts", accounts}, {"current", current_.value_or("")}};
  std::string path = StorePath();
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) {
      Log::Warning("[AccountService] the accounts could not be stored");
      return;
    }
    out << j.dump();
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);  // whole file or nothing
  if (ec) Log::Warning("[AccountService] the accounts could not be stored");
}

std::optional<AccountUser> AccountService::Find(const std::string& uid) const {
  auto it = accounts_.find(uid);
  if (it == accounts_.end()) return std::nullopt;
  return it->second.user;
}

std::optional<AccountUser> AccountService::currentUser() const { return current_ ? Find(*current_) : std::nullopt; }

void AccountService::SetCurrent(std::optional<std::string> uid) {
  current_ = std::move(uid);
  Save();
  auto handlers = handlers_;
  for (auto& [id, h] : handlers) h();
}

std::string AccountService::NewUserId() {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id;
  do {
    id.clear();
    for (int i = 0; i < 28; ++i) id += digits[Random::Range(0, 62)];
  } while (accounts_.count(id));
  return id;
}

void AccountService::Answer(const ReplyScript& script, std::function<AccountResult()> work,
                            std::function<void(AccountResult)> done) {
  ++requests;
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
        Stored s;
        s.user.userId = NewUserId();
        s.user.isAnonymous = true;
        s.user.providerData.push_back({ProviderId, s.user.userId, ""});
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
        if (!current_) return AccountResult{std::nullopt, "There is no user signed in.", false};
        auto player = GamesService::Instance().RedeemCode(credential.authCode);
        if (credential.provider != GamesProviderId || !player)
          return AccountResult{std::nullopt, "The supplied credential is invalid or has expired.", false};
        for (const auto& [id, s] : accounts_)
          if (s.gamesPlayer == *player)
            return AccountResult{std::nullopt,
                                 id == *current_ ? "This credential is already linked to the user."
                                                 : "This credential is already associated with a "
                                                   "different user account.",
                                 false};
        Stored& s = accounts_[*current_];
        s.gamesPlayer = *player;
        s.user.isAnonymous = false;
        s.user.providerData.push_back({GamesProviderId, *player, GamesService::Instance().playerName()});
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
        for (const auto& [id, s] : accounts_)
          if (s.gamesPlayer == *player) {
            SetCurrent(id);
            return AccountResult{s.user, "", false};
          }
        Stored s;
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
        AccountUser gone = accounts_[*current_].user;
        accounts_.erase(*current_);
        SetCurrent(std::nullopt);
        return AccountResult{gone, "", false};
      },
      std::move(done));
}

void AccountService::SignOut() {
  if (current_) SetCurrent(std::nullopt);
}

int AccountService::AddStateChanged(std::function<void()> handler) {
  handlers_[nextHandler_] = std::move(handler);
  return nextHandler_++;
}

void AccountService::RemoveStateChanged(int id) { handlers_.erase(id); }

}  // namespace engine
