/*
 * Builds the settings by overwriting defaults key by key from a JSON object, and shares one
 * immutable copy across the process.
 */
#include "shell/run/GameSettings.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Resources.h"

namespace {

template <class T>
void Read(const nlohmann::ordered_json& json, const char* key, T& field) {
  auto it = json.find(key);
  if (it == json.end()) return;
  // An int field takes integers only: 20 passes, while 20.0, "20" or an explicit null throws,
  // unlike an absent key.
  const bool ok = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number_integer();
  if (!ok) throw std::invalid_argument(std::string("GameSettings: field '") + key + "' has the wrong type");
  field = it->get<T>();
}

}  // namespace

GameSettings GameSettings::FromJson(const nlohmann::ordered_json& json) {
  GameSettings s;
  if (!json.is_object()) return s;
  Read(json, "cheat", s.cheat);
  Read(json, "puzzleCountHome", s.puzzleCountHome);
  Read(json, "puzzleCountTravel", s.puzzleCountTravel);
  Read(json, "catMaxLevel", s.catMaxLevel);
  return s;
}

std::shared_ptr<const GameSettings> GameSettings::Load() {
  // If FromJson throws, the static stays uninitialised and the next call tries again.
  static const std::shared_ptr<const GameSettings> loaded =
      std::make_shared<const GameSettings>(FromJson(engine::Resources::LoadSettingsJson("GameSettings")));
  return loaded;
}
