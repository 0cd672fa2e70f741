#include "game/art/ThemeBgTemplates.h"

#include "game/art/BlockTemplates.h"

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kCell = 0.77f;
// The cells' top-left corner; the board art has a 0.16 frame around them.
constexpr float kLeft = -2.35f, kTop = 2.05f;
constexpr float kFrame = 0.16f;
constexpr int kBoardOrder = -20;

// A soft tint per background, so that the level packs tell apart.
Color Tint(int id) {
  const float k = static_cast<float>((id * 37) % 13) / 13.0f;
  return Color(1.0f - 0.10f * k, 0.96f - 0.06f * (1 - k), 0.92f + 0.08f * k, 1);
}

// The cells tiled two by two under the frame, both in the background's own
// colours; a background without them gets the neutral board under its tint.
void BuildBoard(GameObject& root, int id) {
  const Vector3 centre{kLeft + 3 * kCell, kTop - 3 * kCell, 0};
  const std::string own = Korvi::Format("Board_{0:D3}", id);
  const std::string cells = BlockTemplates::SpriteOrNeutral(own + "_Cells", "");
  const std::string frame = BlockTemplates::SpriteOrNeutral(own + "_Frame", "");
  if (cells.empty() || frame.empty()) {
    BlockTemplates::Picture(root, "Board", "Board", centre, Tint(id), kBoardOrder);
  } else {
    GameObject* board = BlockTemplates::Picture(root, "Board", cells, centre, Color(1, 1, 1, 1), kBoardOrder);
    auto* renderer = board->GetComponent<engine::SpriteRenderer>();
    renderer->drawMode = engine::SpriteDrawMode::Tiled;
    renderer->size = {6 * kCell, 6 * kCell};
    GameObject* edge = BlockTemplates::Picture(*board, "Frame", frame, {}, Color(1, 1, 1, 1), kBoardOrder + 1);
    renderer = edge->GetComponent<engine::SpriteRenderer>();
    renderer->drawMode = engine::SpriteDrawMode::Sliced;
    renderer->size = {6 * kCell + 2 * kFrame, 6 * kCell + 2 * kFrame};
  }
  const Vector3 exit{kLeft + 6 * kCell + kFrame + 0.20f, kTop - 2.5f * kCell, 0};
  BlockTemplates::Picture(root, "Exit", "BoardExit", exit, Color(1, 1, 1, 1), kBoardOrder);
}

void BuildHintArrow(GameObject& root) {
  // The art points down; turned a quarter so that the root's +x is "forward".
  GameObject* picture = BlockTemplates::Picture(root, "_", "HintArrow", {0.42f, 0, 0}, Color(1, 1, 1, 1), 30);
  picture->transform()->SetLocalEulerAngles({0, 0, 90});
  auto* animation = root.AddComponent<engine::Animation>();
  animation->AddClipResource("LAniHintArrow");
  if (auto* state = animation->GetState("LAniHintArrow")) animation->SetClip(state->clip);
}

}  // namespace

void ThemeBgTemplates::Register() {
  for (int id = 1; id <= kBackgrounds; id++)
    engine::Templates::Register(Korvi::Format("ThemeBg/ThemeBg_{0:D3}", id),
                                [id](GameObject& root) { BuildBoard(root, id); });
  engine::Templates::Register("Game/HintArrow", &BuildHintArrow);
}
