/*
 * Draws the widgets below a panel in depth order, clipped and faded by the panel and its
 * ancestors, and answers view and visibility questions. Render works out the alpha and the pixel
 * clip first, so a hidden panel costs no tree walk, then collects and sorts the widgets and draws
 * each one. Clip tests walk the parentPanel chain, each panel testing in its own space. Enabled
 * panels are also kept in one shared list.
 */
#include "platform/widgets/UIPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

namespace {
std::vector<UIPanel*>& Panels() {
  // Holds plain pointers without owning them, so OnDisable has to take a panel out before it goes
  // away.
  static std::vector<UIPanel*> panels;
  return panels;
}
}  // namespace

const std::vector<UIPanel*>& UIPanel::list() { return Panels(); }

void UIPanel::OnEnable() {
  Renderer::OnEnable();
  if (std::find(Panels().begin(), Panels().end(), this) == Panels().end()) Panels().push_back(this);
}

void UIPanel::OnDisable() {
  Renderer::OnDisable();
  auto& p = Panels();
  p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

UIPanel* UIPanel::parentPanel() const {
  // The search starts at the parent, as starting here would find this panel itself and the walks
  // up the chain would never end.
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponentInParent<UIPanel>(true) : nullptr;
}

void UIPanel::SetClipOffset(Vector2 o) {
  if (o == clipOffset_) return;
  clipOffset_ = o;
  if (onClipMove) onClipMove(this);
}

float UIPanel::finalAlpha() const {
  UIPanel* p = parentPanel();
  return alpha * (p ? p->finalAlpha() : 1.0f);
}

Vector4 UIPanel::finalClipRegion() const {
  // A region is (centre x, centre y, width, height); the offset moves the centre and leaves the
  // size alone.
  return {baseClipRegion.x + clipOffset_.x, baseClipRegion.y + clipOffset_.y, baseClipRegion.z, baseClipRegion.w};
}

std::array<Vector3, 4> UIPanel::worldCorners() const {
  if (hasClipRegion()) {
    Vector4 r = finalClipRegion();
    float x0 = r.x - r.z / 2, x1 = r.x + r.z / 2, y0 = r.y - r.w / 2, y1 = r.y + r.w / 2;
    // Corners run bottom-left, top-left, top-right, bottom-right. GetViewSize relies on 0 and 2
    // being opposite.
    return {transform()->TransformPoint({x0, y0, 0}), transform()->TransformPoint({x0, y1, 0}),
            transform()->TransformPoint({x1, y1, 0}), transform()->TransformPoint({x1, y0, 0})};
  }
  UICamera* uic = UICamera::FindCameraForLayer(gameObject()->layer());
  Camera* cam = uic ? uic->cachedCamera() : nullptr;
  if (!cam) return {};
  return {cam->ViewportToWorldPoint({0, 0, 0}), cam->ViewportToWorldPoint({0, 1, 0}),
          cam->ViewportToWorldPoint({1, 1, 0}), cam->ViewportToWorldPoint({1, 0, 0})};
}

Vector2 UIPanel::GetViewSize() const {
  if (hasClipRegion()) return {baseClipRegion.z, baseClipRegion.w};
  auto c = worldCorners();
  Vector3 a = transform()->InverseTransformPoint(c[0]), b = transform()->InverseTransformPoint(c[2]);
  return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool UIPanel::IsVisible(Vector3 worldPos) const {
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    // A panel that does not clip is skipped, but its ancestors are still tested. Points on the
    // edge count as visible.
    if (!p->hasClipping()) continue;
    Vector3 l = p->transform()->InverseTransformPoint(worldPos);
    Vector4 r = p->finalClipRegion();
    if (l.x < r.x - r.z / 2 || l.x > r.x + r.z / 2 || l.y < r.y - r.w / 2 || l.y > r.y + r.w / 2) return false;
  }
  return true;
}

bool UIPanel::IsVisible(const UIWidget& w) const {
  auto c = w.worldCorners();
  // Visible when the rectangle overlaps the region of every clipping panel.
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    if (!p->hasClipping()) continue;
    Vector4 r = p->finalClipRegion();
    // Tests the box around the four corners in the panel's space, so a rotated widget may count as
    // visible when only its box overlaps.
    Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
    for (auto& corner : c) {
      Vector3 l = p->transform()->InverseTransformPoint(corner);
      mn = Vector2::Min(mn, {l.x, l.y});
      mx = Vector2::Max(mx, {l.x, l.y});
    }
    if (mx.x < r.x - r.z / 2 || mn.x > r.x + r.z / 2 || mx.y < r.y - r.w / 2 || mn.y > r.y + r.w / 2) return false;
  }
  return true;
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
  Vector4 r = finalClipRegion();
  float rx0 = r.x - r.z / 2, rx1 = r.x + r.z / 2, ry0 = r.y - r.w / 2, ry1 = r.y + r.w / 2;
  // Returns the shift for one axis. With a view from -100 to 100, content from 50 to 150 fits and
  // moves by -50; content from -50 to 300 is larger and leaves a gap at the low side, so it also
  // moves by -50, to start at -100.
  auto axis = [](float mn, float mx, float r0, float r1, bool preferMin) {
    if (mx - mn > r1 - r0) {  // larger than the view: cover it
      if (preferMin) {
        if (mn > r0) return r0 - mn;
        if (mx < r1) return r1 - mx;
      } else {
        if (mx < r1) return r1 - mx;
        if (mn > r0) return r0 - mn;
      }
      return 0.0f;
    }
    if (mn < r0) return r0 - mn;  // smaller: stay inside
    if (mx > r1) return r1 - mx;
    return 0.0f;
  };
  return {axis(min.x, max.x, rx0, rx1, true), axis(min.y, max.y, ry0, ry1, false), 0};
}

