/*
 * Carries a backend call from its enciphered form to the applied answer. Api posts the form, and
 * when the response comes DecodeAnswer turns it into a decoded body, an error code or nothing,
 * which GetResponseState sorts into a state. Completions made by Standard apply a good body
 * through ParseResponse before the caller's success callback sees it. The installed surroundings
 * and settings live in one Installed object, while token, caches and flags are static members that
 * ResetRunState clears. Settings are loaded on first need unless Configure has been called before.
 */
#include "online/service/GameService.h"

#include "framework/device/SettingsAsset.h"
#include "online/service/ApiCipher.h"
#include "online/service/ApiException.h"
#include "online/service/JsonRead.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <limits>

namespace {

using Json = GameService::Json;

// The variable exists only to give the registration a namespace-scope initialiser to run from.
const bool registered = engine::StaticState::Register(&GameService::ResetRunState);

// The surroundings in use until Install replaces them. ResetRunState touches none of this, so
// hosts, transport and settings outlast a reset.
struct Installed {
  std::shared_ptr<OnlineHost> host = std::make_shared<DesktopOnlineHost>();
  std::shared_ptr<ServerRecords> records = std::make_shared<NoServerRecords>();
  std::shared_ptr<ApiTransport> transport = std::make_shared<CurlApiTransport>(engine::net::HttpClient::Main());
  std::shared_ptr<SecretStore> secrets = std::make_shared<SecretStore>(SecretStore::DefaultFolder());
  GameServiceSettings settings;
  bool configured = false;
};

// A function-local static is built on first use, so a caller does not depend on the order in which
// source files initialise their globals.
Installed& Env() {
  static Installed installed;
  return installed;
}

// When loading throws, `configured` is still false and the next call tries again.
void EnsureConfigured() {
  auto& env = Env();
  if (!env.configured) GameService::Configure(GameServiceSettings::Load());
}

ApiCipher::Key CipherKey() {
  EnsureConfigured();
  const auto& form = Env().settings.apiCipherKey;
  return ApiKeyObfuscator::GetES(form.d, form.o, form.k);
}

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The backward search stops at `b`, so text of nothing but white space gives an empty string
// instead of running past the start.
std::string Trim(std::string_view text) {
  auto b = std::find_if_not(text.begin(), text.end(), IsSpace);
  auto e = std::find_if_not(text.rbegin(), std::make_reverse_iterator(b), IsSpace).base();
  return std::string(b, e);
}

// Looks at the first character only, so callers trim the text beforehand.
bool StartsJson(const std::string& text) { return !text.empty() && (text.front() == '{' || text.front() == '['); }

// Deciphered bodies keep the cipher's zero padding after the JSON value.
std::string_view WithoutPadding(const std::string& text) {
  std::string_view view(text);
  while (!view.empty() && view.back() == '\0') view.remove_suffix(1);
  // The view points into `text`, which must outlive it.
  return view;
}

// The completion runs once, whether the answer came from the poll or from no
// request at all (offline). A callback that throws is logged (its type of
// failure only: the message may quote the answer) and not retried as an
// error, which would report a call that succeeded as failed.
void RunCompletion(const std::string& path, const GameService::Completion& onComplete,
                   const GameService::Answer& answer) {
  try {
    onComplete(answer);
  } catch (...) {
    engine::Log::Error("[GameService] Api:: a callback of " + path + " threw; the call is complete");
  }
}

}  // namespace

GameServiceSettings GameServiceSettings::Load() { return FromJson(Korvi::SettingsAsset::Load("GameServiceSettings")); }

// The host and the cipher key are required; the CA file and the time-out keep their defaults when
// absent.
GameServiceSettings GameServiceSettings::FromJson(const Json& asset) {
  static constexpr const char* kAsset = "GameServiceSettings";
  auto fail = [](const char* key) {
    return std::runtime_error(std::string("GameServiceSettings: missing or malformed \"") + key + "\"");
  };
  GameServiceSettings s;
  s.apiHost = Korvi::SettingsAsset::Text(asset, kAsset, "apiHost");
  // A missing key becomes a null value, which fails the object test below and so ends in the same
  // error as a key of the wrong type.
  const auto& key = asset.contains("apiCipherKey") ? asset["apiCipherKey"] : Json();
  if (!key.is_object() || !key.contains("d") || !key["d"].is_string() || !key.contains("o") || !key["o"].is_array() ||
      !key.contains("k") || !key["k"].is_number_integer()) {
    throw fail("apiCipherKey");
  }
  // Bad base64 and a number without an int value (where value() throws) both end as the one error
  // that names the key.
  try {
    s.apiCipherKey.d = engine::Base64::Decode(key["d"].get<std::string>());
    for (const auto& v : key["o"]) s.apiCipherKey.o.push_back(engine::JsonNumber<int>(v).value());
    s.apiCipherKey.k = engine::JsonNumber<int>(key["k"]).value();
  } catch (const std::exception&) {
    throw fail("apiCipherKey");
  }
  if (asset.contains("extraCaFile")) {
    if (!asset["extraCaFile"].is_string()) throw fail("extraCaFile");
    s.extraCaFile = asset["extraCaFile"].get<std::string>();
  }
  if (asset.contains("requestTimeoutSeconds")) {
    const auto seconds = engine::JsonNumber<double>(asset["requestTimeoutSeconds"]);
    // In milliseconds it must fit the transfer's time-out, a long of libcurl's.
    if (!seconds || *seconds < 0 || *seconds >= static_cast<double>(std::numeric_limits<long>::max()) / 1000.0)
      throw fail("requestTimeoutSeconds");
    // Fractions of a millisecond are cut off: 2.5 seconds gives 2500 ms, 0.0015 gives 1 ms.
    s.requestTimeout = std::chrono::milliseconds(static_cast<long>(*seconds * 1000));
  }
  return s;
}

