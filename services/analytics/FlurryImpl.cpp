/*
 * Passes custom events, error reports and the user id to the primary SDK instance, turning string
 * parameters into the SDK's own type on the way. Init starts that instance and belongs before the
 * other calls.
 */
#include "services/analytics/FlurryImpl.h"

#include "platform/sdk/AnalyticsSdk.h"

namespace Korvi {

namespace {
engine::AnalyticsParams ToSdk(const StringParams& params) { return {params.entries().begin(), params.entries().end()}; }
}  // namespace

AnalyticsImpl* FlurryImpl::Init(const StringOptions& options) {
  // A repeated Init leaves the running SDK alone, so the options of a later call have no effect.
  if (isInitialized) return this;
  isInitialized = true;
  std::string key;
  // Other options are ignored. Without an API_KEY entry the key stays empty and Start is still
  // called.
  for (const auto& [k, v] : options)
    if (k == "API_KEY") key = v;
  engine::AnalyticsSdk::Primary().Start(true, true, "warning", key);
  return this;
}

void FlurryImpl::TrackClientError(const std::string& code, const std::string& where, const std::string& desc) {
  engine::AnalyticsSdk::Primary().ReportError(EVENT_ERROR_CLIENT, code, where, ToSdk(ErrorParams(code, where, desc)));
}

void FlurryImpl::TrackServerError(const std::string& code, const std::string& where, const std::string& desc) {
  engine::AnalyticsSdk::Primary().ReportError(EVENT_ERROR_SEREVR, code, where, ToSdk(ErrorParams(code, where, desc)));
}

// Just the uid goes to the SDK; name is not passed on.
void FlurryImpl::SetUserId(const std::string& uid, const std::string& name) {
  engine::AnalyticsSdk::Primary().SetUserId(uid);
}

void FlurryImpl::SendCustomEvent(const std::string& name, const StringParams& params) {
  engine::AnalyticsSdk::Primary().LogEvent(name, ToSdk(params));
}

}  // namespace Korvi
