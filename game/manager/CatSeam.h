#pragma once
// Where the lobby and the game manager reach the cat templates, the cat
// assembly and the next-day check, which are built beside them. Each function
// is one call to them once they are joined in; until then each does what the
// running game needs without them, as CatSeam.cpp says.

namespace engine {
class GameObject;
}

namespace CatSeam {

/// Adds the cat templates (PlayerInfos) to the game manager's object in the lobby.
void AddPlayerInfos(engine::GameObject* managerObject);
/// Lobby start-up step: PlayerInfos::Init (seeds the engine's random generator).
void InitPlayerInfos(engine::GameObject* managerObject);
/// Lobby entry step: NextDayChecker::Init on its singleton.
void InitNextDayChecker();
/// Lobby entry step: the game manager's DeleteProfilePictures.
void DeleteProfilePictures();

}  // namespace CatSeam
