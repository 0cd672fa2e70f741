#pragma once
// The player's advertising consent, shared by every ad service: stored under
// "_GDPR_CONSENT" (1 given, 0 refused; missing reads as refused), handed to the
// five mediation partners in consent countries only, and turned into the
// "npa" = "1" extra of every ad request while it is not given there.

#include "platform/sdk/AdNetwork.h"

class AdConsent {
 public:
  static constexpr const char* PF_KEY_GDPR_CONSENT = "_GDPR_CONSENT";

  /// Stores the decision; in a consent country tells the partners, in order:
  /// the first "1"/"0", the second to fourth "true"/"false", the fifth the
  /// status 1 (consented) or 2 (not) with its current consent-message version.
  static void Set(bool confirm);
  /// The stored value is 1.
  static bool Get();
  /// A fresh request; "npa" = "1" in a consent country while consent is not 1.
  static engine::AdRequest CreateAdRequest();
};
