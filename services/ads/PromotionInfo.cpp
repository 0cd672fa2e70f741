/*
 * Builds one promotion from its JSON entry. The constructor walks a table that pairs each
 * one-letter key with the text member it fills, then reads the weight and the reward separately
 * because they are integers.
 */
#include "services/ads/PromotionInfo.h"

#include "foundation/data/JsonDictExtensions.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

struct TextField {
  const char* key;
  std::string PromotionInfo::*member;
};

constexpr TextField kTextFields[] = {
    {"a", &PromotionInfo::appBundleId}, {"i", &PromotionInfo::appId},     {"s", &PromotionInfo::appScheme},
    {"n", &PromotionInfo::appName},     {"d", &PromotionInfo::appDesc},   {"l", &PromotionInfo::appLink},
    {"t", &PromotionInfo::imgThumb},    {"b", &PromotionInfo::imgBanner}, {"p", &PromotionInfo::imgPopup},
    {"c", &PromotionInfo::vidClip},     {"e", &PromotionInfo::extra},
};

}  // namespace

PromotionInfo::PromotionInfo(const Json* data) {
  if (!data) throw NullReferenceError();
  for (const TextField& field : kTextFields) this->*field.member = JsonDictExtensions::GetString(*data, field.key, "");
  const int w = JsonDictExtensions::GetInt(*data, "w", 1);
  // Weights start at 1: 0 and -5 both become 1, while 2 and 7 are kept.
  weight = w < 2 ? 1 : w;
  reward = static_cast<PromotionReward>(JsonDictExtensions::GetInt(*data, "r", 0));
}

}  // namespace Korvi
