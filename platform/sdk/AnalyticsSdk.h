#pragma once
// The two outside analytics services on a desktop. Each records what reaches
// it as one JSON object per line in <data folder>/analytics/<name>.jsonl, so
// that a run can be inspected and tests can read back what was sent. Safe to
// call from any thread (error reports may come from a log listener on a
// worker thread).

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/Reply.h"

namespace engine {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsSdk {
 public:
  static AnalyticsSdk& Primary();    // the live back end's service
  static AnalyticsSdk& Secondary();  // the crash-logging twin

  explicit AnalyticsSdk(std::string name) : name_(std::move(name)) {}

  /// Starts the service. The key is only noted as present, never written out.
  void Start(bool crashReporting, bool logging, const std::string& logLevel, const std::string& apiKey);
  bool started() const { return started_; }
  void SetLocationReporting(bool on);
  bool locationReporting() const { return location_; }

  void LogEvent(const std::string& name, const AnalyticsParams& params);
  void ReportError(const std::string& errorId, const std::string& message, const std::string& errorClass,
                   const AnalyticsParams& params);
  void SetUserId(const std::string& uid);
  void SetUserProperty(const std::string& key, const std::string& value);
  void CrashLog(const std::string& line);
  void SetCrashUserId(const std::string& uid);
  void SetCollectionEnabled(bool on);

  /// The dependency check: answers "Available" or, when the script fails,
  /// "UnavailableOther", by the script's timing.
  void CheckDependencies(std::function<void(std::string status)> done);
  ReplyScript dependencyScript;

  /// Every record written since the last Reset, oldest first.
  std::vector<nlohmann::ordered_json> Records() const;
  /// Records of kind "event", as (name, params) for easy comparison.
  std::vector<std::pair<std::string, AnalyticsParams>> Events() const;
  /// Clears the recorded file and the state (for a fresh run).
  void Reset();
  std::string path() const;

 private:
  void Write(nlohmann::ordered_json record);
  std::string name_;
  mutable std::mutex mutex_;
  bool started_ = false;
  bool location_ = false;
};

}  // namespace engine
