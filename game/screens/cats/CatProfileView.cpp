/*
 * Builds a cat model under a pivot and hangs a cushion, items and stickers on it, keeping weak
 * references to what it made. CreateCat has to come first: the other factories return null while
 * there is no model. Items and stickers share one map by id, which both removal and the depth of
 * the next sticker rely on. The animation calls look the player up afresh each time, so they
 * follow a replaced model.
 */
#include "game/screens/cats/CatProfileView.h"

#include <algorithm>

#include "game/manager/CatAssembly.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Transform.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/anim/AnimationPlayer.h"

namespace {

// With a highest model sprite at 12 and no entries, the first sticker gets 15; once that one
// reports 15, the next gets 18.
constexpr int kStickerDepthStep = 3;

}  // namespace

// The game manager's UI factories forward to CatAssembly; calling it directly keeps these
// views usable where no game manager runs (the title's and the popups' previews, tests).

engine::GameObject* CatProfileView::CreateCat(int id) {
  engine::Transform* pivot = catPivot.get();
  if (!pivot) return nullptr;
  if (!pivot->children().empty()) {
    // Destroyed at once, so the old model is no longer the pivot's first child when the new one is
    // added. The entries hung under that model and go with it.
    engine::Object::DestroyImmediate(pivot->children().front()->gameObject());
    items.clear();
  }
  engine::GameObject* model = CatAssembly::CreatePlayerForUI(id, pivot);
  cat = model;
  // Reset before the null check, so a failed creation leaves neither the old model nor its depth
  // behind. Since the maximum starts at 0, negative sorting orders do not lower it.
  catMaxDepth = 0;
  if (!model) return nullptr;
  auto sprites = model->GetComponentsInChildren<engine::SpriteRenderer>();
  for (const engine::SpriteRenderer* s : sprites) catMaxDepth = std::max(catMaxDepth, s->sortingOrder);
  // Called for its side effect: it adds the AnimationPlayer if needed and runs its Check, so the
  // player is ready before the first PlayAni.
  GetAnimationPlayer();
  return model;
}

engine::GameObject* CatProfileView::CreateCushion(int id) {
  if (!cat) return nullptr;
  return CatAssembly::CreateCushionForUI(id, cat->transform());
}

ProfileItemSticker* CatProfileView::CreateItem(int id) {
  if (!cat) return nullptr;
  engine::GameObject* go = CatAssembly::CreateItemForUI(id, cat->transform());
  auto* item = go ? go->GetComponent<ProfileItemSticker>() : nullptr;
  if (item) items[id] = item;
  return item;
}

ProfileSticker* CatProfileView::CreateSticker(int id) {
  if (!cat) return nullptr;
  // The depth is worked out before the sticker is entered, so the new sticker does not count
  // itself.
  ProfileSticker* sticker = CatAssembly::CreateStickerForUI(id, GetNextDepth(), cat->transform());
  if (sticker) items[id] = sticker;
  return sticker;
}

ProfileSticker* CatProfileView::CreateSticker(int id, engine::Vector3 localPos) {
  if (!cat) return nullptr;
  ProfileSticker* sticker = CatAssembly::CreateStickerForUI(id, GetNextDepth(), cat->transform(), localPos);
  if (sticker) items[id] = sticker;
  return sticker;
}

void CatProfileView::RemoveItem(int id) {
  auto it = items.find(id);
  if (it == items.end()) return;
  // The object may already be gone with its reference null; the entry is erased either way.
  if (ProfileStickerBase* item = it->second.get()) engine::Object::DestroyImmediate(item->gameObject());
  items.erase(it);
}

// Computed from what exists now and not from a running counter: with stickers at 15 and 18,
// removing the upper one makes the next depth 18 again.
int CatProfileView::GetNextDepth() const {
  int depth = catMaxDepth;
  for (const auto& [id, item] : items)
    if (item) depth = std::max(depth, item->Depth());
  return depth + kStickerDepthStep;
}

AnimationPlayer* CatProfileView::GetAnimationPlayer() {
  if (!cat) return nullptr;
  // The search includes inactive objects, so the player is still found after HideCat has switched
  // its object off.
  auto* animation = cat->GetComponentInChildren<engine::Animation>(true);
  if (!animation) return nullptr;
  auto* player = animation->GetComponent<AnimationPlayer>();
  if (!player) player = animation->gameObject()->AddComponent<AnimationPlayer>();
  player->Check();
  return player;
}

void CatProfileView::PlayAni(const std::string& name, std::function<void()> onEnd) {
  // Remembered even when there is no player, as PauseAni and ResumeAni address the animation by
  // this name.
  aniName = name;
  if (AnimationPlayer* player = GetAnimationPlayer()) player->Play(name, std::move(onEnd));
}

void CatProfileView::PauseAni() {
  if (aniName.empty()) return;
  if (AnimationPlayer* player = GetAnimationPlayer()) player->Pause(aniName);
}

void CatProfileView::ResumeAni() {
  if (aniName.empty()) return;
  if (AnimationPlayer* player = GetAnimationPlayer()) player->Resume(aniName, [] {});
}

void CatProfileView::SetWrapMode(const std::string& name, engine::WrapMode wrapMode) {
  if (AnimationPlayer* player = GetAnimationPlayer()) player->SetWrapMode(name, wrapMode);
}

void CatProfileView::HideCat() {
  if (!cat) return;
  if (auto* animation = cat->GetComponentInChildren<engine::Animation>(true)) animation->gameObject()->SetActive(false);
}

void CatProfileView::SetColorBlack() {
  if (!cat) return;
  // The former colours are not kept, so only a new CreateCat brings them back. Sprites hung on the
  // model later are not blackened.
  for (engine::SpriteRenderer* s : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
    s->color = engine::Color(0, 0, 0, 1);
}

void CatProfileView::DrawAboveTheUI(engine::Transform* root) {
  constexpr const char* kModelSortingLayer = "ProfileModel";
  if (!root) return;
  // The layer is added before any sprite is assigned to it by name. Sprites created under the root
  // afterwards are not moved, so this belongs after the model is dressed.
  engine::SortingLayer::Add(kModelSortingLayer);
  for (engine::SpriteRenderer* sprite : root->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->SetSortingLayerName(kModelSortingLayer);
}
