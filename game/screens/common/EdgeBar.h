#pragma once
// A bar along the top or bottom edge of a view (the HUD, a row of buttons):
// its widgets are placed inside it as if it lay at rest, and its UISpan moves
// it inwards, clear of tall screens' edges and, at the bottom, of the ad
// banner while the banner can show (no no-ads). Buying no-ads moves the bars
// back at once: a binding of "NO_ADS" applies the span again.
//
// The banner strip lies across the bottom of the screen, so only bottom bars
// are at the banner's edge.

#include <string>

#include "ui/widgets/UISpan.h"

namespace engine {
class GameObject;
}

namespace EdgeBar {

/// Makes `bar` an edge bar (its x becomes 0). Its resting y is where it lies now.
void Attach(engine::GameObject* bar, Korvi::UISpan::SpanType edge);
/// A new edge bar under `parent`, resting at height `y`.
engine::GameObject* Create(engine::GameObject* parent, const std::string& name, Korvi::UISpan::SpanType edge,
                           float y = 0);

}  // namespace EdgeBar
