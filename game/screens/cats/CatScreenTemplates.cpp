#include "game/screens/cats/CatScreenTemplates.h"

#include "foundation/text/CompositeFormat.h"
#include "game/screens/cats/CatImageView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableCatItem.h"

namespace {

void BuildRewardPicture(engine::GameObject& root, const std::string& sprite) {
  root.SetLayer(engine::LayerMask::NameToLayer("UI"));
  engine::ui::Make::Sprite(&root, "Picture", sprite);
}

}  // namespace

void CatScreenTemplates::Register() {
  TableCatItem* items = TableCatItem::instance();
  if (items->GetItemIds_Sticker().empty()) items->Init();
  for (int id : items->GetItemIds_Sticker()) {
    const TableCatItem::Data& data = items->GetData(id);
    const std::string sprite = data.Resource;
    engine::Templates::Register(Korvi::Format(CatItemImageView::kRewardUIFormat, data.Resource),
                                [sprite](engine::GameObject& root) { BuildRewardPicture(root, sprite); });
  }
}
