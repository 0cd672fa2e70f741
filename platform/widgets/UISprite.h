#pragma once
// UISprite: a widget that draws one sprite of an atlas: stretched, nine-sliced
// (corners keep their pixel size), tiled or filled. A sprite name the atlas
// lacks draws nothing (the atlas logs it once).

#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

enum class SpriteType { Simple, Sliced, Tiled, Filled };
enum class Flip { Nothing, Horizontally, Vertically, Both };

class UISprite : public UIWidget {
 public:
  SpriteType type = SpriteType::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1;
  bool invert = false;
  Flip flip = Flip::Nothing;
  /// Null draws with the atlas as it is; one of the named looks otherwise.
  std::shared_ptr<Material> material;

  std::shared_ptr<SpriteAtlas> atlas() const { return atlas_; }
  void SetAtlas(std::shared_ptr<SpriteAtlas> atlas) { atlas_ = std::move(atlas); }
  const std::string& spriteName() const { return spriteName_; }
  void SetSpriteName(const std::string& name) { spriteName_ = name; }
  /// The sprite drawn now, or null.
  const Sprite* GetAtlasSprite() const;
  /// Sizes the widget to the sprite's pixels.
  void MakePixelPerfect() override;

  void OnDraw(UIDrawContext& dc) override;

 private:
  std::shared_ptr<SpriteAtlas> atlas_;
  std::string spriteName_;
};

}  // namespace engine::ui
