#pragma once
// ScreenShotMaker: renders its cameras into an off-screen target at `sizeRate`
// of the screen size, cuts a centred rectangle of `sizeRate` times the
// requested size out of it, crops that again by `crop`, blends `overlay` onto
// it at `merge`, and hands the texture to a callback at the end of the frame.
//
// Ownership: every capture is a new texture that belongs to its receiver. The
// maker keeps one more reference in `lastScreenShot`; a later capture or
// Clear only lets go of that reference, so a picture a receiver holds stays
// intact.
//
// The `size` field takes part in no step: captures keep the requested size
// times `sizeRate`.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "ui/screenshot/ScreenShotOption.h"

namespace Korvi {

class ScreenShotMaker : public engine::Behaviour {
 public:
  using Texture = std::shared_ptr<engine::Texture2D>;
  using Callback = std::function<void(Texture)>;

  /// The maker that was activated last.
  static engine::Ref<ScreenShotMaker> instance;

  /// Rendered into every capture, in this order (destroyed ones are skipped).
  std::vector<engine::Ref<engine::Camera>> cameras;
  int size = 320;
  float sizeRate = 0.5f;
  ScreenShotOption crop;
  /// Blended onto every capture when set.
  Texture overlay;
  ScreenShotOption merge;
  Texture lastScreenShot;

  bool isEnabled() const { return !cameras.empty(); }

  /// Captures at the end of this frame, keeps the picture in `lastScreenShot`
  /// and passes it to `callback` (which may be empty).
  void TakeScreenShot(int width, int height, Callback callback);
  /// The same at the screen's size.
  void TakeScreenShot(Callback callback);
  void TakeScreenShot();
  engine::Routine DoTakeScreenShot(int width, int height, Callback callback);

  /// Capture, crop by `option` and overlay, at once. A requested width or
  /// height that leaves no pixel at `sizeRate` gives an empty texture.
  Texture TakeCroppedScreenShot(int width, int height);
  Texture TakeCroppedScreenShot(int width, int height, const ScreenShotOption& option);

  /// Renders the cameras into a target of `sizeRate` times the screen and
  /// reads its centred block of `sizeRate` times the requested size, at most
  /// the whole target. Every camera keeps its own target texture.
  Texture CaptureFrame(int width, int height) const;
  static Texture CropImage(const engine::Texture2D& source, const ScreenShotOption& option);
  /// Samples `source` bilinearly at (column / width, row / height) for every pixel.
  static Texture ResizeImage(const engine::Texture2D& source, int width, int height);
  /// Blends `overlay` onto `source` in place, at `merge` or `option`: each
  /// channel moves toward the overlay's by the overlay's alpha. An overlay
  /// without pixels is skipped with a warning.
  void MergeOverlay(engine::Texture2D& source) const { MergeOverlay(source, merge); }
  void MergeOverlay(engine::Texture2D& source, const ScreenShotOption& option) const;

  /// Lets go of `lastScreenShot`.
  void Clear() { lastScreenShot.reset(); }

  void Awake() override;
  void OnDestroy() override { Clear(); }
};

}  // namespace Korvi