void GameService::Install(std::shared_ptr<OnlineHost> host, std::shared_ptr<ServerRecords> records,
                          std::shared_ptr<ApiTransport> transport, std::shared_ptr<SecretStore> secrets) {
  auto& env = Env();
  if (host) env.host = std::move(host);
  if (records) env.records = std::move(records);
  if (transport) env.transport = std::move(transport);
  if (secrets) env.secrets = std::move(secrets);
}

void GameService::Configure(const GameServiceSettings& settings) {
  auto& env = Env();
  env.settings = settings;
  // Keeps EnsureConfigured from loading the asset over settings that were passed in explicitly.
  env.configured = true;
  std::string ca = settings.extraCaFile;
  // "ca.pem" is looked up in the data folder, "/etc/ca.pem" is taken as it is, and an empty path
  // stays empty.
  if (!ca.empty() && ca.front() != '/') ca = SecretStore::DataFolder() + "/" + ca;
  engine::net::HttpClient::Main().SetExtraCaFile(ca, settings.apiHost);
  engine::net::HttpClient::AttachToFrameLoop();
}

// Clears memory only; what the SecretStore and the preferences hold is not touched.
void GameService::ResetRunState() {
  busyCount_ = 0;
  token_.reset();
  tokenCache_.clear();
  lastPingTime_ = 0.0;
  cache_.clear();
  heldAttendBalances_.reset();
  hasAttendReward = hasSeasonResult = isInitialized = false;
}

// Matches by the token's value, so it goes whichever key it was cached under. token_ itself keeps
// its value.
void GameService::ForgetRefusedToken() {
  // The backend no longer knows the token (it lost the account, or revoked the
  // token): the cache must not hand it out again, so the sign-in that follows
  // the player's OK asks the backend for a new one.
  if (token_) std::erase_if(tokenCache_, [](const auto& entry) { return entry.second == *token_; });
}

OnlineHost& GameService::host() { return *Env().host; }
SecretStore& GameService::secrets() { return *Env().secrets; }

// ---------------------------------------------------------------- envelope

std::string GameService::Encode(std::string_view text) { return ApiCipher::Encode(text, CipherKey()); }

std::string GameService::Decode(std::string_view text) { return ApiCipher::Decode(text, CipherKey()); }

GameService::Form GameService::CreateForm(const RequestBody& body) { return _CreateForm(body.ToString()); }

GameService::Form GameService::CreateFormWithToken(const RequestBody& body) {
  return CreateFormWithToken(body.ToString());
}

GameService::Form GameService::CreateFormWithToken(std::string_view callText) {
  std::string token = "token=";
  // Without a token the field is still sent, as an empty "token=". The token is escaped here,
  // whereas callText must arrive already escaped.
  engine::net::Url::AppendEscaped(token, token_.value_or(""));
  return _CreateForm(token, callText);
}

