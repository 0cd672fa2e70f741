#pragma once
// Steps the animation-side components of the scene once a frame, after every
// Update and before any LateUpdate, in the order they were enabled (the
// engine animates there, so a LateUpdate sees this frame's pose). One frame
// hook serves all of them; it exists only while something is registered.

#include <functional>
#include <vector>

namespace engine {

class FrameStepper {
 public:
  using Step = std::function<void()>;

  /// Registers a step under a key (the component); replaces an earlier one.
  static void Add(const void* key, Step step);
  static void Remove(const void* key);
  static int count();
};

}  // namespace engine
