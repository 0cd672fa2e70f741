/*
 * Holds pixels bottom-up in memory and converts them from and to PNG data, which runs top-down, by
 * reversing the rows each way. LoadImage checks the bytes before the decoder sees them, decodes
 * under a lock shared with EncodeToPNG, and replaces the texture's members only after all of that
 * succeeded. version_ moves on when the texture is resized, loaded or marked by Apply. Plain pixel
 * writes leave it alone and instead set opaqueRunsVersion_ to all ones, which makes opaqueRuns
 * rebuild its table on the next call.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/PixelOps.h"

namespace engine {

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The cast comes before the multiplication so that the product is not computed in int.
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32(0, 0, 0, 0));
  ++version_;
}

void Texture2D::Fill(Color32 c) {
  std::uint32_t word;
  // Copying the bytes keeps the colour's memory layout in the word on either byte order.
  std::memcpy(&word, &c, sizeof word);
  // The non-const data() also marks the opaque runs as stale, so no separate mark is needed here.
  pixels::FillSpan(reinterpret_cast<std::uint32_t*>(data()), pixels_.size(), word);
}

// Scans the rows only when the cached table belongs to another version or row count. It writes
// mutable members although it is const, so calls on one texture from several threads need outside
// locking. The returned reference is to the cache, whose contents change at the next rebuild.
const std::vector<std::pair<int, int>>& Texture2D::opaqueRuns() const {
  if (opaqueRunsVersion_ == version_ && opaqueRuns_.size() == static_cast<size_t>(height_)) return opaqueRuns_;
  opaqueRuns_.assign(static_cast<size_t>(height_), {0, 0});
  for (int y = 0; y < height_; ++y) {
    const Color32* row = pixels_.data() + static_cast<size_t>(y) * width_;
    // The longest run of opaque texels in the row.
    int best = 0, bestStart = 0;
    for (int x = 0; x < width_;) {
      if (row[x].a != 255) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width_ && row[x].a == 255) ++x;
      // Keeps the longest run, and the leftmost of equal ones. Alphas 255, 255, 0, 255, 255, 255
      // end as {3, 6}; a row without an opaque texel stays {0, 0}.
      if (x - start > best) best = x - start, bestStart = start;
    }
    opaqueRuns_[static_cast<size_t>(y)] = {bestStart, bestStart + best};
  }
  opaqueRunsVersion_ = version_;
  return opaqueRuns_;
}

// n must be above 0, which GetPixel32 ensures by answering for empty textures first.
static int WrapIndex(int i, int n, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Repeat) {
    int r = i % n;
    // The remainder takes the sign of i: for n = 4, -1 % 4 is -1, which becomes 3.
    return r < 0 ? r + n : r;
  }
  return std::clamp(i, 0, n - 1);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color32(0, 0, 0, 0);
  x = WrapIndex(x, width_, wrapMode);
  y = WrapIndex(y, height_, wrapMode);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  // Unlike reads, writes do not follow wrapMode: a position outside is dropped.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  opaqueRunsVersion_ = ~0ull;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
  // even mix of columns 1 and 2.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // floor, not a bare cast, which rounds toward zero: at u = 0, fx = -0.5 must give x0 = -1 and tx
  // = 0.5. GetPixel then applies wrapMode to column -1.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0), c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
  return Color::LerpUnclamped(Color::LerpUnclamped(a, b, tx), Color::LerpUnclamped(c, d, tx), ty);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument("Texture2D::SetPixels32: pixel count does not match the texture size");
  pixels_ = pixels;
  opaqueRunsVersion_ = ~0ull;
}

void Texture2D::CopyPixels(const Texture2D& source, RectInt from, int destX, int destY) {
  // Trim the block to the part that lies inside both textures.
  int x0 = std::max({from.x, 0, from.x - destX}), y0 = std::max({from.y, 0, from.y - destY});
  // The limits are all in source coordinates; from.x - destX is the source column that lands on
  // column 0 here. With from.x = 10 and destX = -4, copying starts at source column 14.
  int x1 = std::min({from.x + from.width, source.width_, from.x - destX + width_});
  int y1 = std::min({from.y + from.height, source.height_, from.y - destY + height_});
  if (x1 <= x0 || y1 <= y0) return;
  opaqueRunsVersion_ = ~0ull;
  for (int y = y0; y < y1; ++y)
    std::copy_n(source.pixels_.begin() + static_cast<size_t>(y) * source.width_ + x0, x1 - x0,
                pixels_.begin() + static_cast<size_t>(y - from.y + destY) * width_ + (x0 - from.x + destX));
}

void Texture2D::ReadPixels(RectInt from, int destX, int destY) {
  const auto& target = RenderTexture::active();
  CopyPixels(target ? static_cast<const Texture2D&>(*target) : Display::frame(), from, destX, destY);
}

namespace {

// Converts any decoded surface to RGBA bytes and copies it bottom-up.
bool SurfaceToPixels(SDL_Surface* loaded, int& w, int& h, std::vector<Color32>& out) {
  // This format means the bytes R, G, B, A in that order on any platform; the cast to Color32
  // below relies on the same layout.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  w = rgba->w;
  h = rgba->h;
  out.resize(static_cast<size_t>(w) * h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < h; ++row) {
    // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    std::copy_n(reinterpret_cast<const Color32*>(src), w, out.begin() + static_cast<size_t>(h - 1 - row) * w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// SDL write callback that appends to the vector EncodeToPNG put in data1. Returning num tells SDL
// that all items were written.
size_t WriteToVector(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(ptr);
  out->insert(out->end(), bytes, bytes + size * num);
  return num;
}
Sint64 SizeUnknown(SDL_RWops*) { return -1; }
Sint64 SeekNone(SDL_RWops*, Sint64, int) { return -1; }
size_t ReadNone(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the stream object; the vector belongs to EncodeToPNG.
int CloseRw(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}

// The PNG signature, then chunks (4-byte big-endian length, 4-byte type, data, 4-byte CRC) up to
// IEND, every one inside the bytes. The decoder is only given files that pass: a chunk whose
// declared length runs past the end can keep it reading and inflating for a very long time.
bool IsWholePng(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
  std::size_t at = sizeof kSignature;
  // at never passes the end, so the unsigned subtraction cannot wrap. 12 bytes are the length,
  // type and CRC of a chunk without data.
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                 (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    // Comparing with the bytes left, rather than adding length to at, avoids overflow where size_t
    // has 32 bits.
    if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    // From the signature's end at 8, a header chunk with 13 data bytes moves at to 33.
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

// The width and height the PNG's header (its first chunk) declares, both at most
// kMaxImageSide. The decoder makes the whole picture in memory whatever the
// file's size, so a small file that declares a huge one is refused before it.
bool DeclaresAFittingSize(const std::vector<std::uint8_t>& bytes) {
  // 29 bytes cover the signature (8), the chunk's length and type (8) and the header data (13).
  // The type is therefore at 12, the width at 16 and the height at 20.
  if (bytes.size() < 8 + 8 + 13 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return false;
  auto u32 = [&](std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t width = u32(16), height = u32(20);
  return width <= Texture2D::kMaxImageSide && height <= Texture2D::kMaxImageSide;
}

// The image library keeps a process-wide record of its decoders, which every decode and
// encode writes; images decoded off the main thread (the atlases' prefetch) take turns with it.
std::mutex& ImageLibraryTurn() {
  static std::mutex turn;
  return turn;
}

}  // namespace

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
  // The size limit is there because SDL takes the length as an int.
  if (!IsWholePng(bytes) || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  if (!DeclaresAFittingSize(bytes)) return false;
  SDL_Surface* loaded = nullptr;
  {
    // The lock covers only the library's decode; the conversion below works on this call's own
    // surface and needs no turn.
    std::lock_guard turn(ImageLibraryTurn());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    loaded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open. Closing it does not touch bytes, which the stream
    // only borrows.
    if (rw) SDL_RWclose(rw);
  }
  if (!loaded) return false;
  int w = 0, h = 0;
  std::vector<Color32> pixels;
  bool ok = SurfaceToPixels(loaded, w, h, pixels);
  SDL_FreeSurface(loaded);
  if (!ok) return false;
  // Nothing below can fail, so every false return above has left the old size and pixels in place.
  width_ = w;
  height_ = h;
  pixels_ = std::move(pixels);
  ++version_;
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (width_ == 0 || height_ == 0) return out;
  // Image files store the top row first.
  std::vector<Color32> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(pixels_.begin() + static_cast<size_t>(y) * width_, width_,
                flipped.begin() + static_cast<size_t>(height_ - 1 - y) * width_);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SizeUnknown;
  rw->seek = SeekNone;
  rw->read = ReadNone;
  rw->write = WriteToVector;
  rw->close = CloseRw;
  rw->hidden.unknown.data1 = &out;
  {
    std::lock_guard turn(ImageLibraryTurn());
    // The last argument makes the library close the stream, which runs CloseRw. A failed save may
    // have written some bytes, so they are dropped and the caller sees an empty result.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) out.clear();
  }
  // The surface borrows the memory of flipped, which must live until here.
  SDL_FreeSurface(surface);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::ReadFile(const std::string& path, bool* missing) {
  std::ifstream in(path, std::ios::binary);
  // Set before the first return, so the caller gets an answer whether or not the file opened.
  if (missing) *missing = !in;
  if (!in) return nullptr;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto tex = std::make_shared<Texture2D>();
  return tex->LoadImage(bytes) ? tex : nullptr;
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& path) {
  bool missing = false;
  std::shared_ptr<Texture2D> tex = ReadFile(path, &missing);
  if (!tex) Log::Warning((missing ? "[Texture2D] LoadFile:: missing " : "[Texture2D] LoadFile:: not an image ") + path);
  return tex;
}

bool Texture2D::SavePNG(const std::string& path) const {
  auto bytes = EncodeToPNG();
  // Returning before the file is opened keeps an existing file from being truncated when there is
  // nothing to write.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace engine