GameService::Form GameService::_CreateForm(std::string_view callText, std::string_view more) {
  OnlineHost& h = host();
  const std::string version = h.AppVersion();
  Form form;
  form.emplace_back("cv", version);

  const std::string uid = h.GetPref(PREF_LAST_USER_ID, h.PlayerId());
  std::string hid;
  try {
    hid = secrets().GetOrStore(PREF_TOKEN, token_.value_or(""));
  } catch (const std::exception&) {
    hid = token_.value_or("");  // an unwritable store must not stop the call
  }
  using engine::net::Url;
  // Each inserted value is escaped, since a "&" or "=" inside one would otherwise read as a field
  // boundary.
  std::string description = "market=1&os_type=" + Url::Escape(h.DeviceType()) + "&country=" +
                            Url::Escape(h.CountryCode()) + "&language=" + Url::Escape(h.LanguageCode()) +
                            "&vesion=" + Url::Escape(version) + "&uid=" + Url::Escape(uid) + "&hid=" + Url::Escape(hid);
  form.emplace_back("_u", Encode(description));
  // Enciphered as one text without joining the two: a synchronisation body is large.
  std::string_view& first = callText.empty() ? more : callText;
  // `first` refers to the parameter itself, so the cut shows in the Encode call below: "&a=1" is
  // sent as "a=1". When callText is empty, `more` opens the text and loses its "&" instead.
  if (!first.empty() && first.front() == '&') first.remove_prefix(1);
  form.emplace_back("_p", ApiCipher::Encode({callText, more}, CipherKey()));
  return form;
}

std::string GameService::FormText(const Form& form) {
  std::string text;
  for (const auto& [name, value] : form) {
    // Every field writes at least its "=", so the text is empty only before the first one and no
    // "&" leads.
    if (!text.empty()) text += '&';
    engine::net::Url::AppendEscaped(text, name);
    text += '=';
    engine::net::Url::AppendEscaped(text, value);
  }
  return text;
}

// ---------------------------------------------------------------- call layer

GameService::Answer GameService::DecodeAnswer(const engine::net::HttpResponse& response,
                                              const std::optional<std::string>& cacheKey) {
  // The status decides: an error status's body is not read, envelope or not.
  if (!response.ok()) return std::nullopt;
  const std::string text = Trim(response.body);
  if (!StartsJson(text)) throw std::runtime_error("Format Error: raw, " + text);
  Json answer = JsonRead::Parse(text);
  // An array passes StartsJson but is turned away here, as the envelope has to be an object.
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;

  auto c = JsonRead::Int(answer, "c", 0);
  if (!c) return std::nullopt;
  // A non-zero code ends the reading before "b" is looked at. With {"c":405} the exception carries
  // 405, Api turns it into {"code":405}, and the state becomes ACCESS_DENIED.
  if (*c != 0) {
    std::string e = answer.contains("e") && answer["e"].is_string() ? answer["e"].get<std::string>() : "-";
    throw ApiException(static_cast<int>(*c), e);
  }
  std::string encoded;
  if (answer.contains("b")) {
    const Json& b = answer["b"];
    if (b.is_string()) encoded = b.get<std::string>();
    else if (!b.is_null()) return std::nullopt;  // not text: cannot be deciphered
    // `encoded` already holds a copy, so the cipher text can go; the answer carries the decoded
    // "body" in its place.
    answer.erase("b");
  }
  // A zero code with "b" missing, null or empty counts as a request error (400), not as a lost
  // connection.
  if (encoded.empty()) throw ApiException(400, "Data Error: encoded body is null, " + text);

  std::string decoded;
  try {
    decoded = DecryptData(Trim(encoded));
  } catch (const ApiCipher::Error&) {
    return std::nullopt;
  }
  // Text that cannot be deciphered gives no answer and so NETWORK_ERROR, but text that deciphers
  // to something other than JSON gives 400 and so REQUEST_ERROR.
  if (!StartsJson(decoded)) throw ApiException(400, "Parse Error: decoded body, " + decoded);
  Json body = JsonRead::Parse(WithoutPadding(decoded));
  if (body.is_discarded() || !body.is_object()) return std::nullopt;

  // The body is cached here, before ParseResponse has seen it, so a reply stays cached even if a
  // record later refuses its value.
  if (cacheKey) {
    OnlineHost& h = host();
    auto body_ptr = std::make_shared<Json>(body);
    auto it = cache_.find(*cacheKey);
    // Api erased this key before sending, so an entry found here was stored by another call with
    // the same key in the meantime.
    if (it != cache_.end()) {
      it->second.body = body_ptr;
      it->second.Update(h.UnixTime(), h.RealtimeSinceStartup());
    } else {
      cache_[*cacheKey] = ResponseCache{body_ptr, h.UnixTime(), h.RealtimeSinceStartup()};
    }
  }
  answer["body"] = std::move(body);
  return answer;
}

