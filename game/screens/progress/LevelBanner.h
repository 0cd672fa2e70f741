#pragma once
// A level's name and thumbnail as the progression popups show them: the name
// is its record's Title_L10 key through the widget toolkit's own lookup, the
// thumbnail the texture "Thumbnail/Level/Level_{0:D3}" of its BgID (nothing
// drawn while that texture is missing).

#include <string>
#include <utility>

#include "platform/engine/Transform.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"

namespace LevelBanner {

void Show(int levelId, engine::ui::UILabel* name, engine::ui::UITexture* thumbnail);

/// The thumbnail's resource path for `bgId`.
std::string ThumbnailPath(int bgId);

/// A name label and a thumbnail under `parent`, centred at height `y`.
std::pair<engine::ui::UILabel*, engine::ui::UITexture*> Make(engine::Transform* parent, float y);

}  // namespace LevelBanner
