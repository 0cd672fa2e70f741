#pragma once
// The live analytics back end: custom events and error reports to the primary
// outside service. Location reporting stays off: the game has no use for the
// player's location.

#include "services/analytics/EventCatalogueImpl.h"

namespace Korvi {

class FlurryImpl : public EventCatalogueImpl {
 public:
  AnalyticsImpl* Init(const StringOptions& options) override;
  void TrackClientError(const std::string& code, const std::string& where, const std::string& desc) override;
  void TrackServerError(const std::string& code, const std::string& where, const std::string& desc) override;
  void SetUserId(const std::string& uid, const std::string& name) override;
  bool CanLogging() const { return true; }

 protected:
  void SendCustomEvent(const std::string& name, const StringParams& params) override;
};

}  // namespace Korvi
