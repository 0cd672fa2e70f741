/*
 * The TakeScreenShot overloads all end in one coroutine, which waits for the end of the frame,
 * builds the picture and stores it before the callback runs. TakeCroppedScreenShot does the
 * building and can also be called directly, without the wait. The picture goes through
 * CaptureFrame, then a crop if one is set, then the overlay if there is one. The crop yields a new
 * texture, while the overlay is blended into the picture in place.
 */
#include "ui/screenshot/ScreenShotMaker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StaticState.h"

namespace Korvi {

using engine::Texture2D;

engine::Ref<ScreenShotMaker> ScreenShotMaker::instance;

namespace {
const bool kInstanceReset = engine::StaticState::Register([] { ScreenShotMaker::instance.reset(); });

// Truncates: 0.5 x 1081 gives 540.
int Scaled(float rate, int size) { return static_cast<int>(rate * static_cast<float>(size)); }
}  // namespace

void ScreenShotMaker::Awake() { instance = this; }

void ScreenShotMaker::TakeScreenShot(int width, int height, Callback callback) {
  StartCoroutine(DoTakeScreenShot(width, height, std::move(callback)));
}

void ScreenShotMaker::TakeScreenShot(Callback callback) {
  TakeScreenShot(engine::Screen::width(), engine::Screen::height(), std::move(callback));
}

void ScreenShotMaker::TakeScreenShot() { TakeScreenShot(nullptr); }

// The callback is held by value, so it survives the wait after TakeScreenShot has returned. It
// receives its own reference to the picture, which stays valid even if the callback calls Clear.
engine::Routine ScreenShotMaker::DoTakeScreenShot(int width, int height, Callback callback) {
  co_await engine::WaitForEndOfFrame{};
  lastScreenShot = TakeCroppedScreenShot(width, height);
  if (callback) callback(lastScreenShot);
}

ScreenShotMaker::Texture ScreenShotMaker::TakeCroppedScreenShot(int width, int height) {
  return TakeCroppedScreenShot(width, height, crop);
}

ScreenShotMaker::Texture ScreenShotMaker::TakeCroppedScreenShot(int width, int height, const ScreenShotOption& option) {
  Texture image = CaptureFrame(width, height);
  // The anchors alone never crop.
  if (option.width != 1 || option.height != 1 || option.offsetX != 0 || option.offsetY != 0)
    image = CropImage(*image, option);
  // Comes after the crop, so `merge` is placed relative to the cropped picture and the crop cannot
  // cut into the overlay.
  if (overlay) MergeOverlay(*image, merge);
  return image;
}

ScreenShotMaker::Texture ScreenShotMaker::CaptureFrame(int width, int height) const {
  // On a 1920 x 1080 screen at rate 0.5 the target is 960 x 540, and a request for 800 x 600 reads
  // a 400 x 300 block at (280, 120).
  const int rw = Scaled(sizeRate, engine::Screen::width()), rh = Scaled(sizeRate, engine::Screen::height());
  const int w = std::min(rw, Scaled(sizeRate, width)), h = std::min(rh, Scaled(sizeRate, height));
  // Nothing to read: no need to render either.
  if (w <= 0 || h <= 0) return std::make_shared<Texture2D>();

  auto target = std::make_shared<engine::RenderTexture>(rw, rh, 16);
  // Only this block is read, so only it is drawn: the views are those of the whole target.
  const engine::RectInt block{(rw - w) / 2, (rh - h) / 2, w, h};
  for (const engine::Ref<engine::Camera>& ref : cameras) {
    engine::Camera* camera = ref.get();
    if (!camera) continue;
    // The camera is redirected for this one render and then gets its previous target back;
    // otherwise it would go on drawing into the capture target.
    auto own = camera->targetTexture;
    camera->targetTexture = target;
    camera->Render(block);
    camera->targetTexture = std::move(own);
  }

  // ReadPixels reads from the active render target, so the capture target has to stay active until
  // the read is done.
  engine::RenderTexture::SetActive(target);
  auto image = std::make_shared<Texture2D>(w, h);
  image->ReadPixels(block, 0, 0);
  image->Apply();
  engine::RenderTexture::SetActive(nullptr);
  return image;
}

ScreenShotMaker::Texture ScreenShotMaker::CropImage(const Texture2D& source, const ScreenShotOption& option) {
  const engine::RectInt r = ScreenShotOptionExtension::Crop(option, source.width(), source.height());
  auto image = std::make_shared<Texture2D>(r.width, r.height);
  image->CopyPixels(source, r, 0, 0);
  image->Apply();
  return image;
}

ScreenShotMaker::Texture ScreenShotMaker::ResizeImage(const Texture2D& source, int width, int height) {
  auto image = std::make_shared<Texture2D>(width, height);
  engine::Color32* out = image->data();
  // Samples start at 0 and stop short of 1: a width of 4 samples at 0, 0.25, 0.5 and 0.75.
  for (int i = 0; i < image->height(); ++i)
    for (int j = 0; j < image->width(); ++j)
      *out++ = source.GetPixelBilinear(static_cast<float>(j) / static_cast<float>(width),
                                       static_cast<float>(i) / static_cast<float>(height));
  image->Apply();
  return image;
}

void ScreenShotMaker::MergeOverlay(Texture2D& source, const ScreenShotOption& option) const {
  if (!overlay) return;
  // The overlay's aspect ratio needs both sides; one without pixels has nothing to blend.
  if (overlay->width() <= 0 || overlay->height() <= 0) {
    engine::Log::Warning("[ScreenShotMaker] MergeOverlay:: overlay has no pixels (" + std::to_string(overlay->width()) +
                         "x" + std::to_string(overlay->height()) + "), skipped");
    return;
  }
  const int sw = source.width(), sh = source.height();
  const int iw = sw;
  // The overlay is first fitted to the source's full width with its aspect ratio kept: 200 x 100
  // over a source 400 wide becomes 400 x 200, and Place then applies the option to that size.
  const int ih = static_cast<int>(std::floor(static_cast<float>(overlay->height()) /
                                             static_cast<float>(overlay->width()) * static_cast<float>(sw)));
  const engine::RectInt r = ScreenShotOptionExtension::Place(option, sw, sh, iw, ih);
  const int pw = r.width, ph = r.height;
  Texture scaled = ResizeImage(*overlay, pw, ph);

  // Shifts the overlay back inside the source where it fits: with sw 400, pw 100 and r.x 350 it
  // starts at 300. One larger than the source starts at 0 and is cut at the far edge, which keeps
  // the loops within both textures.
  const int x0 = std::max(0, std::min(sw - pw, r.x)), x1 = std::min(sw, x0 + pw);
  const int y0 = std::max(0, std::min(sh - ph, r.y)), y1 = std::min(sh, y0 + ph);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const engine::Color s = source.GetPixel(x, y), o = scaled->GetPixel(x - x0, y - y0);
      source.SetPixel(x, y, engine::Color::LerpUnclamped(s, o, std::clamp(o.a, 0.0f, 1.0f)));
    }
  source.Apply();
}

}  // namespace Korvi
