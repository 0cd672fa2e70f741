#include "game/art/BlockTemplates.h"

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/play/BlockMovement.h"
#include "game/play/BlockThemeInfos.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kAtlas = "Atlas/Game";
constexpr float kCell = 0.77f;
constexpr const char* kThemes[] = {"T1_Wood", "T2_Candy", "T3_Stone"};
constexpr int kFixedTypes = 4;
// Under the block, so that a lifted block shows where it stood.
const Color kShadow{0.35f, 0.25f, 0.22f, 0.35f};

enum Order { kBody = 0, kState = 1 };

GameObject* Picture(GameObject& root, const std::string& name, const std::string& sprite, Vector3 centre, Color tint,
                    int order) {
  GameObject* go = GameObject::Create(name, root.transform());
  go->transform()->SetLocalPosition(centre);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  if (auto atlas = engine::SpriteAtlas::Load(kAtlas)) renderer->sprite = atlas->GetSharedSprite(sprite);
  renderer->color = tint;
  renderer->sortingOrder = order;
  return go;
}

// `columns` by `rows` cells hanging right and down from the root.
void BuildBlock(GameObject& root, const std::string& sprite, int columns, int rows) {
  const Vector3 centre{columns * kCell / 2, -rows * kCell / 2, 0};
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->center = centre;
  box->size = {columns * kCell, rows * kCell, 0.2f};
  root.AddComponent<BlockMovement>();
  Picture(root, "_", sprite, centre, kShadow, kBody);
  for (const char* state : {"State_init", "State_move", "State_released"}) {
    GameObject* go = Picture(root, state, sprite, centre, Color(1, 1, 1, 1), kState);
    go->SetActive(std::string(state) == "State_init");
  }
}

}  // namespace

void BlockTemplates::Register() {
  for (const char* theme : kThemes) {
    for (auto orientation : {BlockOrientation::Horizontal, BlockOrientation::Vertical}) {
      for (int length : {2, 3}) {
        const std::string path = BlockThemeInfos::GetBlockPath(theme, orientation, length);
        const std::string sprite = path.substr(path.rfind('/') + 1);
        const bool horizontal = orientation == BlockOrientation::Horizontal;
        engine::Templates::Register(path, [sprite, horizontal, length](GameObject& root) {
          BuildBlock(root, sprite, horizontal ? length : 1, horizontal ? 1 : length);
        });
      }
    }
  }
  for (int i = 1; i <= kFixedTypes; i++) {
    const std::string type = Korvi::Format("Fixed_{0:D3}", i);
    engine::Templates::Register(BlockThemeInfos::GetObstacleFixedPath(type),
                                [type](GameObject& root) { BuildBlock(root, type, 1, 1); });
  }
  for (int length : {2, 3}) {
    const std::string sprite = Korvi::Format("Ghost_{0}", length);
    engine::Templates::Register("Block/" + sprite, [sprite, length](GameObject& root) {
      Picture(root, "_", sprite, {length * kCell / 2, -kCell / 2, 0}, Color(1, 1, 1, 1), kBody);
    });
  }
}
