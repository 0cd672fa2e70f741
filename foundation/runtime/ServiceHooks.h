#pragma once
// The few calls the foundation and the framework make into higher layers. The
// lower layer declares the hook here; the higher layer installs it at start-up
// (the puzzle core, the UI toolkit and analytics respectively). No library
// links upward. Install and call on the main thread.
//
// A hook that has not been installed behaves as its service does before it is
// set up: the call raises NullReferenceError (the game installs every hook in
// its first frame, before any caller runs; tests install fakes).
// The CSV table loader is CSVUtil::SetTableLoader (foundation/data/CSVUtil.h).

#include <functional>
#include <string>
#include <vector>

#include "foundation/runtime/Errors.h"

namespace Korvi {

/// What the framework reads of the puzzle core's level pack table.
class PuzzleCoreHooks {
 public:
  struct LevelTable {
    /// The `Type` of the level with that id ("normal", "hard" or "travel");
    /// an id the table does not hold raises KeyNotFoundError.
    std::function<std::string(int levelId)> GetLevelType;
    /// The ids of all levels in table order, without the daily level 500000.
    std::function<std::vector<int>()> GetAllLevelIdsExceptDaily;
    /// The number of levels, the daily level included.
    std::function<int()> GetLevelCount;
  };
  static void SetLevelTable(LevelTable table) { Table() = std::move(table); }
  static const LevelTable& levelTable() {
    if (!Table().GetLevelType || !Table().GetAllLevelIdsExceptDaily || !Table().GetLevelCount)
      throw NullReferenceError("[PuzzleCoreHooks] the level table is not installed");
    return Table();
  }

 private:
  static LevelTable& Table() {
    static LevelTable t;
    return t;
  }
};

/// What the framework reads of the UI toolkit.
class UIToolkitHooks {
 public:
  /// Localization2::Get: resolves one display text ("@key" lookups, "fmt|arg" formats,
  /// "|||" blocks joined with line breaks); null or empty texts come back unchanged.
  using TextResolver = std::function<std::string(const std::string& text)>;
  static void SetTextResolver(TextResolver resolver) { Resolver() = std::move(resolver); }
  static std::string ResolveText(const std::string& text) {
    if (!Resolver()) throw NullReferenceError("[UIToolkitHooks] the text resolver is not installed");
    return Resolver()(text);
  }

  /// The counting label's tweener as the haptics component sees it.
  class CountingLabel {
   public:
    virtual ~CountingLabel() = default;
    /// The tween's factor: 0 at the start of the count, 1 at its end.
    virtual float value() const = 0;
    /// Adds a callback run each time the shown count changes while it plays.
    virtual void AddOnChange(std::function<void()> callback) = 0;
  };

 private:
  static TextResolver& Resolver() {
    static TextResolver r;
    return r;
  }
};

/// What the foundation calls of the analytics front.
class AnalyticsHooks {
 public:
  /// AnalyticControl::RecordCustomException(name, reason, stackTrace).
  using ExceptionRecorder = std::function<void(const std::string& name, const std::string& reason,
                                               const std::string& stackTrace)>;
  static void SetExceptionRecorder(ExceptionRecorder recorder) { Recorder() = std::move(recorder); }
  static bool HasExceptionRecorder() { return static_cast<bool>(Recorder()); }
  /// Raises NullReferenceError when analytics has not been set up.
  static void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stackTrace) {
    if (!Recorder()) throw NullReferenceError("[AnalyticsHooks] analytics is not initialised");
    Recorder()(name, reason, stackTrace);
  }

 private:
  static ExceptionRecorder& Recorder() {
    static ExceptionRecorder r;
    return r;
  }
};

}  // namespace Korvi
