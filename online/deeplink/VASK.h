#pragma once
// The platform service's deep link: the web side opens the game with a link
// whose query carries a wallet value and a callback address; the game can send
// the player back to that callback with the backend token.
//
// The token goes only to an https callback whose host is one of the allowed
// hosts exactly (compared without regard to case; no user part, no suffix
// match), percent-encoded, in the query (before any fragment).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Relay.h"
#include "framework/core/Singleton.h"
#include "platform/engine/Task.h"

class VASK : public Korvi::SingletonMB<VASK> {
 public:
  /// The platform service's own web hosts (a deployment setting).
  static std::vector<std::string>& allowedCallbackHosts();

  static bool isInitialized() { return isInitialized_; }
  static const std::optional<std::string>& url() { return url_; }
  static const std::optional<std::map<std::string, std::string>>& qs() { return qs_; }
  static Korvi::IRelayLink<>& onLinkActivated() { return LinkRelay().link(); }

  static std::string wallet() { return Value("wallet"); }
  static std::string callback() { return Value("callback"); }
  static bool canRedirect();

  void Init();
  static void OnDeepLinkActivated(const std::string& url);

  /// The query values of a launch link, the one reading that every part of the
  /// game uses: the link is read as an absolute URL, its query (after the first
  /// "?" and before any "#") split with later duplicates winning. A link that is
  /// no absolute URL (an empty host among them), holds a NUL byte, or whose query
  /// does not split gives no values.
  static std::map<std::string, std::string> QueryOf(const std::string& link);
  /// QueryOf(link)'s "wallet", else the empty text.
  static std::string WalletOf(const std::string& link);

  /// Opens the callback with `token`; false (nothing opened) when the callback is not allowed.
  static bool Redirect(const std::string& token);
  /// Redirects with the token the backend client keeps; false without one.
  static engine::Task<bool> Redirect();

  static bool IsAllowedCallback(const std::string& callback);
  /// The callback with the joiner and the escaped token, placed before any fragment.
  static std::string RedirectAddress(const std::string& callback, const std::string& token);

  static void ResetState();

 private:
  static std::string Value(const char* key);
  static Korvi::Relay<>& LinkRelay();
  static inline bool isInitialized_ = false;
  static inline std::optional<std::string> url_;
  static inline std::optional<std::map<std::string, std::string>> qs_;
  static inline int handler_ = 0;
};
