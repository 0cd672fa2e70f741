/*
 * Starts analytics: both Init forms connect the exception hook to the front before they deal with
 * the back end.
 */
#include "services/analytics/AnalyticControl.h"

#include "foundation/runtime/ServiceHooks.h"
#include "platform/engine/StaticState.h"
#include "services/analytics/FlurryImpl.h"

namespace Korvi {

namespace {
const bool registered = engine::StaticState::Register(&AnalyticControl::Reset);

// The foundation reports caught exceptions through this hook.
void InstallHooks() {
  // The lambda holds no back end; the front looks it up at each report, so replacing the back end
  // needs no new hook.
  AnalyticsHooks::SetExceptionRecorder(
      [](const std::string& name, const std::string& reason, const std::string& trace) {
        AnalyticControl::RecordCustomException(name, reason, trace);
      });
}
}  // namespace

void AnalyticControl::Init(const StringOptions& options) {
  InstallHooks();
  // A back end whose `isInitialized` is still false counts as absent here and is replaced.
  if (impl_ && impl_->isInitialized) return;
  impl_ = std::make_shared<FlurryImpl>();
  impl_->Init(options);
}

void AnalyticControl::Init(std::shared_ptr<AnalyticsImpl> impl, const StringOptions& options) {
  InstallHooks();
  impl_ = std::move(impl);
  if (impl_) impl_->Init(options);
}

}  // namespace Korvi
