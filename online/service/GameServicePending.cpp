// The records of the calls whose answer may be lost: the finish and the
// purchases of levels and cat items (see GameService.h).

#include "online/service/GameService.h"
#include "platform/engine/Log.h"

#include <charconv>

void GameService::SendFinishFields(const std::string& fields, OnBody onSuccess, OnError onError) {
  // Only the record of this very finish goes: a later one may have replaced it meanwhile.
  auto forget = [fields] {
    if (host().GetPref(PREF_PENDING_FINISH, "") == fields) host().SetPref(PREF_PENDING_FINISH, "");
  };
  Api(API_EP_GAME_FINISH, std::nullopt, CreateFormWithToken(fields),
      Standard(
          [forget, onSuccess = std::move(onSuccess)](const Json& body) {
            forget();
            onSuccess(body);
          },
          [forget, onError = std::move(onError)](ResponseState state) {
            // A request error is the backend's refusal: the same fields would be refused again.
            if (state == ResponseState::REQUEST_ERROR) forget();
            onError(state);
          }));
}

bool GameService::HasPendingFinish() { return !host().GetPref(PREF_PENDING_FINISH, "").empty(); }

void GameService::SendPendingFinish(std::function<void()> onDone, OnError onError) {
  const std::string fields = host().GetPref(PREF_PENDING_FINISH, "");
  if (fields.empty()) return onDone();
  engine::Log::Info("[GameService] SendPendingFinish:: a finish whose answer never came is sent again");
  SendFinishFields(
      fields, [onDone](const Json&) { onDone(); },
      [onDone, onError = std::move(onError)](ResponseState state) {
        if (state != ResponseState::REQUEST_ERROR) return onError(state);
        engine::Log::Warning("[GameService] SendPendingFinish:: the backend refused the finish sent again; it is dropped");
        onDone();
      });
}

std::vector<int> GameService::PendingPurchases() {
  const std::string text = host().GetPref(PREF_PENDING_PURCHASES, "");
  std::vector<int> pids;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    int pid = 0;
    const auto [at, ec] = std::from_chars(text.data() + start, text.data() + end, pid);
    if (ec == std::errc() && at == text.data() + end) pids.push_back(pid);
    start = end + 1;
  }
  return pids;
}

void GameService::SetPendingPurchases(const std::vector<int>& pids) {
  std::string text;
  for (int pid : pids) text += (text.empty() ? "" : ",") + std::to_string(pid);
  host().SetPref(PREF_PENDING_PURCHASES, text);
  host().SavePrefs();
}

void GameService::ForgetPendingPurchase(int pid) {
  std::vector<int> pids = PendingPurchases();
  if (std::erase(pids, pid) > 0) SetPendingPurchases(pids);
}
