/*
 * Finds a scene's settings by its type and loads the list from JSON, with defaults for absent
 * fields. Lookups return pointers into the scenes vector, so they must not be used after the list
 * is reloaded or grown.
 */
#include "ui/navigation/SceneInfos.h"

#include "foundation/text/CompositeFormat.h"

namespace Korvi {

std::string SceneInfo::ToString() const {
  return Format("name={0}, sceneName={1}, canGoBack={2}, backScene={3}, useLoading={4}", name, sceneName, canGoBack,
                backScene, useLoading);
}

const SceneInfo* SceneInfos::operator[](const std::string& type) const {
  for (const SceneInfo& s : scenes)
    if (s.name == type) return &s;
  return nullptr;
}

void SceneInfos::FromJson(const nlohmann::ordered_json& json) {
  scenes.clear();
  // Read before the early return, so the title type is replaced even when the JSON has no scene
  // list.
  titleSceneType = json.value("titleSceneType", std::string());
  if (!json.contains("scenes")) return;
  for (const auto& e : json.at("scenes"))
    scenes.push_back({e.value("name", std::string()), e.value("sceneName", std::string()), e.value("canGoBack", false),
                      e.value("backScene", std::string()), e.value("useLoading", false)});
}

}  // namespace Korvi
