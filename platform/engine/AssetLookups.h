#pragma once
// AssetLookups: every loader of a named asset (templates, resources, atlases
// and their sprites, fonts, animation clips, sounds) reports each name it is
// asked for and whether it resolved. Nothing in the game listens; a test
// installs an observer to collect the names the game really asks for, rather
// than a list kept beside the code by hand.
//
// One observer at a time, on the main thread. Loaders on a hot path (a
// sprite looked up at every draw) test `observed()` before they build the
// name they would report.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AssetLookups {
 public:
  /// `kind` names the loader ("template", "sprite", "AudioClip", ...); `name`
  /// is the path or name asked for.
  using Observer = std::function<void(std::string_view kind, const std::string& name, bool found)>;

  /// Replaces the observer; an empty one stops reporting.
  static void SetObserver(Observer observer);
  static bool observed();
  static void Report(std::string_view kind, const std::string& name, bool found);
};

}  // namespace engine
