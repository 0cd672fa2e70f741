#pragma once
// The components on sticker and deco-item templates. The profile editor
// shows them as sprite objects around the cat model, not as widgets, so their
// touches come from the ColliderTouchChecker: each registers its collider
// while enabled (hiding a sticker also stops its touches).
//
//   ProfileSticker      a sticker: dispatches OnTouchStart_Sticker, and while
//                       it has an editor follows the finger, its bounds kept
//                       inside the editor's profile background.
//   ProfileItemSticker  a worn item: dispatches OnTouchStart_Item; items do
//                       not move.

#include "platform/anim/Collider.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

class PanelProfile;

class ProfileStickerBase : public engine::Behaviour {
 public:
  /// The cat item id.
  int ID = 0;
  engine::Ref<PanelProfile> profile;                 // weak; the editor, or none outside it
  engine::Ref<engine::SpriteRenderer> sp;            // weak: the first active sprite of the object or its children
  engine::Ref<engine::BoxCollider> stickerCollider;  // weak: the first active box collider there

  /// Stores the id and finds `sp` and `stickerCollider`.
  void Init(int itemID);

  /// The sorting order of `sp`; 0 without one.
  int Depth() const;
  void SetDepth(int depth);
  /// The world bounds of `sp`.
  engine::Bounds StickerBounds() const;

  virtual void OnTouchStart(engine::Vector2 /*touchPos*/) {}
  virtual void OnTouchDown(engine::Vector2 /*touchPos*/) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Collider> registered_;  // weak
};

/// A sticker: placed freely on the cat profile, drawn at its own depth.
class ProfileSticker : public ProfileStickerBase {
 public:
  /// The world point of the finger at the previous touch event.
  engine::Vector3 touchWorldPosOld;

  /// Base Init, then Depth = depth.
  void Init(int itemID, int depth);
  void SetProfilePanel(PanelProfile* panel);

  void OnTouchStart(engine::Vector2 touchPos) override;
  /// Moves by the finger's movement since the last event, clamped so that the sticker's
  /// bounds stay inside the background; one wider (or taller) than the background ends
  /// at its right (or bottom) limit.
  void OnTouchDown(engine::Vector2 touchPos) override;
};

/// A deco item worn by the cat under one of its anchors.
class ProfileItemSticker : public ProfileStickerBase {
 public:
  void OnTouchStart(engine::Vector2 touchPos) override;
};

/// The UI camera's world point under a screen point (z 0); zero without a UI camera.
engine::Vector3 UIWorldPoint(engine::Vector2 screenPos);
