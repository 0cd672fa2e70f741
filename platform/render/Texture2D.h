#pragma once
// A texture kept on the CPU: 8-bit RGBA pixels that can be read and written.
// Rows are stored bottom-up, as the engine addresses texels: (0, 0) is the
// bottom-left pixel, so texture and screen coordinates share the same y-up axis.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D {
 public:
  Texture2D() = default;
  /// A texture of the given size, filled with transparent black. Sizes below 0 become 0.
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  /// The pixel at (x, y); coordinates outside the texture are clamped to its edge
  /// (or wrapped with TextureWrapMode::Repeat). An empty texture answers clear.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y); }
  /// Writes one pixel; writes outside the texture are ignored.
  void SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }
  void SetPixel32(int x, int y, Color32 c);
  /// Bilinear sample at normalised coordinates (0..1 across the texture).
  Color GetPixelBilinear(float u, float v) const;

  /// All pixels, row by row from the bottom.
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  /// Replaces all pixels; throws std::invalid_argument when the count does not match the size.
  void SetPixels32(const std::vector<Color32>& pixels);
  Color32* data() {
    opaqueRunsVersion_ = ~0ull;  // the caller may write
    return pixels_.data();
  }
  const Color32* data() const { return pixels_.data(); }

  /// Copies the block `from` of `source` to this texture with its bottom-left corner at
  /// (destX, destY). Pixels of the block outside `source`, or landing outside this texture,
  /// are skipped. `source` may be this texture only when the two blocks do not overlap.
  void CopyPixels(const Texture2D& source, RectInt from, int destX, int destY);
  /// CopyPixels from the active render texture (RenderTexture::active), or from the screen
  /// frame when none is active, as drawn so far.
  void ReadPixels(RectInt from, int destX, int destY);

  /// Changes the size and clears every pixel.
  void Reinitialize(int width, int height);
  /// Fills every pixel with one colour.
  void Fill(Color32 c);

  /// Marks the pixels as changed; caches built from the texture compare `version()`.
  void Apply() { ++version_; }
  /// For each row, the run [first, last) of texels that are all fully opaque around the row's
  /// middle (empty when there is none). The renderer copies these without blending.
  /// Recomputed after any write.
  const std::vector<std::pair<int, int>>& opaqueRuns() const;
  std::uint64_t version() const { return version_; }

  /// The largest width or height an image file may declare: twice the largest
  /// the game ships (its atlases) or saves (profile pictures), with margin.
  static constexpr std::uint32_t kMaxImageSide = 4096;

  /// Decodes a PNG into this texture, replacing its size and pixels. Only PNG is
  /// read: other image formats, a PNG whose chunks run past its bytes or that
  /// ends before its IEND chunk, and one that declares a side over kMaxImageSide
  /// return false and leave the texture as it was, as bytes that are not an image do.
  /// Safe on any thread for a texture of that thread's own.
  bool LoadImage(const std::vector<std::uint8_t>& bytes);
  /// PNG bytes of the texture (top row first in the file, as image files are stored).
  std::vector<std::uint8_t> EncodeToPNG() const;

  /// Reads an image file; null (with a logged warning) when it is missing or unreadable.
  static std::shared_ptr<Texture2D> LoadFile(const std::string& path);
  /// LoadFile without the warning, for any thread: null when the file is missing or unreadable.
  static std::shared_ptr<Texture2D> ReadFile(const std::string& path, bool* missing = nullptr);
  /// Writes the texture as a PNG file; false when the file cannot be written.
  bool SavePNG(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 0;
  mutable std::vector<std::pair<int, int>> opaqueRuns_;
  mutable std::uint64_t opaqueRunsVersion_ = ~0ull;
};

}  // namespace engine
