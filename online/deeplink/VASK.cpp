/*
 * Keeps the query of the latest link as a map and answers wallet and callback from it. Init
 * subscribes to later links and passes the launch link to the same handler, so both are stored and
 * announced alike. Going back to the web side reads the callback from that map, checks it, adds
 * the token and opens the address.
 */
#include "online/deeplink/VASK.h"

#include <algorithm>
#include <cctype>

#include "framework/device/EngineUtil.h"
#include "online/auth/AuthService.h"
#include "online/http/RequestUtil.h"
#include "online/service/GameService.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/net/Url.h"
#include "platform/sdk/DeepLink.h"

namespace {
const bool registered = engine::StaticState::Register(&VASK::ResetState);

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::vector<std::string>& VASK::allowedCallbackHosts() {
  static std::vector<std::string> hosts = {"vask.games", "www.vask.games", "wallet.vask.games"};
  return hosts;
}

Korvi::Relay<>& VASK::LinkRelay() {
  static Korvi::Relay<> relay;
  return relay;
}

std::string VASK::Value(const char* key) {
  if (!qs_ || qs_->empty()) return "";
  auto it = qs_->find(key);
  return it == qs_->end() ? "" : it->second;
}

bool VASK::canRedirect() {
  return !wallet().empty() && !callback().empty() && IsAllowedCallback(callback()) && AuthService::signedIn();
}

void VASK::Init() {
  // A second call would subscribe again and announce the launch link twice.
  if (isInitialized_) return;
  isInitialized_ = true;
  handler_ = engine::DeepLink::AddActivated(&VASK::OnDeepLinkActivated);
  const std::string& launch = engine::DeepLink::launchUrl();
  if (!launch.empty()) OnDeepLinkActivated(launch);
}

void VASK::OnDeepLinkActivated(const std::string& link) {
  url_ = link;
  // Emptied before parsing, so no value of the previous link survives. An empty link stops here
  // and announces nothing.
  qs_ = std::map<std::string, std::string>();
  if (link.empty()) return;
  qs_ = QueryOf(link);
  LinkRelay().Dispatch();
}

std::map<std::string, std::string> VASK::QueryOf(const std::string& link) {
  // The URL parser reads up to a NUL: what follows one would be read by nobody else.
  if (link.empty() || link.find('\0') != std::string::npos) return {};
  const auto url = engine::net::Url::Parse(link);
  if (!url || url->query.empty()) return {};
  try {
    return RequestUtil::ParseQueryString(url->query, true);
  } catch (const std::exception&) {
    return {};  // a malformed query leaves no values; the title flow goes on
  }
}

std::string VASK::WalletOf(const std::string& link) {
  const auto query = QueryOf(link);
  const auto it = query.find("wallet");
  return it == query.end() ? "" : it->second;
}

bool VASK::IsAllowedCallback(const std::string& cb) {
  // Control characters, spaces and backslashes are refused before parsing. Browsers read a
  // backslash as a slash, so they could open a different host from the one checked here.
  for (unsigned char c : cb)
    if (c <= 0x20 || c == 0x7f || c == '\\') return false;
  auto parsed = engine::net::Url::Parse(cb);
  if (!parsed || parsed->scheme != "https" || !parsed->user.empty() || parsed->host.empty()) return false;
  std::string host = Lower(parsed->host);
  for (const auto& allowed : allowedCallbackHosts())
    if (host == Lower(allowed)) return true;
  return false;
}

// With token T1, "/p?x=1#top" becomes "/p?x=1&token=T1#top", and "/p?" becomes "/p?token=T1".
// Without a "#", substr takes the whole callback.
std::string VASK::RedirectAddress(const std::string& cb, const std::string& token) {
  auto hash = cb.find('#');
  std::string base = cb.substr(0, hash);
  std::string fragment = hash == std::string::npos ? "" : cb.substr(hash);
  std::string joiner = base.find('?') == std::string::npos ? "?token=" : base.back() == '?' ? "token=" : "&token=";
  return base + joiner + engine::net::Url::Escape(token) + fragment;
}

bool VASK::Redirect(const std::string& token) {
  std::string cb = callback();
  // Checked here too, since this overload can be called without canRedirect.
  if (!IsAllowedCallback(cb)) {
    engine::Log::Warning("[VASK] the callback address is not allowed; no redirect");
    return false;
  }
  return Korvi::EngineUtil::OpenUrl(RedirectAddress(cb, token));
}

engine::Task<bool> VASK::Redirect() {
  const auto& token = GameService::token();
  if (!token || token->empty()) co_return false;
  co_return Redirect(*token);
}

void VASK::ResetState() {
  // Unsubscribes first, so a later Init can register the handler afresh.
  if (handler_) engine::DeepLink::RemoveActivated(handler_);
  handler_ = 0;
  isInitialized_ = false;
  url_.reset();
  qs_.reset();
  LinkRelay().RemoveAll();
}
