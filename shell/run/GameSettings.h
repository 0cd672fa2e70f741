#pragma once
// GameSettings: the game's settings asset, which the lobby hands to the game
// manager. Read from Resources/Settings/GameSettings.json; fields the asset
// does not carry (or a missing asset) keep the defaults below.

#include <memory>

#include <nlohmann/json.hpp>

class GameSettings {
 public:
  bool cheat = false;
  int puzzleCountHome = 20;
  int puzzleCountTravel = 2;
  int catMaxLevel = 10;

  /// Shows the test controls of the options and pause popups.
  bool Cheat() const { return cheat; }
  /// Home (normal) levels the level lists show and count.
  int PuzzleCountHome() const { return puzzleCountHome; }
  /// Travel levels the level lists show and count.
  int PuzzleCountTravel() const { return puzzleCountTravel; }
  int CatMaxLevel() const { return catMaxLevel; }

  /// The asset's values over the defaults. A field of the wrong type is
  /// refused (std::invalid_argument naming it) rather than read as a default.
  static GameSettings FromJson(const nlohmann::ordered_json& json);
  /// The asset of this build, loaded once.
  static std::shared_ptr<const GameSettings> Load();
};
