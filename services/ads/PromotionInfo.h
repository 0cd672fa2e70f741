#pragma once
// One entry of the cross-promotion list: another app of the maker, with the
// texts, links and pictures that advertise it.
//
// Every field comes from a file fetched from outside. The links (`appLink`,
// `appScheme`, the image and clip addresses) are never opened here; whoever
// opens one does it through EngineUtil::OpenUrl, which hands on only https
// and store links.

#include <string>

#include <nlohmann/json.hpp>

namespace Korvi {

/// What a promotion rewards.
enum class PromotionReward : int { None = 0, Click = 1, Install = 2 };

class PromotionInfo {
 public:
  using Json = nlohmann::ordered_json;

  PromotionInfo() = default;
  /// Reads the entry's one-letter keys; a missing key keeps the field's default.
  /// A null entry or a key holding null raises NullReferenceError; a "w" or
  /// "r" that is not an integer raises FormatError (or OverflowError), so
  /// that the caller can reject the whole file.
  explicit PromotionInfo(const Json* data);

  std::string appBundleId;                         // "a": an entry equal to this app's own id is dropped
  std::string appId;                               // "i": the install test, the marks and look-ups
  std::string appScheme;                           // "s"
  int weight = 1;                                  // "w": any value below 2 is stored as 1
  std::string appName;                             // "n"
  std::string appDesc;                             // "d"
  std::string appLink;                             // "l"
  std::string imgThumb;                            // "t"
  std::string imgBanner;                           // "b"
  std::string imgPopup;                            // "p"
  std::string vidClip;                             // "c"
  PromotionReward reward = PromotionReward::None;  // "r"
  std::string extra;                               // "e"

  friend bool operator==(const PromotionInfo&, const PromotionInfo&) = default;
};

}  // namespace Korvi
