#pragma once

namespace engine {

/// The phases of one frame, in the order they run. Rendering runs between
/// PostLateUpdate and EndOfFrame; deferred destruction, scene loads and the
/// preference flush happen after EndOfFrame.
enum class PlayerLoopTiming {
  Initialization,
  EarlyUpdate,
  FixedUpdate,
  PreUpdate,
  Update,         // Start, then every Update, then routines, then tasks
  PreLateUpdate,  // every LateUpdate, then tasks
  PostLateUpdate,
  EndOfFrame,
};

inline constexpr int kPlayerLoopTimingCount = 8;

}  // namespace engine
