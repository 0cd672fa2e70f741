/*
 * Draws a simple sprite with rounded corners. FillGeometry limits the radius and builds quads:
 * narrow strips under the arcs on both sides and one plain quad between them. OnDraw turns each
 * quad into an upright rectangle and clips it by a test against the slanted edges. When no rounded
 * geometry applies, the base sprite draws instead.
 */
#include "ui/widgets/UIRoundSprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Korvi {

using engine::Vector2;
using engine::Vector4;

void UIRoundSprite::SetRound(float value) {
  _round = value;
  MarkAsChanged();
}

// One segment per two units of radius, rounded up and capped at 20: a radius of 10 gives 5. A
// positive radius gives at least 1, which the division by n relies on; FillGeometry lets no other
// radius through.
int UIRoundSprite::Segments(float r) { return std::min(20, static_cast<int>(std::ceil(r * 0.5f))); }

void UIRoundSprite::AddRoundedGeometry(std::vector<Vertex>& out, Vector4 rect, Vector4 uv, engine::Color color,
                                       float r) {
  const float x0 = rect.x, y0 = rect.y, x1 = rect.z, y1 = rect.w;
  const float uL = uv.x, vB = uv.y, uR = uv.z, vT = uv.w;
  const int n = Segments(r);
  // c is the distance inward from the side and s the height gained along the arc, both as
  // fractions of r. With n = 2, c runs 0, 0.29, 1 and s runs 0, 0.71, 1, so for r = 10 the bottom
  // edge drops from y0 + 10 through about y0 + 2.9 to y0.
  std::vector<float> c(n + 1), s(n + 1);
  for (int i = 0; i < n; ++i) {
    const double a = (90.0 / n * i - 180.0) * std::numbers::pi / 180.0;
    const double cs = std::cos(a);
    c[i] = static_cast<float>(cs + 1);
    // The max keeps a rounding error from putting a negative number under the root.
    s[i] = static_cast<float>(std::sqrt(std::max(0.0, 1 - cs * cs)));
  }
  // The last point is set exactly, so the strips meet the middle quad without a gap.
  c[n] = 1;
  s[n] = 1;
  // The radius in texture units along the width: r = 10 on a width of 100 with a uv span of 50
  // gives 5. A rectangle without width gives 0 instead of a division by zero.
  const float ur = x1 > x0 ? r * (uR - uL) / (x1 - x0) : 0;
  auto add = [&](float x, float y, float u, float v) { out.push_back({{x, y}, {u, v}, color}); };
  // One strip per segment: its bottom and top follow the corner's arc.
  auto strips = [&](float edgeX, float signX, float edgeU) {
    for (int i = 0; i < n; ++i) {
      const float xa = edgeX + signX * r * c[i], xb = edgeX + signX * r * c[i + 1];
      const float ua = edgeU + signX * ur * c[i], ub = edgeU + signX * ur * c[i + 1];
      add(xa, y0 + r - r * s[i], ua, vB + (ur - ur * s[i]));
      add(xa, y1 - (r - r * s[i]), ua, vT - (ur - ur * s[i]));
      add(xb, y1 - (r - r * s[i + 1]), ub, vT - (ur - ur * s[i + 1]));
      add(xb, y0 + r - r * s[i + 1], ub, vB + (ur - ur * s[i + 1]));
    }
  };
  strips(x0, 1, uL);
  add(x0 + r, y0, uL + ur, vB);
  add(x0 + r, y1, uL + ur, vT);
  add(x1 - r, y1, uR - ur, vT);
  add(x1 - r, y0, uR - ur, vB);
  // The sign of -1 makes these strips step inward from the right side, so their vertices run right
  // to left.
  strips(x1, -1, uR);
}

// At half the shorter side the opposite arcs meet, so a round of 30 on a 100 by 40 sprite is drawn
// as 20.
float UIRoundSprite::drawnRadius() const { return std::min(_round, std::min(width(), height()) * 0.5f); }

bool UIRoundSprite::FillGeometry(std::vector<Vertex>& out) const {
  const engine::Sprite* sprite = GetAtlasSprite();
  const float r = drawnRadius();
  if (!sprite || type != engine::ui::SpriteType::Simple || r <= 0) return false;
  const engine::Rect& t = sprite->rect;
  AddRoundedGeometry(out, drawingDimensions(), Vector4(t.x, t.y, t.xMax(), t.yMax()), color, r);
  return true;
}

void UIRoundSprite::OnDraw(engine::ui::UIDrawContext& dc) {
  static thread_local std::vector<Vertex> quads;  // reused: drawing runs every frame
  quads.clear();
  if (!FillGeometry(quads)) {
    UISprite::OnDraw(dc);
    return;
  }
  if (material) {
    dc.state.look = material->look();
    dc.state.color = dc.state.color * material->drawColor();
  }
  const engine::Texture2D* texture = GetAtlasSprite()->texture.get();
  for (size_t q = 0; q + 3 < quads.size(); q += 4) {
    // Vertices run: bottom and top of one side, then top and bottom of the other.
    const Vertex& a0 = quads[q];
    const Vertex& a1 = quads[q + 1];
    const Vertex& b1 = quads[q + 2];
    const Vertex& b0 = quads[q + 3];
    // Strips from the right side arrive mirrored; swapping the sides gives the rectangle and the
    // edge test a left and a right in order.
    const bool flipped = b0.position.x < a0.position.x;
    const Vertex& l0 = flipped ? b0 : a0;
    const Vertex& l1 = flipped ? b1 : a1;
    const Vertex& r0 = flipped ? a0 : b0;
    const Vertex& r1 = flipped ? a1 : b1;
    // The rectangle spans the strip's full height, including the corner areas outside the arc,
    // which the test below cuts away.
    const float bottom = std::min(l0.position.y, r0.position.y), top = std::max(l1.position.y, r1.position.y);
    const float vBottom = std::min(l0.uv.y, r0.uv.y), vTop = std::max(l1.uv.y, r1.uv.y);
    const engine::Rect dst = engine::Rect::MinMaxRect(l0.position.x, bottom, r0.position.x, top);
    const engine::Rect src = engine::Rect::MinMaxRect(l0.uv.x, vBottom, r0.uv.x, vTop);
    // The middle quad has no width when the radius is half the sprite's width.
    if (dst.width <= 0 || dst.height <= 0) continue;
    // Keeps the points between the strip's slanted bottom and top edges.
    const std::function<bool(float, float)> inside = [&](float fu, float fv) {
      const float y = bottom + fv * dst.height;
      const float lo = l0.position.y + (r0.position.y - l0.position.y) * fu;
      const float hi = l1.position.y + (r1.position.y - l1.position.y) * fu;
      return y >= lo && y < hi;
    };
    dc.render.painter.DrawTexture(texture, src, dst, dc.state, &inside);
  }
}

}  // namespace Korvi
