#pragma once
// ProfileStickerBorder: the profile editor's selection frame ("Items/
// StickerBorder"): a sliced frame spanning the selected sticker's or item's
// "Gizmo" sprite (its unrotated bounds), drawn above it, with a delete corner
// at its top right. While it shows a sticker it follows it. A touch on the
// corner asks the editor to delete: OnTouch_DeleteSticker for a sticker,
// OnTouch_DeleteItem for any other item, with the item id.

#include "platform/anim/Collider.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

class ProfileStickerBase;

class ProfileStickerBorder : public engine::Behaviour {
 public:
  static constexpr const char* kTemplate = "Items/StickerBorder";
  static constexpr const char* kGizmoTag = "Gizmo";

  engine::Ref<engine::SpriteRenderer> spBorderBg;   // weak; sliced
  engine::Ref<engine::SpriteRenderer> spCloseBg;    // weak
  engine::Ref<engine::SpriteRenderer> spCloseIcon;  // weak
  int ID = 0;
  engine::Ref<engine::Transform> followTarget;  // weak

  /// Shows the border around `item` (its first "Gizmo" sprite, inactive ones included);
  /// an item without one is bordered at its own place with the frame's current size.
  void Attach(ProfileStickerBase* item, int id);
  /// Sizes the frame to the target's bounds as they are without rotation.
  void SetBorderSize(engine::SpriteRenderer* target);
  void Hide() { gameObject()->SetActive(false); }
  void Detach() {
    Hide();
    followTarget = nullptr;
  }

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouch_Delete();
  engine::Ref<engine::Collider> registered_;  // weak
};
