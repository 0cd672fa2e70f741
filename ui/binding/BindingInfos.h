#pragma once
// The bindable keys of the data contexts and their value types, as a settings
// asset (Resources/Settings/BindingInfos.json). Nothing reads it beyond the
// lookup by name; it documents what scenes may bind.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi {

enum class BindingFieldType { Int = 0, Float = 1, String = 2, Bool = 3, BigInteger = 4, Double = 5 };

struct BindingInfo {
  std::string name;
  BindingFieldType type = BindingFieldType::Int;
};

class BindingInfos : public SingletonSO<BindingInfos> {
 public:
  /// Empty when made in memory.
  std::vector<BindingInfo> properties;

  /// The first entry named exactly `key`, or null.
  const BindingInfo* operator[](const std::string& key) const;

  /// {"properties": [{"name": "COIN", "type": 0}, ...]}; types are the enumeration's values.
  /// A malformed asset (a type that is no int among them) is logged and leaves no entries.
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi
