#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {

namespace {

std::atomic<std::uint64_t> gRenderCount{0};

bool EnsureTtf() {
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("[Font] TTF_Init failed: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

// Next code point of UTF-8 text; a malformed byte reads as U+FFFD and advances one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += n;
  return cp;
}

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// Marks that belong to the character before them; never break a line or a run before one.
bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
         c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x3099 || c == 0x309A;
}
// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F) || IsThai(c);
}

const char* GuessScript(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    if (IsThai(c)) return "Thai";
    if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF)) return "Hani";
  }
  return "Latn";
}

// Greedy line breaking: a line takes characters until one (not a space, not a mark) would make
// it wider than `maxWidth`; it then ends at the last place a line may end, or before that
// character when there is none. Measuring each longer line in turn shapes the text once per
// character; a line's width only grows as characters are added, so the first character that
// overflows is found by measuring a few lines around a guess from the widths seen so far, which
// ends every line where measuring each one would.
template <class Measure, class PushLine>
void BreakGreedily(const std::string& para, int maxWidth, double perByte, const Measure& measure, PushLine& pushLine) {
  struct Char {
    size_t start, end;
    char32_t c;
  };
  std::vector<Char> chars;
  for (size_t i = 0; i < para.size();) {
    size_t start = i;
    char32_t c = NextCodePoint(para, i);
    chars.push_back({start, i, c});
  }
  std::string line;
  size_t lastBreak = std::string::npos;  // byte offset in `line` where it may end
  // Adds characters [from, to) to the line without measuring, keeping its break place.
  auto append = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) {
      const char32_t c = chars[k].c;
      if (!IsCombining(c) && BreaksAnywhere(c) && !line.empty()) lastBreak = line.size();
      line.append(para, chars[k].start, chars[k].end - chars[k].start);
      if (c == ' ') lastBreak = line.size();
    }
  };
  for (size_t k = 0; k < chars.size();) {
    if (line.empty()) {
      append(k, k + 1);  // the first character of a paragraph is never measured
      ++k;
      continue;
    }
    // The characters from k on that are measured, in order: any but spaces and marks.
    std::vector<size_t> checked;
    for (size_t q = k; q < chars.size(); ++q)
      if (!IsCombining(chars[q].c) && chars[q].c != ' ') checked.push_back(q);
    const size_t lineStart = chars[k].start;
    auto overflows = [&](size_t index) {
      std::string candidate = line;
      candidate.append(para, lineStart, chars[checked[index]].end - lineStart);
      const int width = measure(candidate);
      perByte = static_cast<double>(width) / static_cast<double>(candidate.size());
      return width > maxWidth;
    };
    // The first checked character that overflows, or checked.size() for none.
    size_t first = checked.size();
    if (!checked.empty()) {
      size_t guess = 0;
      if (perByte > 0) {
        const double bytes = maxWidth / perByte - static_cast<double>(line.size());
        while (guess + 1 < checked.size() && static_cast<double>(chars[checked[guess + 1]].end - lineStart) <= bytes)
          ++guess;
      }
      size_t fits = 0, over = checked.size();  // fits: count known to fit; over: first known to overflow
      bool known = false;
      if (overflows(guess)) {
        over = guess;
        for (size_t step = 1; over > 0; step *= 2) {
          const size_t probe = over >= step ? over - step : 0;
          if (!overflows(probe)) {
            fits = probe + 1;
            known = true;
            break;
          }
          over = probe;
        }
        if (!known) fits = 0;
      } else {
        fits = guess + 1;
        for (size_t step = 1; fits < checked.size(); step *= 2) {
          const size_t probe = std::min(checked.size() - 1, fits - 1 + step);
          if (overflows(probe)) {
            over = probe;
            break;
          }
          fits = probe + 1;
        }
      }
      while (fits < over) {  // every index below `fits` fits; `over` overflows (or is the end)
        const size_t mid = fits + (over - fits) / 2;
        if (overflows(mid))
          over = mid;
        else
          fits = mid + 1;
      }
      first = over;
    }
    if (first == checked.size()) {
      append(k, chars.size());
      break;
    }
    const size_t q = checked[first];
    append(k, q);
    // The overflowing character, as the plain rule handles it.
    const char32_t c = chars[q].c;
    if (BreaksAnywhere(c)) lastBreak = line.size();
    if (lastBreak != std::string::npos && lastBreak > 0) {
      std::string rest = line.substr(lastBreak);
      pushLine(line.substr(0, lastBreak));
      size_t firstChar = rest.find_first_not_of(' ');
      line = firstChar == std::string::npos ? std::string() : rest.substr(firstChar);
    } else {
      pushLine(line);
      line.clear();
    }
    lastBreak = std::string::npos;
    if (!line.empty() && BreaksAnywhere(c)) lastBreak = line.size();
    line.append(para, chars[q].start, chars[q].end - chars[q].start);
    k = q + 1;
  }
  pushLine(line);
}

