#include "online/sync/UserStorageSync.h"

#include "online/service/GameService.h"
#include "online/service/JsonRead.h"
#include "platform/crypto/Hash.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"

namespace {

using Json = nlohmann::ordered_json;

const bool registered = engine::StaticState::Register(&UserStorageSync::Reset);

std::shared_ptr<SyncStore>& Store() {
  static std::shared_ptr<SyncStore> store;
  return store;
}

SyncStore& S() {
  if (!Store()) throw std::logic_error("UserStorageSync: no store installed");
  return *Store();
}

double Now() { return GameService::host().RealtimeSinceStartup(); }

}  // namespace

void UserStorageSync::Install(std::shared_ptr<SyncStore> store) {
  Store() = std::move(store);
  AttachToFrameLoop();
}

void UserStorageSync::Reset() {
  isInited = isLocked = isWaiting = isDirty = isStartedLazySave = false;
  lastSyncTime = -1e9;
  syncError = 0;
  delayLeft_ = -1.0;
}

namespace {

bool ServerHasCopy(const Json& body) {
  return body.contains("result") && body["result"].is_object() && !body["result"].empty();
}

// Keeps the device's copy or takes the server's by the version rule, then
// records the hash; throws when the copy chosen cannot be taken or hashed.
// True when the device's copy is kept and newer than the server's: a change
// made just before the last run ended, which the server has not had yet.
bool TakeFetchedCopy(const Json& body) {
  const Json* result = body.contains("result") && body["result"].is_object() ? &body["result"] : nullptr;
  const bool serverHasCopy = result && !result->empty();
  const int serverVersion = serverHasCopy ? JsonRead::Int(*result, "dv", 0).value_or(0) : 0;
  bool adopt = serverHasCopy && serverVersion >= S().PDV();
  const bool kept = !adopt;
  // A device copy that cannot be read goes on as an empty player, whose next
  // save would outrank the server's copy and overwrite it: the server's is taken.
  const bool readable = !kept || S().KeepLocalCopy();
  if (kept) adopt = !readable && serverHasCopy;
  if (adopt) {
    try {
      S().AdoptServerCopy(*result);
    } catch (...) {
      // The run goes on with the device's copy, in memory as it is stored.
      if (!kept) S().KeepLocalCopy();
      throw;
    }
  }
  const std::string hash = UserStorageSync::CalcDataHash();
  if (adopt) S().SetPDV(serverVersion);
  S().SetPDH(hash);
  return !adopt && readable && S().PDV() > serverVersion;
}

}  // namespace

void UserStorageSync::Init(std::function<void()> onInited, std::function<void(ResponseState)> onFailed) {
  const std::string current = GameService::token().value_or("");
  const bool accountChanged = S().StoredToken() != current;

  GameService::SyncData(
      1, S().PDV(), std::nullopt,
      [onInited = std::move(onInited), onFailed, current, accountChanged](const Json& body) {
        isLocked = true;
        bool unsent = false;
        try {
          // Another account's data gives way only to a copy the server holds. A
          // server without one (a new account, or a backend that lost the old
          // one) receives the device's progress instead of an empty player.
          if (accountChanged && ServerHasCopy(body)) S().WipeForAccountChange();
          // Written only when it changed: the store makes the write durable, and this runs
          // in the frame that enters the lobby.
          if (accountChanged) S().SetStoredToken(current);
          unsent = TakeFetchedCopy(body);
        } catch (...) {
          // A refused copy leaves the device's data as it was; saving must not
          // stay locked, and the caller hears of it as of a failed fetch.
          isLocked = false;
          engine::Log::Error("[UserStorage] Init:: the server's copy cannot be taken; the device's copy stays");
          if (onFailed) onFailed(ResponseState::REQUEST_ERROR);
          return;
        }
        isInited = true;
        isLocked = false;
        if (unsent) StartLazySave();
        onInited();
      },
      [onFailed](ResponseState state) {
        if (onFailed) onFailed(state);
      });
}

std::string UserStorageSync::CalcDataHash() {
  return engine::Hash::ToHex(engine::Hash::Md5(S().CurrentDataText()));
}

void UserStorageSync::SaveData(bool passIncrCount, bool forceSync) {
  if (!isInited || isLocked) return;
  if (S().PDH() == CalcDataHash()) {
    engine::Log::Warning("[UserStorage] ++ SaveData:: --PASS= not changed");
    return;
  }
  if (!passIncrCount) S().SetPDV(S().PDV() + 1);
  if (isWaiting) {
    isDirty = true;
    return;
  }
  if (forceSync) {
    StartLazySave();
    return;
  }
  // Within the spacing of the last save nothing else is scheduled or under way
  // (that case returned above), so a save is scheduled here too: marking the
  // data dirty alone would leave it unsent until some later change.
  StartLazySave();
}

void UserStorageSync::StartLazySave() {
  if (isStartedLazySave) StopLazySave();
  isStartedLazySave = true;
  isWaiting = true;
  isDirty = false;
  const double now = Now();
  // Keep saves at least the minimum spacing apart: a change right after a quick
  // save waits out the rest of that spacing on top of the usual delay.
  const double spacingLeft = lastSyncTime + kMinSpacingSeconds - now;
  lastSyncTime = now;
  delayLeft_ = kSaveDelaySeconds + (spacingLeft > 0 ? spacingLeft : 0.0);
  DoLazySaveAsync();
}

void UserStorageSync::StopLazySave() {
  isStartedLazySave = false;
  delayLeft_ = -1.0;
}

void UserStorageSync::DoLazySaveAsync() {
  // The delay runs in Update; nothing to do until it ends.
}

void UserStorageSync::AttachToFrameLoop() {
  // Replaced rather than skipped: an engine restart clears every hook.
  static int hook = -1;
  if (hook >= 0) engine::PlayerLoop::RemoveHook(hook);
  hook = engine::PlayerLoop::AddHook(engine::PlayerLoopTiming::Update, [] { Update(engine::Time::deltaTime()); });
}

void UserStorageSync::Update(double scaledDeltaSeconds) {
  if (delayLeft_ < 0) return;
  delayLeft_ -= scaledDeltaSeconds;
  if (delayLeft_ > 0) return;
  StopLazySave();
  LazySave();
}

void UserStorageSync::LazySave() {
  Json data = S().CurrentData();
  const int version = S().PDV();
  Json document;
  document["dv"] = version;
  for (auto& [key, value] : data.items()) document[key] = value;
  const std::string hash = engine::Hash::ToHex(engine::Hash::Md5(data.dump()));
  GameService::SyncData(
      2, version, document,
      [hash](const Json&) {
        S().SetPDH(hash);
        OnCompleteSaveData(false);
      },
      [version](ResponseState state) {
        engine::Log::Error("[UserStorage] LazySave:: the server did not take the save of version " +
                           std::to_string(version) + " (state " + std::to_string(static_cast<int>(state)) +
                           "); the device keeps its copy");
        syncError += 1;
        if (syncError <= kRetryLimit) isDirty = true;
        OnCompleteSaveData(syncError <= kRetryLimit);
      });
}

void UserStorageSync::OnCompleteSaveData(bool passIncrCount) {
  isWaiting = false;
  if (isDirty) {
    SaveData(passIncrCount, false);
  } else {
    syncError = 0;
  }
}
