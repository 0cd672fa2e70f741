#pragma once
// The backend client: every conversation of the game with the platform backend.
// All state and operations are class-wide; nothing uses an instance.
//
// A call builds a RequestBody, turns it into the three-field form ("cv", "_u",
// "_p"), and posts it to the base address followed by the endpoint path. The
// answer envelope {"c", "e", "b"} is checked and its enciphered body read; the
// outcome reaches exactly one of the operation's two callbacks, always from the
// per-frame poll on the main thread, or before the operation returns for the
// few answers that need no request (offline, cached replies, throttled pings,
// unroutable product ids).
//
// Secrets: the backend key lives only in its scrambled settings form and is
// rebuilt at every use; the token is kept in the SecretStore, never in the
// preference store and never in a log. Exception messages may quote answers,
// so they are never logged either.

#include "online/logs/ExtraLog.h"
#include "online/logs/ItemLog.h"
#include "online/logs/PlayLog.h"
#include "online/service/ApiKeyObfuscator.h"
#include "online/service/ApiTransport.h"
#include "online/service/GameFinishFields.h"
#include "online/service/OnlineHost.h"
#include "online/service/RequestBody.h"
#include "online/service/ResponseCache.h"
#include "online/service/ResponseState.h"
#include "online/service/SecretStore.h"
#include "online/service/ServerRecords.h"
#include "shell/storage/StorageKeys.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GameServiceSettings {
  std::string apiHost;  // HTTPS base address whose path is "/pc"
  ApiKeyForm apiCipherKey;
  std::string extraCaFile;  // trusted beside the system roots for apiHost's address alone; relative to the data folder
  std::chrono::milliseconds requestTimeout{27000};

  /// Reads the settings asset "GameServiceSettings". Throws std::runtime_error
  /// naming the asset and the key (never a value) when one is missing or malformed
  /// (a number that does not fit its field is malformed).
  static GameServiceSettings Load();
  /// The same from the asset's parsed text.
  static GameServiceSettings FromJson(const nlohmann::ordered_json& asset);
};

class GameService {
 public:
  using Json = nlohmann::ordered_json;
  /// A decoded answer, an error answer {"code"}, or no answer at all.
  using Answer = std::optional<Json>;
  using Completion = std::function<void(const Answer&)>;
  using Form = std::vector<std::pair<std::string, std::string>>;
  using OnBody = std::function<void(const Json& body)>;
  using OnError = std::function<void(ResponseState)>;

  // ---- endpoint paths
  static constexpr const char* API_EP_TOKEN = "/api/token";
  static constexpr const char* API_EP_STATUS = "/api/status";
  static constexpr const char* API_EP_PING = "/api/ping";
  static constexpr const char* API_EP_ATTEND = "/api/attend";
  static constexpr const char* API_EP_GET_PROD_COIN = "/api/shop/coin/list";
  static constexpr const char* API_EP_BUY_PROD_COIN = "/api/shop/coin/buy";
  static constexpr const char* API_EP_GET_PROD_HINT = "/api/shop/hint/list";
  static constexpr const char* API_EP_BUY_PROD_HINT = "/api/shop/hint/buy";
  static constexpr const char* API_EP_GET_PROD_ITEM = "/api/shop/item/list";
  static constexpr const char* API_EP_BUY_PROD_ITEM = "/api/shop/item/buy";
  static constexpr const char* API_EP_BUY_PROD = "/api/shop/prod/buy";
  static constexpr const char* API_EP_GAME_START = "/api/game/start";
  static constexpr const char* API_EP_GAME_EXIT = "/api/game/exit";
  static constexpr const char* API_EP_GAME_FINISH = "/api/game/finish";
  static constexpr const char* API_EP_GAME_CONTINUE = "/api/game/continue";
  static constexpr const char* API_EP_GAME_RETRY = "/api/game/retry";
  static constexpr const char* API_EP_GAME_NEXT = "/api/game/next";
  static constexpr const char* API_EP_USE_ITEM = "/api/game/use";
  static constexpr const char* API_EP_RANKS = "/api/game/rank";
  static constexpr const char* API_EP_SEASON_RESULT = "/api/game/season";
  static constexpr const char* API_EP_CLAIM_REWARD = "/api/game/claim";
  static constexpr const char* API_EP_ADS_PREPARE = "/api/ads/prepare";
  static constexpr const char* API_EP_ADS_VERIFY = "/api/ads/verify";
  static constexpr const char* API_EP_SYNC_DATA = "/api/data/sync";

