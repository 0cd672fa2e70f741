#pragma once
// The desktop's own services behind the engine's hooks (SystemInfo.h): the
// URL opener and, with a window, the system clipboard. They live here, with
// the window, so that no layer above the platform needs SDL or a desktop.

namespace engine {

class DesktopServices {
 public:
  /// Installs the URL opener (xdg-open, started with an argument vector, never
  /// through a shell) and, unless `headless`, SDL's clipboard. Headless runs
  /// keep the in-memory clipboard: the dummy video driver has none.
  static void Install(bool headless);
};

}  // namespace engine
