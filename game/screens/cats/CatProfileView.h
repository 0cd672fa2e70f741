#pragma once
// CatProfileView: a cat model under a pivot, dressed with a cushion, worn deco
// items and stickers, its animations played and paused by name, and paintable
// as a black silhouette. The profile editor, the title view's cat, the level-up
// popup and the item purchase popup show their cat through it.
//
// Stickers draw above everything made before them: each new one takes
// GetNextDepth(), 3 above the highest of the cat's sprites and the entries.

#include <functional>
#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class AnimationPlayer;
class ProfileItemSticker;
class ProfileSticker;
class ProfileStickerBase;

class CatProfileView : public engine::Behaviour {
 public:
  /// A model, its items and stickers are world sprites standing in front of a popup: on a
  /// sorting layer of their own they draw above every panel of the UI, whatever depth the
  /// popup manager gives the popup. A popup opened over it must hide the model instead.
  static void DrawAboveTheUI(engine::Transform* root);

  engine::Ref<engine::Transform> catPivot;  // weak
  engine::Ref<engine::GameObject> cat;      // weak; the model under catPivot
  /// The highest sorting order among the model's active sprites.
  int catMaxDepth = 0;
  /// The animation played last; empty before the first.
  std::string aniName;
  /// The worn items and stickers made through this view, by item id.
  std::map<int, engine::Ref<ProfileStickerBase>> items;  // weak

  void Init(engine::Transform* pivot) { catPivot = pivot; }

  /// Replaces the model under the pivot (forgetting its items) with cat `id` on the
  /// current cushion; null, logged, for a cat without a template.
  engine::GameObject* CreateCat(int id);
  /// Replaces the model's cushion; null without a model or for an unknown cushion.
  engine::GameObject* CreateCushion(int id);
  /// Hangs item `id` under its anchor and enters it; null when it cannot be made.
  ProfileItemSticker* CreateItem(int id);
  ProfileSticker* CreateSticker(int id);
  ProfileSticker* CreateSticker(int id, engine::Vector3 localPos);
  /// Destroys the entry's object at once and forgets it; nothing for an id not entered.
  void RemoveItem(int id);
  void RemoveSticker(int id) { RemoveItem(id); }
  int GetNextDepth() const;

  /// The player on the model's first animation, added there when missing; null without one.
  AnimationPlayer* GetAnimationPlayer();
  void PlayAni(const std::string& name) {
    PlayAni(name, [] {});
  }
  void PlayAni(const std::string& name, std::function<void()> onEnd);
  /// Both do nothing before the first PlayAni.
  void PauseAni();
  void ResumeAni();
  void SetWrapMode(const std::string& name, engine::WrapMode wrapMode);
  void HideCat();
  /// Every sprite of the model, inactive ones included, opaque black.
  void SetColorBlack();

  void OnDisable() override { items.clear(); }
};
