#pragma once
// Rendered texts shared by every label: a list that rebinds its rows, or a
// screen shown again in a language it has shown before, finds its texts drawn
// instead of laying them out and rasterising them again.
//
// An entry is keyed by everything that changes its pixels: the font that draws
// (the entry keeps it alive, so that its address cannot come back as another
// font's), the size, the box, spacing, line limit, overflow, alignment and the
// text. A language switch or a font change therefore finds other entries, never
// a stale one. Colour is not part of the key: texts are drawn white and tinted
// as the label draws them.
//
// Bounded both by the number of entries and by the bytes of their pixels; the
// least recently used go first.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Font.h"
#include "platform/widgets/UILabel.h"

namespace engine::ui {

struct RenderedText {
  TextLayout layout;
  int finalSize = 0;
  std::shared_ptr<Texture2D> image;  // null for a text with nothing to draw
};

class TextCache {
 public:
  struct Key {
    const Font* font = nullptr;  // the font that draws, not a reference to it
    int size = 0, width = 0, height = 0, spacing = 0, maxLines = 0;
    Overflow overflow = Overflow::ShrinkContent;
    TextAlignment align = TextAlignment::Left;
    std::string text;
    bool operator==(const Key&) const = default;
  };

  static constexpr std::size_t kMaxEntries = 1024;
  /// About four screens of text at the design size.
  static constexpr std::size_t kMaxBytes = 16u << 20;

  TextCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  /// The one every label uses; emptied when a new run starts.
  static TextCache& Shared();

  /// What was kept under `key`, or null. A hit becomes the most recently used entry.
  const RenderedText* Find(const Key& key);
  /// Keeps `text` under `key`, replacing what was there, drawn by `font`, then drops the least
  /// recently used entries until both bounds hold. A text larger than the byte bound alone is
  /// not kept.
  void Put(Key key, std::shared_ptr<const Font> font, RenderedText text);
  void Clear();

  std::size_t size() const { return index_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::shared_ptr<const Font> font;  // keeps `key.font` alive
    RenderedText text;
    std::size_t bytes = 0;
  };

  std::size_t maxEntries_, maxBytes_;
  std::size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace engine::ui
