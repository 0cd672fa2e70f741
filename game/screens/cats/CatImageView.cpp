/*
 * Keeps one run-wide cache of decoded cat thumbnails and puts them, or the picture of a cat item,
 * on widgets. A view's request and the background decoding both go through LoadThumbnail, so
 * whichever comes first fills the entry and the other finds it. The cache, its started flag and a
 * run number live in one static state, which a registered reset clears and renumbers so that
 * background work from an earlier run stops itself.
 */
#include "game/screens/cats/CatImageView.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Task.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"

namespace {

// Decoded thumbnails held for the run: a scene load drops the assets nothing holds, and the
// lists of cats show the same few dozen small pictures again and again.
struct ThumbnailState {
  std::map<int, std::shared_ptr<engine::Texture2D>> decoded;
  bool aheadStarted = false;
  int run = 0;  // a decoding ahead left from an earlier run stops when it sees this move
};
ThumbnailState& Thumbnails() {
  static ThumbnailState state;
  return state;
}
// Clearing the map alone would not be enough: a DecodeAhead still waiting for its frame would go
// on filling it. It holds the old number, say 0 against the new 1, and ends when it next wakes.
void ResetThumbnails() {
  ThumbnailState& s = Thumbnails();
  s.decoded.clear();
  s.aheadStarted = false;
  ++s.run;
}
const bool registered = engine::StaticState::Register(&ResetThumbnails);

// The ids are taken by value because the coroutine outlives the call that starts it: its own copy
// stays valid across every co_await, where a reference to the caller's list would dangle.
engine::Task<> DecodeAhead(std::vector<int> cats, int run) {
  for (int id : cats) {
    engine::Task<> frame = engine::Task<>::NextFrame();
    co_await frame;
    if (Thumbnails().run != run) co_return;
    // A skipped id has already used up its frame, since the wait comes first. Checking for the
    // file here keeps the loader, which logs a missing picture, from being called for it.
    if (Thumbnails().decoded.count(id) ||
        !engine::Resources::FindFile(Korvi::Format(CatImageView::kThumbnailFormat, id), {".png", ".jpg"}))
      continue;
    CatImageView::LoadThumbnail(id);
  }
}

}  // namespace

std::shared_ptr<engine::Texture2D> CatImageView::LoadThumbnail(int catID) {
  auto& decoded = Thumbnails().decoded;
  if (auto it = decoded.find(catID); it != decoded.end()) return it->second;
  auto texture = engine::Resources::Load<engine::Texture2D>(Korvi::Format(kThumbnailFormat, catID));
  // A failed load is not cached, so the next request for that cat tries the loader again.
  if (texture) decoded.emplace(catID, texture);
  return texture;
}

void CatImageView::DecodeThumbnailsAhead() {
  ThumbnailState& s = Thumbnails();
  if (s.aheadStarted) return;
  // Set before the task starts and cleared only by the reset, so the work is begun once a run even
  // if it has already finished.
  s.aheadStarted = true;
  DecodeAhead(TableCat::instance()->GetCatIds(), s.run).Forget();
}

CatImageView* CatImageView::Create(engine::GameObject* parent, const std::string& name, int size, int depth) {
  engine::GameObject* go = engine::ui::Make::Child(parent, name);
  auto* view = go->AddComponent<CatImageView>();
  view->tex = go->AddComponent<engine::ui::UITexture>();
  view->tex->SetDimensions(size, size);
  view->tex->SetDepth(depth);
  return view;
}

void CatImageView::Set(int catID) {
  if (engine::ui::UITexture* t = tex.get()) t->mainTexture = LoadThumbnail(catID);
}

void CatImageView::SetFillAmount(float value) {
  if (engine::ui::UITexture* t = tex.get()) t->fillAmount = value;
}

void CatItemImageView::Set(int id) {
  // Everything is hidden or removed before the lookup, so the early returns below leave an empty
  // view and not the previous item. Taking the first child relies on the pivot holding nothing but
  // that item's picture.
  if (spCushion) spCushion->gameObject()->SetActive(false);
  if (spCushionShadow) spCushionShadow->gameObject()->SetActive(false);
  if (engine::Transform* pivot = itemPivot.get(); pivot && !pivot->children().empty())
    engine::Object::Destroy(pivot->children().front()->gameObject());
  const TableCatItem::Data* data = nullptr;
  try {
    data = &TableCatItem::instance()->GetData(id);
  } catch (const std::out_of_range&) {
    engine::Log::Warning(Korvi::Format("[CatItemImageView] Set:: no item {0}", id));
    return;
  }
  // Box items are the cushions: their sprite name is made from the id, while every other type
  // finds its template by the table's Resource.
  if (data->Type != Korvi::Constants::ITEM_TYPE_BOX) {
    engine::Transform* pivot = itemPivot.get();
    if (!pivot) return;
    engine::GameObject* picture = engine::Templates::Instantiate(Korvi::Format(kRewardUIFormat, data->Resource), pivot);
    if (!picture) return;
    picture->transform()->SetLocalPosition({});
    picture->transform()->SetLocalScale({1, 1, 1});
    return;
  }
  const std::string sprite = Korvi::Format(Korvi::Constants::SPRITE_NAME_FORMAT_CUSHION, id);
  if (engine::ui::UISprite* s = spCushion.get()) {
    s->SetSpriteName(sprite);
    s->gameObject()->SetActive(true);
  }
  if (spCushionShadow) spCushionShadow->gameObject()->SetActive(true);
}