void UIPanel::CollectWidgets() {
  drawList_.clear();
  drawAlpha_.clear();
  // The alphas of the widgets above the one being visited, the nearest last. A widget's own
  // alpha times them, nearest first, is what finalAlpha multiplies before the panel's, so
  // drawing needs no walk up the tree for every widget.
  std::vector<float>& above = aboveScratch_;
  above.clear();
  auto visit = [this, &above](auto&& self, Transform* t) -> void {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const bool own = t == transform();
    // The nested panel collects its own widgets when it renders; going on would draw them twice.
    if (!own && go->GetComponent<UIPanel>()) return;  // down to, not into, the next panel
    for (int i = 0; i < go->componentCount(); ++i) {
      auto* w = ComponentCast<UIWidget>(go->GetComponentAt(i));
      if (!w || !w->enabled()) continue;
      float a = -1;  // on the panel's own object: the widget works it out itself
      if (!own) {
        a = w->color.a;
        for (auto it = above.rbegin(); it != above.rend(); ++it) a *= *it;
      }
      drawList_.push_back(w);
      drawAlpha_.push_back(a);
    }
    // Only an object with both a widget and children has an alpha to pass down. A widget of 0.8
    // under one of 0.5 gets 0.4 here, and Render multiplies in the panel's alpha.
    UIWidget* alphaOf = own || t->children().empty() ? nullptr : go->GetComponent<UIWidget>();
    const bool pushed = alphaOf != nullptr;
    if (pushed) above.push_back(alphaOf->color.a);
    for (Transform* c : t->children()) self(self, c);
    if (pushed) above.pop_back();
  };
  visit(visit, transform());
  // A stable insertion sort: lists come mostly in order, and it needs no scratch memory.
  for (size_t i = 1; i < drawList_.size(); ++i) {
    UIWidget* w = drawList_[i];
    const float a = drawAlpha_[i];
    size_t j = i;
    // The strict comparison keeps widgets of equal depth in tree order. Both arrays move together
    // because Render pairs them by index.
    for (; j > 0 && drawList_[j - 1]->depth() > w->depth(); --j) {
      drawList_[j] = drawList_[j - 1];
      drawAlpha_[j] = drawAlpha_[j - 1];
    }
    drawList_[j] = w;
    drawAlpha_[j] = a;
  }
}

bool UIPanel::PixelClip(const RenderContext& ctx, RectInt& out) const {
  bool any = false;
  // Half the integer range is wide enough not to clip, and x1 - x0 still fits in an int.
  int x0 = INT32_MIN / 2, y0 = INT32_MIN / 2, x1 = INT32_MAX / 2, y1 = INT32_MAX / 2;
  for (const UIPanel* p = this; p; p = p->parentPanel()) {
    if (!p->hasClipping()) continue;
    any = true;
    Vector4 r = p->finalClipRegion();
    Affine2D m = ctx.worldToPixels * Affine2D::FromMatrix(p->transform()->localToWorldMatrix());
    float fx0 = INFINITY, fy0 = INFINITY, fx1 = -INFINITY, fy1 = -INFINITY;
    // All four corners are mapped, since a rotation or flip can make any of them the smallest or
    // largest in pixels.
    for (Vector2 c : {Vector2{r.x - r.z / 2, r.y - r.w / 2}, Vector2{r.x + r.z / 2, r.y + r.w / 2},
                      Vector2{r.x - r.z / 2, r.y + r.w / 2}, Vector2{r.x + r.z / 2, r.y - r.w / 2}}) {
      Vector2 px = m.Apply(c);
      fx0 = std::min(fx0, px.x), fx1 = std::max(fx1, px.x), fy0 = std::min(fy0, px.y), fy1 = std::max(fy1, px.y);
    }
    x0 = std::max(x0, static_cast<int>(std::lround(fx0)));
    y0 = std::max(y0, static_cast<int>(std::lround(fy0)));
    x1 = std::min(x1, static_cast<int>(std::lround(fx1)));
    y1 = std::min(y1, static_cast<int>(std::lround(fy1)));
  }
  // Regions that do not meet give a size of 0, not a negative one: 10 to 110 with 150 to 200
  // leaves x0 = 150, x1 = 110, width 0. `out` is untouched when no panel clips.
  if (any) out = RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return any;
}

void UIPanel::Render(RenderContext& ctx) {
  const float panelAlpha = finalAlpha();
  if (panelAlpha <= 0.001f) return;
  RectInt clip;
  bool clipped = PixelClip(ctx, clip);
  if (clipped && (clip.width == 0 || clip.height == 0)) return;
  CollectWidgets();
  for (size_t i = 0; i < drawList_.size(); ++i) {
    UIWidget* w = drawList_[i];
    // A negative entry marks a widget on the panel's own object, which asks finalAlpha; the others
    // have everything but the panel's alpha multiplied in already.
    float a = drawAlpha_[i] < 0 ? w->finalAlpha() : drawAlpha_[i] * panelAlpha;
    if (a <= 0.001f) continue;
    UIDrawContext dc{ctx, {}};
    dc.state.transform = ctx.worldToPixels * Affine2D::FromMatrix(w->transform()->localToWorldMatrix());
    // `a` replaces the widget's own alpha, which it already contains; using color.a as well would
    // apply it twice.
    dc.state.color = Color(w->color.r, w->color.g, w->color.b, a);
    dc.state.clipped = clipped;
    dc.state.clip = clip;
    w->OnDraw(dc);
  }
}

}  // namespace engine::ui
