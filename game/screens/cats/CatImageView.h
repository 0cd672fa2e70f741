#pragma once
// Small pictures of cats and cat items on widgets:
//   CatImageView      a cat's thumbnail ("Thumbnail/Cat/cat_{0:D4}"), decoded
//                     once a run and kept: the lobby decodes them ahead, so that
//                     the first frame of a list of cats decodes none.
//   CatItemImageView  one cat item in a reward or shop popup: a cushion as its
//                     atlas sprite (with an optional shadow), any other item as
//                     its picture template "Items/RewardUI/<Resource>".

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

class CatImageView : public engine::Behaviour {
 public:
  static constexpr const char* kThumbnailFormat = "Thumbnail/Cat/cat_{0:D4}";

  engine::Ref<engine::ui::UITexture> tex;  // weak

  /// The cat's thumbnail texture; null, logged by the loader, when it does not exist. The
  /// same texture for the rest of the run, even across scene loads.
  static std::shared_ptr<engine::Texture2D> LoadThumbnail(int catID);
  /// Decodes every cat's thumbnail ahead, one a frame from the next frame on. A second call in
  /// the same run does nothing. A thumbnail that does not exist is skipped without a log line:
  /// it is logged when a view asks for it.
  static void DecodeThumbnailsAhead();
  /// A view of `size` units square, drawn at `depth`, on a new child of `parent`.
  static CatImageView* Create(engine::GameObject* parent, const std::string& name, int size, int depth);
  void Set(int catID);
  void SetFillAmount(float value);
};

class CatItemImageView : public engine::Behaviour {
 public:
  static constexpr const char* kRewardUIFormat = "Items/RewardUI/{0}";

  engine::Ref<engine::ui::UISprite> spCushion;        // weak
  engine::Ref<engine::ui::UISprite> spCushionShadow;  // weak; optional
  engine::Ref<engine::Transform> itemPivot;           // weak; optional

  /// Shows item `id`; an id the item table does not hold shows nothing.
  void Set(int id);
};
