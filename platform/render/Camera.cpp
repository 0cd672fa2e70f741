/*
 * Keeps the list of enabled cameras, converts points between world, viewport and screen space, and
 * draws renderers through a Painter. Both Render overloads pick the target and pass through
 * RenderInto to RenderWith, which derives the pixel rectangle, clear and transform, then sorts and
 * draws. The camera list and the active render target are shared without a lock, and the list
 * holds raw pointers that OnDisable must remove.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
long gCameraSerial = 0;

std::shared_ptr<RenderTexture>& ActiveTarget() {
  static std::shared_ptr<RenderTexture> target;
  return target;
}
// A run starts reading the screen frame again.
const bool kActiveTargetReset = StaticState::Register([] { ActiveTarget().reset(); });
}  // namespace

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return ActiveTarget(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { ActiveTarget() = std::move(target); }

void Camera::OnEnable() {
  // A fresh serial on every enable moves a re-enabled camera behind others of the same depth.
  enableSerial_ = ++gCameraSerial;
  // Guards against a second entry, which would make the camera appear twice in allCameras().
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() {
  auto& c = Enabled();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

Camera* Camera::main() {
  // With several tagged cameras the lowest depth wins, because the list arrives sorted.
  for (Camera* c : allCameras())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  CollectCameras(out);
  return out;
}

void Camera::CollectCameras(std::vector<Camera*>& out) {
  out.clear();
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Equal depths fall back to the order of enabling, so the unstable sort still gives one result.
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->enableSerial_ < b->enableSerial_;
  });
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Display::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Display::height(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 cam = transform()->position();
  // On an 800x400 target with a full rect and size 6.4, halfW is 12.8, so a point 6.4 right of the
  // camera maps to x = 0.75. The lower bound on the rect's height avoids a division by zero.
  float halfH = orthographicSize, halfW = orthographicSize * aspect() * (rect.width / std::max(rect.height, 1e-6f));
  if (halfH == 0 || halfW == 0) return {};
  return {0.5f + (world.x - cam.x) / (2 * halfW), 0.5f + (world.y - cam.y) / (2 * halfH), world.z - cam.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 cam = transform()->position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect() * (rect.width / std::max(rect.height, 1e-6f));
  return {cam.x + (v.x - 0.5f) * 2 * halfW, cam.y + (v.y - 0.5f) * 2 * halfH, cam.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {(rect.x + v.x * rect.width) * pixelWidth(), (rect.y + v.y * rect.height) * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  // Inverse of ViewportToScreenPoint; an empty view has no inverse and yields the zero point.
  float w = rect.width * pixelWidth(), h = rect.height * pixelHeight();
  if (w == 0 || h == 0) return {};
  return {(s.x - rect.x * pixelWidth()) / w, (s.y - rect.y * pixelHeight()) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Render() { RenderInto(targetTexture ? *targetTexture : Display::frame()); }
void Camera::Render(RectInt region) { RenderInto(targetTexture ? *targetTexture : Display::frame(), region); }

void Camera::RenderInto(Texture2D& target) const { RenderInto(target, {0, 0, target.width(), target.height()}); }

void Camera::RenderInto(Texture2D& target, RectInt region) const {
  Painter painter(target, region);
  RenderWith(painter);
  // RenderWith may leave its clear pending, and no further camera shares this painter, so it is
  // flushed here.
  painter.FlushClear();
}

void Camera::RenderWith(Painter& painter) const {
  Texture2D& target = painter.target();
  const int W = target.width(), H = target.height();
  RectInt view{static_cast<int>(rect.x * W), static_cast<int>(rect.y * H), static_cast<int>(rect.width * W),
               static_cast<int>(rect.height * H)};
  if (clearFlags == CameraClearFlags::SolidColor) {
    Color32 bg(backgroundColor);
    // Compared by address: only the screen frame is forced opaque, while other targets keep the
    // background's own alpha.
    if (&target == &Display::frame()) bg.a = 255;  // the screen itself is opaque
    painter.ClearBeforeFirstDraw(bg, view);
  }
  // Pixels per world unit, used for both axes: a 720-pixel view at size 6.4 gives 56.25.
  float ppu = orthographicSize > 0 ? view.height / (2 * orthographicSize) : 0;
  Vector3 cam = transform()->position();
  // The offsets put the camera's position at the centre of the view: with cam.x = 2 and a
  // 1280-pixel view at x = 0, 640 - 112.5 = 527.5, and world x = 2 lands on 640.
  Affine2D worldToPixels{
      ppu, 0, 0, ppu, view.x + view.width / 2.0f - cam.x * ppu, view.y + view.height / 2.0f - cam.y * ppu};

  // Buffers kept between frames: drawing a frame allocates nothing.
  static thread_local std::vector<std::pair<float, Renderer*>> keyed;
  keyed.clear();
  // Masking the layer with 31 keeps the shift within the mask's 32 bits. Each z is read once here,
  // so the sort compares fixed keys.
  for (Renderer* r : Renderer::active())
    if (r->isActiveAndEnabled() && (cullingMask & (1 << (r->gameObject()->layer() & 31))))
      keyed.emplace_back(r->transform()->position().z, r);
  auto before = [](const std::pair<float, Renderer*>& a, const std::pair<float, Renderer*>& b) {
    const Renderer* x = a.second;
    const Renderer* y = b.second;
    if (x->renderQueue() != y->renderQueue()) return x->renderQueue() < y->renderQueue();
    if (x->sortingLayer_ != y->sortingLayer_) return x->sortingLayer_ < y->sortingLayer_;
    if (x->sortingOrder != y->sortingOrder) return x->sortingOrder < y->sortingOrder;
    if (a.first != b.first) return a.first > b.first;  // farther first
    return x->enableSerial_ < y->enableSerial_;
  };
  // The key ends in a unique serial, so an unstable sort gives one order.
  std::sort(keyed.begin(), keyed.end(), before);
  // A nested RenderWith clears and refills keyed, which would invalidate the loop below if it
  // iterated over that buffer directly.
  std::vector<std::pair<float, Renderer*>> drawing;
  drawing.swap(keyed);  // a renderer may render a camera itself
  RenderContext ctx{painter, *this, worldToPixels, ppu};
  for (auto& [z, r] : drawing) {
    // A renderer that throws a std::exception is logged and skipped, so the remaining ones still
    // draw.
    try {
      r->Render(ctx);
    } catch (const std::exception& e) {
      Log::Exception(std::string("[Camera] a renderer on ") + r->gameObject()->name() + " threw: " + e.what());
    }
  }
  // Hands the grown storage back for the next call, which clears the old entries first.
  drawing.swap(keyed);
}

}  // namespace engine
