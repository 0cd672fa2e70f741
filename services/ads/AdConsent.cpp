/*
 * Stores the player's consent choice, passes it to the ad partners in GDPR countries and marks ad
 * requests there when consent is not given.
 */
#include "services/ads/AdConsent.h"

#include <string>

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"

void AdConsent::Set(bool confirm) {
  Korvi::EncryptedPlayerPrefs::SetInt(PF_KEY_GDPR_CONSENT, confirm ? 1 : 0);
  // Elsewhere the choice is still stored, but no partner is told.
  if (!Korvi::EngineUtil::IsGDPRCountry()) return;
  engine::AdNetwork& net = engine::AdNetwork::Instance();
  net.SetPartnerConsent(1, confirm ? "1" : "0");
  const std::string flag = confirm ? "true" : "false";
  for (int partner = 2; partner <= 4; ++partner) net.SetPartnerConsent(partner, flag);
  // Partner 5 expects "2" for a refusal, not "0" or "false", and also takes a message version.
  net.SetPartnerConsent(5, confirm ? "1" : "2", net.PartnerMessageVersion(5));
}

bool AdConsent::Get() { return Korvi::EncryptedPlayerPrefs::GetInt(PF_KEY_GDPR_CONSENT) == 1; }

engine::AdRequest AdConsent::CreateAdRequest() {
  engine::AdRequest request;
  // Anything but a stored 1 counts as no consent.
  if (Korvi::EngineUtil::IsGDPRCountry() && !Get()) request.extras["npa"] = "1";
  return request;
}