  static constexpr const char* PREF_LAST_USER_ID = StorageKeys::LastUserId;
  static constexpr const char* PREF_TOKEN = StorageKeys::BackendToken;
  static constexpr const char* PREF_PENDING_FINISH = StorageKeys::PendingFinish;
  static constexpr const char* PREF_PENDING_PURCHASES = StorageKeys::PendingPurchases;
  static constexpr int DURATION_1M = 60;

  // ---- set-up
  /// Installs the surroundings. Any argument left null keeps what was installed
  /// (at first: a DesktopOnlineHost, NoServerRecords, the polled curl transport
  /// and the default SecretStore).
  static void Install(std::shared_ptr<OnlineHost> host, std::shared_ptr<ServerRecords> records,
                      std::shared_ptr<ApiTransport> transport, std::shared_ptr<SecretStore> secrets);
  /// Applies settings (and the extra CA file to the main HTTP client).
  static void Configure(const GameServiceSettings& settings);
  /// Forgets every run state: token, token cache, reply cache, flags, ping throttle, busy count.
  static void ResetRunState();
  static OnlineHost& host();
  static SecretStore& secrets();

  // ---- envelope
  static std::string Encode(std::string_view text);
  static std::string Decode(std::string_view text);
  static std::string EncryptData(std::string_view text) { return Encode(text); }
  static std::string DecryptData(std::string_view text) { return Decode(text); }
  static Form CreateForm(const RequestBody& body);
  static Form CreateFormWithToken(const RequestBody& body);
  /// The form of "token=..." followed by `callText`, its fields as they are.
  static Form CreateFormWithToken(std::string_view callText);
  /// The form of the call text `callText` followed by `more`.
  static Form _CreateForm(std::string_view callText, std::string_view more = {});
  /// The form as "application/x-www-form-urlencoded" text.
  static std::string FormText(const Form& form);

  // ---- call layer
  static void Api(const std::string& path, const std::optional<std::string>& cacheKey, Form form,
                  Completion onComplete);
  static ResponseState GetResponseState(const Answer& answer);
  /// True while any call is in flight: a count of sent calls whose completion
  /// has not yet run, so overlapping calls do not clear it for one another.
  static bool isBusy() { return busyCount_ > 0; }
  static int callsInFlight() { return busyCount_; }

  // ---- answers and caches
  /// Applies one decoded answer body. Every present record key is read first;
  /// when one is refused, nothing is applied and AnswerRefused is thrown, which
  /// the operations report as REQUEST_ERROR.
  static void ParseResponse(const Json& body);
  class AnswerRefused : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  static void ClearCache(const std::string& key);
  static const std::map<std::string, ResponseCache>& cache() { return cache_; }

  // Play logs kept for the run; nothing in the game feeds or sends them.
  static inline PlayLog PLAY_LOG;
  static inline ExtraLog EACT_LOG;
  static inline ItemLog ITEM_LOG;

  static inline bool hasAttendReward = false;
  static inline bool hasSeasonResult = false;
  static inline bool isInitialized = false;
  /// The log id of the last failed call, for the error popup's support text; nothing writes it.
  static inline int lastErrorLogId = 0;
  static const std::optional<std::string>& token() { return token_; }

