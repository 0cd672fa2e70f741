#pragma once
// Fonts for labels. A font is either a face list (the first file that opens is
// the main face; the later ones fill in glyphs it lacks) or a reference that
// stands for another font. Labels point at reference fonts, so re-pointing one
// (a language change) changes every label that uses it; `version()` moves on
// each re-point so that labels know to render their text again.
//
// Fonts are named by resource path ("Fonts/FontRef_Header",
// "Fonts/Local/Font_Normal_th") and mapped to system font files by
// Resources/Fonts/FontMap.json.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture2D.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct FontFace {
  std::string path;
  int index = 0;  // face inside a collection (.ttc)
};

/// Text laid out in lines, measured in pixels.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;
  int lineHeight = 0;
  int width = 0;
  int height = 0;
};

class Font {
 public:
  std::string name;

  /// A font over system font files; `script` is an ISO 15924 tag for shaping ("Thai"), empty to guess per text.
  static std::shared_ptr<Font> FromFaces(std::string name, std::vector<FontFace> faces, std::string script = {});
  /// A reference font that stands for `target`.
  static std::shared_ptr<Font> Reference(std::string name, std::shared_ptr<Font> target);
  /// The font of that resource path, loaded once from the font map; null (logged) when unknown
  /// or when none of its files exists. A chain of references that leads back to a font
  /// on it (of any length) is logged, and the reference that closes it points nowhere.
  static std::shared_ptr<Font> Load(const std::string& resourcePath);
  /// Forgets the loaded fonts and the font map; the next Load reads the map again.
  static void ClearCache();

  bool isReference() const { return faces_.empty(); }
  /// Makes a reference font stand for another font. Refuses (logs) a loop.
  void SetReplacement(std::shared_ptr<Font> target);
  std::shared_ptr<Font> replacement() const { return replacement_; }
  /// The font that finally draws: follows references; null when a reference points nowhere.
  const Font* Resolve() const;
  /// Changes whenever this font or any font it refers to is re-pointed.
  std::uint64_t version() const;

  /// Lays out text at a pixel size, breaking lines at '\n' and, when maxWidth > 0,
  /// at spaces (or between characters of scripts written without spaces) so that
  /// no line is wider than maxWidth unless a single character is.
  TextLayout Layout(const std::string& text, int pixelSize, int maxWidth, int spacingY = 0) const;
  /// Renders laid-out text as white pixels with coverage in alpha, each line aligned in the layout's width.
  std::shared_ptr<Texture2D> Render(const TextLayout& layout, int pixelSize, TextAlignment align,
                                    int spacingY = 0) const;
  /// Width in pixels of one line of text.
  int MeasureLine(const std::string& line, int pixelSize) const;

  /// How many times text has been rasterised by any font (labels must not do it every frame).
  static std::uint64_t renderCount();

  ~Font();

 private:
  TTF_Font* Open(size_t face, int pixelSize) const;
  /// Splits a line into runs of characters that the same face draws.
  std::vector<std::pair<size_t, std::string>> Runs(const std::string& line, int pixelSize) const;

  /// One opened instance of a face, set to one pixel size at a time.
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;
    std::uint64_t lastUse = 0;
  };
  /// Opened instances kept per face. Opening a face costs about a millisecond (several for the
  /// large CJK collections) and re-sizing an open one a few microseconds, but a re-size drops
  /// the glyphs it has drawn: so a face keeps a few instances, and a size none of them holds
  /// re-sizes the one used longest ago.
  static constexpr size_t kInstancesPerFace = 8;

  std::vector<FontFace> faces_;
  std::string script_;
  std::shared_ptr<Font> replacement_;
  std::uint64_t ownVersion_ = 0;
  mutable std::vector<std::vector<OpenFace>> open_;  // by face
  mutable std::vector<bool> unopenable_;             // by face: its file would not open
  mutable std::uint64_t useClock_ = 0;
  /// The face that draws each character seen so far, for the first face that opened then:
  /// which face holds a glyph does not change with the size.
  mutable std::unordered_map<char32_t, size_t> faceOf_;
  mutable size_t faceOfFirst_ = 0;
};

}  // namespace engine