std::map<std::string, std::shared_ptr<Font>>& Cache() {
  static std::map<std::string, std::shared_ptr<Font>> cache;
  return cache;
}

std::optional<nlohmann::json>& FontMapSlot() {
  static std::optional<nlohmann::json> map;
  return map;
}

}  // namespace

Font::~Font() {
  for (auto& instances : open_)
    for (auto& open : instances) TTF_CloseFont(open.font);
}

std::shared_ptr<Font> Font::FromFaces(std::string name, std::vector<FontFace> faces, std::string script) {
  auto f = std::make_shared<Font>();
  f->name = std::move(name);
  f->faces_ = std::move(faces);
  f->script_ = std::move(script);
  return f;
}

std::shared_ptr<Font> Font::Reference(std::string name, std::shared_ptr<Font> target) {
  auto f = std::make_shared<Font>();
  f->name = std::move(name);
  f->replacement_ = std::move(target);
  return f;
}

void Font::SetReplacement(std::shared_ptr<Font> target) {
  for (const Font* f = target.get(); f; f = f->replacement_.get())
    if (f == this) {
      Log::Error("[Font] SetReplacement:: " + name + " would refer to itself");
      return;
    }
  replacement_ = std::move(target);
  ++ownVersion_;
}

const Font* Font::Resolve() const {
  const Font* f = this;
  while (f && f->isReference()) f = f->replacement_.get();
  return f;
}

std::uint64_t Font::version() const {
  std::uint64_t v = 0;
  for (const Font* f = this; f; f = f->replacement_.get()) v = v * 31 + f->ownVersion_ + 1;
  return v;
}

std::uint64_t Font::renderCount() { return gRenderCount.load(); }

