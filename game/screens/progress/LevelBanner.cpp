/*
 * Make lays out an empty thumbnail and name label under a popup's frame, and Show later fills both
 * from the level's TableLevelPack record.
 */
#include "game/screens/progress/LevelBanner.h"

#include <string>
#include <utility>

#include "foundation/text/CompositeFormat.h"
#include "game/screens/common/ScreenText.h"
#include "platform/engine/Resources.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableLevelPack.h"
#include "ui/localization/LocalizedText.h"

namespace LevelBanner {

namespace ui = engine::ui;

// D3 pads with zeros to three digits, so bgId 7 gives "Thumbnail/Level/Level_007".
std::string ThumbnailPath(int bgId) { return Korvi::Format("Thumbnail/Level/Level_{0:D3}", bgId); }

void Show(int levelId, ui::UILabel* name, ui::UITexture* thumbnail) {
  const TableLevelPack::Data data = TableLevelPack::instance()->GetData(levelId);
  Korvi::Localized(name, data.Title_L10);
  if (thumbnail) thumbnail->mainTexture = engine::Resources::Load<engine::Texture2D>(ThumbnailPath(data.BgID));
}

std::pair<ui::UILabel*, ui::UITexture*> Make(engine::Transform* parent, float y) {
  engine::GameObject* go = ui::Make::Child(parent, "texLevel", {0, y, 0});
  auto* texture = go->AddComponent<ui::UITexture>();
  texture->SetDimensions(360, 200);
  // With y = 80, as the popups pass it, the label lands at -60, while the 200 high thumbnail
  // reaches down to -20.
  ui::UILabel* label = ScreenText::Body(parent, "lblLevelName", "", 40, 480, 60, 0, y - 140);
  return {label, texture};
}

}  // namespace LevelBanner