  // ---- endpoints
  static void Init() { isInitialized = true; }
  static void GetToken(const std::string& playerId, const std::string& playerName, const std::string& wallet,
                       std::function<void(const std::string&)> onSuccess, OnError onError);
  static void GetStatus(const std::string& playerName, OnBody onSuccess, OnError onError);
  /// A throttled ping reports success with no body (nullptr).
  static void Ping(std::function<void(const Json*)> onSuccess, OnError onError);
  /// The attendance calendar. An answer that grants today's reward holds its
  /// balances back until the player collects the reward (CollectAttendBalances),
  /// so that no counter shows the reward before it is collected; the rest of
  /// the answer applies at once.
  static void GetAttend(OnBody onSuccess, OnError onError);
  /// Applies the balances held back from the last attendance answer, once; nothing
  /// when none are held or a later answer has brought newer balances.
  static void CollectAttendBalances();
  static void GetCoins(OnBody onSuccess, OnError onError);
  static void GetHints(OnBody onSuccess, OnError onError);
  static void GetItems(int cid, OnBody onSuccess, OnError onError);
  static void Purchase(int pid, OnBody onSuccess, OnError onError);
  static void BuyCoin(int pid, OnBody onSuccess, OnError onError);
  static void BuyItem(int pid, OnBody onSuccess, OnError onError);
  static void BuyProd(int pid, OnBody onSuccess, OnError onError);
  static void BuyHint(int pid, OnBody onSuccess, OnError onError);
  static void GameContinue(int pid, OnBody onSuccess, OnError onError);
  static void ClaimReward(int pid, OnBody onSuccess, OnError onError);
  static void GameStart(int level, int stage, bool isTutorial, OnBody onSuccess, OnError onError);
  static void GameExit(OnBody onSuccess, OnError onError);
  static void GameFinish(const GameFinishFields& request, OnBody onSuccess, OnError onError);
  static void GameRetry(int level, int stage, OnBody onSuccess, OnError onError);
  static void GameNext(int level, int stage, OnBody onSuccess, OnError onError);
  static void UseItem(int pid, OnBody onSuccess, OnError onError);
  static void GetRanks(OnBody onSuccess, OnError onError);
  static void GetSeasonResult(int mode, OnBody onSuccess, OnError onError);
  static void PrepareAds(int pid, std::function<void(const std::string&)> onSuccess, OnError onError);
  static void VerifyAds(int pid, const std::string& payload, std::function<void()> onSuccess, OnError onError);
  /// `usd` is sent as its JSON text, or as the empty text when absent or without keys.
  /// Taken by reference: a document of many kilobytes is sent on the main thread, and an
  /// optional would copy it whole.
  static void SyncData(int mode, int pdv, const Json& usd, OnBody onSuccess, OnError onError);
  static void SyncData(int mode, int pdv, std::nullopt_t, OnBody onSuccess, OnError onError) {
    SyncData(mode, pdv, Json(), std::move(onSuccess), std::move(onError));
  }

  /// The play summary of the finish call, before it is enciphered.
  static std::string PlaySummary(const GameFinishFields& request, const Balances& balances);

  // ---- calls whose answer may be lost
  // The finish adds stars and coins to what the backend holds, and a level or
  // cat item is paid for at once: a kill or a lost answer must not lose either.
  // Each is recorded on the device before it is sent. The finish's record
  // holds its fields as sent and goes once the backend has answered it or
  // refused it (a request error); until then SendPendingFinish, and the next
  // finish before its own, send it again. The backend answers a repeated
  // finish once and a purchase of a product owned already for nothing.
  static bool HasPendingFinish();
  /// Sends a recorded finish again, if there is one; onDone once it is answered
  /// or refused (its record then gone), onError with the state otherwise.
  static void SendPendingFinish(std::function<void()> onDone, OnError onError);
  /// Level and cat item purchases sent and not yet known to be given on the
  /// device: a refusal forgets one, the device that gives the product forgets it.
  static std::vector<int> PendingPurchases();
  static void ForgetPendingPurchase(int pid);

 private:
  static Completion Standard(OnBody onSuccess, OnError onError);
  static void AddBalances(RequestBody& body, const Balances& balances);
  /// The calls whose only field is the product id.
  static void PidCall(const char* path, int pid, OnBody onSuccess, OnError onError);
  static void SetToken(const std::string& value);
  static void SendFinishFields(const std::string& fields, OnBody onSuccess, OnError onError);
  static void SetPendingPurchases(const std::vector<int>& pids);
  /// Takes a token the backend refused (405) out of the token cache.
  static void ForgetRefusedToken();
  static Answer DecodeAnswer(const engine::net::HttpResponse& response, const std::optional<std::string>& cacheKey);

  static inline int busyCount_ = 0;
  static inline std::optional<std::string> token_;
  static inline std::map<std::string, std::string> tokenCache_;
  static inline double lastPingTime_ = 0.0;
  static inline std::map<std::string, ResponseCache> cache_;
  /// {"money": ...} of an attendance answer that granted a reward, until it is collected.
  static inline std::optional<Json> heldAttendBalances_;
};
