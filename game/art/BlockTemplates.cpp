/*
 * Registers functions that assemble the board's blocks, fixed obstacles and hint ghosts onto a
 * root object. Register works out each template's path, sprite name and length and binds them into
 * a builder; BuildBlock adds the collider, movement and state pictures, while a ghost needs
 * Picture alone. Cells extend along +x and -y from the root.
 */
#include "game/art/BlockTemplates.h"

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/play/BlockMovement.h"
#include "game/play/BlockState.h"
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
// The coin, cat and board templates hold the same size; changing one alone would put the pieces
// off the grid.
constexpr float kCell = 0.77f;
constexpr const char* kThemes[] = {"T1_Wood", "T2_Candy", "T3_Stone"};
constexpr int kFixedTypes = 4;
// Under the block, so that a lifted block shows where it stood.
const Color kShadow{0.35f, 0.25f, 0.22f, 0.35f};

// Coins draw at -1, so both layers have to stay above that to keep a covered coin hidden.
enum Order { kBody = 0, kState = 1 };

// `length` cells hanging right and down from the root. The board turns a
// vertical block's object by (0, 180, -90) degrees, which lays these cells
// downwards; its pictures are turned back so that the art stands upright.
void BuildBlock(GameObject& root, const std::string& sprite, int length, bool vertical) {
  // For length 3 this is (1.155, -0.385), the middle of a 2.31 by 0.77 strip.
  const Vector3 centre{length * kCell / 2, -kCell / 2, 0};
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->center = centre;
  box->size = {length * kCell, kCell, 0.2f};
  root.AddComponent<BlockMovement>();
  // Only the pictures take this counter-turn; the collider sits on the root and must turn with it
  // to cover the vertical cells.
  const engine::Quaternion upright =
      vertical ? engine::Quaternion::Inverse(engine::Quaternion::Euler({0, 180, -90})) : engine::Quaternion::identity();
  BlockTemplates::Picture(root, "_", sprite, centre, kShadow, kBody)->transform()->SetLocalRotation(upright);
  for (const char* state : {"State_init", "State_move", "State_released"}) {
    GameObject* go = BlockTemplates::Picture(root, state, sprite, centre, Color(1, 1, 1, 1), kState);
    go->transform()->SetLocalRotation(upright);
    go->AddComponent<BlockState>();
    go->SetActive(std::string(state) == "State_init");
  }
}

}  // namespace

GameObject* BlockTemplates::Picture(GameObject& root, const std::string& name, const std::string& sprite,
                                    Vector3 centre, Color tint, int order) {
  GameObject* go = GameObject::Create(name, root.transform());
  go->transform()->SetLocalPosition(centre);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  // Without the atlas the object is still built and returned, just with no sprite assigned here.
  if (auto atlas = engine::SpriteAtlas::Load(kAtlas)) renderer->sprite = atlas->GetSharedSprite(sprite);
  renderer->color = tint;
  renderer->sortingOrder = order;
  return go;
}

// Callers tell which name won by comparing the result with `own`, or by passing an empty `neutral`
// and testing for empty.
std::string BlockTemplates::SpriteOrNeutral(const std::string& own, const std::string& neutral) {
  auto atlas = engine::SpriteAtlas::Load(kAtlas);
  return atlas && atlas->HasSprite(own) ? own : neutral;
}

void BlockTemplates::Register() {
  for (const char* theme : kThemes) {
    for (auto orientation : {BlockOrientation::Horizontal, BlockOrientation::Vertical}) {
      for (int length : {2, 3}) {
        const std::string path = BlockThemeInfos::GetBlockPath(theme, orientation, length);
        // "Block/Theme_1/T1_Wood_H2" gives "T1_Wood_H2"; a path without a slash is kept whole,
        // because npos + 1 wraps to 0.
        const std::string sprite = path.substr(path.rfind('/') + 1);
        const bool horizontal = orientation == BlockOrientation::Horizontal;
        // The captures are copies, because `sprite` and `length` end with each pass of the loops.
        engine::Templates::Register(
            path, [sprite, horizontal, length](GameObject& root) { BuildBlock(root, sprite, length, !horizontal); });
      }
    }
  }
  for (int i = 1; i <= kFixedTypes; i++) {
    const std::string type = Korvi::Format("Fixed_{0:D3}", i);
    engine::Templates::Register(BlockThemeInfos::GetObstacleFixedPath(type),
                                [type](GameObject& root) { BuildBlock(root, type, 1, false); });
  }
  for (int length : {2, 3}) {
    const std::string sprite = Korvi::Format("Ghost_{0}", length);
    engine::Templates::Register("Block/" + sprite, [sprite, length](GameObject& root) {
      Picture(root, "_", sprite, {length * kCell / 2, -kCell / 2, 0}, Color(1, 1, 1, 1), kBody);
    });
  }
}