TTF_Font* Font::Open(size_t face, int pixelSize) const {
  if (face >= faces_.size() || pixelSize <= 0 || !EnsureTtf()) return nullptr;
  if (open_.size() < faces_.size()) {
    open_.resize(faces_.size());
    unopenable_.resize(faces_.size());
  }
  if (unopenable_[face]) return nullptr;
  std::vector<OpenFace>& instances = open_[face];
  for (OpenFace& open : instances)
    if (open.size == pixelSize) {
      open.lastUse = ++useClock_;
      return open.font;
    }
  if (instances.size() == kInstancesPerFace) {
    OpenFace& oldest = *std::min_element(instances.begin(), instances.end(),
                                         [](const OpenFace& a, const OpenFace& b) { return a.lastUse < b.lastUse; });
    if (TTF_SetFontSize(oldest.font, pixelSize) == 0) {
      oldest.size = pixelSize;
      oldest.lastUse = ++useClock_;
      return oldest.font;
    }
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFontIndex(faces_[face].path.c_str(), pixelSize, faces_[face].index);
  if (!f) {
    unopenable_[face] = true;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
  instances.push_back({f, pixelSize, ++useClock_});
  return f;
}

std::vector<std::pair<size_t, std::string>> Font::Runs(const std::string& line, int pixelSize) const {
  std::vector<std::pair<size_t, std::string>> runs;
  size_t first = faces_.size();
  for (size_t k = 0; k < faces_.size() && first == faces_.size(); ++k)
    if (Open(k, pixelSize)) first = k;
  if (first == faces_.size()) return runs;
  if (faceOfFirst_ != first) {
    faceOf_.clear();
    faceOfFirst_ = first;
  }
  auto provider = [&](char32_t c) {
    // A fallback face that will not open at this size is passed over, as it was when found.
    if (auto it = faceOf_.find(c); it != faceOf_.end() && (it->second == first || Open(it->second, pixelSize)))
      return it->second;
    size_t face = first;
    if (!TTF_GlyphIsProvided32(Open(first, pixelSize), c)) {
      for (size_t k = first + 1; k < faces_.size(); ++k)
        if (TTF_Font* f = Open(k, pixelSize); f && TTF_GlyphIsProvided32(f, c)) {
          face = k;
          break;
        }
    }
    faceOf_.insert_or_assign(c, face);
    return face;
  };
  for (size_t i = 0; i < line.size();) {
    size_t start = i;
    char32_t c = NextCodePoint(line, i);
    const size_t face = IsCombining(c) && !runs.empty() ? runs.back().first : provider(c);
    if (runs.empty() || runs.back().first != face) runs.emplace_back(face, std::string());
    runs.back().second.append(line, start, i - start);
  }
  return runs;
}

int Font::MeasureLine(const std::string& line, int pixelSize) const {
  const Font* f = Resolve();
  if (!f) return 0;
  if (f != this) return f->MeasureLine(line, pixelSize);
  int total = 0;
  for (const auto& [face, run] : Runs(line, pixelSize)) {
    TTF_Font* ttf = Open(face, pixelSize);
    TTF_SetFontScriptName(ttf, script_.empty() ? GuessScript(run) : script_.c_str());
    int w = 0, h = 0;
    if (TTF_SizeUTF8(ttf, run.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

TextLayout Font::Layout(const std::string& text, int pixelSize, int maxWidth, int spacingY) const {
  TextLayout out;
  const Font* f = Resolve();
  if (!f || pixelSize <= 0) return out;
  if (f != this) return f->Layout(text, pixelSize, maxWidth, spacingY);
  for (size_t k = 0; k < faces_.size(); ++k)
    if (TTF_Font* ttf = Open(k, pixelSize)) {
      out.lineHeight = TTF_FontLineSkip(ttf);
      break;
    }
  if (out.lineHeight == 0) return out;

  // Breaking a paragraph measures candidates, and a line it keeps is often one of them: each
  // text is shaped once per paragraph.
  std::vector<std::pair<std::string, int>> measured;
  auto measure = [&](const std::string& line) {
    for (const auto& [text, width] : measured)
      if (text == line) return width;
    const int width = MeasureLine(line, pixelSize);
    measured.emplace_back(line, width);
    return width;
  };
  // `width`, when not -1, is the line's measured width (it then has no trailing space).
  auto pushLine = [&](std::string line, int width) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    const int w = width >= 0 ? width : measure(line);
    out.lines.push_back(std::move(line));
    out.lineWidths.push_back(w);
    out.width = std::max(out.width, w);
  };
  size_t paraStart = 0;
  while (paraStart <= text.size()) {
    size_t nl = text.find('\n', paraStart);
    std::string para = text.substr(paraStart, nl == std::string::npos ? std::string::npos : nl - paraStart);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    const bool trimmed = para.empty() || para.back() != ' ';
    measured.clear();
    const int paraWidth = maxWidth > 0 || trimmed ? measure(para) : -1;
    if (maxWidth <= 0 || paraWidth <= maxWidth) {
      pushLine(para, trimmed ? paraWidth : -1);
    } else {
      auto push = [&](std::string line) { pushLine(std::move(line), -1); };
      BreakGreedily(para, maxWidth, static_cast<double>(paraWidth) / static_cast<double>(para.size()), measure, push);
    }
    if (nl == std::string::npos) break;
    paraStart = nl + 1;
  }
  int n = static_cast<int>(out.lines.size());
  out.height = n * out.lineHeight + std::max(0, n - 1) * spacingY;
  return out;
}

std::shared_ptr<Texture2D> Font::Render(const TextLayout& layout, int pixelSize, TextAlignment align,
                                        int spacingY) const {
  const Font* f = Resolve();
  if (!f || layout.width <= 0 || layout.height <= 0) return nullptr;
  if (f != this) return f->Render(layout, pixelSize, align, spacingY);
  ++gRenderCount;
  auto tex = std::make_shared<Texture2D>(layout.width, layout.height);
  Color32* pixels = tex->data();
  const SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    int top = static_cast<int>(li) * (layout.lineHeight + spacingY);  // from the texture's top row
    int x = align == TextAlignment::Left     ? 0
            : align == TextAlignment::Center ? (layout.width - layout.lineWidths[li]) / 2
                                             : layout.width - layout.lineWidths[li];
    for (const auto& [face, run] : Runs(layout.lines[li], pixelSize)) {
      TTF_Font* ttf = Open(face, pixelSize);
      TTF_SetFontScriptName(ttf, script_.empty() ? GuessScript(run) : script_.c_str());
      SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, run.c_str(), white);
      if (!s) continue;
      // Blended text comes as ARGB8888, and only its coverage is kept: it is read in place
      // rather than converted whole to another layout first.
      SDL_Surface* argb =
          s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb != s) SDL_FreeSurface(s);
      if (!argb) continue;
      // A face with a taller line than the main face is centred on the main face's line.
      int dy = (layout.lineHeight - argb->h) / 2;
      SDL_LockSurface(argb);
      const int from = std::max(0, -x), to = std::min(argb->w, layout.width - x);  // columns inside the texture
      for (int row = 0; row < argb->h; ++row) {
        int ty = layout.height - 1 - (top + dy + row);
        if (ty < 0 || ty >= layout.height) continue;
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<size_t>(row) * argb->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<size_t>(ty) * layout.width) + x;
        // White at the greater coverage where this run has any; where runs overlap the other stays.
        for (int col = from; col < to; ++col) {
          const std::uint32_t a = src[col] >> 24, was = out[col], wasA = was >> 24;
          out[col] = a ? (std::max(a, wasA) << 24) | 0x00FFFFFFu : was;
        }
      }
      SDL_UnlockSurface(argb);
      x += argb->w;
      SDL_FreeSurface(argb);
    }
  }
  tex->Apply();
  return tex;
}

namespace {

// The font map, read on first use after start-up or a ClearCache.
const nlohmann::json& FontMap() {
  std::optional<nlohmann::json>& map = FontMapSlot();
  if (!map) {
    auto path = AssetPaths::Resolve("Fonts/FontMap.json");
    std::ifstream in(path ? *path : std::string());
    nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
      Log::Error("[Font] the font map Fonts/FontMap.json is missing or malformed");
      j = nlohmann::json::object();
    }
    map = std::move(j);
  }
  return *map;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) {
    AssetLookups::Report("Font", resourcePath, it->second != nullptr);
    return it->second;
  }
  // The references being followed now: a map entry that leads back to one of
  // them, however long the way, would otherwise load without end.
  static std::set<std::string> following;
  if (following.count(resourcePath)) {
    Log::Error("[Font] Load:: the font map's references from " + resourcePath + " lead back to it");
    return nullptr;
  }
  const nlohmann::json& map = FontMap();
  std::shared_ptr<Font> font;
  auto it = map.find(resourcePath);
  if (it == map.end() || !it->is_object()) {
    Log::Warning("[Font] Load:: unknown font " + resourcePath);
  } else if (it->contains("ref")) {
    const auto& ref = (*it)["ref"];
    std::shared_ptr<Font> target;
    if (!ref.is_string()) {
      Log::Error("[Font] Load:: the reference of " + resourcePath + " is not a font name");
    } else if (ref.get<std::string>() != resourcePath) {
      following.insert(resourcePath);
      target = Load(ref.get<std::string>());
      following.erase(resourcePath);
    }
    font = Reference(resourcePath, std::move(target));
  } else {
    std::vector<FontFace> faces;
    for (const auto& fe : it->value("files", nlohmann::json::array())) {
      FontFace face{fe.value("path", std::string()), fe.value("index", 0)};
      if (std::ifstream(face.path).good()) faces.push_back(face);
    }
    if (faces.empty())
      Log::Warning("[Font] Load:: no font file of " + resourcePath + " is installed");
    else
      font = FromFaces(resourcePath, std::move(faces), it->value("script", std::string()));
  }
  cache[resourcePath] = font;
  AssetLookups::Report("Font", resourcePath, font != nullptr);
  return font;
}

void Font::ClearCache() {
  Cache().clear();
  FontMapSlot().reset();
}

}  // namespace engine
