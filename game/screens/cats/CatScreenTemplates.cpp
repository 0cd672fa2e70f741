#include "game/screens/cats/CatScreenTemplates.h"

#include "foundation/text/CompositeFormat.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/ProfileStickerBorder.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableCatItem.h"

namespace {

void BuildRewardPicture(engine::GameObject& root, const std::string& sprite) {
  root.SetLayer(engine::LayerMask::NameToLayer("UI"));
  engine::ui::Make::Sprite(&root, "Picture", sprite);
}

engine::SpriteRenderer* WorldSprite(engine::GameObject& go, const std::string& sprite) {
  auto* renderer = go.AddComponent<engine::SpriteRenderer>();
  if (auto atlas = engine::SpriteAtlas::Load("Atlas/Game")) renderer->sprite = atlas->GetSharedSprite(sprite);
  return renderer;
}

// The frame is sliced at one world unit square until Attach sizes it; the corner's collider
// covers its picture.
void BuildStickerBorder(engine::GameObject& root) {
  root.SetLayer(engine::LayerMask::NameToLayer("UI"));
  auto* border = root.AddComponent<ProfileStickerBorder>();
  engine::GameObject* frame = engine::GameObject::Create("BorderBg", root.transform());
  border->spBorderBg = WorldSprite(*frame, "StickerBorder");
  border->spBorderBg->drawMode = engine::SpriteDrawMode::Sliced;
  border->spBorderBg->size = {1, 1};
  engine::GameObject* corner = engine::GameObject::Create("CloseBg", frame->transform());
  border->spCloseBg = WorldSprite(*corner, "StickerClose");
  // Attach scales the corner by the frame's width: its picture is drawn at a fifth of a unit then.
  border->spCloseBg->pixelsPerUnit = 200;
  auto* box = corner->AddComponent<engine::BoxCollider>();
  box->size = {0.2f, 0.2f, 0.2f};
  engine::GameObject* icon = engine::GameObject::Create("CloseIcon", corner->transform());
  border->spCloseIcon = WorldSprite(*icon, "StickerCloseIcon");
  border->spCloseIcon->pixelsPerUnit = 200;
  for (engine::GameObject* go : {frame, corner, icon}) go->SetLayer(root.layer());
}

}  // namespace

void CatScreenTemplates::Register() {
  engine::Templates::Register(ProfileStickerBorder::kTemplate, BuildStickerBorder);
  TableCatItem* items = TableCatItem::instance();
  if (items->GetItemIds_Sticker().empty()) items->Init();
  for (int id : items->GetItemIds_Sticker()) {
    const TableCatItem::Data& data = items->GetData(id);
    const std::string sprite = data.Resource;
    engine::Templates::Register(Korvi::Format(CatItemImageView::kRewardUIFormat, data.Resource),
                                [sprite](engine::GameObject& root) { BuildRewardPicture(root, sprite); });
  }
}
