#pragma once
// The scenes of the navigation framework by type, as a settings asset
// (Resources/Settings/SceneInfos.json, or filled in memory).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi {

struct SceneInfo {
  std::string name;         // the scene type, the lookup key
  std::string sceneName;    // the engine scene to load
  bool canGoBack = false;   // the back key may leave this scene
  std::string backScene;    // the scene type the back key goes to
  bool useLoading = false;  // the loading cover shows while changing to this scene

  /// "name={0}, sceneName={1}, canGoBack={2}, backScene={3}, useLoading={4}"
  std::string ToString() const;
};

class SceneInfos : public SingletonSO<SceneInfos> {
 public:
  std::vector<SceneInfo> scenes;
  std::string titleSceneType;

  /// The first scene whose name is `type`, or null.
  const SceneInfo* operator[](const std::string& type) const;
  /// The scene named titleSceneType, or null.
  const SceneInfo* titleSceneInfo() const { return (*this)[titleSceneType]; }

  /// {"scenes": [{"name", "sceneName", "canGoBack", "backScene", "useLoading"}, ...], "titleSceneType": ""}
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi
