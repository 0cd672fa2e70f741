#include "game/screens/cats/ProfileStickerBase.h"

#include "platform/engine/GameObject.h"

void ProfileStickerBase::Init(int itemID) {
  ID = itemID;
  sp = GetComponentInChildren<engine::SpriteRenderer>();
  stickerCollider = GetComponentInChildren<engine::BoxCollider>();
}

int ProfileStickerBase::Depth() const {
  const engine::SpriteRenderer* s = sp.get();
  return s ? s->sortingOrder : 0;
}

void ProfileStickerBase::SetDepth(int depth) {
  if (engine::SpriteRenderer* s = sp.get()) s->sortingOrder = depth;
}

void ProfileSticker::Init(int itemID, int depth) {
  ProfileStickerBase::Init(itemID);
  SetDepth(depth);
}
