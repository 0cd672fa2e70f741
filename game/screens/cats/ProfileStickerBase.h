#pragma once
// The components on sticker and deco-item templates that the cat profile
// editor drags and selects. Only what the item factory calls is here so far:
// the id, the sprite whose sorting order is the sticker's depth and the
// collider the editor will pick it by; the touch handling comes with the
// profile editor.

#include "platform/anim/Collider.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

class ProfileStickerBase : public engine::Behaviour {
 public:
  /// The cat item id.
  int ID = 0;
  engine::Ref<engine::SpriteRenderer> sp;            // weak: the first active sprite of the object or its children
  engine::Ref<engine::BoxCollider> stickerCollider;  // weak: the first active box collider there

  /// Stores the id and finds `sp` and `stickerCollider`.
  void Init(int itemID);

  /// The sorting order of `sp`; 0 without one.
  int Depth() const;
  void SetDepth(int depth);
};

/// A sticker: placed freely on the cat profile, drawn at its own depth.
class ProfileSticker : public ProfileStickerBase {
 public:
  /// Base Init, then Depth = depth.
  void Init(int itemID, int depth);
};

/// A deco item worn by the cat under one of its anchors.
class ProfileItemSticker : public ProfileStickerBase {};