void GameService::Api(const std::string& path, const std::optional<std::string>& cacheKey, Form form,
                      Completion onComplete) {
  // Offline, the completion runs before Api returns; the busy count is not raised and a cached
  // reply is kept.
  if (!host().CanUseInternet()) {
    RunCompletion(path, onComplete, std::nullopt);
    return;
  }
  ++busyCount_;
  // A failed call must leave no stale reply behind.
  if (cacheKey) cache_.erase(*cacheKey);
  EnsureConfigured();
  const auto& settings = Env().settings;
  Env().transport->Post(
      settings.apiHost + path, FormText(form), settings.requestTimeout,
      [path, cacheKey, onComplete = std::move(onComplete)](const engine::net::HttpResponse& response) {
        Answer answer;
        try {
          answer = DecodeAnswer(response, cacheKey);
        } catch (const ApiException& e) {
          // ApiException is itself a std::exception, so its handler has to come first or the code
          // would be lost. The nested braces build an object with one member, not an array.
          answer = Json{{"code", e.code}};
        } catch (const std::exception&) {
          answer.reset();
        }
        if (!answer) engine::Log::Warning("[GameService] Api:: " + path + " ended without a usable answer");
        // Done before the completion runs, so that a sign-in started from the callback no longer
        // finds the refused token in the cache.
        if (GetResponseState(answer) == ResponseState::ACCESS_DENIED) ForgetRefusedToken();
        RunCompletion(path, onComplete, answer);
        // Reached even when the callback throws, since RunCompletion swallows that. Counting down
        // last means a call started inside the callback overlaps this one (1, 2, 1) and isBusy
        // never drops between them.
        --busyCount_;
      });
}

ResponseState GameService::GetResponseState(const Answer& answer) {
  // Also covers HTTP error statuses and unreadable envelopes, for which DecodeAnswer returns
  // nothing.
  if (!answer || !answer->is_object() || answer->empty()) return ResponseState::NETWORK_ERROR;
  if (answer->contains("code")) {
    // A code that is not a usable integer counts as 0 and ends as REQUEST_ERROR, as 400 does; 503
    // gives SERVER_ERROR.
    auto code = JsonRead::Int(*answer, "code", 0).value_or(0);
    if (code == 405) return ResponseState::ACCESS_DENIED;
    if (code == 423) return ResponseState::UPDATE_CLIENT;
    if (code < 500) return ResponseState::REQUEST_ERROR;
    return ResponseState::SERVER_ERROR;
  }
  if (answer->contains("body")) return ResponseState::OK;
  return ResponseState::REQUEST_ERROR;
}

GameService::Completion GameService::Standard(OnBody onSuccess, OnError onError) {
  return [onSuccess = std::move(onSuccess), onError = std::move(onError)](const Answer& answer) {
    ResponseState state = GetResponseState(answer);
    if (state != ResponseState::OK) {
      onError(state);
      return;
    }
    // The const operator[] needs the key to exist, which the OK state has just established.
    const Json& body = (*answer)["body"];
    // Only ParseResponse is guarded; onSuccess runs after the records are updated, and an
    // exception from it goes on to RunCompletion.
    try {
      ParseResponse(body);
    } catch (const AnswerRefused&) {
      onError(ResponseState::REQUEST_ERROR);
      return;
    }
    onSuccess(body);
  };
}

// ---------------------------------------------------------------- answers

void GameService::ParseResponse(const Json& body) {
  static constexpr const char* kRecordKeys[] = {"money", "items", "noads", "freeCoin", "record",
                                                "season", "game", "result"};
  ServerRecords& records = *Env().records;
  // Held here until everything has been read, so a refusal leaves the public flags alone. One that
  // stays empty keeps the flag's earlier value.
  std::optional<bool> attend, season;
  try {
    // The answer's order of application: the records as listed, with the two
    // flags between "freeCoin" and "record".
    for (const char* key : kRecordKeys) {
      // Tested before the check for a missing key, so the flags are read even when the answer has
      // no "record".
      if (std::string_view(key) == "record") {
        if (body.contains("hasAttendReward")) {
          auto v = JsonRead::Int(body, "hasAttendReward", 0);
          if (!v) throw std::invalid_argument("hasAttendReward");
          // Only 1 sets the flag; 0 or 2 clears it.
          attend = *v == 1;
        }
        if (body.contains("hasSeasonResult")) {
          auto v = JsonRead::Int(body, "hasSeasonResult", 0);
          if (!v) throw std::invalid_argument("hasSeasonResult");
          season = *v == 1;
        }
      }
      if (!body.contains(key)) continue;
      const Json& value = body[key];
      // A null pointer tells the records that the key was present but its value was not an object.
      records.Prepare(key, value.is_object() ? &value : nullptr);
    }
  } catch (const std::exception&) {
    // Drops the copies prepared from earlier keys, which the next answer's Commit could otherwise
    // apply.
    records.Discard();
    throw AnswerRefused(std::string("GameService::ParseResponse: a record refused its value"));
  }
  records.Commit();
  if (body.contains("money")) heldAttendBalances_.reset();  // newer than any held back
  if (attend) hasAttendReward = *attend;
  if (season) hasSeasonResult = *season;
}

// An empty or unknown key changes nothing.
void GameService::ClearCache(const std::string& key) {
  if (key.empty()) return;
  cache_.erase(key);
}
