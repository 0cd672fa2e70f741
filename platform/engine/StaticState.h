#pragma once
// Class-wide state that lasts one run of the game: run flags, caches of stored
// entries, the signed-in session. A new run starts with all of it fresh; inside
// one process that happens only when the test fixture starts or restarts the
// engine, and ResetAll is that one call.
//
// Each owner registers its reset from its own source file, so the engine knows
// nothing of the layers above it:
//
//   const bool registered = engine::StaticState::Register(&GlobalData::Reset);
//
// Installed hooks are not run state: the start-up wiring installs them once.

namespace engine {

class StaticState {
 public:
  using ResetFunction = void (*)();

  /// Adds `reset` to the list (the same function once, however often given).
  /// Returns true, so that it can initialise a namespace-scope constant.
  static bool Register(ResetFunction reset);
  /// Runs every registered reset, in the order they were registered.
  static void ResetAll();
};

}  // namespace engine
