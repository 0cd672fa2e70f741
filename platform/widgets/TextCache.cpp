/*
 * Keeps drawn texts in a list ordered by use, with a hash index of iterators into it. Find moves a
 * hit to the front, and Put evicts from the back, so list, index and byte total have to change
 * together.
 */
#include "platform/widgets/TextCache.h"

#include <functional>

#include "platform/engine/StaticState.h"

namespace engine::ui {

namespace {
const bool registered = StaticState::Register([] { TextCache::Shared().Clear(); });
}  // namespace

TextCache& TextCache::Shared() {
  static TextCache cache(kMaxEntries, kMaxBytes);
  return cache;
}

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  // Mixing in the running hash makes field order count, so swapped width and height normally hash
  // apart.
  for (std::size_t v : {std::hash<const void*>()(k.font), std::size_t(k.size), std::size_t(k.width),
                        std::size_t(k.height), std::size_t(k.spacing), std::size_t(k.maxLines),
                        std::size_t(k.overflow), std::size_t(k.align)})
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

const RenderedText* TextCache::Find(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator in the index stays valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->text;
}

void TextCache::Put(Key key, std::shared_ptr<const Font> font, RenderedText text) {
  // The old entry goes first, so its bytes are not counted against its replacement.
  if (auto it = index_.find(key); it != index_.end()) {
    bytes_ -= it->second->bytes;
    entries_.erase(it->second);
    index_.erase(it);
  }
  const std::size_t bytes =
      text.image ? static_cast<std::size_t>(text.image->width()) * text.image->height() * sizeof(Color32) : 0;
  if (bytes > maxBytes_ || maxEntries_ == 0) return;
  while (!entries_.empty() && (index_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_)) {
    bytes_ -= entries_.back().bytes;
    // The index entry is erased first, because the key is read from the list node that pop_back
    // destroys.
    index_.erase(entries_.back().key);
    entries_.pop_back();
  }
  entries_.push_front(Entry{key, std::move(font), std::move(text), bytes});
  index_.emplace(std::move(key), entries_.begin());
  bytes_ += bytes;
}

void TextCache::Clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace engine::ui
