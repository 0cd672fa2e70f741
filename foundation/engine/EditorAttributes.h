#pragma once
// Editor markers kept as plain data records: the framework's tools read them;
// the running game never does. FloatRange and IntRange draw from the engine's
// global random source.

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/math/RandomSource.h"

namespace Korvi {

/// Base of the markers on serialised fields.
struct FieldAttribute {
  virtual ~FieldAttribute() = default;
};

struct ConstantFieldAttribute : FieldAttribute {};
struct DetailInfoAttribute : FieldAttribute {};

struct DisableAttribute : FieldAttribute {
  std::string prop, cond;
  DisableAttribute() = default;
  DisableAttribute(std::string p, std::string c) : prop(std::move(p)), cond(std::move(c)) {}
};

struct DividerAttribute : FieldAttribute {
  std::string header, subtitle;
  DividerAttribute() = default;
  explicit DividerAttribute(std::string h, std::string s = "") : header(std::move(h)), subtitle(std::move(s)) {}
};

struct EmbedInspectorAttribute : FieldAttribute {
  bool embeded = true;
  explicit EmbedInspectorAttribute(bool e = true) : embeded(e) {}
};

struct EnumFlagAttribute : FieldAttribute {
  std::string displayName;
  EnumFlagAttribute() = default;
  explicit EnumFlagAttribute(std::string n) : displayName(std::move(n)) {}
};

struct EnumFlagButtonAttribute : FieldAttribute {};

/// Marks a method; not a field marker.
struct ExposeMethodInEditorAttribute {
  enum class Mode { AlwaysEnabled = 0, EnabledInPlayMode = 1, DisabledInPlayMode = 2 };
  enum class Spacing { None = 0, Before = 1, After = 2 };
  /// Unset (the original's null) until given.
  std::optional<std::string> name;
  Mode mode = Mode::AlwaysEnabled;
  Spacing spacing = Spacing::None;

  ExposeMethodInEditorAttribute() = default;
  explicit ExposeMethodInEditorAttribute(std::string n) : name(std::move(n)) {}
  explicit ExposeMethodInEditorAttribute(Mode m) : mode(m) {}
  explicit ExposeMethodInEditorAttribute(Spacing s) : spacing(s) {}
  ExposeMethodInEditorAttribute(std::string n, Mode m) : name(std::move(n)), mode(m) {}
  ExposeMethodInEditorAttribute(std::string n, Spacing s) : name(std::move(n)), spacing(s) {}
  ExposeMethodInEditorAttribute(std::string n, Mode m, Spacing s) : name(std::move(n)), mode(m), spacing(s) {}
};

struct FloatRangeAttribute : FieldAttribute {
  float minLimit, maxLimit;
  FloatRangeAttribute(float mn, float mx) : minLimit(mn), maxLimit(mx) {}
};

struct IntRangeAttribute : FieldAttribute {
  int minLimit, maxLimit;
  IntRangeAttribute(int mn, int mx) : minLimit(mn), maxLimit(mx) {}
};

struct InspectorTypeEnforcerAttribute : FieldAttribute {
  std::type_index enforcedType;
  explicit InspectorTypeEnforcerAttribute(std::type_index t) : enforcedType(t) {}
};

struct PopupAttribute : FieldAttribute {
  std::vector<std::any> list;
  explicit PopupAttribute(std::vector<std::any> l) : list(std::move(l)) {}
};

struct PopupConstantsAttribute : FieldAttribute {
  std::type_index type;
  explicit PopupConstantsAttribute(std::type_index t) : type(t) {}
};

struct PopupSortingLayersAttribute : FieldAttribute {};

struct RenameAttribute : FieldAttribute {
  std::string name;
  explicit RenameAttribute(std::string n) : name(std::move(n)) {}
};

struct ReorderableAttribute : FieldAttribute {
  std::string header;
  bool isZeroIndex = true, isSingleLine = false, showIndexOnly = true;
  explicit ReorderableAttribute(std::string h = "", bool zeroIndex = true, bool singleLine = false,
                                bool indexOnly = true)
      : header(std::move(h)), isZeroIndex(zeroIndex), isSingleLine(singleLine), showIndexOnly(indexOnly) {}
};

/// A serialised float range; Get() is uniform between min and max, both included.
struct FloatRange {
  float min = 0, max = 0;
  float Get() const { return GlobalRandom::Range(min, max); }
  operator float() const { return Get(); }  // NOLINT: implicit as the framework reads it
};

/// A serialised integer range; Get() is uniform from min up to max - 1.
struct IntRange {
  int min = 0, max = 0;
  int Get() const { return GlobalRandom::Range(min, max); }
  operator int() const { return Get(); }  // NOLINT
};

}  // namespace Korvi
