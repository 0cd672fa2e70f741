#pragma once
// The settings of a panel of the navigation framework, and the two settings
// assets that map panel types and backdrop types to templates.
//
// Templates are the engine's registered builders, so a template here is its
// resource path; a scene or a test may fill both assets in memory.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi {

enum class PanelBackdropType { None = 0, Transparent = 1, Gray = 2, Black = 3 };

/// The names of the backdrop types, in value order.
inline constexpr std::string_view kPanelBackdropTypeNames[] = {"None", "Transparent", "Gray", "Black"};
/// The type named exactly `name` (case included), or nothing.
std::optional<PanelBackdropType> ParsePanelBackdropType(std::string_view name);

struct UIPanelControllerConfig {
  bool isWholePopup = true;  // no behaviour reads it
  /// Child panels keep their depth offsets when the panel's depth is set.
  bool fixChildPanelDepth = false;
  /// The panels below are hidden while this one is on top.
  bool hidePreviousPanels = false;
  /// Never hidden by a panel above.
  bool alwaysShow = false;
  PanelBackdropType backdropType = PanelBackdropType::None;
  /// The backdrop sprite takes its box collider's size.
  bool fixBackdropSize = false;
  /// The panel does not open by itself: Open() starts it.
  bool manuallyStart = false;
  /// The children are hidden and faded out until the panel opens.
  bool deactivateOnStart = false;
  bool reuseable = false;  // no behaviour reads it
  /// The navigation controller's blocker is not shown while this panel opens.
  bool disableBlockerPanel = false;
};

struct PanelTemplate {
  std::string name;           // the panel type
  std::string templatePanel;  // the template's resource path; its root carries the panel
};

class PanelTemplates : public SingletonSO<PanelTemplates> {
 public:
  static constexpr const char* UNKNOWN = "UNKNOWN";
  static constexpr const char* STATIC = "STATIC";

  std::vector<PanelTemplate> templates;

  /// The first template named exactly `type`, or null.
  const PanelTemplate* operator[](const std::string& type) const;

  /// {"templates": [{"name": "Shop", "templatePanel": "UI/PanelShop"}, ...]}
  void FromJson(const nlohmann::ordered_json& json);
};

struct PanelBackdropTemplate {
  std::string key;    // the name of a PanelBackdropType
  std::string value;  // the template's resource path
};

class PanelBackdropTemplates : public SingletonSO<PanelBackdropTemplates> {
 public:
  std::vector<PanelBackdropTemplate> items;
  /// Built from `items` on the first lookup while it is empty.
  std::map<PanelBackdropType, std::string> table;

  /// The template path for the type, or null. Building the table fails with
  /// ArgumentError for a key that is no type name or a key given twice.
  const std::string* operator[](PanelBackdropType type);

  /// {"items": [{"key": "Gray", "value": "UI/PanelBackdrop_Gray"}, ...]}
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi
