/*
 * Turns each backend call into a set of form fields and hands it to Api, with Standard wrapping
 * the caller's callbacks for nearly every answer. Calls after GetToken build their form with
 * CreateFormWithToken, so a token has to be set first. The attendance and rank answers pass their
 * endpoint name to Api as a cache key and are looked up under that name before a new request.
 * Finishes and BuyProd purchases are written to the preferences before they are sent, so a lost
 * answer leaves a record. The lambdas reach the token, caches and held balances without capturing
 * an object, because that state is static and shared by all callers.
 */
#include "shell/data/RewardType.h"
#include "online/service/GameService.h"
#include "foundation/data/JsonText.h"
#include "online/service/JsonRead.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace {
using Json = GameService::Json;
}

// The start, finish, retry and next calls all take their balance fields from here, so a key
// changed here changes in all four requests.
void GameService::AddBalances(RequestBody& body, const Balances& b) {
  body.Add("coin", b.coin).Add("ruby", b.ruby).Add("life", b.life).Add("tket", b.tket).Add("hint", b.hint).Add("tstr", b.tstr);
}

void GameService::SetToken(const std::string& value) {
  token_ = value;
  try {
    secrets().Set(PREF_TOKEN, value);
  } catch (const std::exception&) {
    // The token still serves this run; the next run asks for a new one.
  }
}

// A token already cached for this player is set again and handed over before the function returns,
// with no request; name and wallet play no part in that lookup. An empty cached token counts as a
// miss. The request uses CreateForm rather than CreateFormWithToken, since this is the call that
// obtains the token.
void GameService::GetToken(const std::string& playerId, const std::string& playerName, const std::string& wallet,
                           std::function<void(const std::string&)> onSuccess, OnError onError) {
  if (auto it = tokenCache_.find(playerId); it != tokenCache_.end() && !it->second.empty()) {
    SetToken(it->second);
    onSuccess(it->second);
    return;
  }
  RequestBody body;
  body.Add("playerId", playerId).Add("playerName", playerName).Add("country", host().CountryCode()).Add("wallet", wallet);
  Api(API_EP_TOKEN, std::nullopt, CreateForm(body),
      [playerId, onSuccess = std::move(onSuccess), onError = std::move(onError)](const Answer& answer) {
        ResponseState state = GetResponseState(answer);
        if (state != ResponseState::OK) {
          onError(state);
          return;
        }
        std::string t = JsonRead::Text((*answer)["body"], "token");
        SetToken(t);
        tokenCache_[playerId] = t;
        onSuccess(t);
      });
}

