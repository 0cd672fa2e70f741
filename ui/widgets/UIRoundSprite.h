#pragma once
// UIRoundSprite: a simple sprite drawn as a rectangle with rounded corners of
// radius `round` (widget units); what lies outside the corners stays
// transparent. Other sprite types, and a radius of 0 or less, draw as the
// plain sprite.
//
// The geometry is a list of quads: n strips on the left, the middle, n strips
// on the right, n = ceil(r / 2) segments per corner (at most 20), 4 (2n + 1)
// vertices in all. The radius is clamped to half the smaller side, so the
// corners never reach outside the widget. The UV radius follows the
// horizontal texel-to-unit ratio in both directions.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/widgets/UISprite.h"

namespace Korvi {

class UIRoundSprite : public engine::ui::UISprite {
 public:
  struct Vertex {
    engine::Vector2 position;
    engine::Vector2 uv;
    engine::Color color;
  };

  float _round = 0;

  float round() const { return _round; }
  void SetRound(float value);

  /// Segments per corner for the radius `r` (r > 0).
  static int Segments(float r);
  /// Appends the rounded geometry of the drawing rectangle (x0, y0, x1, y1)
  /// and the UV rectangle (uL, vB, uR, vT) with corner radius `r`.
  static void AddRoundedGeometry(std::vector<Vertex>& out, engine::Vector4 rect, engine::Vector4 uv,
                                 engine::Color color, float r);
  /// The radius drawn: `round` clamped to half the smaller side.
  float drawnRadius() const;
  /// The geometry this sprite draws with the sprite's texel rectangle as UVs;
  /// false (nothing appended) when it draws as the plain sprite.
  bool FillGeometry(std::vector<Vertex>& out) const;

  void OnDraw(engine::ui::UIDrawContext& dc) override;
};

}  // namespace Korvi
