#pragma once
// The account service on a desktop: anonymous accounts and accounts owned by
// a games-service player, kept in a file in the data folder so that the
// signed-in account comes back at the next launch, with linking of a
// games-service credential to the current account and signing in with one.
//
// Answers follow the scripts (see Reply.h). Errors reach the caller as text;
// they never carry a code or credential.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/Reply.h"

namespace engine {

struct AccountProviderEntry {
  std::string providerId;
  std::string uid;
  std::string displayName;
};

struct AccountUser {
  std::string userId;
  std::string displayName;
  bool isAnonymous = true;
  std::vector<AccountProviderEntry> providerData;
};

/// A games-service credential, made from a server authorisation code.
struct AccountCredential {
  std::string provider;
  std::string authCode;
};

struct AccountResult {
  std::optional<AccountUser> user;  // set on success
  std::string error;                // set on failure
  bool canceled = false;
};

class AccountService {
 public:
  static constexpr const char* ProviderId = "cushion.account";
  static constexpr const char* GamesProviderId = "games.service";

  static AccountService& DefaultInstance();
  /// Drops memory and scripts and reads the stored accounts again (as a new launch does).
  void Reload();

  std::optional<AccountUser> currentUser() const;

  void SignInAnonymously(std::function<void(AccountResult)> done);
  void LinkWithCredential(const AccountCredential& credential, std::function<void(AccountResult)> done);
  void SignInWithCredential(const AccountCredential& credential, std::function<void(AccountResult)> done);
  void DeleteCurrentUser(std::function<void(AccountResult)> done);
  void SignOut();

  static AccountCredential GamesServiceCredential(const std::string& authCode) { return {GamesProviderId, authCode}; }

  /// Called after every change of the current user.
  int AddStateChanged(std::function<void()> handler);
  void RemoveStateChanged(int id);

  ReplyScript anonymousScript;
  ReplyScript linkScript;
  ReplyScript credentialScript;
  ReplyScript deleteScript;
  int requests = 0;

 private:
  struct StoredAccount {
    AccountUser user;
    std::string gamesPlayer;  // empty for guests
  };
  static std::optional<std::pair<std::map<std::string, StoredAccount>, std::string>> Read(const std::string& path,
                                                                                          std::string& why);
  void Load();
  void Save() const;
  void SetCurrent(std::optional<std::string> uid);
  std::optional<AccountUser> Find(const std::string& uid) const;
  std::string NewUserId();
  void Answer(const ReplyScript& script, std::function<AccountResult()> work, std::function<void(AccountResult)> done);

  std::map<std::string, StoredAccount> accounts_;
  std::optional<std::string> current_;
  std::map<int, std::function<void()>> handlers_;
  int nextHandler_ = 1;
};

}  // namespace engine
