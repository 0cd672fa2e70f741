/*
 * Holds build-wide settings as plain fields whose initialisers are the defaults, with getters for
 * readers and FromJson to overlay the asset's values. Only the version and build number have
 * setters, and these change the record in memory without writing it back.
 */
#pragma once
// The framework's settings record for one product build, loaded once from
// Resources/Settings/K7GameSettings.json; without that asset, the defaults below.

#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi {

// A new setting needs a field with a default here and a matching Read line in FromJson; without
// that line the asset's value is never picked up.
class K7GameSettings : public SingletonSO<K7GameSettings> {
 public:
  const std::string& version() const { return _version; }
  void set_version(std::string v) { _version = std::move(v); }
  int buildNumber() const { return _buildNumber; }
  void set_buildNumber(int v) { _buildNumber = v; }
  const std::string& iosTrackId() const { return _iosTrackId; }
  bool useDebugControls() const { return _useDebugControls; }
  bool disableSocial() const { return _disableSocial; }
  bool disableAgreement() const { return _disableAgreement; }
  // Reported as stored, even when _useCrossPromotion is off; callers that need both must also look
  // for an empty crossPromotionDataUrl.
  bool alwaysShowCrossPromotion() const { return _alwaysShowCrossPromotion; }
  int firstBannerDelay() const { return _firstBannerDelay; }
  int interstitialInitialCount() const { return _interstitialInitialCount; }
  int interstitialFailureCount() const { return _interstitialFailureCount; }
  int interstitialCount() const { return _interstitialCount; }
  int interstitialIgnoireTime() const { return _interstitialIgnoireTime; }
  int interstitialScore() const { return _interstitialScore; }
  int reviewInitialCount() const { return _reviewInitialCount; }
  int reviewCount() const { return _reviewCount; }
  int reviewIgnoireTime() const { return _reviewIgnoireTime; }
  float timeLimitSceneToTitle() const { return _timeLimitSceneToTitle; }

  /// "" when cross-promotion is off; else the test or the production address ({0} left in).
  std::string crossPromotionDataUrl() const;

  /// Reads the fields present in the asset (named as below, with their leading underscore).
  void FromJson(const nlohmann::ordered_json& json);

  std::string _version = "1";
  int _buildNumber = 1;
  std::string _iosTrackId;
  bool _useDebugControls = false;
  bool _disableSocial = false;
  bool _disableAgreement = false;
  // This switch, the test switch and both addresses have no getters of their own;
  // crossPromotionDataUrl combines them.
  bool _useCrossPromotion = true;
  std::string _crossPromotionDataUri = "https://promotion.korvigames.com/common-m{0}.json";
  bool _useCrossPromotionTest = false;
  std::string _crossPromotionDataTestUri = "https://share.korvigames.com/_crosspromotion/common-m{0}.json";
  bool _alwaysShowCrossPromotion = true;
  int _firstBannerDelay = 60;
  int _interstitialInitialCount = -1;
  int _interstitialFailureCount = 2;
  int _interstitialCount = 2;
  // The spelling is part of the asset format: FromJson looks for this very key, so renaming it
  // there would leave the default in force.
  int _interstitialIgnoireTime = 90;
  int _interstitialScore = 10;
  int _reviewInitialCount = 1;
  int _reviewCount = 3;
  int _reviewIgnoireTime = 10800;
  float _timeLimitSceneToTitle = 600;
};

}  // namespace Korvi
