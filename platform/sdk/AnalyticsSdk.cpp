/*
 * Appends analytics calls to a file as one JSON object per line and reads them back as records or
 * events. The logging methods and the setters each build a small object with a "kind" field and
 * pass it to Write, which does the file work under the mutex. Records parses the file again, and
 * Events filters that result. Since the file is opened for appending, lines of earlier runs stay
 * until Reset removes it.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Starting from an object makes empty params come out as {} rather than null. A repeated key keeps
// its first place but takes the last value: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
nlohmann::ordered_json ParamsJson(const AnalyticsParams& params) {
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [k, v] : params) p[k] = v;
  return p;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Primary() {
  static AnalyticsSdk sdk("flurry");
  return sdk;
}
AnalyticsSdk& AnalyticsSdk::Secondary() {
  static AnalyticsSdk sdk("firebase");
  return sdk;
}

std::string AnalyticsSdk::path() const { return Application::persistentDataPath() + "/analytics/" + name_ + ".jsonl"; }

// The error_code overload keeps a folder failure from throwing; the open below then fails and the
// record is dropped.
void AnalyticsSdk::Write(nlohmann::ordered_json record) {
  std::lock_guard lock(mutex_);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path()).parent_path(), ec);
  std::ofstream out(path(), std::ios::app);
  if (!out) return;  // analytics never stops the game
  // Without an indent, dump escapes newlines inside strings, so a record stays on one line, as
  // Records needs. The replace handler substitutes invalid UTF-8, where the default would throw.
  out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void AnalyticsSdk::Start(bool crashReporting, bool logging, const std::string& logLevel, const std::string& apiKey) {
  started_ = true;
  Write({{"kind", "start"},
         {"crashReporting", crashReporting},
         {"logging", logging},
         {"logLevel", logLevel},
         {"apiKeySet", !apiKey.empty()}});
}

void AnalyticsSdk::SetLocationReporting(bool on) {
  location_ = on;
  Write({{"kind", "location"}, {"on", on}});
}

void AnalyticsSdk::LogEvent(const std::string& name, const AnalyticsParams& params) {
  Write({{"kind", "event"}, {"name", name}, {"params", ParamsJson(params)}});
}

void AnalyticsSdk::ReportError(const std::string& errorId, const std::string& message, const std::string& errorClass,
                               const AnalyticsParams& params) {
  Write({{"kind", "error"},
         {"id", errorId},
         {"message", message},
         {"class", errorClass},
         {"params", ParamsJson(params)}});
}

void AnalyticsSdk::SetUserId(const std::string& uid) { Write({{"kind", "userId"}, {"uid", uid}}); }
void AnalyticsSdk::SetUserProperty(const std::string& key, const std::string& value) {
  Write({{"kind", "userProperty"}, {"key", key}, {"value", value}});
}
void AnalyticsSdk::CrashLog(const std::string& line) { Write({{"kind", "crashLog"}, {"line", line}}); }
void AnalyticsSdk::SetCrashUserId(const std::string& uid) { Write({{"kind", "crashUserId"}, {"uid", uid}}); }
void AnalyticsSdk::SetCollectionEnabled(bool on) { Write({{"kind", "collection"}, {"on", on}}); }

void AnalyticsSdk::CheckDependencies(std::function<void(std::string)> done) {
  // The status is fixed when the check is asked for, so changing the script before delivery does
  // not alter the answer.
  std::string status = dependencyScript.outcome == ReplyOutcome::Succeed ? "Available" : "UnavailableOther";
  ReplyDispatcher::Deliver(dependencyScript, [status, done = std::move(done)] {
    if (done) done(status);
  });
}

std::vector<nlohmann::ordered_json> AnalyticsSdk::Records() const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(path());
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a malformed line comes back as discarded and is skipped, so the lines
    // around it can still be read.
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

// Takes no lock itself because Records does, and std::mutex cannot be locked twice by one thread.
std::vector<std::pair<std::string, AnalyticsParams>> AnalyticsSdk::Events() const {
  std::vector<std::pair<std::string, AnalyticsParams>> out;
  for (const auto& r : Records()) {
    if (r.value("kind", "") != "event") continue;
    AnalyticsParams p;
    for (const auto& [k, v] : r["params"].items()) p.emplace_back(k, v.get<std::string>());
    out.emplace_back(r.value("name", ""), std::move(p));
  }
  return out;
}

// The error_code makes resetting without a file harmless. The name is kept, so later records go to
// the same path.
void AnalyticsSdk::Reset() {
  {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    std::filesystem::remove(path(), ec);
    started_ = false;
    location_ = false;
  }
  dependencyScript = ReplyScript();
}

}  // namespace engine
