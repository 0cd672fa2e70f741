/*
 * Lays the values of a JSON asset over the record's defaults field by field, and derives the
 * cross-promotion address from two switches.
 */
#include "framework/device/K7GameSettings.h"

namespace Korvi {
namespace {

// Numbers convert leniently, text does not: for an int field 2.9 becomes 2, while "5" or null
// throws inside get and leaves the field as it was.
template <class T>
void Read(const nlohmann::ordered_json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it == json.end()) return;
  try {
    field = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    // A value of the wrong kind keeps the default.
  }
}

}  // namespace

// The main switch is tested first, so the test flag has no effect while cross-promotion is off.
std::string K7GameSettings::crossPromotionDataUrl() const {
  if (!_useCrossPromotion) return "";
  return _useCrossPromotionTest ? _crossPromotionDataTestUri : _crossPromotionDataUri;
}

// Absent keys leave the current value, not the default, so a second call overlays the first. A key
// must match the asset's spelling exactly; a misspelt one is skipped silently.
void K7GameSettings::FromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return;
  Read(json, "_version", _version);
  Read(json, "_buildNumber", _buildNumber);
  Read(json, "_iosTrackId", _iosTrackId);
  Read(json, "_useDebugControls", _useDebugControls);
  Read(json, "_disableSocial", _disableSocial);
  Read(json, "_disableAgreement", _disableAgreement);
  Read(json, "_useCrossPromotion", _useCrossPromotion);
  Read(json, "_crossPromotionDataUri", _crossPromotionDataUri);
  Read(json, "_useCrossPromotionTest", _useCrossPromotionTest);
  Read(json, "_crossPromotionDataTestUri", _crossPromotionDataTestUri);
  Read(json, "_alwaysShowCrossPromotion", _alwaysShowCrossPromotion);
  Read(json, "_firstBannerDelay", _firstBannerDelay);
  Read(json, "_interstitialInitialCount", _interstitialInitialCount);
  Read(json, "_interstitialFailureCount", _interstitialFailureCount);
  Read(json, "_interstitialCount", _interstitialCount);
  Read(json, "_interstitialIgnoireTime", _interstitialIgnoireTime);
  Read(json, "_interstitialScore", _interstitialScore);
  Read(json, "_reviewInitialCount", _reviewInitialCount);
  Read(json, "_reviewCount", _reviewCount);
  Read(json, "_reviewIgnoireTime", _reviewIgnoireTime);
  Read(json, "_timeLimitSceneToTitle", _timeLimitSceneToTitle);
}

}  // namespace Korvi
