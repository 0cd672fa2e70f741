#pragma once
// The lobby scene "WB_Lobby", the one scene of a run after the splash: the UI
// root and its camera, the world camera "MainCamera", the game manager's
// object (game manager, popup manager, scene changer, cat templates), the four
// views by SceneType and every popup. The game manager starts it all when the
// scene's first frame runs.

namespace LobbyScene {

inline constexpr const char* kSceneName = "WB_Lobby";

/// Registers the builder of "WB_Lobby" with the scene manager.
void Register();

}  // namespace LobbyScene
