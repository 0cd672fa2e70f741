#pragma once
// The two scenes before the lobby: "WB_SplashLight", the first scene of a run,
// whose one object starts analytics and moves on to "WB_Splash", the splash
// art with its loading mark, whose behaviour prepares the run and loads the
// lobby.

namespace SplashScenes {

inline constexpr const char* kLightSceneName = "WB_SplashLight";
inline constexpr const char* kSplashSceneName = "WB_Splash";

/// Registers the builders of both scenes with the scene manager.
void Register();

}  // namespace SplashScenes
