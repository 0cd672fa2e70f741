#pragma once
// The phone's games service on a desktop: one local player who can be
// authenticated and who can hand out one-time server authorisation codes.
// Codes are redeemed by the account service to learn which games-service
// player they stand for. Never log a code: it is a credential.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/sdk/Reply.h"

namespace engine {

enum class SignInStatus { Success, Canceled, InternalError };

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

  ReplyScript authenticateScript;
  ReplyScript accessScript;
  int authenticateCalls = 0;
  int accessCalls = 0;
  bool lastForceRefresh = false;

 private:
  bool authenticated_ = false;
  std::string playerId_ = "g-1001";
  std::string playerName_ = "Local Player";
  std::string pendingCode_;
  std::map<std::string, std::string> codes_;
  int issued_ = 0;
};

}  // namespace engine
