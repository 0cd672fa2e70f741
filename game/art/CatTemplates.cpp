#include "game/art/CatTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "game/art/BlockTemplates.h"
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

// Light pastels for the neutral parts: a tint multiplies the art, so neutral
// art takes them as they are, and art of its own takes white.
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
constexpr Color kUntinted{1, 1, 1, 1};

Color TintOf(int ordinal) { return kTints[static_cast<size_t>(ordinal) % kTints.size()]; }

// What a template draws with: its own sprite, or the neutral part under a tint.
struct Art {
  std::string sprite;
  Color tint;
};

Art ArtOf(const std::string& own, const std::string& neutral, Color tint) {
  const std::string sprite = BlockTemplates::SpriteOrNeutral(own, neutral);
  return {sprite, sprite == own ? kUntinted : tint};
}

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

// `art` names the parts' prefix: the cat's own "Cat_<id>" or the neutral "CatPlain".
void BuildCat(GameObject& root, const std::string& art, Color tint) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->center = {kCell, -kCell / 2, 0};
  box->size = {2 * kCell, kCell, 0.2f};
  root.AddComponent<BlockMovement>();

  AddSprite(*Child(root, "Tail", {1.0f, -0.52f, 0}), art + "_Tail", tint, kTail, kPartPixelsPerUnit);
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

void BuildCushion(GameObject& root, const Art& art) {
  root.SetTag(Korvi::Constants::ITEM_TYPE_BOX);
  AddSprite(*Child(root, "_", {kCell, -kCell, 0}), art.sprite, art.tint, kCushion);
}

void BuildItem(GameObject& root, const TableCatItem::Data& data, const Art& art) {
  const bool sticker = data.Type == Korvi::Constants::ITEM_TYPE_STICKER;
  const std::string& type = data.Type;
  const int order = sticker                                     ? kSticker
                    : type == Korvi::Constants::ITEM_TYPE_FACE  ? kItemFace
                    : type == Korvi::Constants::ITEM_TYPE_GLASS ? kItemGlass
                                                                : kItemBody;
  engine::SpriteRenderer* renderer = AddSprite(root, art.sprite, art.tint, order, kPartPixelsPerUnit);
  auto* box = root.AddComponent<engine::BoxCollider>();
  const engine::Bounds b = renderer->bounds();
  box->size = {b.size().x, b.size().y, 0.2f};
  // The outline the profile editor's selection frame spans; never drawn.
  GameObject* gizmo = Child(root, "Gizmo", {});
  gizmo->SetTag("Gizmo");
  AddSprite(*gizmo, art.sprite, art.tint, order, kPartPixelsPerUnit);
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
      // A cat's parts come as a set: its body stands for all three.
      const std::string own = Korvi::Format("Cat_{0:D3}", cats.ids[i]);
      const Art body = ArtOf(own + "_Body", "CatPlain_Body", TintOf(static_cast<int>(i)));
      const std::string art = body.sprite == own + "_Body" ? own : "CatPlain";
      const Color tint = body.tint;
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
      const Art art = ArtOf(data.Resource, "Cushion_Plain", TintOf(5 * cushions++));
      engine::Templates::Register(CatAssembly::kCushionRoot + data.Resource,
                                  [art](GameObject& root) { BuildCushion(root, art); });
    } else {
      const Art art = ArtOf(data.Resource, "Item_" + data.Type, TintOf(others++));
      engine::Templates::Register(CatAssembly::kItemRoot + data.Resource,
                                  [data, art](GameObject& root) { BuildItem(root, data, art); });
    }
  }
}
