#include "game/art/CatTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "game/manager/CatAssembly.h"
#include "game/manager/PlayerInfos.h"
#include "game/play/BlockMovement.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/tables/RowsById.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kAtlas = "Atlas/Game";
// The cat's parts are drawn at three quarters of their art's size, so that the
// cat fits its two cells of 77 pixels. The clips scale and turn the parts
// themselves, so the parts keep scale one and the size goes in here.
constexpr float kPartPixelsPerUnit = 100.0f / 0.75f;
constexpr float kCell = 0.77f;

// Sorting orders inside a cat: cushion, tail, body, head, then the worn items above.
enum Order {
  kCushion = 0,
  kTail = 1,
  kBody = 2,
  kHead = 3,
  kItemBody = 5,
  kItemFace = 6,
  kItemGlass = 7,
  kSticker = 8
};

// Light pastels: a tint multiplies the art, so neutral art takes them as they are.
constexpr std::array<Color, 12> kTints = {{{1.00f, 1.00f, 1.00f},
                                           {0.72f, 0.86f, 1.00f},
                                           {1.00f, 0.76f, 0.80f},
                                           {0.78f, 0.95f, 0.74f},
                                           {1.00f, 0.90f, 0.62f},
                                           {0.86f, 0.78f, 1.00f},
                                           {0.70f, 0.93f, 0.90f},
                                           {1.00f, 0.82f, 0.66f},
                                           {0.88f, 0.88f, 0.88f},
                                           {0.95f, 0.72f, 0.95f},
                                           {0.80f, 0.90f, 0.60f},
                                           {0.74f, 0.80f, 0.95f}}};

Color TintOf(int ordinal) { return kTints[static_cast<size_t>(ordinal) % kTints.size()]; }

GameObject* Child(GameObject& parent, const std::string& name, Vector3 position) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(position);
  return go;
}

engine::SpriteRenderer* AddSprite(GameObject& go, const std::string& spriteName, Color tint, int order,
                                  float pixelsPerUnit = 100.0f) {
  auto* renderer = go.AddComponent<engine::SpriteRenderer>();
  if (auto atlas = engine::SpriteAtlas::Load(kAtlas)) renderer->sprite = atlas->GetSharedSprite(spriteName);
  renderer->color = tint;
  renderer->sortingOrder = order;
  renderer->pixelsPerUnit = pixelsPerUnit;
  return renderer;
}

// The first cat keeps its own art; the others share neutral parts under their tint.
void BuildCat(GameObject& root, const std::string& art, Color tint) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->center = {kCell, -kCell / 2, 0};
  box->size = {2 * kCell, kCell, 0.2f};
  root.AddComponent<BlockMovement>();

  AddSprite(*Child(root, "Tail", {1.36f, -0.56f, 0}), art + "_Tail", tint, kTail, kPartPixelsPerUnit);
  AddSprite(*Child(root, "_", {0.71f, -0.56f, 0}), art + "_Body", tint, kBody, kPartPixelsPerUnit);
  // The head's clips move it from a rest height of 0, so it hangs from the
  // top of the cells and its picture sits below on a child.
  GameObject* head = Child(root, "Head", {0.43f, 0, 0});
  AddSprite(*Child(*head, "Face", {0, -0.50f, 0}), art + "_Head", tint, kHead, kPartPixelsPerUnit);
  Child(*head, "Pivot_Face", {0.15f, -0.12f, 0});
  Child(*head, "Pivot_Glass", {0, -0.33f, 0});
  Child(root, "Pivot_Body", {0.64f, -0.40f, 0});
  Child(root, "Pivot_Sticker", {1.12f, -0.24f, 0});

  auto* animation = root.AddComponent<engine::Animation>();
  for (const char* clip :
       {"LAniCatIdle_downIdle", "LAniCatClick_Idle", "LAniCatClick_down", "LAniCatClick_down2", "LAniCatIdle_up"})
    animation->AddClipResource(clip);
  if (auto* idle = animation->GetState("LAniCatIdle_downIdle")) animation->SetClip(idle->clip);
}

void BuildCushion(GameObject& root, Color tint) {
  root.SetTag(Korvi::Constants::ITEM_TYPE_BOX);
  AddSprite(*Child(root, "_", {kCell, -kCell, 0}), "Cushion_Plain", tint, kCushion);
}

void BuildItem(GameObject& root, const TableCatItem::Data& data, Color tint) {
  const bool sticker = data.Type == Korvi::Constants::ITEM_TYPE_STICKER;
  const std::string& type = data.Type;
  const int order = sticker                                     ? kSticker
                    : type == Korvi::Constants::ITEM_TYPE_FACE  ? kItemFace
                    : type == Korvi::Constants::ITEM_TYPE_GLASS ? kItemGlass
                                                                : kItemBody;
  const std::string art = sticker ? "Item_Sticker" : "Item_" + type;
  engine::SpriteRenderer* renderer = AddSprite(root, art, tint, order, kPartPixelsPerUnit);
  auto* box = root.AddComponent<engine::BoxCollider>();
  const engine::Bounds b = renderer->bounds();
  box->size = {b.size().x, b.size().y, 0.2f};
  // The outline the profile editor's selection frame spans; never drawn.
  GameObject* gizmo = Child(root, "Gizmo", {});
  gizmo->SetTag("Gizmo");
  AddSprite(*gizmo, art, tint, order, kPartPixelsPerUnit);
  gizmo->SetActive(false);
  if (sticker)
    root.AddComponent<ProfileSticker>();
  else
    root.AddComponent<ProfileItemSticker>();
}

}  // namespace

void CatTemplates::Register() {
  RowsById<TableCat::Data> cats;
  if (cats.Load("[CatTemplates] Register", TableCat::FILE_PATH)) {
    for (size_t i = 0; i < cats.ids.size(); i++) {
      const Color tint = TintOf(static_cast<int>(i));
      const std::string art = i == 0 ? "Cat_001" : "CatPlain";
      engine::Templates::Register(Korvi::Format(PlayerInfos::kTemplateFormat, cats.ids[i]),
                                  [art, tint](GameObject& root) { BuildCat(root, art, tint); });
    }
  }
  RowsById<TableCatItem::Data> items;
  if (!items.Load("[CatTemplates] Register", TableCatItem::FILE_PATH)) return;
  int cushions = 0, others = 0;
  for (const TableCatItem::Data& data : items.datas) {
    if (data.Type == Korvi::Constants::ITEM_TYPE_BOX) {
      // Stepped through the tints apart from the cats', so that a cat rarely matches its cushion.
      const Color tint = TintOf(5 * cushions++);
      engine::Templates::Register(CatAssembly::kCushionRoot + data.Resource,
                                  [tint](GameObject& root) { BuildCushion(root, tint); });
    } else {
      const Color tint = TintOf(others++);
      engine::Templates::Register(CatAssembly::kItemRoot + data.Resource,
                                  [data, tint](GameObject& root) { BuildItem(root, data, tint); });
    }
  }
}
