#pragma once
// Start-up of the platform's input, tweens and rendering for a running engine:
// input at the frame's start, touch gestures in PreUpdate, the tweening
// library after the behaviours' Update, and the cameras at render time.
// Registers the texture (.png) and atlas (.json beside its .png) loaders of Resources.
// Call after engine::Engine::Start (the engine forgets its hooks on a restart).

namespace engine::ui {

class UIToolkit {
 public:
  /// `headless`: render into memory only, with no window.
  static void Install(bool headless);
};

}  // namespace engine::ui