void GameService::GetStatus(const std::string& playerName, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("playerName", playerName).Add("country", host().CountryCode());
  Api(API_EP_STATUS, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

// Answers with a null pointer, without a request, while the last ping is under ten seconds old, so
// callers must check the pointer. After a ping at 20.0 s, calls up to 30.0 s get null.
void GameService::Ping(std::function<void(const Json*)> onSuccess, OnError onError) {
  const double now = host().RealtimeSinceStartup();
  if (now < lastPingTime_) {
    onSuccess(nullptr);
    return;
  }
  // Set before the request goes out, so a failed ping holds back the next one just as a successful
  // one does.
  lastPingTime_ = now + 10.0;
  Api(API_EP_PING, std::nullopt, CreateFormWithToken(RequestBody()),
      Standard([onSuccess = std::move(onSuccess)](const Json& body) { onSuccess(&body); }, std::move(onError)));
}

void GameService::GetAttend(OnBody onSuccess, OnError onError) {
  if (auto it = cache_.find(API_EP_ATTEND); it != cache_.end() && it->second.body) {
    ResponseCache& entry = it->second;
    Json& body = *entry.body;
    if (body.is_object() && body.contains("curr") && body["curr"].is_object()) {
      Json& curr = body["curr"];
      // A missing or unreadable time counts as 0, which fails the test below and leads to a fresh
      // request.
      const double remain = JsonRead::Int(curr, "remainTime", 0).value_or(0);
      const double now = host().RealtimeSinceStartup();
      // The cached answer serves until five seconds before its countdown ends. Stored at 100 with
      // 60 left, it is used at 130.4 but no longer from 155 on.
      if (now < entry.realtimeSinceStartup + remain - 5.0) {
        // The remaining time is rewritten against the new base time set on the next line; the two
        // must change together or elapsed time would be subtracted twice. In the example above,
        // 100 + 60 - 130.4 = 29.6 becomes 29.
        curr["remainTime"] = static_cast<int>(std::floor(entry.realtimeSinceStartup + remain - now));
        entry.Update(host().UnixTime(), now);
        auto keep = entry.body;  // the callback may clear the cache
        onSuccess(*keep);
        return;
      }
    }
  }
  Completion standard = Standard(std::move(onSuccess), std::move(onError));
  Api(API_EP_ATTEND, std::string(API_EP_ATTEND), CreateFormWithToken(RequestBody()),
      [standard = std::move(standard)](const Answer& answer) {
        // The answer arrives const, so the balances are cut out of a copy, and that copy goes on
        // to the standard handling.
        Answer applied = answer;
        Json* body = applied && applied->contains("body") ? &(*applied)["body"] : nullptr;
        const Json* curr = body && body->is_object() && body->contains("curr") ? &(*body)["curr"] : nullptr;
        const bool granted =
            curr && curr->is_object() && JsonRead::Int(*curr, "reward", 0).value_or(0) == 1 && body->contains("money");
        // With a reward granted, the new balances are set aside before the standard handling runs,
        // so it does not see them; they wait for CollectAttendBalances. A later grant replaces
        // balances still held.
        if (granted) {
          heldAttendBalances_ = Json::object();
          (*heldAttendBalances_)["money"] = std::move((*body)["money"]);
          body->erase("money");
        }
        standard(applied);
      });
}

// Applies the balances GetAttend set aside, and does nothing when none are held.
void GameService::CollectAttendBalances() {
  if (!heldAttendBalances_) return;
  // Taken out and reset before parsing, so a second call finds nothing and balances that are
  // refused are not tried again.
  const Json held = std::move(*heldAttendBalances_);
  heldAttendBalances_.reset();
  try {
    ParseResponse(held);
  } catch (const AnswerRefused&) {
    engine::Log::Warning("[GameService] CollectAttendBalances:: the held balances do not read");
  }
}

void GameService::GetCoins(OnBody onSuccess, OnError onError) {
  Api(API_EP_GET_PROD_COIN, std::nullopt, CreateFormWithToken(RequestBody()),
      Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GetHints(OnBody onSuccess, OnError onError) {
  Api(API_EP_GET_PROD_HINT, std::nullopt, CreateFormWithToken(RequestBody()),
      Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GetItems(int cid, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("cid", cid);
  Api(API_EP_GET_PROD_ITEM, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

// The first group containing the pid decides the call, so the order of the tests matters if groups
// ever overlap. A pid in no group is answered with REQUEST_ERROR at once, without a request.
void GameService::Purchase(int pid, OnBody onSuccess, OnError onError) {
  if (RewardTypeKey::RT_COINS().contains(pid)) return BuyCoin(pid, std::move(onSuccess), std::move(onError));
  if (RewardTypeKey::RT_LIFES().contains(pid) || RewardTypeKey::RT_TKETS().contains(pid)) {
    return BuyItem(pid, std::move(onSuccess), std::move(onError));
  }
  if (RewardTypeKey::RT_PROD_CATITEMS().contains(pid) || RewardTypeKey::RT_LEVELS().contains(pid)) {
    return BuyProd(pid, std::move(onSuccess), std::move(onError));
  }
  if (RewardTypeKey::RT_HINTS().contains(pid)) return BuyHint(pid, std::move(onSuccess), std::move(onError));
  if (RewardTypeKey::RT_MOVE().contains(pid)) return BuyItem(pid, std::move(onSuccess), std::move(onError));
  if (RewardTypeKey::RT_GAME_CONTINUES().contains(pid)) return GameContinue(pid, std::move(onSuccess), std::move(onError));
  if (RewardTypeKey::RT_GAME_CLEARS().contains(pid)) return ClaimReward(pid, std::move(onSuccess), std::move(onError));
  onError(ResponseState::REQUEST_ERROR);
}

void GameService::PidCall(const char* path, int pid, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("pid", pid);
  Api(path, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::BuyCoin(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_BUY_PROD_COIN, pid, std::move(onSuccess), std::move(onError));
}
void GameService::BuyItem(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_BUY_PROD_ITEM, pid, std::move(onSuccess), std::move(onError));
}
void GameService::BuyProd(int pid, OnBody onSuccess, OnError onError) {
  std::vector<int> pending = PendingPurchases();
  // The pid is recorded once even when bought again while still pending, and the record is saved
  // before the call leaves.
  if (std::find(pending.begin(), pending.end(), pid) == pending.end()) pending.push_back(pid);
  SetPendingPurchases(pending);
  PidCall(API_EP_BUY_PROD, pid, std::move(onSuccess), [pid, onError = std::move(onError)](ResponseState state) {
    // Only a refusal clears the record here. After any other failure the purchase may have gone
    // through, so the pid stays pending; success does not clear it here either.
    if (state == ResponseState::REQUEST_ERROR) ForgetPendingPurchase(pid);
    onError(state);
  });
}
void GameService::BuyHint(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_BUY_PROD_HINT, pid, std::move(onSuccess), std::move(onError));
}
void GameService::GameContinue(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_GAME_CONTINUE, pid, std::move(onSuccess), std::move(onError));
}
void GameService::ClaimReward(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_CLAIM_REWARD, pid, std::move(onSuccess), std::move(onError));
}
void GameService::UseItem(int pid, OnBody onSuccess, OnError onError) {
  PidCall(API_EP_USE_ITEM, pid, std::move(onSuccess), std::move(onError));
}

void GameService::GameStart(int level, int stage, bool isTutorial, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("level", level).Add("stage", stage).Add("tuto", isTutorial);
  AddBalances(body, host().CurrentBalances());
  Api(API_EP_GAME_START, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GameExit(OnBody onSuccess, OnError onError) {
  Api(API_EP_GAME_EXIT, std::nullopt, CreateFormWithToken(RequestBody()),
      Standard(std::move(onSuccess), std::move(onError)));
}

// Joins thirteen numbers with commas in a fixed order, the result fields first and then the
// balances. The values carry no names, so their position is their only meaning: level 12, stage 3,
// result 1 starts "12,3,1,".
std::string GameService::PlaySummary(const GameFinishFields& r, const Balances& b) {
  const int values[] = {r.level, r.stage, r.result, r.move, r.star, r.addedStar, r.isFirstClear ? 1 : 0,
                        b.coin,  b.ruby,  b.life,   b.tket, b.hint, b.tstr};
  std::string text;
  for (int v : values) {
    if (!text.empty()) text += ',';
    text += std::to_string(v);
  }
  return text;
}

// Sends a finish so that at most one is on record at a time. With no earlier record, this one is
// recorded and sent; if the record holds the same text, it is just sent again; a different record
// is sent first, and this one follows its answer.
void GameService::GameFinish(const GameFinishFields& r, OnBody onSuccess, OnError onError) {
  // Read once, so the encrypted summary and the plain balance fields report the same numbers.
  const Balances b = host().CurrentBalances();
  RequestBody body;
  body.Add("level", r.level).Add("stage", r.stage).Add("result", r.result).Add("move", r.move).Add("star", r.star);
  body.Add("addedStar", r.addedStar).Add("first", r.isFirstClear);
  body.Add("logr", EncryptData(PlaySummary(r, b)));
  body.Add("logd", r.logd).Add("loge", r.loge).Add("logi", r.logi);
  AddBalances(body, b);
  body.Add("rc", host().RewardCoin()).Add("sc", host().SearchedCoin());
  // This one text is the request body, the stored record and the key by which SendFinishFields
  // recognises the record to clear.
  const std::string fields = body.ToString();
  // onError is copied here, not moved, because the error path for the earlier finish below needs
  // it too.
  auto sendThis = [fields, onSuccess = std::move(onSuccess), onError](bool recorded) {
    if (!recorded) {
      host().SetPref(PREF_PENDING_FINISH, fields);
      host().SavePrefs();
    }
    SendFinishFields(fields, onSuccess, onError);
  };
  const std::string earlier = host().GetPref(PREF_PENDING_FINISH, "");
  if (earlier.empty() || earlier == fields) return sendThis(!earlier.empty());
  // An earlier finish whose answer never came goes first: the stars and coins
  // it reports are the backend's only once it has them.
  SendFinishFields(
      earlier, [sendThis](const Json&) { sendThis(false); },
      [sendThis, onError = std::move(onError)](ResponseState state) {
        // A refused earlier finish is already off the record, so this one may go. After any other
        // failure the earlier record stays and the caller gets the error, with this finish neither
        // recorded nor sent.
        if (state == ResponseState::REQUEST_ERROR) return sendThis(false);
        onError(state);
      });
}

void GameService::GameRetry(int level, int stage, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("level", level).Add("stage", stage);
  AddBalances(body, host().CurrentBalances());
  Api(API_EP_GAME_RETRY, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GameNext(int level, int stage, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("level", level).Add("stage", stage);
  AddBalances(body, host().CurrentBalances());
  Api(API_EP_GAME_NEXT, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GetRanks(OnBody onSuccess, OnError onError) {
  if (auto it = cache_.find(API_EP_RANKS); it != cache_.end() && it->second.body) {
    // Age is measured on the wall clock here, unlike the attendance entry, which uses the time
    // since startup.
    if (host().UnixTime() < it->second.time + DURATION_1M) {
      // This copy keeps the body alive if the callback drops the cache entry.
      auto keep = it->second.body;
      onSuccess(*keep);
      return;
    }
  }
  Api(API_EP_RANKS, std::string(API_EP_RANKS), CreateFormWithToken(RequestBody()),
      Standard(std::move(onSuccess), std::move(onError)));
}

void GameService::GetSeasonResult(int mode, OnBody onSuccess, OnError onError) {
  RequestBody body;
  body.Add("mode", mode);
  Api(API_EP_SEASON_RESULT, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}

// Hands the caller the payload text from the answer, or an empty string if the answer has none.
// VerifyAds sends a payload under the same field name.
void GameService::PrepareAds(int pid, std::function<void(const std::string&)> onSuccess, OnError onError) {
  RequestBody body;
  body.Add("pid", pid);
  Api(API_EP_ADS_PREPARE, std::nullopt, CreateFormWithToken(body),
      Standard([onSuccess = std::move(onSuccess)](const Json& b) { onSuccess(JsonRead::Text(b, "payload")); },
               std::move(onError)));
}

void GameService::VerifyAds(int pid, const std::string& payload, std::function<void()> onSuccess, OnError onError) {
  RequestBody body;
  body.Add("pid", pid).Add("payload", payload);
  Api(API_EP_ADS_VERIFY, std::nullopt, CreateFormWithToken(body),
      Standard([onSuccess = std::move(onSuccess)](const Json&) { onSuccess(); }, std::move(onError)));
}

void GameService::SyncData(int mode, int pdv, const Json& usd, OnBody onSuccess, OnError onError) {
  // The document's text is only read into the escaped field: its buffer is kept for the next
  // save rather than faulted in afresh each time on the main thread.
  static std::string text;
  text.clear();
  // An empty document, whether null, {} or [], is sent as an empty field, not as its JSON text.
  if (!usd.empty()) Korvi::JsonText::AppendCompact(text, usd);
  RequestBody body;
  body.Add("smd", mode).Add("pdv", pdv).Add("usd", text);
  Api(API_EP_SYNC_DATA, std::nullopt, CreateFormWithToken(body), Standard(std::move(onSuccess), std::move(onError)));
}
